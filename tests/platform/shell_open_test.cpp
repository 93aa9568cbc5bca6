// The real shell service on linked files: what opens at once and what asks
// first. The desktop's own opening is caught by a handler of "file" addresses.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QUrl>

#include "platform/desktop_services.h"
#include "platform/linked_file_kind.h"
#include "support/album_fixture.h"
#include "support/fake_platform_services.h"

namespace shell_open_test {

// Catches the addresses the desktop would have opened. QDesktopServices calls the slot by its name
// through Qt's meta-object system, so the class has to be a QObject with Q_OBJECT, and "open" in
// SetUp must match the slot's name.
class OpenedFiles : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public Q_SLOTS:
  void open(const QUrl& url) { urls << url; }
};

class ShellOpenTest : public ::testing::Test {
 protected:
  // URL handlers are registered for the whole process. TearDown takes this one away while `opened`
  // still exists; left in place, it would point at a destroyed object in the next test.
  void SetUp() override { QDesktopServices::setUrlHandler("file", &opened, "open"); }
  void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }
  OpenedFiles opened;
  FakePlatformServices fakes;
  AlbumFixture album;
};

// The literal is split after \x7F because a hex escape runs on through every hex digit, and the E
// of ELF is one. 7 bytes and 57 zeros make 64.
const QByteArray kElf = QByteArray("\x7F" "ELF\x02\x01\x01", 7) + QByteArray(57, '\0');
const QByteArray kZip = QByteArray("PK\x03\x04", 4) + QByteArray(26, '\0');

struct Linked {
  const char* stored;
  QByteArray bytes;
  // True when the question must come first; opensWithoutAsking() must then give false.
  bool asks;
};

TEST_F(ShellOpenTest, DocumentsOpenAtOnceAndEverythingElseAsksFirst) {
  // Neither name nor content decides alone. The same kZip bytes open as sheet.docx but ask as
  // game.jar and archive.zip, and kElf asks even under a .jpg name. Bytes with zeros inside carry
  // an explicit length, since a QByteArray made from a plain literal ends at the first zero.
  const Linked files[] = {
      {"\\data\\photo.jpg", QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11), false},
      {"\\data\\song.mp3", "ID3\x03", false},
      {"\\data\\clip.avi", QByteArray("RIFF\0\0\0\0AVI LIST", 16), false},
      {"\\data\\notes.txt", "a few words", false},
      {"\\data\\page.htm", "<html><body>hi</body></html>", false},
      {"\\data\\book.pdf", "%PDF-1.4\n", false},
      {"\\data\\letter.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), false},
      {"\\data\\sheet.docx", kZip, false},
      {"\\data\\game.jar", kZip, true},
      {"\\data\\start.jnlp", "<?xml version=\"1.0\"?><jnlp/>", true},
      {"\\data\\setup.msi", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), true},
      {"\\data\\tool.AppImage", kElf, true},
      {"\\data\\app.flatpakref", "[Flatpak Ref]\nName=x\n", true},
      {"\\data\\run.sh", "#!/bin/sh\necho hi\n", true},
      {"\\data\\run.py", "#!/usr/bin/env python3\nprint(1)\n", true},
      {"\\data\\launch.desktop", "[Desktop Entry]\nExec=true\n", true},
      {"\\data\\setup.exe", QByteArray("MZ\x90\0", 4), true},
      {"\\data\\program", kElf, true},
      {"\\data\\fake.jpg", kElf, true},          // a program dressed as a picture
      {"\\data\\archive.zip", kZip, true},
      {"\\data\\unknown.xyz", "\x01\x02\x03", true},
  };
  for (const Linked& f : files) {
    SCOPED_TRACE(f.stored);
    album.writeFile(QString::fromLatin1(f.stored), f.bytes);
    const QString path = album.path(QString::fromLatin1(f.stored));
    EXPECT_EQ(LinkedFileKind::opensWithoutAsking(path), !f.asks);
    // Judged alike before the file is written: by its name and first bytes.
    EXPECT_EQ(LinkedFileKind::opensWithoutAsking(QFileInfo(path).fileName(), f.bytes), !f.asks);

    // Through the real service: the user says No to every question.
    auto shell = Desktop::makeShell();
    // The fakes serve all rows, so what earlier rows recorded is cleared before the counts below.
    fakes.messages->shown.clear();
    opened.urls.clear();
    // Assigned rather than appended: a row that asks nothing may leave its answer unused, and it
    // must not pile up for the next row.
    fakes.messages->answers = {MessageService::AnswerNo};
    const bool result = shell->openFile(path);
    if (f.asks) {
      EXPECT_FALSE(result);
      // An ASSERT, because first() below needs a non-empty list.
      ASSERT_EQ(fakes.messages->shown.size(), 1);
      EXPECT_EQ(fakes.messages->shown.first(), QString("是否运行程序“%1”？").arg(path));
      EXPECT_TRUE(opened.urls.isEmpty());
    } else {
      EXPECT_TRUE(result);
      EXPECT_TRUE(fakes.messages->shown.isEmpty());
      EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    }
  }
}

TEST_F(ShellOpenTest, AProgramOpensWhenTheUserSaysYes) {
  album.writeFile("\\data\\game.jar", kZip);
  fakes.messages->answers = {MessageService::AnswerYes};
  // Each call gets a new shell object, and the counts run on through the test: after the second
  // opening there are two addresses but still one question.
  EXPECT_TRUE(Desktop::makeShell()->openFile(album.path("\\data\\game.jar")));
  EXPECT_EQ(fakes.messages->shown.size(), 1);
  EXPECT_EQ(opened.urls.size(), 1);
  // One the user has already agreed to opens without a second question.
  EXPECT_TRUE(Desktop::makeShell()->openAgreedFile(album.path("\\data\\game.jar")));
  EXPECT_EQ(fakes.messages->shown.size(), 1);
  EXPECT_EQ(opened.urls.size(), 2);
}

}  // namespace shell_open_test

#include "shell_open_test.moc"
