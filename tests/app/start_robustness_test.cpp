// Starts of albums that are odd in some way: a start time of none, a CD album,
// a project file that cannot be written, a project file that is a link out of
// the album, leftovers of an interrupted save.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QMap>

#include "album_files/attachment_cache.h"
#include "app/save_leftovers.h"
#include "app_fixture.h"
#include "platform/error.h"
#include "platform/image.h"
#include "support/damaged_pictures.h"
#include "support/file_size_limit.h"
#include "support/folder_copy.h"
#include "support/waits.h"

namespace start_robustness_test {

// The pictures the album shows after its start: the start picture and every
// picture box of the main window, with what it holds.
QMap<QString, QImage> shownPictures() {
  QMap<QString, QImage> shown;
  shown.insert("Form1.Image1", Form1->Image1->picture().image);
  for (Image* box : Form3->findChildren<Image*>())
    if (box->hasPicture()) shown.insert(box->objectName(), box->picture().image);
  return shown;
}

// A CD album ([sys] cdrom 1) has no media base folder: its stored paths come
// from the root of its disc, and where nothing is there from its own folder.
// Copied into an ordinary folder it shows what it shows as a hard-disk album.
TEST_F(AppTest, CdAlbumShowsTheSamePicturesAsTheAlbumOnDisk) {
  QMap<QString, QImage> seen[2];
  for (int cd = 0; cd < 2; ++cd) {
    SCOPED_TRACE(cd ? "cdrom=1" : "cdrom=0");
    AlbumFixture copy;
    FolderCopy::copyTree(TESSALY_SAMPLE_ALBUM, copy.root());
    if (cd) IniFile(copy.path("\\sys.dat")).WriteString("sys", "cdrom", "1");
    qputenv("TESSALY_ALBUM", copy.root().toLocal8Bit());
    createAndStart();
    EXPECT_EQ(CdAlbum, cd == 1);
    EXPECT_EQ(Form1->Edit1->text().isEmpty(), cd == 1);
    endStart();
    Form3->FormActivate();
    seen[cd] = shownPictures();
    EXPECT_TRUE(services->messages->errors.isEmpty()) << services->messages->errors.join("; ").toStdString();
    spy.reset();
    DestroyForms();
    AlbumPath::setAlbumFolder(QString());  // the next start's album is another
  }
  ASSERT_GT(seen[0].size(), 3);
  EXPECT_EQ(seen[1].keys(), seen[0].keys());
  for (const QString& name : seen[0].keys()) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(seen[0][name].isNull());
    EXPECT_EQ(seen[1][name], seen[0][name]);
  }
}

// A start time of 0 or less ends the start window at once, whether the start
// window shows or stays out of sight; the main window then opens by itself.
TEST_F(AppTest, StartTimeOfNoneOrLessOpensTheAlbumAtOnce) {
  for (const char* time : {"0", "-5"}) {
    for (const char* visible : {"0", "1"}) {
      SCOPED_TRACE(std::string("timer1=") + time + " visible=" + visible);
      album.writeProject({{"sys", "keep", "true"}, {"form1", "visible", visible}, {"form1", "timer1", time}});
      createAndStart();
      EXPECT_TRUE(Form1->Timer1->isActive());
      EXPECT_TRUE(QTest::qWaitFor([] { return Form3->isVisible(); }, kWaitMs));
      EXPECT_FALSE(Form1->isVisible());
      EXPECT_FALSE(Form1->Timer1->enabled());
      spy.reset();
      DestroyForms();
    }
  }
}

// The first half of a test run on a project file that cannot be written (a
// CD, a read-only share; made here with the file size limit, which holds for
// root too): the error shows once and the album still loads.
TEST_F(AppTest, UnwritableTestRunBookkeepingStillLoadsTheAlbum) {
  IniRows rows = {{"sys", "keep", "true"},
                  {"sys", "tryrun", "true"},
                  {"sys", "newtryrun", "false"},
                  {"sbutton1", "visible", "true"},
                  {"sbutton1", "caption", "春"},
                  {"form1", "timer1", "1234"}};
  for (int n = 0; n < 2000; ++n) rows.push_back({"padding", QString("k%1").arg(n), QString(60, 'x')});
  album.writeProject(rows);
  const QByteArray before = album.read("\\sys.dat");
  ASSERT_GT(before.size(), 100 * 1024);
  {
    FileSizeLimit limit(64 * 1024);
    createAndStart();
  }
  ASSERT_EQ(services->messages->errors.size(), 1);
  EXPECT_TRUE(services->messages->errors.first().startsWith("Unable to write to ")) << services->messages->errors.first().toStdString();
  EXPECT_EQ(album.read("\\sys.dat"), before);
  // The loader ran: the main control and the start time of the file.
  EXPECT_TRUE(Form3->SpeedButton1->isVisibleTo(Form3));
  EXPECT_EQ(Form3->SpeedButton1->caption(), "春");
  EXPECT_EQ(Form1->Timer1->interval(), 1234);
  EXPECT_FALSE(Form6->isVisible());
  endStart();
  EXPECT_TRUE(Form3->isVisible());
}

// A picture of a few hundred bytes whose header claims 65500 x 65500, as the
// start picture (the start window takes its size) or as an auto-size picture
// of the main window: one error box, and the album goes on.
TEST_F(AppTest, PictureClaimingAHugeSizeIsOneErrorAndTheAlbumGoesOn) {
  const IniRows cases[] = {
      {{"form1", "visible", "1"}, {"form1", "align", "auto"}, {"form1", "picline", "\\data\\huge.jpg"}},
      {{"allpic", "visible", "true"}, {"allpic", "autosize", "1"}, {"allpic", "picture", "\\data\\huge.jpg"}},
  };
  for (const IniRows& rows : cases) {
    SCOPED_TRACE(rows.front().section.toStdString());
    AlbumFixture caseAlbum;
    qputenv("TESSALY_ALBUM", caseAlbum.root().toLocal8Bit());
    caseAlbum.writeFile("\\data\\huge.jpg", jpegClaiming(65500, 65500));
    IniRows project = rows;
    project.push_back({"sys", "keep", "true"});
    caseAlbum.writeProject(project);
    services->messages->errors.clear();
    createAndStart();
    (void)Form1->grab();
    endStart();
    (void)Form3->grab();
    EXPECT_EQ(services->messages->errors, QStringList{"JPEG error #41"});
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_LE(Form1->width(), 16384);
    EXPECT_LE(Form3->Image54->width(), 32767);
    spy.reset();
    DestroyForms();
  }
}

// A project file no real album has (here 9 MB) is said once at the start; it
// reads as empty, so the designer shows an empty album, and it is never
// written: a write of a design command is refused with the same word.
TEST_F(AppTest, ProjectFileBeyondTheSizeLimitIsSaidOnceAndNeverWritten) {
  const QByteArray project = "[sys]\r\nkeep=true\r\n[x]\r\n" + QByteArray(9 << 20, 'a') + "\r\n";
  album.writeFile("\\sys.dat", project);
  const QString tooLarge = "文件太大（超过 8 MB），不能打开：" + album.path("\\sys.dat");
  createAndStart();
  EXPECT_EQ(services->messages->errors, QStringList{tooLarge});
  endStart();
  EXPECT_TRUE(Form6->isVisible());
  services->messages->errors.clear();
  guard([&] { IniFile(album.path("\\sys.dat")).WriteString("form3", "color", "255"); });
  EXPECT_EQ(services->messages->errors, QStringList{tooLarge});
  EXPECT_EQ(album.read("\\sys.dat"), project);
}

// Temporary files of saves that a killed run left go at the next start; only
// those: hidden names that only this program makes, plain files, older than
// the program. A person's own copies beside the album files stay, whatever
// they are called.
TEST_F(AppTest, LeftoversOfInterruptedSavesGoAtStart) {
  album.writeProject({{"sys", "keep", "true"}});
  const QStringList leftovers = {"\\.sys.dat.tessaly-AbCdEf", "\\.BAK.DAT.tessaly-x1Y2z3",
                                 "\\data\\.sbutton1.ini.tessaly-QwErTy", "\\data\\.1b100001.txt.tessaly-ZxCvBn",
                                 "\\.skin4.dat.tessaly-aaaaaa"};
  const QStringList kept = {"\\sys.dat.backup",          "\\SYS.DAT.before",          "\\bak.dat.orig01",
                            "\\data\\sbutton1.ini.backup", "\\data\\1c100002.txt.mycopy", "\\sys.dat.tessaly-AbCdEf",
                            "\\.sys.dat.tessaly-AbCdE",   "\\.sys.dat.tessaly-AbC.Ef",  "\\.sys.dat.tessaly-Young1"};
  for (const QString& stored : leftovers + kept) album.writeFile(stored, "[sys]\r\n");
  QDir(album.root()).mkdir(".bak.dat.tessaly-Folder");
  QFile::link(album.path("\\sys.dat"), album.path("\\.bak.dat.tessaly-LinkAb"));
  const auto age = [&](const QString& stored) {
    QFile f(album.path(stored));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
  };
  for (const QString& stored : leftovers + kept)
    if (stored != "\\.sys.dat.tessaly-Young1") age(stored);  // the young one may be another run's save

  createAndStart();
  SaveLeftovers::finishRemoving();  // on a thread of its own
  for (const QString& stored : leftovers) EXPECT_FALSE(QFile::exists(album.path(stored))) << stored.toStdString();
  for (const QString& stored : kept) EXPECT_TRUE(QFile::exists(album.path(stored))) << stored.toStdString();
  EXPECT_TRUE(QFileInfo(album.path("\\.bak.dat.tessaly-Folder")).isDir());
  EXPECT_TRUE(QFileInfo(album.path("\\.bak.dat.tessaly-LinkAb")).isSymLink());
  EXPECT_TRUE(QFile::exists(album.path("\\sys.dat")));
}

// The attachments an earlier run unpacked go at the next start (their run
// folder; AttachmentCache's own tests say which folders).
TEST_F(AppTest, AttachmentsAnEarlierRunUnpackedGoAtStart) {
  QTemporaryDir cache;
  qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
  const QString run = AttachmentCache::root() + "/tessaly-run-AbC123";
  const QString copy = run + "/Xy12Zw/setup.exe";
  ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
  QFile(copy).open(QIODevice::WriteOnly);
  album.writeProject({{"sys", "keep", "true"}});
  createAndStart();
  const QStringList removed = AttachmentCache::finishRemoving();  // on a thread of its own
  qunsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(removed, QStringList{run});
  EXPECT_FALSE(QFileInfo::exists(copy));
}

// The clean-up walks only what really lies inside the album: a data folder
// that is a link out of it is someone else's folder, whatever it holds.
TEST(SaveLeftovers, ADataFolderThatLeadsOutOfTheAlbumIsNotWalked) {
  const struct {
    const char* name;
    const char* dataLeadsTo;  // from the folder that holds the album
    bool removed;
  } cases[] = {
      {"a link out of the album", "elsewhere", false},
      {"a link to a folder inside the album", "album/pictures", true},
      {"a link to the folder that holds the album", ".", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir root;
    const QDir top(root.path());
    ASSERT_TRUE(top.mkpath("album/pictures") && top.mkpath("elsewhere"));
    const QString album = top.filePath("album"), target = top.filePath(c.dataLeadsTo);
    ASSERT_TRUE(QFile::link(target, top.filePath("album/DATA")));
    const QString leftover = target + "/.1b100001.txt.tessaly-ZxCvBn";
    {
      QFile f(leftover);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }
    const QStringList removed = SaveLeftovers::remove(album);
    EXPECT_EQ(!QFile::exists(leftover), c.removed);
    EXPECT_EQ(removed.size(), c.removed ? 1 : 0);
  }
}

}  // namespace start_robustness_test
