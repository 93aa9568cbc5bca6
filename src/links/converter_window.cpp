/*
 * Builds the small window that picks a conversion target and reports the outcome. The constructor
 * lays out the controls and connects them last; from then on two hidden captions carry the state,
 * Label1 the source name and Label4 the target name. Converting hands both names to LinkConverter,
 * while viewing turns the choice into a kind and number for the link editor, Form8. The status
 * line starts as a warning, changes after a successful conversion and goes back on a new choice or
 * on closing.
 */
#include "links/converter_window.h"

#include <QComboBox>

#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "links/link_converter.h"
#include "links/link_editor_window.h"
#include "platform/caption_bar.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "windows/rim_window.h"

TForm31* Form31 = nullptr;

TForm31::TForm31(QWidget* parent) : Form("Form31", parent) {
  SetFormStyle(fsStayOnTop);
  SetBorderStyle(bsNone);
  SetCaption(QStringLiteral("数据转换："));
  SetClientWidth(289);
  // Its own caption bar on top; the warning line has a row of its own above
  // "转  换".
  const int top = CaptionBar::kHeight;
  SetClientHeight(top + 128);

  Label2 = new Label(this, QStringLiteral("Label2"));
  Label2->setCaption(QStringLiteral("当前控件连接数据转换到："));
  Label2->move(16, top + 16);

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  Hints::setText(ComboBox1, QStringLiteral("选择控件"));
  for (int i = 0; i < LinkConverter::kTargets; ++i) ComboBox1->addItem(LinkConverter::targetEntry(i));
  // No row is selected although the edit line shows the first target. Until a row is chosen,
  // currentIndex is -1 and Button1Click leaves Label4 alone; its starting caption is no target
  // name, so convert refuses it.
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(LinkConverter::targetEntry(0));
  ComboBox1->setGeometry(16, top + 40, 161, 21);

  Button2 = new SpeedButton(this, QStringLiteral("Button2"));
  Button2->setCaption(QStringLiteral("查  看"));
  Button2->setHintText(QStringLiteral("查看当前选中的控件的连接设置"));
  Button2->setBounds(192, top + 38, 81, 24);

  Label3 = new Label(this, QStringLiteral("Label3"));
  Label3->setCaption(warningText());
  Label3->setFontProps([this] {
    VclFont f = Label3->fontProps();
    f.setColor(0xFF00FF);  // clFuchsia
    return f;
  }());
  Label3->move(16, top + 72);

  Button1 = new SpeedButton(this, QStringLiteral("Button1"));
  Button1->setCaption(QStringLiteral("转  换"));
  Button1->setHintText(QStringLiteral("开始数据转换"));
  Button1->setBounds(192, top + 96, 81, 24);

  Label1 = new Label(this, QStringLiteral("Label1"));
  Label1->hide();
  Label4 = new Label(this, QStringLiteral("Label4"));
  Label4->setCaption(QStringLiteral("Label1"));
  Label4->hide();

  new CaptionBar(this);

  connect(Button1, &SpeedButton::clicked, this, guarded([this] { Button1Click(); }));
  connect(Button2, &SpeedButton::clicked, this, guarded([this] { Button2Click(); }));
  // Connected after the list is filled, so index changes made during setup do not run
  // ComboBox1Change.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, guarded([this](int) { ComboBox1Change(); }));
}

void TForm31::Button1Click() {
  const int index = ComboBox1->currentIndex();
  if (index >= 0 && index < LinkConverter::kTargets) Label4->setCaption(LinkConverter::targetName(index));
  if (!LinkConverter::convert(Playback::programFolder(), Label1->caption(), Label4->caption())) {
    Services::messages().show(nothingText());
    return;
  }
  Label3->setCaption(doneText());
}

void TForm31::Button2Click() {
  // The chosen control; with none chosen, the source control again, so that the
  // editor never opens without its kind and layout.
  LinkKind kind = LinkKind::Button;
  // 0 means that no control was found: both windows still close, but the editor is not opened
  // again.
  int n = 0;
  const int index = ComboBox1->currentIndex();
  if (index >= 0 && index < LinkConverter::kTargets) {
    kind = LinkConverter::targetKind(index);
    n = LinkConverter::targetNumber(index);
  } else if (const std::optional<LinkKind> source = LinkConverter::sourceKind(Label1->caption())) {
    kind = *source;
    // The number is what follows the kind word: "Sbutton3" without its first seven letters gives
    // 3.
    n = Label1->caption().mid(LinkFile::kindName(kind).size()).toInt();
  }
  // Kind and number are settled before anything closes. The editor is closed too before it is
  // prepared for the other control and opened again.
  Close();
  if (!Form8) return;
  Form8->Close();
  if (n < 1) return;
  Form8->prepareFor(kind, n);
  Form8->openOverAlbum();
}

void TForm31::ComboBox1Change() { Label3->setCaption(warningText()); }

// Hides the window instead of freeing it, so Form31 stays valid. Only the status line is reset
// here; the choice in ComboBox1 and the name in Label4 are left as they are.
void TForm31::FormClose(TCloseAction& action) {
  action = caHide;
  Label3->setCaption(warningText());
  if (Form8) Form8->setEnabled(true);
}
