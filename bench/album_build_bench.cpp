// The album build against a plain copy. Generates an album of about 500 MB:
// pictures and songs of 1-10 MB named by shown controls, lists and link-file
// items, and a few hundred text files, so that the build copies the whole tree.
// Times, twice each and alternating, our build from "保  存" to the end message
// (headless, final sync included) and `cp -r` of the same tree followed by
// `sync`; prints the best of each and their ratio (goal: at most 1.2).
//   bench_album_build [megabytes]   (default 500)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QHash>
#include <QtCore/qtestsupport_core.h>
#include <cstdio>

#include "album_files/album_file_service.h"
#include "app/forms.h"
#include "builder/build_environment.h"
#include "builder/copy_engine_window.h"
#include "builder/output_window.h"
#include "platform/directory_list_box.h"
#include "platform/gbk.h"
#include "platform/services.h"

namespace {

// Dialogs answer No; players play nothing.
class QuietMessages : public MessageService {
 public:
  // Collects each text passed to ask and show. timeOurs clears it before a build and then looks in
  // it for the done text, which is how it tells a finished build from one that timed out.
  QStringList shown;
  void showError(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
  Answer ask(const QString&, const QString& text, Buttons, Icon) override {
    shown << text;
    return AnswerNo;
  }
  void show(const QString& text) override { shown << text; }
  void beep() override {}
};

// Remembers only the file name it was given. open reports failure, and position and length stay 0.
class SilentPlayer : public MediaPlayer {
 public:
  QString file;
  void setFileName(const QString& f) override { file = f; }
  QString fileName() const override { return file; }
  bool open() override { return false; }
  void play() override {}
  void stop() override {}
  void close() override {}
  bool isPlaying() const override { return false; }
  qint64 position() const override { return 0; }
  qint64 length() const override { return 0; }
  void setPosition(qint64) override {}
  void setDisplay(QWidget*) override {}
};

class SilentMedia : public MediaService {
 public:
  std::unique_ptr<MediaPlayer> createPlayer(QObject*) override { return std::make_unique<SilentPlayer>(); }
};

// An INI text: sections in first-use order, keys in order.
struct Project {
  // QHash keeps no order of its own, so this list records the sections as they first appear and
  // text() walks it.
  QStringList order;
  QHash<QString, QString> lines;
  // A section enters the order with its first key. Later keys are appended to the same block even
  // when other sections were written in between, so callers may come back to a section. A repeated
  // key is not replaced but written a second time.
  void key(const QString& section, const QString& k, const QString& v) {
    if (!lines.contains(section)) order << section;
    lines[section] += k + "=" + v + "\r\n";
  }
  QString text() const {
    QString out;
    for (const QString& s : order) out += "[" + s + "]\r\n" + lines.value(s);
    return out;
  }
};

class AlbumWriter {
 public:
  AlbumWriter(QString root, qint64 budget) : root_(std::move(root)), budget_(budget) {}

  // A media file of 1-10 MB under a stored name; false once the budget is spent.
  bool media(const QString& stored) {
    if (written_ >= budget_) return false;
    // Draws 1 to 10 MB less up to 4095 bytes, so sizes are not all whole megabytes. The last file
    // is cut to the rest of the budget plus one byte: with 2 MB left and a draw of about 4 MB it
    // gets 2 MB + 1, which takes written_ past the budget and makes the next call return false.
    const qint64 size = qMin<qint64>((1 + rng_.bounded(10)) * 1024 * 1024 - rng_.bounded(4096), budget_ - written_ + 1);
    write(stored, size);
    return true;
  }
  // Ignores the budget, so the text files are written even when the media files have used it up,
  // though their bytes still count in written_.
  void text(const QString& stored, qint64 size) { write(stored, size); }
  qint64 written() const { return written_; }

 private:
  void write(const QString& stored, qint64 size) {
    QString rel = stored;
    // Stored names use backslashes and begin with one, so the result starts with a slash and joins
    // root_ without a separator.
    rel.replace('\\', '/');
    const QString path = root_ + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      // Ends the whole run, since timings of an album with files missing would mean nothing.
      std::exit(1);
    }
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (qint64 left = size; left > 0;) {
      const qint64 n = qMin<qint64>(left, block.size());
      // Refilled for every block, so the contents do not repeat within a file. The count is in
      // 32-bit words: 1 MB is 262,144 of them.
      rng_.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
      f.write(block.constData(), n);
      left -= n;
    }
    written_ += size;
  }

  QString root_;
  qint64 budget_;
  qint64 written_ = 0;
  // The fixed seed gives the same sizes and bytes on every run with the same budget, so runs can
  // be compared.
  QRandomGenerator rng_{20240501};
};

// The album: shown main and sub controls, lists and link files share the budget.
void makeAlbum(const QString& root, qint64 budget) {
  AlbumWriter files(root, budget);
  Project sys;
  sys.key("sys", "keep", "false");
  for (int n = 1; n <= 10; ++n) {
    const QString s = QString("sbutton%1").arg(n);
    sys.key(s, "visible", "true");
    // The key is written only when media made the file, so the project never names a picture that
    // is not there.
    if (files.media(QString("\\DATA\\main\\b%1.jpg").arg(n))) sys.key(s, "picture", QString("\\DATA\\main\\b%1.jpg").arg(n));
    if (files.media(QString("\\DATA\\sound\\b%1.wav").arg(n))) sys.key(s, "sound", QString("\\DATA\\sound\\b%1.wav").arg(n));
  }
  for (int n = 1; n <= 10; ++n) {
    const QString s = QString("spicture%1").arg(n);
    sys.key(s, "visible", "true");
    if (files.media(QString("\\DATA\\main\\p%1.jpg").arg(n))) sys.key(s, "picture", QString("\\DATA\\main\\p%1.jpg").arg(n));
  }
  int songs = 0;
  // The limit is tested before media is called, so no eleventh song is written. The counter moves
  // only after a file was made and therefore ends as the number of songs, song0 to song9 at most.
  for (; songs < 10 && files.media(QString("\\DATA\\music\\song%1.mp3").arg(songs)); ++songs)
    sys.key("song", QString("song%1").arg(songs), QString("\\DATA\\music\\song%1.mp3").arg(songs));
  sys.key("song", "how", QString::number(songs));
  sys.key("pageforpic", "visible", "true");
  int pages = 0;
  for (; pages < 5 && files.media(QString("\\DATA\\pages\\page%1.jpg").arg(pages + 1)); ++pages)
    sys.key("pages", QString("page%1").arg(pages + 1), QString("\\DATA\\pages\\page%1.jpg").arg(pages + 1));
  sys.key("pages", "time", QString::number(pages));

  // Link files of the main buttons: one picture page and one link page of 20 items.
  for (int n = 1; n <= 10 && files.written() < budget; ++n) {
    Project link;
    link.key("button", "fontpic", "1");
    link.key("button", "line", "1");
    for (int i = 1; i <= 20; ++i) {
      const QString pic = QString("\\DATA\\links\\b%1\\pic%2.jpg").arg(n).arg(i);
      const QString doc = QString("\\DATA\\links\\b%1\\doc%2.jpg").arg(n).arg(i);
      if (files.media(pic)) link.key(QString("button%1").arg(i), "pic1", pic);
      if (files.media(doc)) link.key(QString("button%1").arg(i), "line1", doc);
    }
    QFile f(root + QString("/DATA/sbutton%1.ini").arg(n));
    if (f.open(QIODevice::WriteOnly)) f.write(Gbk::encode(link.text()));
  }
  // Twenty files share each number before the "b": t = 45 gives "\DATA\3b10045.txt" with 1339
  // bytes. All 300 add only about 0.6 MB.
  for (int t = 0; t < 300; ++t) files.text(QString("\\DATA\\%1b%2.txt").arg(t / 20 + 1).arg(10000 + t), 1024 + t * 7);
  // Written last, because the keys depend on which files the budget allowed.
  QFile f(root + "/sys.dat");
  if (f.open(QIODevice::WriteOnly)) f.write(Gbk::encode(sys.text()));
}

void syncAll() { QProcess::execute("sync", {}); }

double timeOurs(const QString& out, QuietMessages& messages) {
  QDir(out).removeRecursively();
  QDir().mkpath(out);
  // Flushes the album and the removal of earlier output first, so that their disk writes are not
  // charged to the build.
  syncAll();
  messages.shown.clear();
  Form34->Show();
  Form34->DirectoryListBox1->SetDirectory(out);
  QElapsedTimer timer;
  timer.start();
  // Starts the build; the wait below keeps handling events until Form33 is hidden, for at most ten
  // minutes. A hidden window alone does not prove success, hence the check for the done text.
  Form34->Button1Click();
  (void)QTest::qWaitFor([] { return !Form33->isVisible(); }, 600000);
  const double seconds = timer.nsecsElapsed() / 1e9;
  if (!messages.shown.contains(TForm33::doneText())) {
    std::fprintf(stderr, "the build did not end\n");
    std::exit(1);
  }
  QDir(out).removeRecursively();
  return seconds;
}

double timeCopy(const QString& album, const QString& out) {
  // The target must not exist: cp -r into an existing folder would put the album one level deeper,
  // inside it.
  QDir(out).removeRecursively();
  syncAll();
  QElapsedTimer timer;
  timer.start();
  if (QProcess::execute("cp", {"-r", album, out}) != 0) std::exit(1);
  // Inside the timed span, so the copy also pays for getting its data to the disk.
  syncAll();
  const double seconds = timer.nsecsElapsed() / 1e9;
  QDir(out).removeRecursively();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  // Must be set before QApplication is constructed, which is when Qt picks its platform.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The headless platform's notes on window stacking are of no interest here.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg && !text.contains(QLatin1String("raise()")) &&
        !text.contains(QLatin1String("XDG_RUNTIME_DIR")))
      std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  QTemporaryDir work;
  // Points settings at the temporary folder, so the user's own are neither read nor changed.
  qputenv("XDG_CONFIG_HOME", (work.path() + "/config").toLocal8Bit());
  QApplication app(argc, argv);
  // Text that is not a number gives 0; the album then holds only the text files and sys.dat.
  const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 500;
  const QString album = work.path() + "/album";
  QDir().mkpath(album);
  makeAlbum(album, megabytes * 1024 * 1024);
  QFile player(work.path() + "/player.bin");
  if (player.open(QIODevice::WriteOnly)) player.write(QByteArray(1024 * 1024, 'p'));
  // Closed before its name is passed on, so that the whole megabyte is in the file when the build
  // reads it.
  player.close();
  BuildEnvironment::setPlayerSource(player.fileName());

  auto messages = std::make_unique<QuietMessages>();
  // Taken before the move: ownership passes to Services, but the object stays where it is, so
  // timeOurs can still read its texts.
  QuietMessages& quiet = *messages;
  Services::setMessages(std::move(messages));
  Services::setMedia(std::make_unique<SilentMedia>());
  qputenv("TESSALY_ALBUM", album.toLocal8Bit());
  CreateForms();
  Form34->Edit1->setText("Seasons");

  double ours = 1e9, copy = 1e9;
  // Alternating the two lets a slow spell of the disk fall on both, and taking the minimum drops
  // the slower round of each.
  for (int round = 0; round < 2; ++round) {
    ours = std::min(ours, timeOurs(work.path() + "/out", quiet));
    copy = std::min(copy, timeCopy(album, work.path() + "/copy"));
  }
  std::printf("album: %.0f MB\n", double(megabytes));
  std::printf("our build (best of 2): %.3f s\n", ours);
  std::printf("cp -r + sync (best of 2): %.3f s\n", copy);
  std::printf("ratio: %.2f (goal <= 1.2)\n", ours / copy);
  // The windows have to go while the QApplication above is still alive.
  DestroyForms();
  return 0;
}
