#pragma once
// TForm33: the progress window of the album build "文件处理中...". The output
// dialog TForm34 hands it the build plan and shows it; its activation starts
// the build (once per showing). The copies run on a worker thread (AlbumCopier)
// while the window shows the step path, the source and output folders and the
// percentage; its close button works at any time. At the end it closes, gives
// the designer back and offers to start the new album. A build that fails, or
// is stopped by its close button, closes it too and says that the output
// folder holds an unfinished album (marked as such, build_marker.h).
//
// Timers: Timer1 starts the build (the copy routine Button1Click hands the plan
// to the worker); Timer2 watches the worker and shows its progress, and ends the
// build. The list walks, interface-file runs, link-file item walks and the
// data-list walk (Timer3 .. Timer7 of the step machine) are steps of the plan
// (build_plan.h) and never run here: Timer3Timer, Timer4Timer, Timer5Timer,
// Timer6Timer and Timer7Timer are the plan's runs (build_plan.cpp).
#include <QListWidget>
#include <QProgressBar>
#include <memory>
#include <optional>

#include "builder/build_plan.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/timer.h"

class AlbumCopier;

class TForm33 : public Form {
  Q_OBJECT
 public:
  explicit TForm33(QWidget* parent = nullptr);
  ~TForm33() override;

  static QString doneText() { return QStringLiteral("文件处理完毕！"); }
  static QString startQuestion() { return QStringLiteral("是否关闭本软件运行刚完成的电子相册？"); }
  // Added to doneText() when files the album names were not copied: the first
  // ones named, each with its reason (reasonText), as "<file>（<reason>）".
  static QString leftOutText(const QStringList& filesWithReasons);
  static QString reasonText(const LeftOut& left);
  // What a build that did not finish says after its cause: the output folder
  // named, and whether it was marked unfinished.
  static QString unfinishedText(const QString& output, bool marked);
  static QString stoppedText() { return QStringLiteral("相册生成已停止。"); }

  // The build the next showing runs (from TForm34's "保  存").
  void SetPlan(BuildPlan plan, const QString& albumName);
  // A build is under way (the worker runs).
  bool building() const;

  // --- handlers ---
  void FormShow() override;
  void FormActivate() override;  // starts the build, once per showing
  void Timer1Timer();            // the start: hands the plan to the worker
  void Timer2Timer();            // the worker's progress, its failure or the end
  void Button1Click();           // the copy routine: the worker starts on the plan
  void FormClose(TCloseAction& action) override;

  // --- components ---
  QProgressBar* Animate1 = nullptr;  // the copy animation
  Label* Label1 = nullptr;           // the step path of the file in hand
  Label* Label2 = nullptr;           // from "P" to "O" (also its hint)
  QProgressBar* FlatGauge1 = nullptr;  // the percentage
  QProgressBar* ProgressBar1 = nullptr;  // hidden: the main run's step
  QProgressBar* ProgressBar2 = nullptr;  // hidden: the progress position and maximum
  Label* Label3 = nullptr;  // hidden: resume codes
  Label* Label4 = nullptr;
  SpeedButton* Button1 = nullptr;  // hidden "复制"
  Edit* Edit1 = nullptr;  // hidden: source of the copy
  Edit* Edit2 = nullptr;  // hidden: target of the copy
  Edit* Edit3 = nullptr;  // hidden: the album output folder
  Edit* Edit4 = nullptr;  // hidden: the step path
  Edit* Edit5 = nullptr;  // hidden: "vorn"
  QListWidget* FileListBox1 = nullptr;  // hidden: the data folder's text files
  Memo* Memo1 = nullptr;                // hidden: the data list
  Timer* Timer1 = nullptr, * Timer2 = nullptr, * Timer3 = nullptr, * Timer4 = nullptr;
  Timer* Timer5 = nullptr, * Timer6 = nullptr, * Timer7 = nullptr;

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void showProgress(int action);
  void setPosition(int position);
  void endOfBuild();
  // The cause, followed by what the output folder holds now.
  QString notFinished(const QString& cause) const;

  std::optional<BuildPlan> plan_;
  QString albumName_;
  std::unique_ptr<AlbumCopier> copier_;
  bool started_ = false;  // the build of this showing has started
  bool said_ = false;     // the end of the copier's run was said
  int shownAction_ = -1;
};

extern TForm33* Form33;
