/*
 * Builds the window settings dialog and answers its clicks. The constructor has CreatePages turn
 * each row of WindowSettingsPages::pages() into a tab whose controls land in numbered TForm5
 * fields, and then connects the handlers, which find their controls by those same numbers.
 * FillPages reads the project ini into the controls. Most handlers pass just their number on to a
 * shared routine for size modes, background choices, show boxes or file pickers. What the user
 * picks stays in the controls until BitBtn1Click, the OK button, stores it.
 */
#include "dialogs/window_settings_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "dialogs/window_settings_pages.h"
#include "editing/import_check.h"
#include "platform/caption_bar.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/open_dialog.h"
#include "platform/page_control.h"
#include "platform/radio_group.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "player/window_adjust.h"

TForm5* Form5 = nullptr;

namespace {

using Pages = WindowSettingsPages::Page;

// Control numbers start at 1 and the tables at 0, so number n is entry n - 1. With the 41 edits,
// 41 gives the last one, while 42 and 0 give nullptr; 0 is what a page row holds for a control it
// does not have.
template <typename T, size_t N>
T* byNumber(const TForm5& form, T* TForm5::* const (&members)[N], int n) {
  return n >= 1 && n <= int(N) ? form.*members[n - 1] : nullptr;
}

// An entry's position is its number minus one. CreatePages writes through these tables and edit(),
// checkBox() and the rest read through them, so an entry left out or moved would shift each number
// after it.
Edit* TForm5::* const kEdits[] = {
    &TForm5::Edit1,  &TForm5::Edit2,  &TForm5::Edit3,  &TForm5::Edit4,  &TForm5::Edit5,  &TForm5::Edit6,
    &TForm5::Edit7,  &TForm5::Edit8,  &TForm5::Edit9,  &TForm5::Edit10, &TForm5::Edit11, &TForm5::Edit12,
    &TForm5::Edit13, &TForm5::Edit14, &TForm5::Edit15, &TForm5::Edit16, &TForm5::Edit17, &TForm5::Edit18,
    &TForm5::Edit19, &TForm5::Edit20, &TForm5::Edit21, &TForm5::Edit22, &TForm5::Edit23, &TForm5::Edit24,
    &TForm5::Edit25, &TForm5::Edit26, &TForm5::Edit27, &TForm5::Edit28, &TForm5::Edit29, &TForm5::Edit30,
    &TForm5::Edit31, &TForm5::Edit32, &TForm5::Edit33, &TForm5::Edit34, &TForm5::Edit35, &TForm5::Edit36,
    &TForm5::Edit37, &TForm5::Edit38, &TForm5::Edit39, &TForm5::Edit40, &TForm5::Edit41};
QCheckBox* TForm5::* const kCheckBoxes[] = {
    &TForm5::CheckBox1,  &TForm5::CheckBox2,  &TForm5::CheckBox3,  &TForm5::CheckBox4,  &TForm5::CheckBox5,
    &TForm5::CheckBox6,  &TForm5::CheckBox7,  &TForm5::CheckBox8,  &TForm5::CheckBox9,  &TForm5::CheckBox10,
    &TForm5::CheckBox11, &TForm5::CheckBox12, &TForm5::CheckBox13, &TForm5::CheckBox14, &TForm5::CheckBox15,
    &TForm5::CheckBox16, &TForm5::CheckBox17, &TForm5::CheckBox18, &TForm5::CheckBox19};
// RadioGroup2, 4, .. 14 at the even numbers.
RadioGroup* TForm5::* const kRadioGroups[] = {
    nullptr, &TForm5::RadioGroup2, nullptr, &TForm5::RadioGroup4, nullptr, &TForm5::RadioGroup6, nullptr,
    &TForm5::RadioGroup8, nullptr, &TForm5::RadioGroup10, nullptr, &TForm5::RadioGroup12, nullptr,
    &TForm5::RadioGroup14};
// From here on the tables follow the same numbering, up to the sheets and group boxes, which go by
// row instead.
Shape* TForm5::* const kShapes[] = {&TForm5::Shape1, &TForm5::Shape2, &TForm5::Shape3, &TForm5::Shape4,
                                    &TForm5::Shape5, &TForm5::Shape6, &TForm5::Shape7};
QRadioButton* TForm5::* const kRadioButtons[] = {
    &TForm5::RadioButton1, &TForm5::RadioButton2, &TForm5::RadioButton3, &TForm5::RadioButton4,
    &TForm5::RadioButton5, &TForm5::RadioButton6, &TForm5::RadioButton7, &TForm5::RadioButton8,
    &TForm5::RadioButton9, &TForm5::RadioButton10, &TForm5::RadioButton11};
QPushButton* TForm5::* const kButtons[] = {&TForm5::Button1, &TForm5::Button2, &TForm5::Button3,
                                           &TForm5::Button4, &TForm5::Button5, &TForm5::Button6,
                                           &TForm5::Button7, &TForm5::Button8, &TForm5::Button9,
                                           &TForm5::Button10};

// Indexed by the row in pages(), not by the sheet's number: TabSheet7 is sixth and TabSheet6
// seventh. CreatePages indexes this without a bounds check, so a new page needs an entry here and
// in kGroupBoxes at the same position.
QWidget* TForm5::* const kSheets[] = {&TForm5::TabSheet1, &TForm5::TabSheet2, &TForm5::TabSheet3,
                                      &TForm5::TabSheet4, &TForm5::TabSheet5, &TForm5::TabSheet7,
                                      &TForm5::TabSheet6};
// Also in row order; the numbers in the names do not follow it, as the second row has GroupBox7
// and the third GroupBox4.
QGroupBox* TForm5::* const kGroupBoxes[] = {&TForm5::GroupBox1,  &TForm5::GroupBox7,  &TForm5::GroupBox4,
                                            &TForm5::GroupBox10, &TForm5::GroupBox13, &TForm5::GroupBox19,
                                            &TForm5::GroupBox16};

// The pickers: the path edit each fills, the import kind ("form", "avi"; none:
// no import check) and the filter.
struct Picker {
  // The key pick() searches by; it is the number of the Button, which differs from the edit's
  // number in most entries.
  int button;
  int edit;
  // Decides the route in pick(): with a kind the file goes through the import in Form3, with
  // nullptr a file outside the album is refused.
  const char* kind;
  bool pictureDialog;  // OpenPictureDialog1, else OpenDialog1
  // Label and pattern alternate, separated by bars, with semicolons between the patterns of one
  // label; the entry of button 5 therefore offers two choices.
  const char* filter;
};
const char* const kPictureFilter = "Picture files(*.jpg *.bmp)|*.jpg;*.bmp";
const Picker kPickers[] = {
    {1, 1, "form", true, kPictureFilter},
    {2, 2, nullptr, false, "html files(*.htm *.html)|*.htm;*.html"},
    {3, 8, "form", true, kPictureFilter},
    {4, 9, "form", true, kPictureFilter},
    {5, 18, nullptr, true, "Jpg files(*.jpg)|*.jpg|Bmp files(*.bmp)|*.bmp"},
    {6, 23, "form", true, kPictureFilter},
    {7, 29, "avi", false, "Mpeg files(*.avi *.mpg)|*.avi;*.mpg"},
    {8, 30, "form", true, kPictureFilter},
    {9, 36, "form", true, kPictureFilter},
};

// Callers pass the top of the row. The text is set 3 pixels lower to line up with the 22 pixel
// high edit beside it, so the row at 52 has its label at 55.
QLabel* caption(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->move(left, top + 3);
  label->adjustSize();
  return label;
}

// The helpers below name the control after its number and give it a parent that owns it, but do
// not set the TForm5 field. The caller must store the returned pointer, or a lookup by number will
// not find the control.
QCheckBox* checkBoxAt(QWidget* parent, int number, const QString& text, int left, int top) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QStringLiteral("CheckBox%1").arg(number));
  box->setGeometry(left, top, 140, 22);
  return box;
}

// Qt makes radio buttons with the same parent exclude one another. A page's choices must therefore
// share its group box as parent, so that checking one clears the others.
QRadioButton* radioAt(QWidget* parent, int number, const QString& text, int left, int top) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(QStringLiteral("RadioButton%1").arg(number));
  radio->setGeometry(left, top, 200, 22);
  return radio;
}

QPushButton* buttonAt(QWidget* parent, int number, const QString& text, int left, int top) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QStringLiteral("Button%1").arg(number));
  button->setGeometry(left, top, 84, 25);
  return button;
}

Edit* editAt(QWidget* parent, int number, int left, int top, int width) {
  auto* edit = new Edit(parent, QStringLiteral("Edit%1").arg(number));
  edit->setBounds(left, top, width, 22);
  return edit;
}

}  // namespace

Edit* TForm5::edit(int n) const { return byNumber(*this, kEdits, n); }
QCheckBox* TForm5::checkBox(int n) const { return byNumber(*this, kCheckBoxes, n); }
// Does not go through byNumber because the odd entries of the table are null member pointers,
// which must be tested before they are applied: radioGroup(4) gives RadioGroup4, radioGroup(5)
// gives nullptr.
RadioGroup* TForm5::radioGroup(int n) const {
  return n >= 1 && n <= 14 && kRadioGroups[n - 1] ? this->*kRadioGroups[n - 1] : nullptr;
}
Shape* TForm5::shape(int n) const { return byNumber(*this, kShapes, n); }
QRadioButton* TForm5::radioButton(int n) const { return byNumber(*this, kRadioButtons, n); }
QPushButton* TForm5::button(int n) const { return byNumber(*this, kButtons, n); }

TForm5::TForm5(QWidget* parent) : SettingsDialog("Form5", parent) {
  SetCaption(QStringLiteral("窗体设置"));
  PageControl1 = new PageControl(this, QStringLiteral("PageControl1"));
  Hints::setText(PageControl1, QStringLiteral("窗体大小位置选择"));
  PageControl1->setGeometry(0, 0, 471, 400);
  // Has to run before the connects below, which fetch the groups, radio buttons, boxes, swatches
  // and buttons from the fields this call sets.
  CreatePages();

  // Hidden hand-over field for pick(): it takes the chosen path before the import in Form3 and is
  // read again afterwards.
  Edit31 = new Edit(this, QStringLiteral("Edit31"));
  Edit31->hide();
  Edit37 = new Edit(this, QStringLiteral("Edit37"));  // on no page
  Edit37->hide();
  CheckBox13 = checkBoxAt(this, 13, QString(), 0, 0);  // on no page
  CheckBox13->hide();

  Button10 = buttonAt(this, 10, QStringLiteral("浏览窗体"), 16, 410);
  Hints::setText(Button10, QStringLiteral("查看当前窗体外观"));
  BitBtn1 = new QPushButton(QStringLiteral("确  定"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(268, 410, 88, 26);
  BitBtn2 = new QPushButton(QStringLiteral("退  出"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(368, 410, 88, 26);
  OpenDialog1 = new OpenDialog(this, QStringLiteral("OpenDialog1"));
  OpenPictureDialog1 = new OpenDialog(this, QStringLiteral("OpenPictureDialog1"));

  // Events.
  connect(PageControl1, &PageControl::changed, this, [this] { guard([this] { PageControl1Change(); }); });
  // Entry k serves group 2k + 2, so k = 3 connects RadioGroup8. The order here must follow the
  // even numbers.
  void (TForm5::*const groupClicks[])() = {&TForm5::RadioGroup2Click,  &TForm5::RadioGroup4Click,
                                           &TForm5::RadioGroup6Click,  &TForm5::RadioGroup8Click,
                                           &TForm5::RadioGroup10Click, &TForm5::RadioGroup12Click,
                                           &TForm5::RadioGroup14Click};
  for (int k = 0; k < 7; ++k) {
    // Copied to a local so that the lambda holds the member pointer by value; the array is gone by
    // the time a click arrives.
    auto handler = groupClicks[k];
    connect(radioGroup(2 * k + 2), &RadioGroup::clicked, this, [this, handler] { guard([this, handler] { (this->*handler)(); }); });
  }
  // Listed with their numbers because 7 and 8 are left out. Qt sends clicked for a user's click
  // but not for setChecked, so checking a button from code does not run these handlers.
  const struct {
    int radio;
    void (TForm5::*handler)();
  } radioClicks[] = {{1, &TForm5::RadioButton1Click},   {2, &TForm5::RadioButton2Click},
                     {3, &TForm5::RadioButton3Click},   {4, &TForm5::RadioButton4Click},
                     {5, &TForm5::RadioButton5Click},   {6, &TForm5::RadioButton6Click},
                     {9, &TForm5::RadioButton9Click},   {10, &TForm5::RadioButton10Click},
                     {11, &TForm5::RadioButton11Click}};
  for (const auto& r : radioClicks) {
    auto handler = r.handler;
    connect(radioButton(r.radio), &QRadioButton::clicked, this, [this, handler] { guard([this, handler] { (this->*handler)(); }); });
  }
  // The boxes that switch a window on or off; their clicks enable or disable the rest of the page.
  const struct {
    int box;
    void (TForm5::*handler)();
  } boxClicks[] = {{11, &TForm5::CheckBox11Click}, {12, &TForm5::CheckBox12Click}, {14, &TForm5::CheckBox14Click}};
  for (const auto& b : boxClicks) {
    auto handler = b.handler;
    connect(checkBox(b.box), &QCheckBox::clicked, this, [this, handler] { guard([this, handler] { (this->*handler)(); }); });
  }
  void (TForm5::*const swatchPresses[])() = {&TForm5::Shape1MouseDown, &TForm5::Shape2MouseDown,
                                             &TForm5::Shape3MouseDown, &TForm5::Shape4MouseDown,
                                             &TForm5::Shape5MouseDown, &TForm5::Shape6MouseDown,
                                             &TForm5::Shape7MouseDown};
  for (int n = 1; n <= 7; ++n) {
    auto handler = swatchPresses[n - 1];
    // The button, the modifiers and the position are ignored, so a press of any mouse button on a
    // swatch opens the colour choice.
    connect(shape(n), &Control::mouseDown, this,
            [this, handler](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { (this->*handler)(); });
  }
  void (TForm5::*const buttonClicks[])() = {&TForm5::Button1Click, &TForm5::Button2Click, &TForm5::Button3Click,
                                            &TForm5::Button4Click, &TForm5::Button5Click, &TForm5::Button6Click,
                                            &TForm5::Button7Click, &TForm5::Button8Click, &TForm5::Button9Click,
                                            &TForm5::Button10Click};
  for (int n = 1; n <= 10; ++n) {
    auto handler = buttonClicks[n - 1];
    connect(button(n), &QPushButton::clicked, this, [this, handler] { guard([this, handler] { (this->*handler)(); }); });
  }
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guard([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guard([this] { BitBtn2Click(); }); });
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

// Every page from its row: the group box over the sheet, the show box, the
// size mode and its edits, the swatch, the scale box, the background choice
// or the start kinds with their paths and pickers, the display time and the
// window's other boxes.
void TForm5::CreatePages() {
  const auto& rows = WindowSettingsPages::pages();
  for (size_t i = 0; i < rows.size(); ++i) {
    const Pages& page = rows[i];
    // Sheet names are plain ASCII, but captions hold Chinese text and must be read as UTF-8;
    // fromLatin1 would garble them.
    QWidget* sheet = PageControl1->addSheet(QString::fromLatin1(page.sheet), QString::fromUtf8(page.caption));
    // The row index ties the sheet to its field, which is how TabSheet4 can be used by name after
    // the loop.
    this->*kSheets[i] = sheet;
    auto* box = new QGroupBox(QString::fromUtf8(page.groupCaption), sheet);
    box->setObjectName(QString::fromLatin1(page.groupBox));
    box->setGeometry(6, 4, 452, 362);
    this->*kGroupBoxes[i] = box;

    // With 0 the page has no show flag; the test also keeps the index visibleBox - 1 from becoming
    // -1.
    if (page.visibleBox) {
      auto* show = checkBoxAt(box, page.visibleBox, QStringLiteral("显示窗体"), 16, 22);
      this->*kCheckBoxes[page.visibleBox - 1] = show;
      // The main and secondary pages carry their show flag unchanged, unseen.
      if (page.showBox != page.visibleBox) show->hide();
    }
    QStringList items;
    for (const char* item : page.items) items << QString::fromUtf8(item);
    auto* group = new RadioGroup(box, QStringLiteral("RadioGroup%1").arg(page.sizeGroup),
                                 QStringLiteral("窗体大小"), items);
    group->setGeometry(16, 48, 140, 100);
    this->*kRadioGroups[page.sizeGroup - 1] = group;
    // In the order of Page::sizeEdits: height, width, top, left. The same k picks the caption, the
    // edit number and the line, which gives tops of 52, 78, 104 and 130.
    const char* const sizeCaptions[] = {"高度：", "宽度：", "顶距：", "左距："};
    for (int k = 0; k < 4; ++k) {
      caption(box, QString::fromUtf8(sizeCaptions[k]), 180, 52 + 26 * k);
      this->*kEdits[page.sizeEdits[k] - 1] = editAt(box, page.sizeEdits[k], 236, 52 + 26 * k, 80);
    }
    caption(box, QStringLiteral("窗体颜色："), 16, 160);
    auto* swatch = new Shape(box, QStringLiteral("Shape%1").arg(page.swatch));
    swatch->setBounds(92, 160, 33, 21);
    swatch->setBrushColor(0);  // black until filled
    swatch->setCursorNumber(-21);
    swatch->setHintText(QStringLiteral("点击选择窗体颜色"));
    this->*kShapes[page.swatch - 1] = swatch;
    if (page.scaleBox)
      this->*kCheckBoxes[page.scaleBox - 1] = checkBoxAt(box, page.scaleBox, QStringLiteral("背景宿放"), 180, 160);

    // The running top of the lower half; each block draws at it and then moves it down. A page
    // with a background choice and a display time has the choice at 190, the path at 216, the time
    // at 248 and the other boxes at 278.
    int row = 190;
    if (page.pathEdit) {
      // Without a choice the path edit moves up to 190 and what follows starts at 222.
      if (page.usePicture) {
        this->*kRadioButtons[page.noPicture - 1] = radioAt(box, page.noPicture, QStringLiteral("不使用背景"), 16, row);
        this->*kRadioButtons[page.usePicture - 1] = radioAt(box, page.usePicture, QStringLiteral("使用背景"), 180, row);
        row += 26;
      }
      this->*kEdits[page.pathEdit - 1] = editAt(box, page.pathEdit, 16, row, 330);
      // One pixel higher than the edit, because the button is 25 high and the edit 22; this keeps
      // their middles level.
      this->*kButtons[page.picker - 1] = buttonAt(box, page.picker, QStringLiteral("打开图片"), 354, row - 1);
      row += 32;
    } else {
      // Matched to startKinds() by index, so the texts must keep that order, and a fourth start
      // kind would need a fourth entry here.
      const struct {
        const char* radio;
        const char* picker;
      } kinds[] = {{"以图片形式作为启动画面", "打开图片"}, {"以网页形式作为启动画面", "打开网页"},
                   {"以动画形式作为启动画面", "打开动画"}};
      const auto& startKinds = WindowSettingsPages::startKinds();
      for (size_t k = 0; k < startKinds.size(); ++k) {
        const auto& kind = startKinds[k];
        // The controls are still created, since radio button 2 and its picker are connected and
        // looked up by number like the others.
        const bool hidden = kind.radio == 2;  // the web page start is not offered
        // A hidden kind is laid over the one before it and does not move row. With the first kind
        // at 190, the hidden second is also at 190, the third at 242, and the display time follows
        // at 294.
        const int at = hidden ? row - 52 : row;
        auto* radio = radioAt(box, kind.radio, QString::fromUtf8(kinds[k].radio), 16, at);
        auto* path = editAt(box, kind.pathEdit, 16, at + 24, 330);
        auto* picker = buttonAt(box, kind.picker, QString::fromUtf8(kinds[k].picker), 354, at + 23);
        this->*kRadioButtons[kind.radio - 1] = radio;
        this->*kEdits[kind.pathEdit - 1] = path;
        this->*kButtons[kind.picker - 1] = picker;
        if (hidden) {
          radio->hide();
          path->hide();
          picker->hide();
        } else {
          row += 52;
        }
      }
    }
    if (page.timeEdit) {
      caption(box, QStringLiteral("显示时间："), 16, row);
      this->*kEdits[page.timeEdit - 1] = editAt(box, page.timeEdit, 92, row, 80);
      caption(box, QStringLiteral("毫秒"), 178, row);
      // Text shown until the page is filled: 3000 milliseconds, or three seconds. The lookup works
      // here because the field was set two lines earlier.
      edit(page.timeEdit)->setText(QStringLiteral("3000"));
      row += 30;
    }
    const struct {
      int box;
      const char* text;
    } others[] = {{page.cangoBox, "窗体可移动"}, {page.wecangoBox, "跟随主窗体移动"}, {page.checkedBox, "与主窗体同时激活"}};
    int left = 16;
    for (const auto& other : others) {
      // A missing box leaves no gap, as left moves on only after a box is made: if just the first
      // and third exist, they stand at 16 and 160.
      if (!other.box) continue;
      this->*kCheckBoxes[other.box - 1] = checkBoxAt(box, other.box, QString::fromUtf8(other.text), left, row);
      left += 144;
    }
    // The resource texts of the size edits.
    const char* const sizes[] = {"480", "640", "60", "80"};
    // In the order of sizeEdits again: height 480, width 640, top 60, left 80. These stand until
    // FillPages runs.
    for (int k = 0; k < 4; ++k) edit(page.sizeEdits[k])->setText(QString::fromLatin1(sizes[k]));
  }
  // Takes away just the tab. The sheet and its controls remain, so the secondary page is still
  // filled and stored with the others.
  PageControl1->setSheetTabVisible(TabSheet4, false);
}

// Shows the box and brings its page to the front; a null box is ignored.
void TForm5::ShowGroupBox(QGroupBox* box) {
  if (!box) return;
  box->show();
  // Climbs from the box through its parents and activates the one that is a page of PageControl1.
  // Ancestors that are no page have a negative index and are passed over.
  for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
    if (PageControl1->pageIndexOf(w) >= 0) PageControl1->setActivePage(w);
}

// Each section named here must have a row, because the result of bySection is dereferenced
// untested and is nullptr for an unknown name. This reads projectIni(), while the click handlers
// reload through settingsIni().
void TForm5::FillPages() {
  const IniFile& ini = projectIni();
  // The filler's order: end, system settings, about, secondary, main,
  // decoration, start.
  for (const char* s : {"form5", "form15", "form14", "form4", "form3", "form2", "form1"})
    WindowSettingsPages::fill(*this, *WindowSettingsPages::bySection(QString::fromLatin1(s)), ini);
}

// ---- activation and page change

void TForm5::DialogActivate() {
  // A main window stretched by the window-adjust tool is taken back first.
  if (WindowAdjustState == 1 && Form3) Form3->SpeedButton46Click();
  // Counts as 0 when Form1 or its edit does not exist.
  BaseFolderLength = Form1 && Form1->Edit1 ? int(Form1->Edit1->text().length()) : 0;
  const int tab = PageControl1->tabIndex();
  if (tab == 0) PageControl1->setActivePage(TabSheet1);
  if (tab == 1) PageControl1->setActivePage(TabSheet2);
}

// Tells the designer window about the change of page; this handler itself neither fills nor stores
// anything.
void TForm5::PageControl1Change() {
  if (Form6) Form6->Button1Click();
}

// ---- size modes, kinds, choices and show boxes

namespace {
// Finds the row of the group and leaves the work to the routine of the same name in
// WindowSettingsPages. bySizeGroup gives nullptr for a group no row has, so only the numbers of
// real size groups may be passed.
void sizeModeClick(TForm5& form, int group) {
  WindowSettingsPages::sizeModeClick(form, *WindowSettingsPages::bySizeGroup(group), settingsIni());
}
// Both radio buttons of a pair come here, and the one that matches usePicture turns the path on.
// The path is only disabled, not cleared, so switching to no background and back keeps what was
// typed.
void pictureChoiceClick(TForm5& form, int radio) {
  const Pages& page = *WindowSettingsPages::byPictureChoice(radio);
  const bool use = radio == page.usePicture;
  form.edit(page.pathEdit)->setEnabled(use);
  form.button(page.picker)->setEnabled(use);
}
// Runs the page's whole enabling again rather than switching single controls, so the size mode and
// the background choice still count when the window is switched back on.
void showBoxClick(TForm5& form, int box) { WindowSettingsPages::enable(form, *WindowSettingsPages::byShowBox(box)); }
}  // namespace

void TForm5::RadioGroup2Click() { sizeModeClick(*this, 2); }
void TForm5::RadioGroup4Click() { sizeModeClick(*this, 4); }
void TForm5::RadioGroup6Click() { sizeModeClick(*this, 6); }
void TForm5::RadioGroup8Click() { sizeModeClick(*this, 8); }
void TForm5::RadioGroup10Click() { sizeModeClick(*this, 10); }
void TForm5::RadioGroup12Click() { sizeModeClick(*this, 12); }
void TForm5::RadioGroup14Click() { sizeModeClick(*this, 14); }
// Unlike a background choice, choosing a start kind reloads its path from the ini, which replaces
// a path picked or typed there but not yet stored.
void TForm5::RadioButton1Click() { WindowSettingsPages::startKindClick(*this, 1, settingsIni()); }
void TForm5::RadioButton2Click() { WindowSettingsPages::startKindClick(*this, 2, settingsIni()); }
void TForm5::RadioButton9Click() { WindowSettingsPages::startKindClick(*this, 9, settingsIni()); }
void TForm5::RadioButton3Click() { pictureChoiceClick(*this, 3); }
void TForm5::RadioButton4Click() { pictureChoiceClick(*this, 4); }
void TForm5::RadioButton5Click() { pictureChoiceClick(*this, 5); }
void TForm5::RadioButton6Click() { pictureChoiceClick(*this, 6); }
void TForm5::RadioButton10Click() { pictureChoiceClick(*this, 10); }
void TForm5::RadioButton11Click() { pictureChoiceClick(*this, 11); }
void TForm5::CheckBox11Click() { showBoxClick(*this, 11); }
void TForm5::CheckBox12Click() { showBoxClick(*this, 12); }
void TForm5::CheckBox14Click() { showBoxClick(*this, 14); }
void TForm5::Shape1MouseDown() { DialogFrame::pickColour(Shape1); }
void TForm5::Shape2MouseDown() { DialogFrame::pickColour(Shape2); }
void TForm5::Shape3MouseDown() { DialogFrame::pickColour(Shape3); }
void TForm5::Shape4MouseDown() { DialogFrame::pickColour(Shape4); }
void TForm5::Shape5MouseDown() { DialogFrame::pickColour(Shape5); }
void TForm5::Shape6MouseDown() { DialogFrame::pickColour(Shape6); }
void TForm5::Shape7MouseDown() { DialogFrame::pickColour(Shape7); }

// ---- pickers

namespace {
// Runs the file dialog for one picker button and puts the result in the edit its kPickers entry
// names. The edit changes only when storedForm accepts the file; a cancel, a refusal or a declined
// copy leaves the old path.
void pick(TForm5& form, int button) {
  const Picker* picker = nullptr;
  for (const Picker& p : kPickers)
    if (p.button == button) picker = &p;
  if (!picker) return;
  Edit* target = form.edit(picker->edit);
  OpenDialog* dialog = picker->pictureDialog ? form.OpenPictureDialog1 : form.OpenDialog1;
  // Set before the dialog opens and not taken back on a cancel.
  if (picker->kind && Form3) Form3->Edit10->setText(QString::fromLatin1(picker->kind));
  // Several buttons share each dialog, so name, folder and filter are set anew each time;
  // otherwise those of the last picker would carry over.
  dialog->FileName.clear();
  dialog->InitialDir = Playback::programFolder();
  dialog->Filter = QString::fromLatin1(picker->filter);
  if (!dialog->Execute()) return;
  const QString chosen = dialog->FileName;
  const ImportCheck check(Playback::mediaBase());
  if (!picker->kind) {
    // No copy is offered here: a file outside the album is refused.
    const QString stored = check.storedForm(chosen);
    // An empty result means the path has no form the album can store.
    if (stored.isEmpty()) {
      Services::messages().beep();
      Services::messages().show(QStringLiteral("文件不在本软件目录内，请把文件复制到本软件目录内！"));
      return;
    }
    target->setText(stored);
    return;
  }
  // The order matters: the path must be in Edit31 before Button9Click runs, and the answer is read
  // from Edit31 afterwards. Without Form3 the chosen path goes on to the check unchanged.
  form.Edit31->setText(chosen);
  if (!chosen.isEmpty() && Form3) Form3->Button9Click();
  // Empty: the user declined the copy; the path stays as it was.
  if (form.Edit31->text().isEmpty()) return;
  // Reads the edit again instead of using chosen, because the import may have replaced the path.
  const QString stored = check.storedForm(form.Edit31->text());
  // Here a path that cannot be stored is dropped without a message, unlike in the branch above.
  if (!stored.isEmpty()) target->setText(stored);
}
}  // namespace

// The number passed is the button's, not the edit's: Button3 fills Edit8 and Button9 fills Edit36.
void TForm5::Button1Click() { pick(*this, 1); }
void TForm5::Button2Click() { pick(*this, 2); }
void TForm5::Button3Click() { pick(*this, 3); }
void TForm5::Button4Click() { pick(*this, 4); }
void TForm5::Button5Click() { pick(*this, 5); }
void TForm5::Button6Click() { pick(*this, 6); }
void TForm5::Button7Click() { pick(*this, 7); }
void TForm5::Button8Click() { pick(*this, 8); }
void TForm5::Button9Click() { pick(*this, 9); }

// Closes without storing, so the ini keeps its values and the changes remain in the controls
// alone.
void TForm5::BitBtn2Click() { Close(); }
