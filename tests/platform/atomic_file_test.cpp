// Whole saves through a hidden temporary file of this program's own naming.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include "media/lyrics_file.h"
#include "media/ptt_picture.h"
#include "platform/atomic_file.h"
#include "platform/attachment_files.h"
#include "platform/user_prefs.h"
#include "support/album_fixture.h"

namespace atomic_file_test {

QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// While a save runs its bytes sit in ".<name>.tessaly-XXXXXX" beside the
// target; the commit puts them in place whole, with the old file's
// permissions, where a link points; nothing else is left.
TEST(AtomicFile, SavesThroughItsOwnHiddenNameAndReplacesTheTargetWhole) {
  QTemporaryDir dir;
  const QString target = dir.filePath("sys.dat");
  ASSERT_TRUE(AtomicFile::save(target, "old"));
  ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
  AtomicFile file(target);
  ASSERT_TRUE(file.open());
  ASSERT_TRUE(file.write("new"));
  const QStringList during = entries(dir.path());
  ASSERT_EQ(during.size(), 2);
  EXPECT_TRUE(AtomicFile::isTemporaryName(during[0])) << during[0].toStdString();
  EXPECT_TRUE(during[0].startsWith(".sys.dat.tessaly-")) << during[0].toStdString();
  EXPECT_EQ(fileBytes(target), "old");
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(fileBytes(target), "new");
  EXPECT_EQ(entries(dir.path()), QStringList{"sys.dat"});
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // Through a link: the file it points to is saved, the link stays.
  ASSERT_TRUE(QFile::link(target, dir.filePath("link.dat")));
  ASSERT_TRUE(AtomicFile::save(dir.filePath("link.dat"), "linked"));
  EXPECT_TRUE(QFileInfo(dir.filePath("link.dat")).isSymLink());
  EXPECT_EQ(fileBytes(target), "linked");

  // A save given up leaves the target and the folder as they were.
  {
    AtomicFile dropped(target);
    ASSERT_TRUE(dropped.open());
    ASSERT_TRUE(dropped.write("dropped"));
  }
  EXPECT_EQ(fileBytes(target), "linked");
  EXPECT_EQ(entries(dir.path()), (QStringList{"link.dat", "sys.dat"}));
}

// What cannot be saved fails before anything changes and leaves nothing.
TEST(AtomicFile, RefusedSavesLeaveEverythingAsItWas) {
  QTemporaryDir dir;
  ASSERT_TRUE(AtomicFile::save(dir.filePath("locked.dat"), "kept"));
  ASSERT_TRUE(QFile::setPermissions(dir.filePath("locked.dat"), QFileDevice::ReadOwner));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.dat"));
  for (const QString& name : {QString("locked.dat"), QString("folder.dat"), QString("none/x.dat")}) {
    SCOPED_TRACE(name.toStdString());
    QString why;
    if (name == "locked.dat" && ::geteuid() == 0) continue;  // the administrator writes anything
    EXPECT_FALSE(AtomicFile::save(dir.filePath(name), "new", &why));
    EXPECT_FALSE(why.isEmpty());
  }
  EXPECT_EQ(fileBytes(dir.filePath("locked.dat")), "kept");
  EXPECT_EQ(entries(dir.path()), (QStringList{"folder.dat", "locked.dat"}));
}

TEST(AtomicFile, OnlyItsOwnNamesAreTemporaryNames) {
  for (const char* name : {".sys.dat.tessaly-AbCdEf", ".SBUTTON1.INI.tessaly-000000", ".x.tessaly-aaaaaa"})
    EXPECT_TRUE(AtomicFile::isTemporaryName(name)) << name;
  for (const char* name : {"sys.dat.tessaly-AbCdEf", ".sys.dat.tessaly-AbCdE", ".sys.dat.tessaly-AbCdEfG",
                           ".sys.dat.tessaly-Ab.dEf", ".tessaly-AbCdEf", "sys.dat.AbCdEf", "bak.dat.orig01",
                           ".sys.dat.AbCdEf", ".tessaly-0123456789abcdef.part"})
    EXPECT_FALSE(AtomicFile::isTemporaryName(name)) << name;
}

// The names made in `folder` while `save` runs (renames into it not counted).
QStringList namesMadeDuring(const QString& folder, const std::function<void()>& save) {
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0 || ::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE) < 0) {
    ADD_FAILURE() << "no inotify";
    return {};
  }
  save();
  QStringList made;
  alignas(inotify_event) char buffer[16384];
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
    for (char* at = buffer; at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->len) made << QFile::decodeName(event->name);
      at += sizeof(inotify_event) + event->len;
    }
  ::close(watch);
  return made;
}

// Every writer of a whole file saves through the program's own temporary
// names, which the start's clean-up knows, whatever a kill leaves: the
// object files, lyrics, pictures and the per-user settings.
TEST(AtomicFile, EveryWriterOfWholeFilesSavesThroughItsOwnTemporaryNames) {
  QTemporaryDir dir;
  const QString settings = dir.filePath("settings");
  const QByteArray oldSettings = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings));
  UserPrefs prefs;
  ASSERT_TRUE(prefs.OpenKey());
  QTemporaryDir picked;  // the file an object attaches
  QFile attached(picked.filePath("a.txt"));
  ASSERT_TRUE(attached.open(QIODevice::WriteOnly) && attached.write("hello") == 5);
  attached.close();
  struct Writer {
    const char* name;
    QString folder;
    std::function<void()> save;
  } writers[] = {
      {"an object file", dir.path(),
       [&] { Services::attachments().write(dir.filePath("egis.dat"), {1, "a.txt", attached.fileName()}); }},
      {"lyrics", dir.path(), [&] { LyricsFile::write(dir.filePath("song.lrc"), {"[00:01]la"}); }},
      {"a .ptt picture", dir.path(),
       [&] {
         QImage picture(4, 4, QImage::Format_RGB32);
         picture.fill(Qt::red);
         PttPicture::WritePttPicture(picture, std::nullopt, dir.filePath("p.ptt"));
       }},
      {"the per-user settings", QFileInfo(UserPrefs::filePath()).absolutePath(),
       [&] { prefs.WriteInteger("Skins", 2); }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    for (int round = 0; round < 2; ++round) {  // a new file, then one replaced
      const QStringList made = namesMadeDuring(w.folder, w.save);
      EXPECT_FALSE(made.isEmpty());
      for (const QString& name : made) EXPECT_TRUE(AtomicFile::isTemporaryName(name)) << name.toStdString();
    }
  }
  EXPECT_EQ(entries(dir.path()), (QStringList{"egis.dat", "p.ptt", "settings", "song.lrc"}));
  if (oldSettings.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", oldSettings);
}

}  // namespace atomic_file_test
