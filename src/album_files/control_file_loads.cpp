// The controls' loads of files the album names: a picture box's picture, a
// button's glyph and a memo's text, read as the album's files are read.
// Pictures and glyphs come from the decode pool (PictureDecodes): at once
// when their decode is done within the event's deadline, else when it is;
// the error of one that comes late is said in a box that stops nothing,
// unless its page went (dropPendingError).
#include <optional>

#include "album_files/album_text.h"
#include "album_files/picture_decodes.h"
#include "platform/error.h"
#include "platform/image.h"
#include "platform/memo.h"
#include "platform/services.h"
#include "platform/speed_button.h"
#include "platform/system_reason.h"

void Image::loadFromFile(const QString& path) { loadFromFile(path, layout()); }

void Image::loadFromFile(const QString& path, const PictureLayout& shownAs) {
  pictureKindForPath(path);  // the extension decides first
  const quint64 load = ++loads_;
  const std::optional<PictureDecodes::Decoded> now = PictureDecodes::load(
      {path, shownAs}, this, [this, load] { return load == loads_; },
      [this, load](const PictureDecodes::Decoded& d) {
        if (load != loads_) return;  // another picture since, or its page went
        pending_ = 0;
        std::function<void()> then = std::move(afterPending_);
        afterPending_ = nullptr;
        bool set = false;
        guard([&] {
          try {
            setPicture(d.takePicture());
            set = true;
          } catch (const Error& e) {
            // Late: it stops nothing; not said once its page went.
            if (load != quietLoad_) Services::messages().showErrorAside(e.message());
          }
        });
        if (set && then) guard(then);
      });
  if (!now) {
    pending_ = load;
    afterPending_ = nullptr;
    return;
  }
  setPicture(now->takePicture());
}

void SpeedButton::setGlyphFromFile(const QString& path) {
  const quint64 load = ++glyphLoads_;
  const std::optional<PictureDecodes::Decoded> now = PictureDecodes::load(
      {path, std::nullopt}, this, [this, load] { return load == glyphLoads_; },
      [this, load](const PictureDecodes::Decoded& d) {
        if (load != glyphLoads_) return;  // another glyph since, or its page went
        guard([&] {
          try {
            setGlyph(d.takeBitmap());
          } catch (const Error& e) {
            // Late: it stops nothing; not said once its page went.
            if (load != quietGlyphLoad_) Services::messages().showErrorAside(e.message());
          }
        });
      });
  if (now) setGlyph(now->takeBitmap());
}

void Memo::loadFromFile(const QString& path, FilePlace place) {
  std::optional<QString> read = AlbumText::read(path, place);
  if (!read) throw Error(cannotReadMessage(path, QString()));
  QString text = std::move(*read);
  // A file read as lines: a last line break adds no empty line.
  if (text.endsWith(QStringLiteral("\r\n")))
    text.chop(2);
  else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
    text.chop(1);
  setText(text);
}
