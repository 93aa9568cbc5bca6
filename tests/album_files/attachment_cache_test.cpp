// The folder attachments are unpacked into: each run keeps its copies in a
// folder of its own, and a later start removes those of runs that have ended,
// and nothing else.
#include "album_files/attachment_cache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "platform/error.h"

namespace attachment_cache_test {

class AttachmentCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { qputenv("XDG_CACHE_HOME", cache.path().toUtf8()); }
  void TearDown() override { qunsetenv("XDG_CACHE_HOME"); }
  static void writeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("copy");
  }
  static mode_t modeOf(const QString& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  static void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
  }
  // Every name under `folder` (links not followed), folders with a slash.
  static QString everything(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      found << path.mid(folder.size() + 1) + (it.fileInfo().isDir() && !it.fileInfo().isSymLink() ? "/" : "");
    }
    found.sort();
    return found.join(' ');
  }
  // The message newFolder() raises; empty when it made a folder.
  static QString newFolderError() {
    try {
      AttachmentCache::newFolder();
    } catch (const Error& e) {
      return e.message();
    }
    return QString();
  }
  QTemporaryDir cache;
};

TEST_F(AttachmentCacheTest, LeftoversOfEndedRunsGoAndNothingElse) {
  const QString root = AttachmentCache::root();
  ASSERT_TRUE(root.startsWith(cache.path() + "/"));
  QTemporaryDir outside;
  writeFile(outside.filePath("keep.txt"));
  // Runs that ended: their folders and all in them go; a link goes as itself.
  writeFile(root + "/tessaly-run-AbC123/Xy12Zw/setup.exe");
  writeFile(root + "/tessaly-run-AbC123/Qq34Rr/deeper/notes.txt");
  writeFile(root + "/tessaly-run-AbC123/.lock");
  writeFile(root + "/tessaly-run-zz9ZZ9/x");
  ASSERT_TRUE(QFile::link(outside.path(), root + "/tessaly-run-zz9ZZ9/outside"));
  ASSERT_TRUE(QFile::link(outside.filePath("keep.txt"), root + "/tessaly-run-zz9ZZ9/keep.txt"));
  // This run's own folder.
  const auto own = AttachmentCache::newFolder();
  own->setAutoRemove(false);
  writeFile(own->filePath("own.doc"));
  // Names of other shapes, a file of a run folder's name, and a run folder
  // that is a link to a folder of someone's.
  const QStringList others = {"/notes/a.txt", "/Ab.123/a", "/tessaly-run-AbC12/a", "/tessaly-run-AbC1234/a",
                              "/run-AbC123/a", "/tessaly-run-Ab.123/a"};
  for (const QString& other : others) writeFile(root + other);
  writeFile(root + "/tessaly-run-File12");
  ASSERT_TRUE(QFile::link(outside.path(), root + "/tessaly-run-Link12"));

  QStringList removed = AttachmentCache::removeLeftovers();
  removed.sort();
  EXPECT_EQ(removed, QStringList({root + "/tessaly-run-AbC123", root + "/tessaly-run-zz9ZZ9"}));
  EXPECT_FALSE(QFileInfo::exists(root + "/tessaly-run-AbC123"));
  EXPECT_FALSE(QFileInfo::exists(root + "/tessaly-run-zz9ZZ9"));
  EXPECT_EQ(everything(outside.path()), "keep.txt");
  EXPECT_TRUE(QFileInfo::exists(own->filePath("own.doc")));
  for (const QString& other : others) EXPECT_TRUE(QFileInfo::exists(root + other)) << other.toStdString();
  EXPECT_TRUE(QFileInfo(root + "/tessaly-run-File12").isFile());
  EXPECT_TRUE(QFileInfo(root + "/tessaly-run-Link12").isSymLink());
}

// Straight in the cache's folder, six letters or digits are a folder of one
// opening of an earlier version only when they hold what it left there: mode
// 0700 and one regular file. A person's folders of such names stay whole.
TEST_F(AttachmentCacheTest, OnlyWhatEarlierVersionsLeftGoesOfSixLetterNames) {
  const QString root = AttachmentCache::root();
  QTemporaryDir outside;
  writeFile(outside.filePath("keep.txt"));
  const struct {
    const char* name;
    mode_t mode;
    QStringList files;  // made inside it; "name/" a folder, "name@" a link out
    bool removed;
  } cases[] = {
      {"k3Jq9Z", 0700, {"setup.exe"}, true},
      {"Photos", 0755, {"a.jpg", "b.jpg"}, false},
      {"backup", 0700, {"a.txt", "b.txt"}, false},
      {"Videos", 0700, {"clips/"}, false},
      {"Public", 0755, {"notes.txt"}, false},
      {"Ab12Cd", 0700, {"keep.txt@"}, false},
      {"Ef34Gh", 0700, {}, false},
  };
  for (const auto& c : cases) {
    const QString folder = root + "/" + c.name;
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& file : c.files) {
      if (file.endsWith('/'))
        ASSERT_TRUE(QDir().mkpath(folder + "/" + file));
      else if (file.endsWith('@'))
        ASSERT_TRUE(QFile::link(outside.filePath("keep.txt"), folder + "/" + file.chopped(1)));
      else
        writeFile(folder + "/" + file);
    }
    setMode(folder, c.mode);
  }

  const QStringList removed = AttachmentCache::removeLeftovers();
  QStringList expected;
  for (const auto& c : cases) {
    const QString folder = root + "/" + c.name;
    EXPECT_EQ(QFileInfo::exists(folder), !c.removed) << c.name;
    if (c.removed) {
      expected << folder;
      continue;
    }
    EXPECT_EQ(modeOf(folder), c.mode) << c.name;
  }
  EXPECT_EQ(removed, expected);
  EXPECT_EQ(everything(root), "Ab12Cd/ Ab12Cd/keep.txt Ef34Gh/ Photos/ Photos/a.jpg Photos/b.jpg Public/ "
                              "Public/notes.txt Videos/ Videos/clips/ backup/ backup/a.txt backup/b.txt");
  EXPECT_EQ(everything(outside.path()), "keep.txt");
}

// A cache folder that is a link (to a folder of the person's), a file, or a
// folder of another user is neither cleaned nor unpacked into: the folder it
// leads to keeps its folders, files and mode, and an opening is refused in
// the program's words, naming the folder.
TEST_F(AttachmentCacheTest, ACacheFolderNotOfThisUserIsNeitherCleanedNorUsed) {
  const QString app = QFileInfo(AttachmentCache::root()).path();
  const QString why = "，不是本用户自己的文件夹。程序不在那里取出附件，也不清理那里的文件。";
  const struct {
    const char* what;
    QString folder;        // the cache's folder that is not a folder of this user
    QString person;        // the person's folder it stands for, as it is made
    QString message;
  } cases[] = {
      {"attachments a link", app + "/attachments", "home", "它是一个链接，指向别处"},
      {"the program's cache folder a link", app, "home", "它是一个链接，指向别处"},
      {"attachments of another user", app + "/attachments", "", "它属于另一个用户"},
      {"attachments a file", app + "/attachments", "", "它不是文件夹"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir person;
    const QString home = person.filePath("home");
    // The folders a person's home holds, some of them the six letters long
    // of an earlier version's folders, and a file of a run folder's name.
    for (const char* file : {"Photos/2024/a.jpg", "Photos/b.jpg", "Videos/v.mp4", "Public/readme.txt",
                             "k3Jq9Z/setup.exe", "tessaly-run-AbC123/x"}) {
      writeFile(home + "/" + file);
      writeFile(home + "/attachments/" + file);
    }
    setMode(home + "/k3Jq9Z", 0700);
    setMode(home + "/attachments/k3Jq9Z", 0700);
    setMode(home, 0755);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(c.folder).path()));
    QString at = home;  // what the cache's folder is
    if (!c.person.isEmpty()) {
      ASSERT_TRUE(QFile::link(home, c.folder));
    } else if (QString(c.what).endsWith("a file")) {
      writeFile(c.folder);
      at = c.folder;
    } else {
      ASSERT_TRUE(QFile::rename(home, c.folder));
      at = c.folder;
      if (::chown(QFile::encodeName(c.folder).constData(), 4242, 4242) != 0) {
        QDir(c.folder).removeRecursively();
        continue;  // only the superuser can give a folder away
      }
    }
    const QString held = everything(at);
    const mode_t mode = modeOf(at);

    EXPECT_EQ(AttachmentCache::removeLeftovers(), QStringList());
    EXPECT_EQ(newFolderError(), "无法在“" + c.folder + "”取出附件：" + c.message + why);
    EXPECT_EQ(everything(at), held);
    EXPECT_EQ(modeOf(at), mode);
    QFile::remove(c.folder);  // the link or file, never what it leads to
    if (QFileInfo(app).isSymLink()) QFile::remove(app);
    QDir(app).removeRecursively();
  }
}

// A run folder is kept while its run goes, whoever holds its lock: another
// process, another opening of its lock file, a run of an earlier version
// (which locked the folder itself). Once the lock is free it goes.
TEST_F(AttachmentCacheTest, TheFolderOfARunStillGoingIsKept) {
  const QString root = AttachmentCache::root();
  const auto lockAsRun = [](const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder + "/.lock").constData(), O_WRONLY | O_CREAT, 0600);
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &whole), 0);
    return fd;
  };
  const struct {
    const char* what;
    std::function<std::function<void()>(const QString& folder)> hold;  // returns the release
  } cases[] = {
      {"another opening of the lock file",
       [&](const QString& folder) {
         const int fd = lockAsRun(folder);
         return std::function<void()>([fd] { ::close(fd); });
       }},
      {"another process",
       [&](const QString& folder) {
         int ready[2], end[2];
         EXPECT_EQ(::pipe(ready), 0);
         EXPECT_EQ(::pipe(end), 0);
         const QByteArray lock = QFile::encodeName(folder + "/.lock");
         const pid_t child = ::fork();
         if (child == 0) {
           ::close(end[1]);
           const int fd = ::open(lock.constData(), O_WRONLY | O_CREAT, 0600);
           struct flock whole = {};
           whole.l_type = F_WRLCK;
           const char ok = ::fcntl(fd, F_OFD_SETLK, &whole) == 0 ? '1' : '0';
           (void)!::write(ready[1], &ok, 1);
           char c;
           (void)!::read(end[0], &c, 1);
           ::_exit(0);
         }
         char ok = 0;
         EXPECT_EQ(::read(ready[0], &ok, 1), 1);
         EXPECT_EQ(ok, '1');
         ::close(ready[0]);
         ::close(ready[1]);
         ::close(end[0]);
         return std::function<void()>([child, end1 = end[1]] {
           ::close(end1);
           ::waitpid(child, nullptr, 0);
         });
       }},
      {"a run of an earlier version",
       [&](const QString& folder) {
         const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
         EXPECT_EQ(::flock(fd, LOCK_EX), 0);
         return std::function<void()>([fd] { ::close(fd); });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = root + "/tessaly-run-Live99";
    writeFile(folder + "/Ab12Cd/film.mp4");
    const std::function<void()> release = c.hold(folder);
    EXPECT_EQ(AttachmentCache::removeLeftovers(), QStringList());
    EXPECT_TRUE(QFileInfo::exists(folder + "/Ab12Cd/film.mp4"));
    release();
    EXPECT_EQ(AttachmentCache::removeLeftovers(), QStringList{folder});
    EXPECT_FALSE(QFileInfo::exists(folder));
  }
}

// The clean-up removes no file of another file system mounted inside a run
// folder (a folder the person mounted there); the mount point stays.
TEST_F(AttachmentCacheTest, TheCleanUpStaysOnItsFileSystem) {
  const QString root = AttachmentCache::root();
  const QString mounted = root + "/tessaly-run-AbC123/Xy12Zw/disk";
  ASSERT_TRUE(QDir().mkpath(mounted));
  if (::mount("tmpfs", QFile::encodeName(mounted).constData(), "tmpfs", 0, nullptr) != 0)
    GTEST_SKIP() << "no mount here: " << std::strerror(errno);
  writeFile(mounted + "/photo.jpg");
  writeFile(root + "/tessaly-run-AbC123/Xy12Zw/setup.exe");
  EXPECT_EQ(AttachmentCache::removeLeftovers(), QStringList());
  const QString left = everything(root);
  ::umount(QFile::encodeName(mounted).constData());
  EXPECT_EQ(left, "tessaly-run-AbC123/ tessaly-run-AbC123/Xy12Zw/ tessaly-run-AbC123/Xy12Zw/disk/ "
                  "tessaly-run-AbC123/Xy12Zw/disk/photo.jpg");
}

// Where no lock can be had (a network home without locks), an opening is
// refused with the reason, and nothing of it is left: no run folder, nor the
// cache's folders it made. The clean-up removes nothing it cannot lock.
TEST_F(AttachmentCacheTest, NoLockLeavesNoFolderBehind) {
  const AttachmentCache::LockFile before = AttachmentCache::setLockFile([](int) { return ENOLCK; });
  const QString message = "无法锁定附件缓存文件夹“" + AttachmentCache::root() + "”，附件无法取出: 没有可用的锁";
  EXPECT_EQ(newFolderError(), message);
  EXPECT_EQ(everything(cache.path()), "");
  writeFile(AttachmentCache::root() + "/tessaly-run-AbC123/Xy12Zw/setup.exe");
  EXPECT_EQ(newFolderError(), message);
  EXPECT_EQ(AttachmentCache::removeLeftovers(), QStringList());
  AttachmentCache::setLockFile(before);
  EXPECT_EQ(everything(AttachmentCache::root()),
            "tessaly-run-AbC123/ tessaly-run-AbC123/Xy12Zw/ "
            "tessaly-run-AbC123/Xy12Zw/setup.exe");
  EXPECT_EQ(newFolderError(), "");
}

// A cache folder that cannot be made (a file stands where a folder above it
// should be) is said in the program's words, naming the folder, with the
// system's reason; nothing is made.
TEST_F(AttachmentCacheTest, ACacheFolderThatCannotBeMadeIsSaidInTheProgramsWords) {
  const QString file = cache.filePath("file");
  writeFile(file);
  qputenv("XDG_CACHE_HOME", (file + "/cache").toUtf8());
  const QString above = QFileInfo(QFileInfo(AttachmentCache::root()).path()).path();
  ASSERT_EQ(above, file + "/cache");
  const QString words = "无法建立附件缓存文件夹“" + above + "”，附件无法取出: ";
  const QString message = newFolderError();
  EXPECT_TRUE(message.startsWith(words)) << message.toStdString();
  EXPECT_GT(message.size(), words.size()) << "no reason";
  EXPECT_TRUE(QFileInfo(file).isFile());
  QFile::remove(file);
  EXPECT_EQ(newFolderError(), "");
}

}  // namespace attachment_cache_test
