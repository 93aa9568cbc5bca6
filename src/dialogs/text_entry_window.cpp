/*
 * Lets the user type or load a text and saves it to the file its mode selects. The caption is the
 * only record of the mode, so the opener has to set it before the window is shown. Activation,
 * saving and closing each ask startTextMode(). Loading only fills the text box; Button3Click()
 * does the writing, and FormClose() puts the caption back once the mode is no longer needed.
 */
#include "dialogs/text_entry_window.h"

#include "album_files/album_path.h"
#include "album_files/album_text.h"
#include "dialogs/shared_text_window.h"
#include "links/link_editor_window.h"
#include "links/link_file.h"
#include "platform/caption_bar.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/playback_context.h"

TForm17* Form17 = nullptr;

const QString TForm17::kItemCaption = QStringLiteral("请输入您的文本内容：");
const QString TForm17::kStartCaption = QStringLiteral("请输入您的原始文本内容：");
const QString TForm17::kOpenFilter = QStringLiteral("Txt Filter|*.txt");

namespace {
const QString kStartTextStem = QStringLiteral("begin");
}  // namespace

TForm17::TForm17(QWidget* parent) : SettingsDialog("Form17", parent) {
  SetCaption(kItemCaption);
  SetClientWidth(425);
  SetClientHeight(320);

  Memo1 = new Memo(this, QStringLiteral("Memo1"));
  Memo1->setReadOnly(false);
  Memo1->setWordWrap(false);
  Memo1->setScrollBars(Memo::ScrollBoth);
  // Starts below the band that the caption bar covers, since that bar lies over the client area
  // here.
  Memo1->setBounds(8, CaptionBar::kHeight + 8, 409, 232);
  Memo1->show();

  struct ButtonDesign {
    SpeedButton** member;
    const char* name;
    const char* caption;
    int left;
    void (TForm17::*handler)();
  };
  const ButtonDesign buttons[] = {
      {&Button1, "Button1", "退  出", 40, &TForm17::Button1Click},
      {&Button2, "Button2", "载  入", 172, &TForm17::Button2Click},
      {&Button3, "Button3", "确  定", 304, &TForm17::Button3Click},
  };
  for (const ButtonDesign& b : buttons) {
    auto* button = new SpeedButton(this, QString::fromLatin1(b.name));
    button->setCaption(QString::fromUtf8(b.caption));
    button->setBounds(b.left, 280, 81, 25);
    *b.member = button;
    // Copied out of the table because the click runs long after the constructor's local array is
    // gone; capturing the reference would dangle.
    auto handler = b.handler;
    connect(button, &SpeedButton::clicked, this, guarded([this, handler] { (this->*handler)(); }));
  }
  // The caption bar, over the band the controls leave free at the top.
  new CaptionBar(this, CaptionBar::OverClient);
}

void TForm17::DialogActivate() {
  // The start text does not belong to the link editor, so its field is left alone in that mode.
  if (!startTextMode() && Form8 && Form8->Edit71) Form8->Edit71->setText(QStringLiteral("wenben"));
}

void TForm17::Button1Click() {
  Memo1->clear();
  Close();
}

void TForm17::Button2Click() {
  const QString file = Services::pickers().openFile(QString(), Playback::programFolder(), kOpenFilter);
  // An empty name means the dialog was cancelled; the current text stays.
  if (file.isEmpty()) return;
  Memo1->loadFromFile(file, FilePlace::Chosen);  // a text from anywhere, copied into the album
}

void TForm17::Button3Click() {
  const QString folder = Playback::programFolder();
  if (startTextMode()) {
    // Written before the reload below, so that the main window's Memo1 takes up the new text from
    // the file.
    LinkFile::writeText(folder, kStartTextStem, Memo1->lines());
    const QString stored = QStringLiteral("\\data\\") + kStartTextStem + QStringLiteral(".txt");
    if (Form3 && Form3->Memo1 && AlbumPath::fileExists(folder, stored))
      Form3->Memo1->loadFromFile(AlbumPath::resolve(folder, stored));
  } else {
    const QString stem = Form8 && Form8->Label65 ? Form8->Label65->caption() : QString();
    LinkFile::writeText(folder, stem, Memo1->lines());
  }
  Close();
}

void TForm17::FormClose(TCloseAction& action) {
  action = caHide;
  // Chosen while the caption still tells the mode; after the reset below it would come out as
  // Form8 in both modes.
  Form* opener = startTextMode() ? static_cast<Form*>(Form16) : static_cast<Form*>(Form8);
  SettingsDialog::FormClose(action);
  if (opener && opener->isVisible()) opener->activateWindow();
  // Has to come last: the base class's close also depends on the caption.
  SetCaption(kItemCaption);
}
