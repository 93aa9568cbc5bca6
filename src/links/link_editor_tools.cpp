// The tools of the link settings window's second button row: delete all pages
// of a tab (one page per timer tick), the quick page filler and the converter.
#include "links/converter_window.h"
#include "links/link_editor_window.h"
#include "links/page_filler_window.h"
#include "platform/error.h"
#include "platform/label.h"
#include "platform/speed_button.h"
#include "platform/timer.h"
#include "player/playback_context.h"
#include "project/project_state.h"

namespace {

// One tick of a delete-all: deletes the last page while the total is a
// positive number, else ends the run (a total of 0, below 0 or no number,
// which only a hand-edited counter brings, would never count down).
void deleteAllTick(TForm8& form, Timer* timer, const Label* total, void (TForm8::*deleteLast)(),
                   void (TForm8::*clear)()) {
  bool ok = false;
  const int n = total->caption().trimmed().toInt(&ok);
  if (ok && n > 0) {
    form.setEnabled(false);
    try {
      (form.*deleteLast)();
    } catch (...) {
      // A failed write ends the run with the window usable again.
      timer->setEnabled(false);
      form.setEnabled(true);
      throw;
    }
    return;
  }
  timer->setEnabled(false);
  (form.*clear)();
  form.setEnabled(true);
}

}  // namespace

void TForm8::buildToolRow() {
  struct Tool {
    SpeedButton** member;
    QWidget* tab;
    const char* name;
    const char* caption;
    const char* hint;
    int left;
    void (TForm8::*handler)();
  };
  const Tool tools[] = {
      {&SpeedButton6, TabSheet1, "SpeedButton6", "全部删除", "快速清除所有连接设置", 256,
       &TForm8::SpeedButton6Click},
      {&SpeedButton2, TabSheet2, "SpeedButton2", "全部删除", "快速清除所有连接设置", 136,
       &TForm8::SpeedButton2Click},
      {&SpeedButton1, TabSheet2, "SpeedButton1", "快速连接", "快速的进行连接设置，只限于图片连接", 256,
       &TForm8::SpeedButton1Click},
      {&SpeedButton7, TabSheet2, "SpeedButton7", "数据转换", "将当前控件的连接数据转换到其它控件上", 376,
       &TForm8::SpeedButton7Click},
  };
  for (const Tool& t : tools) {
    auto* b = new SpeedButton(t.tab, QString::fromLatin1(t.name));
    b->setCaption(QString::fromUtf8(t.caption));
    b->setHintText(QString::fromUtf8(t.hint));
    b->setBounds(t.left, 352, 97, 24);
    *t.member = b;
    auto handler = t.handler;
    connect(b, &SpeedButton::clicked, this, guarded([this, handler] { (this->*handler)(); }));
  }
  Timer1 = new Timer(this, QStringLiteral("Timer1"));
  Timer2 = new Timer(this, QStringLiteral("Timer2"));
  for (Timer* t : {Timer1, Timer2}) {
    t->setEnabled(false);
    t->setInterval(8);
  }
  Timer1->setOnTimer([this] { Timer1Timer(); });
  Timer2->setOnTimer([this] { Timer2Timer(); });
}

void TForm8::SpeedButton6Click() { Timer2->setEnabled(true); }
void TForm8::SpeedButton2Click() { Timer1->setEnabled(true); }

void TForm8::Timer2Timer() {
  deleteAllTick(*this, Timer2, Label26, &TForm8::SpeedButton11Click, &TForm8::SpeedButton3Click);
}

void TForm8::Timer1Timer() {
  deleteAllTick(*this, Timer1, Label31, &TForm8::SpeedButton13Click, &TForm8::SpeedButton8Click);
}

void TForm8::SpeedButton1Click() {
  if (!Form28) return;
  if (!CdAlbum) Form28->setRoot(Playback::programFolder());
  Button44->setCaption(QString());
  setEnabled(false);
  bool picture = false;
  for (int n = 1; n <= LinkFile::kControls; ++n)
    if (Caption() == QStringLiteral("Spicture%1").arg(n)) picture = true;
  Form28->setPictureLayout(picture);
  Form28->Show();
}

void TForm8::SpeedButton7Click() {
  if (!Form31) return;
  setEnabled(false);
  Form31->Label1->setCaption(Caption());
  Form31->Show();
}
