#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>

#include "platform/desktop_services.h"
#include "platform/error.h"
#include "platform/form.h"
#include "platform/lazy_media_player.h"
#include "platform/qt_media_player.h"
#include "platform/services.h"
#include "support/album_fixture.h"
#include "support/fake_platform_services.h"
#include "support/waits.h"

namespace services_test {

// Long enough for a slow CI machine, short enough that a hang fails the test.
constexpr int kMediaWait = 20000;

// ---- media player on QMediaPlayer (GStreamer; a fake sink without sound card)

TEST(MediaPlayer, RealWavReachesItsCompletionNotice) {
  AlbumFixture album;
  album.writeWav("\\data\\click.wav", 300);
  auto player = Desktop::makeMedia()->createPlayer();
  ASSERT_TRUE(player);
  QSignalSpy done(player.get(), &MediaPlayer::finished);
  QSignalSpy failed(player.get(), &MediaPlayer::failed);
  player->setFileName(album.path("\\data\\click.wav"));
  ASSERT_TRUE(player->open());
  player->play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.count() > 0 || failed.count() > 0; }, kMediaWait));
  EXPECT_EQ(done.count(), 1) << (failed.isEmpty() ? QString() : failed.first().first().toString()).toStdString();
  EXPECT_FALSE(player->isPlaying());

  // Played again after the end: it starts from the beginning and ends again.
  player->play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.count() == 2; }, kMediaWait));
  EXPECT_TRUE(failed.isEmpty());
  player->close();
  EXPECT_EQ(player->position(), 0);
}

TEST(MediaPlayer, FileWithoutDecoderFailsAndNeverHangs) {
  AlbumFixture album;
  QByteArray junk;
  for (int i = 0; i < 4096; ++i) junk.append(char((i * 7919) % 251));
  album.writeFile("\\data\\song.mp3", junk);
  auto player = Desktop::makeMedia()->createPlayer();
  QSignalSpy done(player.get(), &MediaPlayer::finished);
  QSignalSpy failed(player.get(), &MediaPlayer::failed);
  player->setFileName(album.path("\\data\\song.mp3"));
  ASSERT_TRUE(player->open());  // the file is there; its data are not
  player->play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !failed.isEmpty(); }, kMediaWait));
  EXPECT_EQ(failed.count(), 1);
  EXPECT_TRUE(done.isEmpty());
  EXPECT_FALSE(player->isPlaying());
  // In the program's words, naming the file (not the framework's English
  // "Could not determine type of stream.").
  EXPECT_EQ(failed.first().first().toString(), "无法播放文件：" + album.path("\\data\\song.mp3"));

  // A further play of the failed file reports the failure again instead of waiting.
  player->play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return failed.count() == 2; }, kMediaWait));
}

// A click sound is opened and played at every click, often before the last
// play ended. The media the framework loaded is kept: the same file opened
// again is played from its start without being loaded again (each load
// costs the framework memory it keeps), while a file changed meanwhile, and
// one that failed, are loaded again.
TEST(MediaPlayer, TheSameSoundOpenedAgainIsNotLoadedAgain) {
  AlbumFixture album;
  album.writeWav("\\data\\click.wav", 150);
  QtMediaPlayer player;
  QSignalSpy done(&player, &MediaPlayer::finished);
  QSignalSpy failed(&player, &MediaPlayer::failed);
  player.setFileName(album.path("\\data\\click.wav"));
  for (int click = 1; click <= 6; ++click) {
    ASSERT_TRUE(player.open());
    player.play();
    if (click % 2 == 0) {  // every other click waits for the end, the rest cut it short
      EXPECT_TRUE(QTest::qWaitFor([&] { return done.count() == click / 2 || !failed.isEmpty(); }, kMediaWait));
    }
  }
  EXPECT_EQ(player.loads(), 1);
  EXPECT_TRUE(failed.isEmpty());
  EXPECT_EQ(done.count(), 3);

  // The file written anew at the same size (other samples): in place, and
  // as another file put in its place with the same time. Each new sound is
  // loaded.
  const QString click = album.path("\\data\\click.wav");
  QByteArray sound = album.read("\\data\\click.wav");
  const qsizetype header = 44;
  sound.replace(header, sound.size() - header, QByteArray(sound.size() - header, '\x90'));
  album.writeFile("\\data\\click.wav", sound);
  ASSERT_TRUE(player.open());
  EXPECT_EQ(player.loads(), 2);
  player.play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.count() == 4; }, kMediaWait));

  struct stat was {};
  ASSERT_EQ(stat(QFile::encodeName(click).constData(), &was), 0);
  sound.replace(header, sound.size() - header, QByteArray(sound.size() - header, '\x70'));
  album.writeFile("\\data\\new.wav", sound);
  const QByteArray replacement = QFile::encodeName(album.path("\\data\\new.wav"));
  const timespec times[2] = {was.st_atim, was.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, replacement.constData(), times, 0), 0);
  ASSERT_EQ(rename(replacement.constData(), QFile::encodeName(click).constData()), 0);
  ASSERT_TRUE(player.open());
  EXPECT_EQ(player.loads(), 3);

  // Another file, then one that cannot be played: loaded at every open, so
  // that a file mended meanwhile plays.
  QByteArray junk(4096, '\x5a');
  album.writeFile("\\data\\bad.wav", junk);
  player.setFileName(album.path("\\data\\bad.wav"));
  ASSERT_TRUE(player.open());
  player.play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, kMediaWait));
  ASSERT_TRUE(player.open());
  EXPECT_EQ(player.loads(), 5);
  player.close();
  ASSERT_TRUE(player.open());
  EXPECT_EQ(player.loads(), 6);
}

TEST(MediaPlayer, MissingFileDoesNotOpenAndPlayWithoutOpenRaises) {
  AlbumFixture album;
  auto player = Desktop::makeMedia()->createPlayer();
  player->setFileName(album.path("\\data\\none.wav"));
  EXPECT_FALSE(player->open());
  player->setFileName(QString());
  EXPECT_FALSE(player->open());
  EXPECT_THROW(player->play(), Error);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->length(), 0);
  // The desktop's players start the media framework only when a file opens.
  auto* lazy = dynamic_cast<LazyMediaPlayer*>(player.get());
  ASSERT_NE(lazy, nullptr);
  EXPECT_FALSE(lazy->hasPlayer());
}

TEST(MediaPlayer, VideoDisplayFillsTheGivenWidgetAndIsReleased) {
  QWidget host;
  host.resize(160, 120);
  host.show();
  auto player = Desktop::makeMedia()->createPlayer();
  player->setDisplay(&host);
  // The video widget comes from the media module: the tests, like the program,
  // do not link Qt Multimedia.
  auto* video = host.findChild<QWidget*>("video");
  ASSERT_NE(video, nullptr);
  EXPECT_TRUE(video->inherits("QVideoWidget"));
  EXPECT_EQ(video->geometry(), host.rect());
  host.resize(200, 90);
  EXPECT_EQ(video->geometry(), QRect(0, 0, 200, 90));
  player->setDisplay(nullptr);
  EXPECT_EQ(host.findChild<QWidget*>("video"), nullptr);

  // A display widget that goes first leaves a player that still works.
  AlbumFixture album;
  album.writeWav("\\data\\a.wav", 100);
  auto* gone = new QWidget;
  player->setDisplay(gone);
  delete gone;
  QSignalSpy done(player.get(), &MediaPlayer::finished);
  player->setFileName(album.path("\\data\\a.wav"));
  ASSERT_TRUE(player->open());
  player->play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, kMediaWait));
}

// Without its module a player behaves as one whose files have no decoder: the
// file opens, fails once with the reason, and fails again on each play.
TEST(MediaPlayer, WithoutTheMediaModuleEveryFileFailsWithTheReason) {
  AlbumFixture album;
  album.writeWav("\\data\\a.wav", 100);
  album.writeFile("\\data\\broken.so", "not a library");
  const struct {
    QString module;
    const char* reason;
  } cases[] = {
      {album.path("\\data\\none.so"), "The media player is not installed"},
      {album.path("\\data\\broken.so"), "The media player cannot be loaded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module.toStdString());
    QtMediaPlayer player(QStringList{c.module});
    QSignalSpy done(&player, &MediaPlayer::finished);
    QSignalSpy failed(&player, &MediaPlayer::failed);
    QWidget host;
    player.setDisplay(&host);
    EXPECT_EQ(host.findChild<QWidget*>("video"), nullptr);
    player.setFileName(album.path("\\data\\none.wav"));
    EXPECT_FALSE(player.open());
    EXPECT_THROW(player.play(), Error);
    player.setFileName(album.path("\\data\\a.wav"));
    ASSERT_TRUE(player.open());
    player.play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !failed.isEmpty(); }, kMediaWait));
    QTest::qWait(20);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.first().first().toString().startsWith(MediaPlayer::cannotPlayMessage(album.path("\\data\\a.wav")) +
                                                            "\n" + c.reason))
        << failed.first().first().toString().toStdString();
    player.play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return failed.count() == 2; }, kMediaWait));
    player.stop();
    player.close();
    QTest::qWait(20);
    EXPECT_EQ(failed.count(), 2);
    EXPECT_TRUE(done.isEmpty());
    EXPECT_EQ(player.position(), 0);
  }
}

// ---- the player made on first use

// Nothing that a window does before it plays makes the real player; the first
// open of an existing file does, hands it what was set before and sends its
// notices on.
TEST(LazyMediaPlayer, MakesTheRealPlayerOnlyWhenAFileOpens) {
  AlbumFixture album;
  album.writeWav("\\data\\a.wav", 100);
  int made = 0;
  FakePlayer* inner = nullptr;
  LazyMediaPlayer player([&] {
    ++made;
    auto p = std::make_unique<FakePlayer>();
    inner = p.get();
    return p;
  });
  player.setFileName(album.path("\\data\\none.wav"));
  EXPECT_FALSE(player.open());
  EXPECT_THROW(player.play(), Error);
  player.stop();
  player.close();
  player.setPosition(500);
  player.setDisplay(nullptr);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.position(), 0);
  EXPECT_EQ(player.length(), 0);
  player.setFileName(QString());
  EXPECT_FALSE(player.open());
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(player.hasPlayer());

  const QString file = album.path("\\data\\a.wav");
  player.setFileName(file);
  ASSERT_TRUE(player.open());
  ASSERT_EQ(made, 1);
  EXPECT_EQ(inner->file, file);
  EXPECT_TRUE(inner->opened);
  QSignalSpy done(&player, &MediaPlayer::finished);
  QSignalSpy failed(&player, &MediaPlayer::failed);
  player.play();
  EXPECT_TRUE(player.isPlaying());
  inner->finish();
  inner->fail("no decoder");
  EXPECT_EQ(done.count(), 1);
  ASSERT_EQ(failed.count(), 1);
  EXPECT_EQ(failed.first().first().toString(), "no decoder");
  player.setFileName(album.path("\\data\\none.wav"));  // the real player follows from now on
  EXPECT_FALSE(player.open());
  EXPECT_EQ(made, 1);
}

// A video output asks for the real player at once: the picture has to go there.
TEST(LazyMediaPlayer, DisplayMakesTheRealPlayer) {
  FakePlayer* inner = nullptr;
  LazyMediaPlayer player([&] {
    auto p = std::make_unique<FakePlayer>();
    inner = p.get();
    return p;
  });
  QWidget host;
  player.setDisplay(&host);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->display, &host);
}

// ---- shell, display, tray

// An error said aside (a picture's, late or in play) stops nothing: its box
// is not modal, the program's windows go on taking input, and the same text
// is not shown twice while its box stays.
TEST(DesktopMessages, AnErrorAsideStopsNothing) {
  auto messages = Desktop::makeMessages();
  const auto boxes = [] {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(w) && w->isVisible()) ++n;
    return n;
  };
  messages->showErrorAside("JPEG error #43");
  messages->showErrorAside("JPEG error #43");
  messages->showErrorAside("Cannot open file x.jpg");
  EXPECT_EQ(boxes(), 2);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMessageBox*>(w)) w->close();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(boxes(), 0);
}

// On an X server without a window manager (the ctest entry platform.on_x11
// runs this under xvfb-run): a box said aside
// takes no keys, the album's window keeps them and goes on taking them; a
// click on the box's button closes it.
TEST(DesktopMessagesOnX11, AnErrorAsideTakesNoKeys) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (xvfb-run)";
  Form album("Form3", nullptr);
  album.SetBounds(0, 0, 300, 200);
  QLineEdit typed(&album);
  album.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&album));
  typed.setFocus();
  auto messages = Desktop::makeMessages();
  messages->showErrorAside(QStringLiteral("无法播放文件：/album/tune1.wav"));
  QMessageBox* box = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
  QTest::qWait(200);  // what a desktop or the program would do with a new window is done by now
  EXPECT_EQ(QApplication::activeWindow(), &album);
  QTest::keyClicks(QApplication::focusWidget(), "ok");
  EXPECT_EQ(typed.text(), "ok");
  QPushButton* button = box->findChild<QPushButton*>();
  ASSERT_NE(button, nullptr);
  const QPointer<QMessageBox> shown(box);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, kWaitMs));
}

TEST(DesktopShell, RefusesEverythingButWebAndMailAddresses) {
  auto shell = Desktop::makeShell();
  // Refused before anything is handed to the desktop.
  for (const char* url : {"file:///bin/sh", "javascript:alert(1)", "ftp://host/x", "smb://h/s",
                          "", "cmd.exe /c del"})
    EXPECT_FALSE(shell->openUrl(QUrl(QString::fromLatin1(url)))) << url;
  AlbumFixture album;
  EXPECT_FALSE(shell->openFile(album.path("\\data\\missing.doc")));
  EXPECT_FALSE(shell->openFile(QString()));
}

TEST(DesktopShell, ALinkedProgramRunsOnlyWhenTheUserAgrees) {
  FakePlatformServices fakes;  // the question goes to the fake message box, which says No
  auto shell = Desktop::makeShell();
  AlbumFixture album;
  album.writeFile("\\data\\setup.exe", "MZ");
  album.writeFile("\\data\\run.desktop", "[Desktop Entry]\nExec=true\n");
  album.writeFile("\\data\\tool", "#!/bin/sh\n");
  QFile(album.path("\\data\\tool")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  for (const char* stored : {"\\data\\setup.exe", "\\data\\run.desktop", "\\data\\tool"}) {
    fakes.messages->answers.push_back(MessageService::AnswerNo);
    EXPECT_FALSE(shell->openFile(album.path(QString::fromLatin1(stored)))) << stored;
  }
  ASSERT_EQ(fakes.messages->shown.size(), 3);
  EXPECT_TRUE(fakes.messages->shown.first().contains("setup.exe"));
}

TEST(DesktopDisplay, ReadsTheScreenAndCannotSwitch) {
  auto display = Desktop::makeDisplay();
  const QSize mode = display->currentMode();
  EXPECT_GT(mode.width(), 0);
  EXPECT_GT(mode.height(), 0);
  EXPECT_FALSE(display->setMode(QSize(800, 600)));
  EXPECT_EQ(display->currentMode(), mode);
}

TEST(DesktopTray, WithoutTrayNothingIsShown) {
  auto tray = Desktop::makeTray();
  if (tray->isAvailable()) GTEST_SKIP() << "this desktop has a tray";
  bool called = false;
  EXPECT_FALSE(tray->show(QString(), [&] { called = true; }));
  tray->hide();  // harmless without an icon
  EXPECT_FALSE(called);
}

// ---- the registry and the fakes

TEST(ServiceRegistry, FakesAnswerWhileInstalledAndRealOnesComeBack) {
  {
    FakePlatformServices fakes;
    EXPECT_EQ(&Services::messages(), fakes.messages);
    EXPECT_EQ(&Services::media(), fakes.media);
    EXPECT_EQ(&Services::display(), fakes.display);

    // A failing handler reaches the fake error box through the guard; the next
    // one runs normally.
    int ran = 0;
    QTimer::singleShot(0, guarded([] {
      Services::messages().beep();
      throw Error("Bitmap image is not valid");
    }));
    QTimer::singleShot(1, guarded([&] { ++ran; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran == 1; }, kWaitMs));
    EXPECT_EQ(fakes.messages->errors, QStringList{"Bitmap image is not valid"});
    EXPECT_EQ(fakes.messages->beeps, 1);

    // A fake player's notices reach a slot; the shell is the fake one (the
    // real shell's refusals are tested above, on the real service).
    auto player = Services::media().createPlayer();
    bool ended = false;
    QObject::connect(player.get(), &MediaPlayer::finished, [&] { ended = true; });
    static_cast<FakePlayer*>(player.get())->finish();
    EXPECT_TRUE(ended);
    EXPECT_EQ(&Services::shell(), fakes.shell);
  }
  EXPECT_EQ(dynamic_cast<FakeShell*>(&Services::shell()), nullptr);
  EXPECT_EQ(dynamic_cast<FakeMessages*>(&Services::messages()), nullptr);
  EXPECT_EQ(dynamic_cast<FakeMedia*>(&Services::media()), nullptr);
  EXPECT_FALSE(Services::display().setMode(QSize(640, 480)));
}

// ---- the save dialog that refuses a file

// Qt's own save dialog, driven by keys: a refused name shows the reason over
// the dialog, which stays open for another name; an accepted one ends it.
TEST(DesktopPickers, SaveDialogStaysOpenWhileTheChosenFileIsRefused) {
  QTemporaryDir folder;
  auto pickers = Desktop::makePickers();
  const auto modal = [] { return QApplication::activeModalWidget(); };
  QString reasonShown;
  bool openAfterRefusal = false;
  std::function<void()> closeBox = [&] {
    auto* box = qobject_cast<QMessageBox*>(modal());
    if (!box) return QTimer::singleShot(20, closeBox);
    reasonShown = box->text();
    box->button(QMessageBox::Ok)->click();
  };
  std::function<void()> typeNames = [&] {
    auto* dialog = qobject_cast<QFileDialog*>(modal());
    auto* edit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    if (!edit) return QTimer::singleShot(20, typeNames);
    edit->setText("sys.dat");
    QTimer::singleShot(20, closeBox);
    QTest::keyClick(edit, Qt::Key_Return);  // returns when the reason's box is closed
    openAfterRefusal = dialog->isVisible() && modal() == dialog;
    edit->setText("photo");
    QTest::keyClick(edit, Qt::Key_Return);
  };
  QTimer::singleShot(0, typeNames);
  QTimer safety;  // a dialog that never closes fails the test instead of hanging it
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [&] {
    while (QWidget* w = modal()) w->close();
  });
  safety.start(30000);
  const QString chosen = pickers->saveFileRefusing(
      QString(), folder.path(), "Picture file (*.bmp *.jpg *.gif)|*.*", "jpg", [](const QString& file) {
        return file.endsWith("/sys.dat") ? QStringLiteral("“\\sys.dat”是相册自己的文件") : QString();
      });
  EXPECT_EQ(reasonShown, "“\\sys.dat”是相册自己的文件");
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(chosen, folder.path() + "/photo.jpg");
}

// Given a file in the folder, the dialog opens in that folder with the file's
// name filled in: Return saves it at once. A file of that name that is there
// is asked about first (Qt's question): "No" keeps the dialog open.
TEST(DesktopPickers, SaveDialogOpensOnTheGivenNameAndAsksBeforeReplacing) {
  QTemporaryDir folder;
  auto pickers = Desktop::makePickers();
  const auto modal = [] { return QApplication::activeModalWidget(); };
  for (const bool there : {false, true}) {
    SCOPED_TRACE(there ? "a file of that name is there" : "a new name");
    const QString given = folder.filePath("Lake Photo.JPG");
    if (there) {
      QFile file(given);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("old");
    }
    QString shownName, shownFolder;
    QStringList questions;
    bool openAfterNo = false;
    std::function<void()> answer = [&] {  // answers Qt's question: No, then Yes
      auto* box = qobject_cast<QMessageBox*>(modal());
      if (!box) return QTimer::singleShot(20, answer);
      questions << box->text();
      box->button(questions.size() == 1 ? QMessageBox::No : QMessageBox::Yes)->click();
    };
    std::function<void()> save = [&] {
      auto* dialog = qobject_cast<QFileDialog*>(modal());
      auto* edit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
      if (!edit || !dialog->isVisible()) return QTimer::singleShot(20, save);
      shownName = edit->text();
      shownFolder = dialog->directory().absolutePath();
      if (there) {
        QTimer::singleShot(20, answer);
        QTest::keyClick(edit, Qt::Key_Return);  // returns when the question is answered
        openAfterNo = dialog->isVisible() && modal() == dialog;
        QTimer::singleShot(20, answer);
      }
      QTest::keyClick(edit, Qt::Key_Return);
    };
    QTimer::singleShot(0, save);
    QTimer safety;  // a dialog that never closes fails the test instead of hanging it
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&] {
      while (QWidget* w = modal()) w->close();
    });
    safety.start(30000);
    const QString chosen = pickers->saveFileRefusing(QString(), given, "Picture file (*.bmp *.jpg *.gif)|*.*",
                                                     "jpg", [](const QString&) { return QString(); });
    EXPECT_EQ(shownName, "Lake Photo.JPG");
    EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(chosen, given);
    if (there) {
      ASSERT_EQ(questions.size(), 2);
      EXPECT_TRUE(questions[0].contains("Lake Photo.JPG")) << questions[0].toStdString();
      EXPECT_TRUE(openAfterNo);
    } else {
      EXPECT_TRUE(questions.isEmpty());
    }
  }
}

}  // namespace services_test
