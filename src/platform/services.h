#pragma once
// Services of the desktop that tests replace: message boxes, the input box,
// pickers, shell open, media players, the tray icon, the display mode and the
// relaunch of the program. One process-wide registry; the real implementations
// are installed by default, tests install fakes (tests/support/fake_services.h).
#include <QColor>
#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/file_access.h"

class QWidget;

// Message boxes and the beep. Buttons as in the Windows message box.
class MessageService {
 public:
  enum Buttons { Ok, OkCancel, YesNo, YesNoCancel };
  enum Icon { NoIcon, Information, Warning, Critical, Question };
  enum Answer { AnswerOk, AnswerCancel, AnswerYes, AnswerNo };
  // The caption of an information box.
  static QString informationCaption() { return QStringLiteral("信息"); }
  virtual ~MessageService() = default;
  // The application's error box (what the guard shows).
  virtual void showError(const QString& text) = 0;
  // The same error box, but one that stops nothing: not modal and taking no
  // keys, the windows go on while it shows, until it is closed (an error that
  // comes late, what fails while an album plays: player/play_errors.h). A
  // text already showing so is not shown again.
  virtual void showErrorAside(const QString& text) { showError(text); }
  // A message box with caption and text; returns the button pressed.
  virtual Answer ask(const QString& caption, const QString& text, Buttons buttons = Ok,
                     Icon icon = Information) = 0;
  // ShowMessage: a plain box with the program's title.
  virtual void show(const QString& text) = 0;
  virtual void beep() = 0;
};

// The modal single-line input box (InputQuery): false on Cancel.
class InputService {
 public:
  virtual ~InputService() = default;
  virtual bool inputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
};

// File, folder, colour and font pickers. Empty result / false = cancelled.
class PickerService {
 public:
  virtual ~PickerService() = default;
  // filter in Windows form "Name (*.a;*.b)|*.a;*.b|All|*.*"
  virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
  virtual QStringList openFiles(const QString& title, const QString& folder, const QString& filter) = 0;
  // Whether the save dialog asks its own question when the chosen file exists.
  // A caller that asks its own question of the user passes NoOverwriteQuestion.
  enum SaveOption { AskOverwrite, NoOverwriteQuestion };
  virtual QString saveFile(const QString& title, const QString& folder, const QString& filter,
                           const QString& defaultExt, SaveOption option = AskOverwrite) = 0;
  // saveFile that also tells which entry of the filter was chosen (1 = the
  // first). This default asks saveFile and takes the first entry whose
  // patterns match the chosen name's extension, else entry 1.
  virtual QString saveFileWithFilter(const QString& title, const QString& folder, const QString& filter,
                                     const QString& defaultExt, int& filterIndex);
  // saveFile whose dialog stays open while `refusal` gives a reason against
  // the chosen file (an empty reason accepts it): the reason is shown and the
  // user chooses again. This default shows the reason and asks saveFile anew.
  // `folder` may name a file in the folder to open in: its name is filled in.
  using SaveRefusal = std::function<QString(const QString& file)>;
  virtual QString saveFileRefusing(const QString& title, const QString& folder, const QString& filter,
                                   const QString& defaultExt, const SaveRefusal& refusal);
  // The entry of a Windows filter ("Jpg (*.jpg)|*.jpg|Bmp|*.bmp") whose
  // patterns match a file name (1 = the first); 0 when none does.
  static int filterIndexFor(const QString& filter, const QString& fileName);
  virtual QString folder(const QString& title, const QString& start) = 0;
  virtual bool colour(QColor& colour) = 0;
  virtual bool font(QFont& font, QColor& colour) = 0;
};

// Opening files and addresses: QDesktopServices, never a command string.
class ShellService {
 public:
  virtual ~ShellService() = default;
  // A local file (opened with the desktop's handler). Anything but a document,
  // picture, sound, video, text, HTML or PDF file (LinkedFileKind) opens only
  // after the user says Yes. False when nothing opened.
  virtual bool openFile(const QString& path) = 0;
  // A local file the user has already agreed to open (the caller asked the
  // same question before it made the file): opened without asking again.
  virtual bool openAgreedFile(const QString& path) = 0;
  // http, https or mailto address; anything else is refused (false).
  virtual bool openUrl(const QUrl& url) = 0;
  // Starts this program again (the test-run relaunch) with the given arguments.
  virtual bool relaunchSelf(const QStringList& arguments) = 0;
};

// One MCI-like media player: file name, open, play with a completion notice,
// stop, close, position. Created by the MediaService; owned by the caller.
class MediaPlayer : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~MediaPlayer() override = default;
  virtual void setFileName(const QString& file) = 0;
  virtual QString fileName() const = 0;
  virtual bool open() = 0;  // false when the file is missing
  // Starts playing (from the start again after the end); raises
  // "No MCI device open." when nothing is open.
  virtual void play() = 0;
  virtual void stop() = 0;   // halts, keeping the position
  virtual void close() = 0;  // lets go of the file
  virtual bool isPlaying() const = 0;
  virtual qint64 position() const = 0;  // ms
  virtual qint64 length() const = 0;    // ms, 0 when unknown
  virtual void setPosition(qint64 ms) = 0;
  // Video output: the widget the picture is shown in (nullptr = none).
  virtual void setDisplay(QWidget* widget) = 0;
  // The control's Enabled property: a flag of its own that starts true and
  // does not change what the player does.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  // Where the files it opens may lie (FilePlace): a song or sound named by
  // what is shown only where the file service allows, the person's own music
  // anywhere. A file refused there does not open, as a missing one.
  FilePlace place() const { return place_; }
  void setPlace(FilePlace place) { place_ = place; }
  // What a file that cannot be played says, in the program's words (the
  // media framework's own texts are English and do not name the file):
  // "无法播放文件：<file>".
  static QString cannotPlayMessage(const QString& file) { return QStringLiteral("无法播放文件：") + file; }
 Q_SIGNALS:
  // Playback reached the end (Notify with mci_notify_successful).
  void finished();
  // The file could not be played (no decoder, damaged data); `reason` is the
  // message to show (a real player's is cannotPlayMessage of the file).
  void failed(const QString& reason);

 private:
  bool enabled_ = true;
  FilePlace place_ = FilePlace::Named;
};

class MediaService {
 public:
  virtual ~MediaService() = default;
  // The caller's unique_ptr owns the player: parent is not made its QObject parent.
  virtual std::unique_ptr<MediaPlayer> createPlayer(QObject* parent = nullptr) = 0;
};

// The notification-area icon.
class TrayService {
 public:
  virtual ~TrayService() = default;
  virtual bool isAvailable() const = 0;  // false when the desktop has no tray
  // Shows the icon (the application's window icon) with a tip; each left-button
  // press on it calls onActivate (under guard); the right button does nothing.
  // False when not shown.
  virtual bool show(const QString& tip, std::function<void()> onActivate) = 0;
  virtual void hide() = 0;
};

// Screen resolution switching. The desktop implementation reads the mode from
// the screen and cannot switch (setMode is always false).
class DisplayService {
 public:
  virtual ~DisplayService() = default;
  virtual QSize currentMode() const = 0;  // pixels of the primary screen
  // Changes the resolution without storing it; false when it cannot.
  virtual bool setMode(QSize size) = 0;
};

namespace Services {
MessageService& messages();
InputService& input();
PickerService& pickers();
ShellService& shell();
MediaService& media();
TrayService& tray();
DisplayService& display();

// Tests replace a service; the registry takes ownership. nullptr restores the real one.
void setMessages(std::unique_ptr<MessageService> s);
void setInput(std::unique_ptr<InputService> s);
void setPickers(std::unique_ptr<PickerService> s);
void setShell(std::unique_ptr<ShellService> s);
void setMedia(std::unique_ptr<MediaService> s);
void setTray(std::unique_ptr<TrayService> s);
void setDisplay(std::unique_ptr<DisplayService> s);
}  // namespace Services
