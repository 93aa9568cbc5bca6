// Whole saves through a hidden temporary file of this program's own naming.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include <QCoreApplication>

#include "album_files/album_move.h"
#include "album_files/album_path.h"
#include "album_files/atomic_file.h"
#include "album_files/attachment_files.h"
#include "album_files/beneath_folder.h"
#include "media/lyrics_file.h"
#include "media/picture_conversion.h"
#include "media/ptt_picture.h"
#include "platform/error.h"
#include "platform/system_reason.h"
#include "platform/user_prefs.h"
#include "support/album_and_outside_folders.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"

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
// object files, lyrics, pictures, converted pictures and the per-user
// settings.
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
      {"a converted picture", dir.path(),
       [&] {
         const QString target = dir.filePath("c.jpg");
         QString why;
         EXPECT_TRUE(PictureConversion::writeFile(target, "converted", QFileInfo::exists(target), &why))
             << why.toStdString();
       }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    for (int round = 0; round < 2; ++round) {  // a new file, then one replaced
      const QStringList made = namesMadeDuring(w.folder, w.save);
      EXPECT_FALSE(made.isEmpty());
      for (const QString& name : made) EXPECT_TRUE(AtomicFile::isTemporaryName(name)) << name.toStdString();
    }
  }
  EXPECT_EQ(entries(dir.path()), (QStringList{"c.jpg", "egis.dat", "p.ptt", "settings", "song.lrc"}));
  if (oldSettings.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", oldSettings);
}

// A file named below the album folder is saved beneath the folder's
// descriptor: an album folder moved while the program runs keeps getting its
// own saves and removals, the fresh folder now at its old name is never
// written, and the person is told once where the album went. A deleted album
// folder is not made again: its saves fail.
class AtomicFileInAlbum : public AlbumAndOutsideFolders {
 protected:
  FakeServices fakes;
};

TEST_F(AtomicFileInAlbum, AMovedAlbumFolderGetsItsOwnSaves) {
  write(album("sys.dat"), "old");
  write(album("data/link.ini"), "mine");
  const QString moved = dir.filePath("moved");
  ASSERT_TRUE(QDir(dir.path()).rename("album", "moved"));
  ASSERT_TRUE(QDir(dir.path()).mkpath("album/data"));
  write(album("sys.dat"), "fresh");
  write(album("data/link.ini"), "fresh link");
  ASSERT_TRUE(QFile::remove(moved + "/data/link.ini"));
  ASSERT_TRUE(QFile::link(dir.filePath("outside/secret.ini"), moved + "/data/link.ini"));
  const QStringList freshNames = entries(album()) + entries(album("data"));

  for (const QByteArray& bytes : {QByteArray("first"), QByteArray("second")}) {
    ASSERT_TRUE(AtomicFile::save(album("sys.dat"), bytes));
    ASSERT_TRUE(AtomicFile::save(album("data/new.ini"), bytes));
    EXPECT_EQ(fileBytes(moved + "/sys.dat"), bytes);
    EXPECT_EQ(fileBytes(moved + "/data/new.ini"), bytes);
  }
  // The moved album's link that leads out is refused, whatever the fresh
  // folder holds under that name.
  EXPECT_THROW(AlbumPath::checkWriteInside(album("data/link.ini")), Error);
  QString why;
  EXPECT_FALSE(AtomicFile::save(album("data/link.ini"), "new", &why));
  EXPECT_TRUE(why.contains("leads out of the album folder")) << why.toStdString();
  EXPECT_TRUE(AtomicFile::remove(album("data/new.ini")));
  QCoreApplication::processEvents();
  EXPECT_EQ(entries(moved), (QStringList{"data", "sys.dat"}));
  EXPECT_EQ(entries(moved + "/data"), QStringList{"link.ini"});
  EXPECT_EQ(entries(album()) + entries(album("data")), freshNames);
  EXPECT_EQ(fileBytes(album("sys.dat")), "fresh");
  EXPECT_EQ(fileBytes(album("data/link.ini")), "fresh link");
  EXPECT_EQ(entries(dir.filePath("outside")), QStringList());
  const QString place = QFileInfo(moved).canonicalFilePath();
  EXPECT_EQ(fakes.messages->shown, QStringList{AlbumMove::movedText(place)});

  // Deleted: nothing is made again, neither there nor at the old name, and
  // each save says why as its own failure, with no other word beside it.
  ASSERT_TRUE(QDir(moved).removeRecursively());
  for (int round = 0; round < 2; ++round) {
    why.clear();
    EXPECT_FALSE(AtomicFile::save(album("sys.dat"), "lost", &why));
    EXPECT_EQ(why, AlbumMove::goneText(place));
  }
  EXPECT_FALSE(AtomicFile::remove(album("data/link.ini")));
  QCoreApplication::processEvents();
  EXPECT_FALSE(QFileInfo::exists(moved));
  EXPECT_EQ(fileBytes(album("sys.dat")), "fresh");
  EXPECT_EQ(entries(album()) + entries(album("data")), freshNames);
  EXPECT_EQ(fakes.messages->shown, QStringList{AlbumMove::movedText(place)});
}

// A save told to keep what stands at its target puts its file in place only
// where nothing is there at the commit, below the album folder or elsewhere:
// a file made there meanwhile stays, and nothing of the save is left.
TEST_F(AtomicFileInAlbum, ASaveThatKeepsAnExistingFileNeverReplacesOne) {
  for (const QString& target : {album("data/new.jpg"), dir.filePath("outside/new.jpg")}) {
    SCOPED_TRACE(target.toStdString());
    AtomicFile file(target);
    file.keepExisting();
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("mine"));
    write(target, "theirs");
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.errorString(), systemReason(EEXIST));
    EXPECT_EQ(fileBytes(target), "theirs");
    EXPECT_EQ(entries(QFileInfo(target).path()), QStringList{"new.jpg"});

    ASSERT_TRUE(QFile::remove(target));
    AtomicFile again(target);
    again.keepExisting();
    ASSERT_TRUE(again.open() && again.write("mine") && again.commit()) << again.errorString().toStdString();
    EXPECT_EQ(fileBytes(target), "mine");
    EXPECT_EQ(entries(QFileInfo(target).path()), QStringList{"new.jpg"});
  }
}

// A link below the album folder is saved where it points while that stays
// inside the album, by the kernel's rules and by the walk's alike; one that
// leads out is refused, and the check of a write says the same.
TEST_F(AtomicFileInAlbum, LinksAreFollowedOnlyWhileTheyStayInside) {
  struct Case {
    const char* name;
    QString link;     // made below the album
    QString pointsTo;
    QString saved;    // the file the save lands in; empty: refused
  };
  const Case cases[] = {
      {"relative, inside", "in.dat", "data/real.dat", album("data/real.dat")},
      {"relative, to a file not made yet", "later.dat", "data/later-real.dat", album("data/later-real.dat")},
      {"absolute, inside", "absolute.dat", album("data/real.dat"), album("data/real.dat")},
      {"absolute, out", "out.dat", dir.filePath("outside/secret.dat"), {}},
      {"relative, climbing out", "data/climbs.dat", "../../outside/secret.dat", {}},
      {"a folder out", "data/elsewhere", dir.filePath("outside"), {}},
  };
  write(dir.filePath("outside/secret.dat"), "secret");
  for (const Case& c : cases) ASSERT_TRUE(QFile::link(c.pointsTo, album(c.link))) << c.name;
  for (const bool walk : {false, true}) {
    BeneathFolder::forceWalk(walk);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (walk ? " (walk)" : ""));
      const QString target = c.link == "data/elsewhere" ? album("data/elsewhere/new.dat") : album(c.link);
      write(album("data/real.dat"), "old");
      QString why;
      EXPECT_EQ(AtomicFile::save(target, "new", &why), !c.saved.isEmpty()) << why.toStdString();
      bool refused = false;
      try {
        AlbumPath::checkWriteInside(target);
      } catch (const Error& e) {
        refused = true;
        EXPECT_TRUE(e.message().startsWith("Unable to write to " + target + ": it leads out of the album folder"))
            << e.message().toStdString();
      }
      EXPECT_EQ(refused, c.saved.isEmpty());
      if (!c.saved.isEmpty()) {
        EXPECT_EQ(fileBytes(c.saved), "new");
        EXPECT_TRUE(QFileInfo(target).isSymLink());
      } else {
        EXPECT_TRUE(why.contains("leads out of the album folder")) << why.toStdString();
      }
      EXPECT_EQ(entries(dir.filePath("outside")), QStringList{"secret.dat"});
      EXPECT_EQ(fileBytes(dir.filePath("outside/secret.dat")), "secret");
    }
  }
  BeneathFolder::forceWalk(false);
  EXPECT_TRUE(fakes.messages->shown.isEmpty());
}

}  // namespace atomic_file_test
