#pragma once
// TForm1: the start window "启动窗体", the application's main window: closing it
// ends the program. Its creation settles the command-line file, the album folder
// and the CD flag and opens the project file (FormCreate); its first activation
// runs the start sequence (start_sequence.cpp); its close is the program's
// shutdown (shutdown.cpp).
#include <QElapsedTimer>
#include <array>
#include <memory>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/web_browser.h"

class TForm1 : public Form {
  Q_OBJECT
 public:
  // TemplatesLater leaves Memo1 and Memo2 unmade until FillNewAlbumTemplates
  // and WebBrowser1 until CreateWebBrowser (the entry: their text documents
  // would load the fonts before the first paint).
  enum Templates { TemplatesNow, TemplatesLater };
  explicit TForm1(QWidget* parent = nullptr, Templates templates = TemplatesNow);
  ~TForm1() override;  // FormDestroy

  // Components by number (nullptr outside the range).
  Image* image(int n) const;   // 1..12
  Timer* timer(int n) const;   // 1..12

  // --- handlers ---
  void FormCreate() override;
  // The start sequence; runs once per start (a later activation does nothing).
  // The first show runs it too: without a window manager no activation comes.
  void FormActivate() override;
  void firstActivation() override;
  void FormClose(TCloseAction& action) override;
  void FormDestroy();
  // The project loader.
  void Button1Click();
  // End of the start window.
  void Timer1Timer();
  // One step of the reveal chain of the design-mode start screen (Timer2..Timer12):
  // one routine, which each named handler enters.
  void RevealTimer(int timerNumber);
  void Timer2Timer(); void Timer3Timer(); void Timer4Timer(); void Timer5Timer(); void Timer6Timer();
  void Timer7Timer(); void Timer8Timer(); void Timer9Timer(); void Timer10Timer(); void Timer11Timer();
  void Timer12Timer();
  // The start video's completion notice (successful = played to its end).
  void MediaPlayer1Notify(bool successful);
  // Mouse up on a start picture Image1..Image12: one routine, which each named
  // handler enters.
  void ImageMouseUp(int imageNumber);
  void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Image2MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Image3MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Image4MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Image5MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Image6MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Image7MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Image8MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Image9MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Image10MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Image11MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Image12MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

  // Tray icon (the album's notification-area entry in play mode).
  bool AddTrayIcon(QWidget* window);
  bool DeleteTrayIcon(QWidget* window);
  // The tray icon's mouse notice (513 = left button down).
  void TrayIconMessage(int mouseEvent);

  // Whether the start sequence has run.
  bool started() const { return started_; }

  // The program entry's start. The start window is laid out (the first half
  // of the start sequence, which needs no other window) and shown where it
  // belongs; right after its first paint the other windows are made and the
  // rest of the sequence runs, the loader last. A start window that will not
  // be seen (viewer mode, placed off the screen) does not wait for a paint.
  void StartProgram();
  // The rest of the entry's start, now if it is still to come: every handler
  // that needs the other windows calls it first.
  void FinishStart();
  bool startFinishing() const { return finishPending_; }

  // The moment the start window's set-up began: the start time counts from it.
  void markStartMoment() { startMoment_.start(); }
  qint64 sinceStartMoment() const { return startMoment_.isValid() ? startMoment_.elapsed() : 0; }

  // --- components ---
  Image* Image1 = nullptr, * Image2 = nullptr, * Image3 = nullptr, * Image4 = nullptr;
  Image* Image5 = nullptr, * Image6 = nullptr, * Image7 = nullptr, * Image8 = nullptr;
  Image* Image9 = nullptr, * Image10 = nullptr, * Image11 = nullptr, * Image12 = nullptr;
  Panel* Panel1 = nullptr;                    // the start video's surface
  std::unique_ptr<MediaPlayer> MediaPlayer1;  // plays the start video
  WebBrowser* WebBrowser1 = nullptr;          // the start web page
  SpeedButton* Button1 = nullptr;             // hidden: the project loader
  Memo* Memo1 = nullptr;                      // hidden: lines of a new project file
  Memo* Memo2 = nullptr;                      // hidden: lines of a new CD project file
  // Makes and fills Memo1 and Memo2 (once): before the project file is made,
  // and with the other windows (CreateRemainingForms).
  void FillNewAlbumTemplates();
  // Makes WebBrowser1 (once): for a start web page, and with the other windows.
  void CreateWebBrowser();
  Edit* Edit1 = nullptr;  // media base folder (empty for a CD album)
  Edit* Edit2 = nullptr;  // project file part ("\sys.dat" or an interface file)
  Edit* Edit3 = nullptr;  // system version text
  Edit* Edit4 = nullptr;  // program folder (= album folder)
  Edit* Edit5 = nullptr;  // command-line file (viewer mode)
  Timer* Timer1 = nullptr, * Timer2 = nullptr, * Timer3 = nullptr, * Timer4 = nullptr;
  Timer* Timer5 = nullptr, * Timer6 = nullptr, * Timer7 = nullptr, * Timer8 = nullptr;
  Timer* Timer9 = nullptr, * Timer10 = nullptr, * Timer11 = nullptr, * Timer12 = nullptr;

 Q_SIGNALS:
  // The start window has closed: the program ends (the entry quits its loop).
  void programEnds();

 private:
  void CreateComponents();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void RemoveSaveLeftovers();  // after the first paint
  std::array<Image*, 13> images_{};
  std::array<Timer*, 13> timers_{};
  bool started_ = false;
  bool closed_ = false;
  bool trayAdded_ = false;
  bool templatesFilled_ = false;
  bool finishPending_ = false;  // the entry's start waits for the first paint
  bool laidOut_ = false;        // the first half of the sequence ended without an error
  bool layingOut_ = false;      // the first half runs (a message of it may be open)
  bool finishing_ = false;      // FinishStart runs (events are handled within it)
  QElapsedTimer startMoment_;
};

extern TForm1* Form1;
