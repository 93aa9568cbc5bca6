/*
 * Lets the user stamp clock texts onto lyric lines while the song plays, then try and save the
 * result. XP_Button1Click() starts a take: the clock is reset, the song plays and Timer1 moves the
 * clock; XP_Button4Click() puts the time shown in front of the next line. XP_Button2Click() ends a
 * take or switches a test on and off, in which Form46 shows the memo's lines. The captions of
 * XP_Button2 and XP_Button5 hold the state, and the handlers branch on them.
 */
#include "media/lyrics_maker_window.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "media/lyrics_bar_window.h"
#include "media/lyrics_clock.h"
#include "media/lyrics_file.h"
#include "media/viewer_music.h"
#include "media/viewer_settings_window.h"
#include "platform/caption_bar.h"
#include "platform/error.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/vcl_font.h"

TForm45* Form45 = nullptr;

namespace {
// These are compared with button captions to tell the state, so kTest and kPause must match the
// texts in kButtons exactly, spaces included.
const QString kTest = QStringLiteral("测  试");
const QString kStop = QStringLiteral("停  止");
const QString kPause = QStringLiteral("暂  停");
const QString kPlayOn = QStringLiteral("播  放");
const QString kClockZero = QStringLiteral("[00:00]");

struct MakerButton {
  QPushButton* TForm45::*button;
  const char* name;
  const char* caption;
  int left;
  void (TForm45::*click)();
};
const MakerButton kButtons[] = {
    {&TForm45::XP_Button1, "XP_Button1", "开始制作", 16, &TForm45::XP_Button1Click},
    {&TForm45::XP_Button5, "XP_Button5", "暂  停", 134, &TForm45::XP_Button5Click},
    {&TForm45::XP_Button4, "XP_Button4", "添加时间", 252, &TForm45::XP_Button4Click},
    {&TForm45::XP_Button2, "XP_Button2", "测  试", 370, &TForm45::XP_Button2Click},
    {&TForm45::XP_Button3, "XP_Button3", "保存当前歌词", 488, &TForm45::XP_Button3Click},
};
}  // namespace

TForm45::TForm45(QWidget* parent) : Form("Form45", parent) {
  SetCaption(QStringLiteral("歌词制作"));
  SetBorderStyle(bsNone);
  SetClientWidth(610);
  SetClientHeight(391);
  Label3 = new Label(this, QStringLiteral("Label3"));
  VclFont songFont;
  songFont.setHeight(-15);
  Label3->setFontProps(songFont);
  Label3->move(16, 34);
  Label1 = new Label(this, QStringLiteral("Label1"));
  Label1->setCaption(QStringLiteral("当前时间："));
  Label1->move(460, 36);
  Label2 = new Label(this, QStringLiteral("Label2"));
  Label2->setCaption(kClockZero);
  Label2->move(532, 36);
  Memo1 = new Memo(this, QStringLiteral("Memo1"));
  Memo1->setBounds(16, 60, 578, 276);
  Memo1->setScrollBars(Memo::ScrollBoth);
  Memo1->setWordWrap(false);
  for (const MakerButton& b : kButtons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setGeometry(b.left, 350, 106, 28);
    const auto click = b.click;
    connect(button, &QPushButton::clicked, this, [this, click] { guard([&] { (this->*click)(); }); });
    this->*b.button = button;
  }
  XP_Button5->setEnabled(false);
  MediaPlayer1 = Services::media().createPlayer(this);
  connect(MediaPlayer1.get(), &MediaPlayer::finished, this, guarded([this](auto&&...) { MediaPlayer1Notify(); }));
  connect(MediaPlayer1.get(), &MediaPlayer::failed, this, guarded([this](auto&&...) { MediaPlayer1Notify(); }));
  Timer1 = new Timer(this, QStringLiteral("Timer1"));
  Timer1->setEnabled(false);
  Timer1->setInterval(1000);
  Timer1->setOnTimer([this] { Timer1Timer(); });
  new CaptionBar(this, CaptionBar::OverClient, CaptionBar::Maximise | CaptionBar::Minimise);
  FormCreate();
}

TForm45::~TForm45() = default;

// The song the settings window started, by its full path in the music folder.
void TForm45::playSong() { ViewerMusic::openAndPlay(*MediaPlayer1, ViewerMusic::musicFile(SongFileName)); }

void TForm45::XP_Button1Click() {
  // Also sets MakerLineIndex to 0, so each take stamps from the memo's first line again.
  LyricsClock::reset();
  Label2->setCaption(kClockZero);
  playSong();
  Timer1->setEnabled(true);
  XP_Button5->setEnabled(true);
  XP_Button5->setText(kPause);
  XP_Button2->setText(kStop);
}

void TForm45::Timer1Timer() {
  if (!MediaPlayer1->isPlaying()) {
    Timer1->setEnabled(false);
    return;
  }
  LyricsClock::tick();
  Label2->setCaption(LyricsClock::text());
}

void TForm45::XP_Button4Click() {
  const int count = int(Memo1->lines().size());
  // The index equals the count once all lines are stamped: with 3 lines, the fourth click of a
  // take throws here and changes nothing.
  if (MakerLineIndex < 0 || MakerLineIndex >= count)
    throw Error(QStringLiteral("List index out of bounds (%1)").arg(MakerLineIndex));
  // Only the stamped line changes; the rest of the memo and its view stay.
  QTextCursor cursor(Memo1->textEdit()->document()->findBlockByNumber(MakerLineIndex));
  cursor.movePosition(QTextCursor::StartOfBlock);
  cursor.insertText(Label2->caption());
  ++MakerLineIndex;
}

void TForm45::XP_Button5Click() {
  if (MediaPlayer1->isPlaying()) {
    XP_Button5->setText(kPlayOn);
    MediaPlayer1->stop();
    Timer1->setEnabled(false);
  } else if (XP_Button5->text() == kPlayOn) {
    // With the song stopped, the caption tells a pause from a song that has ended: only a paused
    // take shows kPlayOn and may go on.
    XP_Button5->setText(kPause);
    MediaPlayer1->play();
    Timer1->setEnabled(true);
  }
}

void TForm45::XP_Button2Click() {
  if (XP_Button5->text() == kPlayOn) {
    XP_Button5->setEnabled(false);
    XP_Button5->setText(kPause);
  }
  // Any caption but kTest means that a take or a test is on, and both are ended by this branch.
  // Timer1 is not stopped here; its next tick finds the player stopped and turns it off.
  if (XP_Button2->text() != kTest) {
    XP_Button2->setText(kTest);
    for (QPushButton* b : {XP_Button1, XP_Button3, XP_Button4, XP_Button5}) b->setEnabled(true);
    if (Form46) Form46->Close();
    if (MediaPlayer1->isPlaying()) MediaPlayer1->stop();
    return;
  }
  XP_Button2->setText(kStop);
  for (QPushButton* b : {XP_Button1, XP_Button3, XP_Button4, XP_Button5}) b->setEnabled(false);
  LyricsClock::reset();
  Label2->setCaption(kClockZero);
  playSong();
  // Must be set before Button1Click(), which picks the memo over a lyrics file by this value.
  // Form46's timer then drives the shared clock and Label2; Timer1 is not started for a test, so
  // that the clock moves once a second.
  LyricsPath = QStringLiteral("try");
  Form46->Button1Click();
  Form46->Show();
}

void TForm45::XP_Button3Click() {
  LyricsFile::write(ViewerMusic::lyricsPathOf(Label3->caption()), Memo1->lines());
}

void TForm45::MediaPlayer1Notify() {
  if (XP_Button5->text() == kPlayOn && XP_Button2->text() == kStop) XP_Button2Click();
}

void TForm45::FormClose(TCloseAction&) {
  // Ending the take or test first puts all buttons back and stops the player; the lines below then
  // clear what that branch leaves, the clock text and XP_Button5.
  if (XP_Button2->text() == kStop) XP_Button2Click();
  Timer1->setEnabled(false);
  Label2->setCaption(kClockZero);
  if (MediaPlayer1->isPlaying()) MediaPlayer1->stop();
  XP_Button5->setEnabled(false);
  XP_Button5->setText(kPause);
  if (Form46) Form46->Close();
  if (Form37) Form37->setEnabled(true);
}
