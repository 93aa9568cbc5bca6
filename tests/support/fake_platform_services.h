#pragma once
// Fakes of the desktop services: they record calls and answer dialogs from queues.
// Constructing FakePlatformServices installs them all; destroying it restores
// the real ones.
#include <QQueue>
#include <QStringList>
#include <deque>

#include <QMap>

#include "platform/error.h"
#include "platform/process_service.h"
#include "platform/services.h"
#include "platform/wallpaper_service.h"

class FakeMessages : public MessageService {
 public:
  QStringList errors;   // every error said, aside or not
  QStringList asides;   // those said aside (showErrorAside), in a box that stops nothing
  QStringList shown;    // show() and ask() texts
  QStringList captions; // ask() captions
  std::deque<Answer> answers;  // next answers of ask(); AnswerOk when empty
  int beeps = 0;
  void showError(const QString& text) override { errors << text; }
  void showErrorAside(const QString& text) override {
    errors << text;
    asides << text;
  }
  Answer ask(const QString& caption, const QString& text, Buttons, Icon) override {
    captions << caption;
    shown << text;
    if (answers.empty()) return AnswerOk;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  void show(const QString& text) override { shown << text; }
  void beep() override { ++beeps; }
};

class FakeInput : public InputService {
 public:
  struct Reply { bool ok; QString value; };
  std::deque<Reply> replies;  // empty: Cancel
  QStringList prompts;
  QStringList initialValues;
  bool inputQuery(const QString&, const QString& prompt, QString& value) override {
    prompts << prompt;
    initialValues << value;
    if (replies.empty()) return false;
    Reply r = replies.front();
    replies.pop_front();
    if (r.ok) value = r.value;
    return r.ok;
  }
};

class FakePickers : public PickerService {
 public:
  std::deque<QString> files;      // answers of openFile/saveFile/folder; empty = cancel
  // An answer of saveFile: the name the dialog opened on, saved as it stands.
  static inline const QString kAsOffered = QStringLiteral("<as offered>");
  std::deque<QStringList> fileLists;
  QStringList filters;            // filters asked with
  std::deque<QColor> colours;
  std::deque<QFont> fonts;
  QString next() {
    if (files.empty()) return {};
    QString f = files.front();
    files.pop_front();
    return f;
  }
  QStringList openFolders;         // the folder each openFile/openFiles opened in
  QString openFile(const QString&, const QString& folder, const QString& filter) override {
    filters << filter;
    openFolders << folder;
    return next();
  }
  QStringList openFiles(const QString&, const QString& folder, const QString& filter) override {
    filters << filter;
    openFolders << folder;
    if (fileLists.empty()) return {};
    QStringList l = fileLists.front();
    fileLists.pop_front();
    return l;
  }
  QList<SaveOption> saveOptions;   // the overwrite option of each saveFile
  QStringList saveFolders;         // the folder (or the file in it) each saveFile opened on
  QString saveFile(const QString&, const QString& folder, const QString& filter, const QString&,
                   SaveOption option) override {
    filters << filter;
    saveOptions << option;
    saveFolders << folder;
    const QString answer = next();
    return answer == kAsOffered ? folder : answer;
  }
  // Entries of the filter chosen in the save dialog (1 = the first); when
  // empty, the entry the chosen name's extension matches.
  std::deque<int> filterIndexes;
  QStringList defaultExts;  // default extensions asked with
  QString saveFileWithFilter(const QString& title, const QString& folder, const QString& filter,
                             const QString& defaultExt, int& filterIndex) override {
    defaultExts << defaultExt;
    const QString file = PickerService::saveFileWithFilter(title, folder, filter, defaultExt, filterIndex);
    if (!filterIndexes.empty()) {
      filterIndex = filterIndexes.front();
      filterIndexes.pop_front();
    }
    return file;
  }
  QString folder(const QString&, const QString&) override { return next(); }
  bool colour(QColor& c) override {
    if (colours.empty()) return false;
    c = colours.front();
    colours.pop_front();
    return true;
  }
  bool font(QFont& f, QColor&) override {
    if (fonts.empty()) return false;
    f = fonts.front();
    fonts.pop_front();
    return true;
  }
};

class FakeShell : public ShellService {
 public:
  QStringList openedFiles;
  QList<QUrl> openedUrls;
  QList<QStringList> relaunches;
  bool filesOpen = true;     // what openFile answers
  bool relaunchWorks = true; // what relaunchSelf answers
  bool openFile(const QString& path) override { openedFiles << path; return filesOpen; }
  // Recorded with the others, and also here.
  QStringList agreedFiles;
  bool openAgreedFile(const QString& path) override {
    agreedFiles << path;
    return openFile(path);
  }
  bool openUrl(const QUrl& url) override {
    const QString s = url.scheme().toLower();
    if (s != "http" && s != "https" && s != "mailto") return false;
    openedUrls << url;
    return true;
  }
  bool relaunchSelf(const QStringList& args) override { relaunches << args; return relaunchWorks; }
};

// A player that records what it was asked; finish() / fail() simulate the notices.
class FakePlayer : public MediaPlayer {
  Q_OBJECT
 public:
  QString file;
  bool opened = false;
  bool playing = false;
  QWidget* display = nullptr;
  QStringList* log = nullptr;  // shared log of "open x", "play x", "stop x"
  void setFileName(const QString& f) override { file = f; }
  QString fileName() const override { return file; }
  bool open() override;
  // Set: play() without an open file raises the real player's error.
  bool mustOpen = false;
  void play() override {
    if (mustOpen && !opened) throw Error("No MCI device open.");
    playing = true;
    if (log) *log << "play " + file;
  }
  void stop() override { playing = false; if (log) *log << "stop " + file; }
  void close() override { playing = false; opened = false; }
  bool isPlaying() const override { return playing; }
  qint64 positionMs = 0;  // what position() and length() answer
  qint64 lengthMs = 0;
  qint64 position() const override { return positionMs; }
  qint64 length() const override { return lengthMs; }
  void setPosition(qint64 ms) override { positionMs = ms; }
  void setDisplay(QWidget* w) override { display = w; }
  void finish() { playing = false; Q_EMIT finished(); }
  void fail(const QString& why) { playing = false; Q_EMIT failed(why); }
};

class FakeMedia : public MediaService {
 public:
  QStringList log;
  QList<FakePlayer*> players;  // owned by their callers; removed when destroyed
  std::unique_ptr<MediaPlayer> createPlayer(QObject* parent) override;
};

class FakeTray : public TrayService {
 public:
  bool available = false;
  bool shown = false;
  QString tip;
  std::function<void()> activate;
  bool isAvailable() const override { return available; }
  bool show(const QString& t, std::function<void()> onActivate) override {
    if (!available) return false;
    shown = true;
    tip = t;
    activate = std::move(onActivate);
    return true;
  }
  void hide() override { shown = false; }
};

class FakeDisplay : public DisplayService {
 public:
  QSize mode{1024, 768};
  bool canSwitch = true;
  QList<QSize> requests;
  QSize currentMode() const override { return mode; }
  bool setMode(QSize s) override {
    requests << s;
    if (!canSwitch) return false;
    mode = s;
    return true;
  }
};

// Programs: findProgram answers from `programs` (name -> path; missing = not
// found); run answers from `results` (empty: a run that did not start).
class FakeProcess : public ProcessService {
 public:
  struct Call { QString program; QStringList args; QString workingFolder; QStringList unsetEnv; };
  QMap<QString, QString> programs;
  std::deque<Result> results;
  QList<Call> runs;
  QList<Call> detached;
  bool detachedStarts = true;
  QString findProgram(const QStringList& names) override {
    for (const QString& n : names)
      if (programs.contains(n)) return programs.value(n);
    return {};
  }
  Result run(const QString& program, const QStringList& args, int) override {
    runs << Call{program, args, {}, {}};
    if (results.empty()) return {};
    Result r = results.front();
    results.pop_front();
    return r;
  }
  bool startDetached(const QString& program, const QStringList& args, const QString& folder,
                     const QStringList& unsetEnv) override {
    detached << Call{program, args, folder, unsetEnv};
    return detachedStarts;
  }
};

// The desktop wallpaper: current() answers `currentWallpaper`; set() records
// the file and answers `outcome` at once.
class FakeWallpaper : public WallpaperService {
 public:
  QString currentWallpaper;
  int currentAsked = 0;
  QStringList setFiles;
  Outcome outcome = Outcome::Done;
  QString current() override {
    ++currentAsked;
    return currentWallpaper;
  }
  void set(const QString& file, std::function<void(Outcome)> done) override {
    setFiles << file;
    done(outcome);
  }
};

struct FakePlatformServices {
  FakeMessages* messages;
  FakeInput* input;
  FakePickers* pickers;
  FakeShell* shell;
  FakeMedia* media;
  FakeTray* tray;
  FakeDisplay* display;
  FakeProcess* process;
  FakeWallpaper* wallpaper;
  FakePlatformServices();
  ~FakePlatformServices();
};
