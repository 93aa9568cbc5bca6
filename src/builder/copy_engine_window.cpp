/*
 * Carries out a finished build plan behind a small progress window and tells the user how it
 * ended. The plan and the output folder in Edit3 must be set before the window is shown. Showing
 * it arms Timer1, whose tick creates the AlbumCopier; Timer2 then polls the copier and mirrors its
 * current action in the labels and bars. A finished copier leads to endOfBuild or to a failure
 * message, and both go through Close. FormClose drops the copier and the plan, so texts that need
 * them are built before that.
 */
#include "builder/copy_engine_window.h"

#include <QDir>

#include "album_files/ini_file.h"
#include "album_files/readable_file.h"
#include "app/start_window.h"
#include "builder/album_copier.h"
#include "builder/build_environment.h"
#include "builder/build_marker.h"
#include "builder/output_window.h"
#include "designer/whole_file_copy.h"
#include "platform/caption_bar.h"
#include "platform/error.h"
#include "platform/process_service.h"
#include "platform/services.h"

TForm33* Form33 = nullptr;

namespace {
constexpr int kWatchInterval = 20;  // ms between two looks at the worker

// A maximum of 0 gives the bar the range 0 to 0, which Qt draws as a busy indicator without a
// percentage.
QProgressBar* progressBar(QWidget* parent, const char* name, int max, bool visible) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setRange(0, max);
  bar->setValue(0);
  bar->setVisible(visible);
  return bar;
}

Edit* hiddenEdit(QWidget* parent, const char* name, const QString& text = QString()) {
  auto* e = new Edit(parent, QString::fromLatin1(name));
  e->setText(text);
  e->hide();
  return e;
}
}  // namespace

TForm33::TForm33(QWidget* parent) : Form("Form33", parent) {
  SetFormStyle(fsStayOnTop);
  // No frame of its own: it draws its caption bar, with or without a window manager.
  SetBorderStyle(bsNone);
  SetCaption(QStringLiteral("文件处理中..."));
  SetClientWidth(461);
  SetClientHeight(203);

  Animate1 = progressBar(this, "Animate1", 0, true);  // an endless bar: the copy animation
  Animate1->setTextVisible(false);
  Animate1->setGeometry(16, 14, 429, 14);
  Label1 = new Label(this, QStringLiteral("Label1"));
  Label1->setCaption(QStringLiteral("待处理文件..."));
  Label1->move(16, 48);
  Label2 = new Label(this, QStringLiteral("Label2"));
  Label2->setCaption(QStringLiteral("文件夹位置..."));
  Label2->setHintText(Label2->caption());
  Label2->move(16, 80);
  FlatGauge1 = progressBar(this, "FlatGauge1", 100, true);
  FlatGauge1->setGeometry(16, 120, 429, 24);
  ProgressBar1 = progressBar(this, "ProgressBar1", BuildPlanner::kMainSteps, false);
  ProgressBar2 = progressBar(this, "ProgressBar2", BuildPlanner::kMainSteps, false);
  Label3 = new Label(this, QStringLiteral("Label3"));
  Label3->setCaption(QStringLiteral("0"));
  Label3->hide();
  Label4 = new Label(this, QStringLiteral("Label4"));
  Label4->setCaption(QStringLiteral("0"));
  Label4->hide();
  Button1 = new SpeedButton(this, QStringLiteral("Button1"));
  Button1->setCaption(QStringLiteral("复制"));
  Button1->hide();
  Edit1 = hiddenEdit(this, "Edit1");
  Edit2 = hiddenEdit(this, "Edit2");
  Edit3 = hiddenEdit(this, "Edit3");
  Edit4 = hiddenEdit(this, "Edit4");
  Edit5 = hiddenEdit(this, "Edit5", QStringLiteral("vorn"));
  FileListBox1 = new QListWidget(this);
  FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
  FileListBox1->hide();
  Memo1 = new Memo(this, QStringLiteral("Memo1"));
  Memo1->hide();

  // Addresses of the members, so that the loop can create the timers and store them in one go.
  // They start disabled: nothing runs until FormActivate arms Timer1.
  Timer** timers[] = {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6, &Timer7};
  for (int i = 0; i < 7; ++i) {
    *timers[i] = new Timer(this, QStringLiteral("Timer%1").arg(i + 1));
    (*timers[i])->setInterval(1);
    (*timers[i])->setEnabled(false);
  }
  Timer1->setOnTimer([this] { Timer1Timer(); });
  Timer2->setInterval(kWatchInterval);
  Timer2->setOnTimer([this] { Timer2Timer(); });
  connect(Button1, &SpeedButton::clicked, this, guarded([this] { Button1Click(); }));
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

TForm33::~TForm33() = default;

void TForm33::SetPlan(BuildPlan plan, const QString& albumName) {
  plan_ = std::move(plan);
  albumName_ = albumName;
}

// Still false between the showing of the window and the tick of Timer1, because the copier does
// not exist yet.
bool TForm33::building() const { return copier_ && !copier_->finished(); }

void TForm33::FormShow() { FormActivate(); }

// Lets the next showing start a build again. Hiding does not stop a running copy, and FormActivate
// refuses to start a second one while copier_ is set.
void TForm33::hideEvent(QHideEvent* event) {
  Form::hideEvent(event);
  started_ = false;
}

// Can be reached more than once per showing, so started_ lets only the first call through. Without
// a plan nothing starts and started_ stays false.
void TForm33::FormActivate() {
  if (started_ || !plan_ || copier_) return;
  started_ = true;
  shownAction_ = -1;
  ProgressBar1->setValue(0);
  setPosition(0);
  Label1->setCaption(QStringLiteral("待处理文件..."));
  // The copy begins from the event loop rather than inside the show call, so the show can complete
  // first.
  Timer1->setEnabled(true);
}

void TForm33::Timer1Timer() {
  Timer1->setEnabled(false);
  Button1Click();
  // If Button1Click made no copier, the first tick of Timer2 finds none and turns the timer off
  // again.
  Timer2->setEnabled(true);
}

void TForm33::Button1Click() {
  if (!plan_ || copier_) return;
  const QString album = Form1 ? Form1->Edit4->text() : QString();
  const QString from = QStringLiteral("从\"%1\"到\"%2\"").arg(QDir::toNativeSeparators(album),
                                                              QDir::toNativeSeparators(Edit3->text()));
  Label2->setCaption(from);
  Label2->setHintText(from);
  Memo1->setLines(plan_->dataList);
  // The copier reads the album's files from disk: the writes not saved yet
  // go to the writer now, and the copier waits for it before it copies.
  IniFile::saveAll();
  copier_ = std::make_unique<AlbumCopier>(plan_->actions, album, Edit3->text(), BuildEnvironment::playerSource());
  said_ = false;
  // The end is seen at once, not at the next look of Timer2.
  copier_->setOnFinished([this] {
    // The queued call runs in the window's thread after the copier's callback, so closing the
    // window cannot destroy the copier inside its own callback. If the window was closed
    // meanwhile, Timer2Timer finds no copier and does nothing.
    QMetaObject::invokeMethod(this, [this] { guard([this] { Timer2Timer(); }); }, Qt::QueuedConnection);
  });
  copier_->start();
}

// The percentage is cut, not rounded: with a maximum of 2780, position 695 shows 25 and 2779 shows
// 99, so 100 appears only at the end. It is taken from the unclamped position, hence the second
// qBound.
void TForm33::setPosition(int position) {
  ProgressBar2->setValue(qBound(ProgressBar2->minimum(), position, ProgressBar2->maximum()));
  const int max = ProgressBar2->maximum();
  const int percent = max > 0 ? int(double(position) / double(max) * 100.0) : 0;
  FlatGauge1->setValue(qBound(0, percent, 100));
}

// Takes an index into the plan's actions and ignores one out of range or already shown. Actions
// that pass between two looks are simply not displayed.
void TForm33::showProgress(int action) {
  if (!plan_ || action == shownAction_ || action < 0 || action >= int(plan_->actions.size())) return;
  shownAction_ = action;
  const BuildAction& a = plan_->actions[std::size_t(action)];
  SetCaption(QStringLiteral("文件处理中..."));
  Edit4->setText(a.stored);
  Edit1->setText(a.source);
  Edit2->setText(QDir(Edit3->text()).filePath(a.target));
  Label1->setCaption(a.stored);
  Label3->setCaption(a.label3);
  Label4->setCaption(a.label4);
  // The project file and the player are copied last, after steps of higher
  // numbers: the progress never goes back for them.
  ProgressBar1->setValue(qMax(ProgressBar1->value(), qMin(a.step, ProgressBar1->maximum())));
  setPosition(qMax(ProgressBar2->value(), a.position));
}

// Runs from the timer and from the copier's finish callback. Whichever comes first handles the
// end; the other finds copier_ already reset by FormClose.
void TForm33::Timer2Timer() {
  if (!copier_) {
    Timer2->setEnabled(false);
    return;
  }
  showProgress(copier_->current());
  if (!copier_->finished()) return;
  // Off before any message box, whose event loop could otherwise let the timer fire again.
  Timer2->setEnabled(false);
  switch (copier_->status()) {
    case AlbumCopier::Status::Done:
      endOfBuild();
      break;
    case AlbumCopier::Status::Failed: {
      // The window ends, and says why and what the output folder holds.
      said_ = true;
      const bool shortCopy = copier_->failure() == AlbumCopier::Failure::ShortCopy;
      // Built before Close, because FormClose destroys the copier that holds the message.
      const QString text = notFinished(copier_->message());
      Close();
      if (shortCopy) Services::messages().show(text);
      else Services::messages().showError(text);
      break;
    }
    // A stopped build is not reported here; FormClose does that itself.
    default:
      break;
  }
}

void TForm33::endOfBuild() {
  Timer1->setEnabled(false);
  Timer2->setEnabled(false);
  if (plan_) {
    ProgressBar1->setValue(ProgressBar1->maximum());
    setPosition(plan_->finalPosition);
  }
  // The output folder, the player's path and both lists of left-out files are gathered while plan_
  // and copier_ still exist.
  const QString output = Edit3->text();
  const QString player = QDir(output).filePath(albumName_ + QStringLiteral(".exe"));
  // What the plan left out, then what could not be read when copied.
  std::vector<LeftOut> left = plan_ ? plan_->leftOut : std::vector<LeftOut>();
  if (copier_)
    for (const LeftOut& u : copier_->unread()) left.push_back(u);
  QStringList named;
  for (const LeftOut& l : left) named << QStringLiteral("%1（%2）").arg(QDir::toNativeSeparators(l.file), reasonText(l));
  said_ = true;
  Close();
  MessageService& messages = Services::messages();
  messages.beep();
  QString done = doneText();
  if (!named.isEmpty()) done += QLatin1Char('\n') + leftOutText(named);
  messages.show(done);
  if (messages.ask(MessageService::informationCaption(), startQuestion(), MessageService::YesNoCancel,
                   MessageService::Information) != MessageService::AnswerYes)
    return;
  // The designer closes only once the player has started. After a failed start, or any answer but
  // Yes, it stays open.
  if (!Services::process().startDetached(player, {}, output, {QStringLiteral("TESSALY_ALBUM")})) {
    messages.showError(QStringLiteral("Cannot start \"%1\".").arg(QDir::toNativeSeparators(player)));
    return;
  }
  if (Form1) Form1->Close();
}

// The first line gives the full count. With 12 files it says 12, names ten and ends with dots;
// with exactly 10 there are no dots.
QString TForm33::leftOutText(const QStringList& filesWithReasons) {
  constexpr int kNamed = 10;  // a box, not a list: the first ones
  QString text = QStringLiteral("有 %1 个文件没有复制：").arg(filesWithReasons.size());
  for (qsizetype i = 0; i < filesWithReasons.size() && i < kNamed; ++i) text += QLatin1Char('\n') + filesWithReasons[i];
  if (filesWithReasons.size() > kNamed) text += QStringLiteral("\n……");
  return text;
}

QString TForm33::reasonText(const LeftOut& left) {
  switch (left.reason) {
    case LeftOut::Missing: return QStringLiteral("文件不存在");
    case LeftOut::LinkLoop: return QStringLiteral("符号链接绕成了循环，找不到文件");
    case LeftOut::NotRegular: return QStringLiteral("不是普通文件");
    case LeftOut::Outside: return QStringLiteral("在相册文件夹之外");
    // A link leading out of the album is worded like the system's cross-device error, whatever
    // left.error holds.
    case LeftOut::LinkOut: return ReadableFile::reason(EXDEV);
    case LeftOut::Unreadable: break;
  }
  return ReadableFile::reason(left.error);
}

QString TForm33::unfinishedText(const QString& output, bool marked) {
  if (!marked) return QStringLiteral("相册没有生成。");
  return QStringLiteral("相册没有生成完毕：输出文件夹“%1”中的文件不完整，已标记为未完成，不能播放。请重新生成相册。")
      .arg(QDir::toNativeSeparators(output));
}

// The marker is looked up in the output folder at the time of the call, so the text fits what is
// on disk then.
QString TForm33::notFinished(const QString& cause) const {
  const QString output = Edit3->text();
  return cause + QLatin1Char('\n') + unfinishedText(output, BuildMarker::unfinished(output));
}

// Ends every build, finished or not. Timers stop first so that no tick meets a half-cleared state,
// and the unsaid text is composed before the copier is reset.
void TForm33::FormClose(TCloseAction& action) {
  (void)action;
  for (Timer* t : {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6, Timer7}) t->setEnabled(false);
  // A build stopped here, or one whose failure was not said yet, says so
  // once the window is gone.
  QString unsaid;
  bool unsaidError = false;
  if (copier_) {
    copier_->cancel();  // the file in hand is abandoned; copied files stay
    // said_ keeps a failure already told by Timer2Timer from being told twice. A copier that
    // failed just before the close gives its own message; otherwise the text says the build was
    // stopped.
    if (!said_ && copier_->status() != AlbumCopier::Status::Done) {
      const bool failed = copier_->status() == AlbumCopier::Status::Failed;
      unsaidError = failed && copier_->failure() != AlbumCopier::Failure::ShortCopy;
      unsaid = notFinished(failed ? copier_->message() : stoppedText());
    }
    said_ = true;
  }
  copier_.reset();
  // Without a plan, showing the window again does nothing until SetPlan is called.
  plan_.reset();
  started_ = false;
  Label3->setCaption(QStringLiteral("0"));
  Label4->setCaption(QStringLiteral("0"));
  ProgressBar1->setValue(0);
  GiveDesignerBack();
  if (Form34) Form34->Close();  // its close handler gives the designer back once more
  if (unsaid.isEmpty()) return;
  if (unsaidError) Services::messages().showError(unsaid);
  else Services::messages().show(unsaid);
}
