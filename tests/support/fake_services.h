#pragma once
// Fakes of the desktop services (fake_platform_services.h) and of the album's
// object files: they record calls and answer dialogs from queues.
// Constructing FakeServices installs them all; destroying it restores the real ones.
#include <QMap>
#include <QStringList>

#include "album_files/attachment_files.h"
#include "platform/error.h"
#include "support/fake_platform_services.h"

// Object files: read answers from `stored` (path -> attachment; missing raises
// "Invalid stream format"); writes are stored there too; opens are recorded
// (held objects in `openedHeld`).
class FakeAttachments : public AttachmentService {
 public:
  QMap<QString, Attachment> stored;
  QStringList written;
  QStringList opened;
  Attachment read(const QString& path) {
    if (!stored.contains(path)) throw Error("Invalid stream format");
    return stored.value(path);
  }
  void write(const QString& path, const Attachment& a) override {
    written << path;
    stored.insert(path, a);
  }
  void open(const QString& path, AlbumFile::Place) override {
    read(path);
    opened << path;
  }
  QList<Attachment> openedHeld;
  void openHeld(const Attachment& held) override { openedHeld << held; }
};

struct FakeServices : FakePlatformServices {
  FakeAttachments* attachments;
  FakeServices();
  ~FakeServices();
};
