// TForm5.BitBtn1Click "确  定": the window settings stored and applied.
//  1. Every number the store will convert is checked first (the size edits of
//     each page's size mode, the two display times; an empty time counts as
//     "0"): a bad field shows its page and takes the focus, and nothing is
//     written. A time of 0 is refused only for a start or end window that will
//     be shown; one switched off keeps the time the dialog holds.
//  2. The full-screen reminder: with [forms] hint off and a window set to fill
//     the screen, the full-screen dialog TForm26 opens over this one.
//  3. The undo backup, then the seven pages in their store order.
//  4. The about, system settings, main and end windows take the stored values
//     at once; the start and decoration windows wait for the next load.
#include <QCheckBox>
#include <QPushButton>

#include "album_files/ini_file.h"
#include "album_files/picture_files.h"
#include "app/decoration_window.h"
#include "app/end_window.h"
#include "app/window_layout.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "dialogs/full_screen_window.h"
#include "dialogs/window_settings_pages.h"
#include "dialogs/window_settings_window.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/page_control.h"
#include "platform/radio_group.h"
#include "platform/services.h"
#include "platform/str_to_int.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "project/media_files.h"
#include "project/placement.h"
#include "project/project_keys.h"
#include "project/value_limits.h"
#include "project/window_sections.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace {

using WindowSettingsPages::Page;

const QString kTimeZero = QStringLiteral("注意：时间项不能为\"0\"！");

void showField(TForm5& form, const Page& page, Edit* field) {
  form.PageControl1->setActivePage(form.findChild<QWidget*>(QString::fromLatin1(page.sheet)));
  field->setFocus();
}

// False (with the message given and the field focused) when a number the
// store needs is not there.
bool numbersReady(TForm5& form) {
  for (const Page* page : WindowSettingsPages::storeOrder()) {
    Edit* time = WindowSettingsPages::timeField(form, *page);
    if (time && time->text().isEmpty()) time->setText(QStringLiteral("0"));
    const bool shown = page->showBox && form.checkBox(page->showBox)->isChecked();
    for (Edit* field : WindowSettingsPages::numberFields(form, *page)) {
      int value = 0;
      try {
        value = StrToInt(field->text());
      } catch (const Error&) {
        showField(form, *page, field);
        throw;
      }
      if (field == time && value == 0 && shown) {
        // A start or end window shown for a time of 0 would never close.
        Services::messages().beep();
        Services::messages().show(kTimeZero);
        showField(form, *page, field);
        return false;
      }
    }
  }
  return true;
}

bool fullScreenChosen(const TForm5& form) {
  const auto fills = [](const RadioGroup* group) { return group->itemIndex() == 1; };
  return (fills(form.RadioGroup2) && form.CheckBox11->isChecked()) || fills(form.RadioGroup4) ||
         (fills(form.RadioGroup6) && form.CheckBox12->isChecked()) ||
         (fills(form.RadioGroup10) && form.CheckBox14->isChecked());
}

// [form3] onto the main window.
void applyMainWindow(const IniFile& ini) {
  TForm3* f = Form3;
  if (!f) return;
  const QString s = QStringLiteral("form3");
  const QString align = ini.ReadString(s, QStringLiteral("align"), QString());
  if (align == QLatin1String("auto")) {
    UnmaximiseWindow(f);
    const QSize screen = ScreenSizeFromLabels();
    f->SetHeight(ValueLimits::windowHeight(ini.ReadInteger(s, QStringLiteral("height"), 0)));
    f->SetWidth(ValueLimits::windowWidth(ini.ReadInteger(s, QStringLiteral("width"), 0)));
    f->SetLeft(RoundHalfEven(screen.width() / 2.0 - f->Width() / 2.0));
    f->SetTop(RoundHalfEven(screen.height() / 2.0 - f->Height() / 2.0));
  }
  f->Image1->setProportional(ini.ReadBool(s, QStringLiteral("proportional"), false));
  const QString picture = ini.ReadString(s, QStringLiteral("picture"), QString());
  if (picture == QLatin1String("false")) {
    f->Image1->clearPicture();
  } else if (picture == QLatin1String("true")) {
    if (MediaFiles::loadPicture(f->Image1, ini.ReadString(s, QStringLiteral("picline"), QString())))
      f->Image1->show();
  }
  f->SetColor(ini.ReadInteger(s, QStringLiteral("color"), 0));
  if (align == QLatin1String("alclient")) MaximiseWindow(f);
  if (align == QLatin1String("alnone")) {
    UnmaximiseWindow(f);
    // Placed off every screen, it stays where it was, as at a start.
    const QPoint was = f->pos();
    f->SetTop(ValueLimits::coord(ini.ReadInteger(s, QStringLiteral("top"), 0)));
    f->SetLeft(ValueLimits::coord(ini.ReadInteger(s, QStringLiteral("left"), 0)));
    f->SetHeight(ValueLimits::windowHeight(ini.ReadInteger(s, QStringLiteral("height"), 0)));
    f->SetWidth(ValueLimits::windowWidth(ini.ReadInteger(s, QStringLiteral("width"), 0)));
    KeepOnScreens(f, was);
  }
}

// [form5] onto the end window: the loader's routine, with the picture filling
// the window again for the custom and the full-screen sizes.
void applyEndWindow(const IniFile& ini) {
  if (!Form13) return;
  const QString align = ini.ReadString(QStringLiteral("form5"), QStringLiteral("align"), QString());
  if (align == QLatin1String("alclient") || align == QLatin1String("alnone")) {
    Form13->Image1->setAutoSize(false);
    Form13->Image1->setAlign(Align::Client);
  }
  WindowSections::applyEndWindow(ProjectKeys(ini));
}

}  // namespace

void TForm5::BitBtn1Click() {
  if (!numbersReady(*this)) return;

  if (!settingsIni().ReadBool(QStringLiteral("forms"), QStringLiteral("hint"), false) && fullScreenChosen(*this)) {
    Services::messages().beep();
    setEnabled(false);
    if (Form26) Form26->Show();
  }

  UndoBackup::take();
  IniFile& ini = DialogFrame::settingsFile();
  for (const Page* page : WindowSettingsPages::storeOrder()) WindowSettingsPages::store(*this, *page, ini);

  const ProjectKeys keys(ini);
  WindowSections::applyAboutWindow(keys);
  WindowSections::applySettingsWindow(keys);
  applyMainWindow(ini);
  applyEndWindow(ini);
  Close();
}

// ---- "浏览窗体"

namespace {

using WindowOf = QWidget* (*)();
QWidget* form3() { return Form3; }
QWidget* form6() { return Form6; }
QWidget* form7() { return Form7; }
QWidget* form13() { return Form13; }
QWidget* form14() { return Form14; }
QWidget* form15() { return Form15; }
QWidget* form29() { return Form29; }

// -1 leaves a bar or menu as it is.
struct Browse {
  int tab;
  const char* edited;  // TForm6.Label1
  std::vector<WindowOf> shown;
  std::vector<WindowOf> hidden;
  int bars[5];   // ToolBar1..ToolBar5
  int menus[5];  // N34, N35, N37, N114, N120
};

const Browse kBrowse[] = {
    {3, "3", {form13}, {form14, form15, form3, form6, form7, form29}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
    {5, "5", {form14}, {form3, form13, form15, form7, form29}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}},
    {4, "4", {form15}, {form3, form13, form14, form7, form29}, {0, 0, 0, 1, 0}, {0, 0, 0, 1, 0}},
    {2, "2", {form3, form7}, {form15, form14, form13}, {1, 0, 0, 0, 0}, {1, 1, 1, 0, 0}},
};

void showWindow(QWidget* w) {
  if (auto* form = qobject_cast<Form*>(w))
    form->Show();
  else if (w)
    w->show();
}

}  // namespace

void TForm5::Button10Click() {
  const int tab = PageControl1->tabIndex();
  for (const Browse& b : kBrowse) {
    if (b.tab != tab || !Form6 || DialogFrame::editedWindow() == QLatin1String(b.edited)) continue;
    for (WindowOf w : b.shown) showWindow(w());
    // The rim window comes back with the main window when the album shows it.
    if (tab == 2 && settingsIni().ReadString(QStringLiteral("rimform"), QStringLiteral("visible"),
                                             QStringLiteral("false")) == QLatin1String("true"))
      showWindow(Form29);
    for (WindowOf w : b.hidden)
      if (QWidget* window = w()) window->hide();
    QWidget* const bars[] = {Form6->ToolBar1, Form6->ToolBar2, Form6->ToolBar3, Form6->ToolBar4, Form6->ToolBar5};
    QAction* const menus[] = {Form6->N34, Form6->N35, Form6->N37, Form6->N114, Form6->N120};
    for (int k = 0; k < 5; ++k) {
      if (b.bars[k] >= 0 && bars[k]) bars[k]->setVisible(b.bars[k] == 1);
      if (b.menus[k] >= 0 && menus[k]) menus[k]->setVisible(b.menus[k] == 1);
    }
    Form6->Label1->setCaption(QString::fromLatin1(b.edited));
  }
  if (Form6 && Form6->Top() == TForm6::kDockedShown) Form6->SetTop(TForm6::kParkedAside);
  Close();
}
