// The home page, mail, screen saver and attachment tools.
#include <QDir>
#include <QFile>
#include <QTest>

#include "platform/process_service.h"
#include "player/desktop_tools.h"
#include "support/attachment_fixture.h"
#include "support/compound_fixture.h"
#include "tool_controls_fixture.h"

namespace desktop_tools_test {

// Adds what the tool tests share: the opened addresses as text, a real mouse click on a control,
// and the bytes of a small object file.
class DesktopToolsTest : public ToolControlsTest {
 protected:
  QStringList urls() const {
    QStringList out;
    // The fully encoded form keeps escapes such as %20 visible, so a space left unescaped in an
    // address would fail the comparison.
    for (const QUrl& u : fakes_.shell->openedUrls) out << u.toString(QUrl::FullyEncoded);
    return out;
  }
  void click(Control* control) {
    form_->show();
    control->show();
    // The control gets a known size, 60 x 30, so the click at (5, 5) lands inside it whatever the
    // album's layout made of it.
    control->setBounds(10, 10, 60, 30);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5));
  }
  // Builds the signature "BDOC", two 4-byte numbers in the machine's byte order, 1 and the payload
  // size, and then the payload. For "x" this makes 13 bytes: 12 of header and 1 of content.
  static QByteArray objectFile(const QByteArray& payload) {
    QByteArray bytes("BDOC");
    const quint32 aspect = 1, size = quint32(payload.size());
    bytes.append(reinterpret_cast<const char*>(&aspect), 4);
    bytes.append(reinterpret_cast<const char*>(&size), 4);
    return bytes + payload;
  }
};

TEST_F(DesktopToolsTest, AddressesComeFromTheAlbumsOwnFile) {
  const struct {
    const char* section;
    const char* line;
    const char* opened;  // empty: nothing
  } cases[] = {
      {"htm", "example.org/a b", "http://example.org/a%20b"},
      {"htmforpic", "http://example.org", "http://example.org"},
      {"mailforlabel", "x@example.org?subject=Hi&attach=notes.txt", "mailto:x@example.org?subject=Hi"},
      {"htmforlabel", "ftp://example.org/x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    start({{"sys", "keep", "true"}, {c.section, "line", c.line}});
    // Opened addresses are cleared for each row, so a row sees only its own. The messages are left
    // to collect, because the refusal of the ftp address is looked up after the loop.
    fakes_.shell->openedUrls.clear();
    const QString s = c.section;
    if (s == "htm") form_->SpeedButton38Click();
    if (s == "htmforpic") form_->Image46Click();
    if (s == "htmforlabel") form_->Label38Click();
    if (s == "mailforlabel") form_->Label39Click();
    // A row whose expected text is empty wants an empty list, not a list holding one empty string.
    EXPECT_EQ(urls(), *c.opened ? QStringList{c.opened} : QStringList());
    windows_.clear();
  }
  EXPECT_TRUE(fakes_.messages->shown.contains("无法打开该地址：ftp://example.org/x"));
}

TEST_F(DesktopToolsTest, InterfaceShownStillOpensTheAlbumsAddress) {
  album_.writeIni("\\skin1.dat", {{"sys", "keep", "true"}, {"htm", "line", "other.example.org"}});
  start({{"sys", "keep", "true"}, {"htm", "line", "example.org"}});
  // Another interface file, with an address of its own, becomes the open project. The click must
  // still use the line from the album's own file, so example.org is expected and not
  // other.example.org.
  OpenProjectIni(album_.path("\\skin1.dat"));
  click(form_->SpeedButton38);
  EXPECT_EQ(urls(), QStringList{"http://example.org"});
}

TEST_F(DesktopToolsTest, DesignModeOnlySounds) {
  album_.writeWav("\\data\\m.wav");
  // The attachment exists, so finding nothing opened below is the effect of design mode and not of
  // a missing file.
  album_.writeFile("\\soft.dat", objectFile("x"));
  start({{"sys", "keep", "false"}, {"mail", "line", "x@example.org"}, {"mail", "sound", "\\data\\m.wav"}});
  form_->SpeedButton39Click();
  form_->SpeedButton42Click();
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\m.wav")});
  EXPECT_TRUE(urls().isEmpty());
  EXPECT_TRUE(fakes_.attachments->opened.isEmpty());
}

TEST_F(DesktopToolsTest, ScreenSaverStartsTheDesktopsScreenSaver) {
  start({{"sys", "keep", "true"}});
  // The fake finds programs through this map, as the search path would, and the queued result
  // makes the one expected run start and end with exit code 0.
  fakes_.process->programs.insert("xdg-screensaver", "/usr/bin/xdg-screensaver");
  ProcessService::Result done;
  done.started = done.finished = true;
  done.exitCode = 0;
  fakes_.process->results.push_back(done);

  // The album's "\egis.dat" decides whether the tool does anything: without it there is no run,
  // even though the program is installed.
  form_->Label40Click();  // no "\egis.dat": nothing
  EXPECT_TRUE(fakes_.process->runs.isEmpty());

  album_.writeFile("\\egis.dat", objectFile("screen saver object"));
  click(form_->SpeedButton40);
  ASSERT_EQ(fakes_.process->runs.size(), 1);
  EXPECT_EQ(fakes_.process->runs[0].program, "/usr/bin/xdg-screensaver");
  EXPECT_EQ(fakes_.process->runs[0].args, QStringList{"activate"});
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
  EXPECT_TRUE(fakes_.attachments->opened.isEmpty());  // the object is never run
}

TEST_F(DesktopToolsTest, ScreenSaverMissingOrFailingSaysSoOnce) {
  album_.writeFile("\\egis.dat", objectFile("x"));
  start({{"sys", "keep", "true"}});
  form_->Image48Click();  // no xdg-screensaver
  EXPECT_EQ(fakes_.messages->errors, QStringList{DesktopTools::kNoScreenSaver});
  fakes_.process->programs.insert("xdg-screensaver", "/usr/bin/xdg-screensaver");
  // The program is found now, but no result is queued for it, so the start fails. The attempt is
  // still recorded as a run, and it adds a second error to the one for the missing program.
  form_->Image48Click();  // it does not start
  EXPECT_EQ(fakes_.messages->errors.size(), 2);
  EXPECT_EQ(fakes_.process->runs.size(), 1);

  // The file no longer begins with the object signature. That is reported before any program is
  // started, so the number of runs stays at 1.
  album_.writeFile("\\egis.dat", "MZ\x90\x00 not an object file");
  click(form_->Image48);
  EXPECT_EQ(fakes_.messages->errors.last(), "Invalid stream format");
  EXPECT_EQ(fakes_.process->runs.size(), 1);
}

// The real process service runs exactly `xdg-screensaver activate`, found on
// the search path, without a shell.
TEST_F(DesktopToolsTest, RealProcessServicePassesExactlyActivate) {
  QTemporaryDir bin;
  const QString log = bin.filePath("args.txt");
  const QString stub = bin.filePath("xdg-screensaver");
  QFile script(stub);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // The stub appends each argument in brackets, which makes their number visible: "[activate]" is
  // exactly one argument, while a second one would add another pair of brackets.
  script.write(("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> '" + log + "'; done\n").toUtf8());
  // The script has to be closed before it is run: its text must be on disk, and Linux refuses to
  // execute a file that is still open for writing.
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  // The stub's folder goes in front of the search path, so it is found before an installed
  // xdg-screensaver, while the rest of the path stays usable for the script.
  qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);
  Services::setProcess(nullptr);

  album_.writeFile("\\egis.dat", objectFile("x"));
  // The "line" key holds shell text to show that album content does not reach the command: the log
  // must contain nothing but the fixed argument.
  start({{"sys", "keep", "true"}, {"egis", "line", "; rm -rf /"}});
  form_->SpeedButton40Click();
  // The search path is restored before the assertions, since a failing ASSERT returns at once and
  // would leave the changed path to later tests.
  qputenv("PATH", path);
  QFile written(log);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), "[activate]");
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

TEST_F(DesktopToolsTest, AttachmentOpensThroughTheAttachmentService) {
  start({{"sys", "keep", "true"}});
  form_->SpeedButton42Click();  // no "\soft.dat": nothing
  EXPECT_TRUE(fakes_.attachments->opened.isEmpty());

  album_.writeFile("\\soft.dat", objectFile("x"));
  const QString path = album_.path("\\soft.dat");
  // The fake service must know an attachment under this path. The test then checks only that the
  // tool passes on the full path of the album's file, once.
  fakes_.attachments->stored.insert(path, Attachment{});
  click(form_->Label42);
  EXPECT_EQ(fakes_.attachments->opened, QStringList{path});
}

// "\soft.dat" as a link to an object file outside the album is a missing
// attachment: nothing is read, extracted or handed to the desktop.
TEST_F(DesktopToolsTest, AnAttachmentLinkedOutOfTheAlbumIsMissing) {
  QTemporaryDir outside;
  QFile object(outside.filePath("soft.dat"));
  ASSERT_TRUE(object.open(QIODevice::WriteOnly));
  // The linked file is a well-formed object, so the link out of the album is the only thing that
  // can keep it from opening.
  object.write(CompoundFixture::objectFile(1, CompoundFixture::make({{"WordDocument", "secret"}})));
  object.close();
  ASSERT_TRUE(QFile::link(outside.filePath("soft.dat"), album_.path("\\soft.dat")));
  start({{"sys", "keep", "true"}});
  Services::setAttachments(nullptr);  // the real reader
  click(form_->SpeedButton42);
  EXPECT_TRUE(fakes_.shell->openedFiles.isEmpty());
  EXPECT_TRUE(fakes_.messages->errors.isEmpty()) << fakes_.messages->errors.join('\n').toStdString();
}

// The attachment tool, clicked, asks before it unpacks "\soft.dat": of a
// program whose 2,000,000,000 bytes are a hole nothing is in the cache while
// the question shows, and 否 leaves nothing there.
TEST_F(DesktopToolsTest, TheAttachmentToolAsksBeforeItUnpacks) {
  using namespace AttachmentFixture;
  QTemporaryDir cache;
  const QByteArray cacheBefore = qgetenv("XDG_CACHE_HOME");
  // The cache is pointed at an empty folder of the test's own, so whatever gets unpacked can be
  // found by listing that folder.
  qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
  ASSERT_TRUE(writeSparseObject(album_.path("\\soft.dat"), "setup.exe", 2'000'000'000));
  start({{"sys", "keep", "true"}});
  Services::setAttachments(nullptr);  // the real service
  auto owned = std::make_unique<WatchingMessages>(cache.path());
  // The reference is taken before ownership moves to Services, and stays usable as long as
  // Services keeps this object. From then on messages arrive here and not in fakes_.messages.
  WatchingMessages& messages = *owned;
  Services::setMessages(std::move(owned));
  // The answer has to be in place before the click, because the question is asked while the click
  // is being handled.
  messages.answers = {MessageService::AnswerNo};
  click(form_->SpeedButton42);
  qputenv("XDG_CACHE_HOME", cacheBefore);

  ASSERT_EQ(messages.shown.size(), 1);
  // The question already names the full path the program would have in the cache, although no file
  // exists there yet.
  EXPECT_TRUE(messages.shown[0].startsWith("是否运行程序“" + cache.path())) << messages.shown[0].toStdString();
  EXPECT_TRUE(messages.shown[0].endsWith("/setup.exe”？")) << messages.shown[0].toStdString();
  ASSERT_EQ(messages.cacheAtQuestion.size(), 1u);
  // This is the cache as it was when the question was asked; the next line looks again after the
  // answer No. Both must be empty, so nothing was unpacked early and later removed.
  EXPECT_EQ(names(messages.cacheAtQuestion[0].files), "");
  EXPECT_EQ(names(filesUnder(cache.path()).files), "");
  EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join('\n').toStdString();
  EXPECT_TRUE(fakes_.shell->openedFiles.isEmpty());
}

TEST_F(DesktopToolsTest, AttachmentWithoutTheSignatureIsRefused) {
  album_.writeFile("\\soft.dat", "PK\x03\x04 something else entirely");
  start({{"sys", "keep", "true"}});
  Services::setAttachments(nullptr);  // the real reader
  click(form_->Image50);
  // An attachment that is present but has the wrong signature is reported, unlike a missing one,
  // which is passed over without a message. Nothing goes to the desktop in either case.
  EXPECT_EQ(fakes_.messages->errors, QStringList{"Invalid stream format"});
  EXPECT_TRUE(fakes_.shell->openedFiles.isEmpty());
}

}  // namespace desktop_tools_test
