/*
 * Drives the pages of TForm5 from one table, whose rows tie a section of the project file to
 * control numbers, align values and an ordered list of store steps. fill() carries values from the
 * file to the controls, numberFields() names the edits to check, and store() writes the controls
 * back. enable() works out which controls are usable from the show box, the size mode and the
 * picture or start kind choice; the click functions redo part of that and may reread stored
 * values. Apart from the constant tables no state is kept here: form and file are passed in.
 */
#include "dialogs/window_settings_pages.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "album_files/ini_file.h"
#include "dialogs/window_settings_window.h"
#include "platform/edit.h"
#include "platform/radio_group.h"
#include "platform/shape.h"
#include "platform/str_to_int.h"

namespace WindowSettingsPages {
namespace {

// This order is shared by the default arrays and each page's sizeEdits. The number of usable edits
// counts from the front, so 2 means height and width.
const char* const kSizeKeys[4] = {"height", "width", "top", "left"};
// What the filler shows for a size key that is missing.
const int kSizeDefaults[4] = {480, 640, 60, 80};
// What "自定义" of the start and decoration pages shows for one.
const int kRefillDefaults[4] = {480, 480, 60, 80};

// Macros rather than constants, because the braced list has to expand in place inside a table row.
#define WINDOW_ITEMS {"自定义", "全屏", "自动适应"}
#define PLACE_ITEMS {"相对于软件", "居中于软件", "居中于窗口"}

QString key(const char* name) { return QString::fromLatin1(name); }

// Accepts null, so a control lookup can be passed straight in without a test.
void setEnabled(QWidget* w, bool on) {
  if (w) w->setEnabled(on);
}

}  // namespace

const std::vector<Page>& pages() {
  using S = Store;
  // Built at the first call and constant afterwards, so the pointers handed out by the lookups
  // below stay valid. A control number of 0 means that the page has no such control. A null align
  // value marks a size mode that is neither stored nor recognised when filling, such as item 2 of
  // form2.
  static const std::vector<Page> kPages = {
      {"form1", "TabSheet1", "启动窗体", "GroupBox1", "启动窗体设置：", 11, 11, 2, WINDOW_ITEMS,
       {"alnone", "alclient", "auto"}, {3, 4, 5, 6}, {4, 0, 0}, true, 1, 8, 0, 0, 0, 0, false, 7, 0, 0, 0,
       {S::Proportional, S::Visible, S::Size, S::Color, S::Time, S::StartKind}},
      {"form2", "TabSheet2", "修饰窗体", "GroupBox7", "修饰窗体设置：", 12, 12, 6, WINDOW_ITEMS,
       {"alnone", "alclient", nullptr}, {10, 15, 16, 17}, {4, 0, 0}, true, 3, 7, 5, 6, 9, 4, false, 0, 0, 0, 0,
       {S::Proportional, S::SizeItem0, S::Visible, S::SizeOther, S::Color, S::PictureChoice}},
      {"form3", "TabSheet3", "主窗体", "GroupBox4", "主窗体设置：", 0, 1, 4, {"自定义", "全屏", "自动居中"},
       {"alnone", "alclient", "auto"}, {11, 12, 13, 14}, {4, 0, 2}, false, 2, 6, 3, 4, 8, 3, false, 0, 5, 0, 0,
       {S::Proportional, S::SizeItem0, S::PictureChoice, S::Visible, S::Cango, S::SizeOther, S::Color,
        S::PictureChoice}},
      {"form4", "TabSheet4", "副窗体", "GroupBox10", "副窗体设置：", 0, 2, 8, WINDOW_ITEMS,
       {"alnone", "alclient", nullptr}, {19, 20, 21, 22}, {4, 0, 0}, false, 4, 0, 7, 8, 18, 5, false, 0, 0, 0, 0,
       {S::SizeItem0, S::VisibleAtItem0, S::SizeOther, S::Color, S::PictureChoice}},
      {"form5", "TabSheet5", "结束窗体", "GroupBox13", "结束窗体设置：", 14, 14, 10, WINDOW_ITEMS,
       {"alnone", "alclient", "auto"}, {24, 25, 26, 27}, {4, 0, 0}, false, 5, 9, 0, 0, 23, 6, true, 28, 0, 0, 0,
       {S::Visible, S::Proportional, S::SizeItem0, S::Time, S::SizeOther, S::Color, S::Picline}},
      {"form15", "TabSheet7", "系统设置窗体", "GroupBox19", "系统窗体设置：", 0, 0, 14, PLACE_ITEMS,
       {"alnone", "auto1", "auto2"}, {38, 39, 40, 41}, {4, 2, 2}, false, 7, 4, 10, 11, 36, 9, true, 0, 15, 16, 17,
       {S::PictureChoice, S::Proportional, S::Cango, S::Wecango, S::Checked, S::Color, S::Picline, S::Size}},
      {"form14", "TabSheet6", "关于窗体", "GroupBox16", "关于窗体设置：", 0, 0, 12, PLACE_ITEMS,
       {"alnone", "auto1", "auto2"}, {32, 33, 34, 35}, {4, 2, 2}, false, 6, 3, 0, 0, 30, 8, true, 0, 10, 18, 19,
       {S::Proportional, S::Cango, S::Wecango, S::Checked, S::Size, S::Color, S::Picline}},
  };
  return kPages;
}

#undef WINDOW_ITEMS
#undef PLACE_ITEMS

const std::vector<StartKind>& startKinds() {
  // The two flags written for a kind tell them apart: picture "true" with radio "false" is radio
  // button 1, both "false" is 2, and radio "true" with picture "false" is 9. These rows must agree
  // with the decoding in fill().
  static const std::vector<StartKind> kKinds = {
      {1, 1, 1, "picline", "radio", "false", "picture", "true"},
      {2, 2, 2, "webline", "radio", "false", "picture", "false"},
      {9, 29, 7, "radioline", "picture", "false", "radio", "true"},
  };
  return kKinds;
}

std::vector<const Page*> storeOrder() {
  std::vector<const Page*> out;
  // Not simply pages() backwards: form15 comes before form14 here. The names must exist in
  // pages(), otherwise a null pointer would enter the result.
  for (const char* s : {"form15", "form14", "form5", "form4", "form3", "form2", "form1"})
    out.push_back(bySection(QString::fromLatin1(s)));
  return out;
}

const Page* bySection(const QString& section) {
  for (const Page& p : pages())
    if (section == QLatin1String(p.section)) return &p;
  return nullptr;
}

const Page* bySizeGroup(int group) {
  // Needs no test for 0, since every page has a size group; the two lookups below do, because 0
  // there would match a page that lacks the control.
  for (const Page& p : pages())
    if (p.sizeGroup == group) return &p;
  return nullptr;
}

const Page* byShowBox(int box) {
  for (const Page& p : pages())
    if (box && p.showBox == box) return &p;
  return nullptr;
}

const Page* byPictureChoice(int radio) {
  for (const Page& p : pages())
    if (radio && (p.noPicture == radio || p.usePicture == radio)) return &p;
  return nullptr;
}

// ---- enabling

void enableSizes(TForm5& form, const Page& page) {
  // For example, item 2 of form3 has the count 2: height and width stay usable while top and left
  // are greyed. An item of -1, nothing chosen, gives 4.
  const int item = form.radioGroup(page.sizeGroup)->itemIndex();
  // Item 0 and an unchosen size mode leave every edit usable.
  const int enabled = item >= 0 && item <= 2 ? page.editsOfItem[item] : 4;
  for (int k = 0; k < 4; ++k) setEnabled(form.edit(page.sizeEdits[k]), k < enabled);
}

// A radio number that belongs to no kind, such as the 0 passed by enable(), greys the path
// controls of all kinds.
void enableStartKind(TForm5& form, int radio) {
  for (const StartKind& kind : startKinds()) {
    setEnabled(form.edit(kind.pathEdit), kind.radio == radio);
    setEnabled(form.button(kind.picker), kind.radio == radio);
  }
}

void enable(TForm5& form, const Page& page) {
  // A page without a show box counts as switched on.
  const bool on = !page.showBox || form.checkBox(page.showBox)->isChecked();
  setEnabled(form.radioGroup(page.sizeGroup), on);
  setEnabled(form.shape(page.swatch), on);
  setEnabled(form.checkBox(page.scaleBox), on);
  setEnabled(form.edit(page.timeEdit), on);
  setEnabled(form.radioButton(page.noPicture), on);
  setEnabled(form.radioButton(page.usePicture), on);
  // No path edit of its own marks the page that uses the start kinds instead.
  if (!page.pathEdit)
    for (const StartKind& kind : startKinds()) setEnabled(form.radioButton(kind.radio), on);
  // Sizes and paths are greyed separately, because their state normally follows the chosen mode
  // and not just the show box.
  if (!on) {
    for (int n : page.sizeEdits) setEnabled(form.edit(n), false);
    if (page.pathEdit) {
      setEnabled(form.edit(page.pathEdit), false);
      setEnabled(form.button(page.picker), false);
    } else {
      enableStartKind(form, 0);
    }
    return;
  }
  // Comes after the general enabling, and narrows the size edits down to those the chosen mode
  // uses.
  enableSizes(form, page);
  if (!page.pathEdit) {
    // Only the chosen start kind's path is usable.
    for (const StartKind& kind : startKinds())
      if (form.radioButton(kind.radio)->isChecked()) enableStartKind(form, kind.radio);
    return;
  }
  // A page without a picture choice, such as form5 or form14, keeps its path usable whenever it is
  // switched on.
  const bool path = !page.usePicture || form.radioButton(page.usePicture)->isChecked();
  setEnabled(form.edit(page.pathEdit), path);
  setEnabled(form.button(page.picker), path);
}

void sizeModeClick(TForm5& form, const Page& page, const IniFile& ini) {
  enableSizes(form, page);
  // Refilling replaces whatever the four edits hold with the stored sizes, so it is limited to
  // pages marked for it and to item 0.
  if (!page.refill || form.radioGroup(page.sizeGroup)->itemIndex() != 0) return;
  const QString s = key(page.section);
  for (int k = 0; k < 4; ++k)
    form.edit(page.sizeEdits[k])->setText(QString::number(ini.ReadInteger(s, key(kSizeKeys[k]), kRefillDefaults[k])));
}

void startKindClick(TForm5& form, int radio, const IniFile& ini) {
  // Only the chosen kind's path is reread below, which drops text typed there and not yet stored;
  // the other kinds keep theirs.
  enableStartKind(form, radio);
  for (const StartKind& kind : startKinds())
    if (kind.radio == radio)
      form.edit(kind.pathEdit)->setText(ini.ReadString(QStringLiteral("form1"), key(kind.pathKey), QString()));
}

// ---- filling

void fill(TForm5& form, const Page& page, const IniFile& ini) {
  // Sets values and the states that follow from the choices, but does not look at the show box.
  // enable() brings that in, so it has to run after this for a page that is switched off.
  const QString s = key(page.section);
  for (int k = 0; k < 4; ++k)
    form.edit(page.sizeEdits[k])->setText(QString::number(ini.ReadInteger(s, key(kSizeKeys[k]), kSizeDefaults[k])));
  // A missing colour reads as 0, and the missing flags below read as unticked.
  form.shape(page.swatch)->setBrushColor(ini.ReadInteger(s, QStringLiteral("color"), 0));
  const struct {
    int box;
    const char* name;
  } flags[] = {{page.visibleBox, "visible"}, {page.scaleBox, "proportional"}, {page.cangoBox, "cango"},
               {page.wecangoBox, "wecango"}, {page.checkedBox, "checked"}};
  for (const auto& f : flags)
    if (f.box) form.checkBox(f.box)->setChecked(ini.ReadBool(s, key(f.name), false));
  if (page.timeEdit)
    form.edit(page.timeEdit)->setText(QString::number(ini.ReadInteger(s, QStringLiteral("timer1"), 0)));

  if (page.pathEdit) {
    Edit* path = form.edit(page.pathEdit);
    QPushButton* picker = form.button(page.picker);
    // Such a page shows its stored path even when the picture choice is "false"; the others load
    // it further down only for "true".
    if (page.pathAlways) path->setText(ini.ReadString(s, QStringLiteral("picline"), QString()));
    if (page.usePicture) {
      // The system settings page reads a missing `picture` as "false".
      const QString picture = ini.ReadString(s, QStringLiteral("picture"),
                                             page.pathAlways ? QStringLiteral("false") : QString());
      // Any other value, including a missing key on pages without pathAlways, leaves both radio
      // buttons and the path controls as they were.
      if (picture == QLatin1String("true")) {
        form.radioButton(page.usePicture)->setChecked(true);
        if (!page.pathAlways) path->setText(ini.ReadString(s, QStringLiteral("picline"), QString()));
        path->setEnabled(true);
        picker->setEnabled(true);
      } else if (picture == QLatin1String("false")) {
        form.radioButton(page.noPicture)->setChecked(true);
        path->setEnabled(false);
        picker->setEnabled(false);
      }
    }
  } else {
    // Start kinds: the picture kind, the video kind (which wins when both are
    // "true"), or the web page when both are "false"; other values keep the kind.
    const QString picture = ini.ReadString(s, QStringLiteral("picture"), QString());
    const QString radio = ini.ReadString(s, QStringLiteral("radio"), QString());
    // 0 means no kind was recognised. With picture missing and radio "false" none of the tests
    // below matches, so the start kind controls keep their state.
    int chosen = 0;
    if (picture == QLatin1String("true")) chosen = 1;
    // Tested after picture, so with both "true" the 1 set above is replaced by 9.
    if (radio == QLatin1String("true")) chosen = 9;
    if (picture == QLatin1String("false") && radio == QLatin1String("false")) chosen = 2;
    if (chosen) {
      form.radioButton(chosen)->setChecked(true);
      for (const StartKind& kind : startKinds())
        form.edit(kind.pathEdit)->setText(ini.ReadString(s, key(kind.pathKey), QString()));
      enableStartKind(form, chosen);
    }
  }

  const QString align = ini.ReadString(s, QStringLiteral("align"), QString());
  for (int item = 0; item < 3; ++item) {
    // Skips modes without an align value. If the stored text matches none of the three, the group
    // keeps its item and the size edits their state.
    if (!page.align[item] || align != QLatin1String(page.align[item])) continue;
    form.radioGroup(page.sizeGroup)->setItemIndex(item);
    enableSizes(form, page);
  }
}

// ---- checking and storing

std::vector<Edit*> numberFields(TForm5& form, const Page& page) {
  std::vector<Edit*> out;
  // Collects the edits that store() will convert with StrToInt, under the same conditions, so a
  // bad number can be found before anything is written. form1 with item 0 gives five, the four
  // sizes and the time; form3 with item 2 gives two. The conditions here and in store() have to
  // change together.
  const int item = form.radioGroup(page.sizeGroup)->itemIndex();
  if (item >= 0 && item <= 2 && page.align[item])
    for (int k = 0; k < page.editsOfItem[item]; ++k) out.push_back(form.edit(page.sizeEdits[k]));
  if (page.timeEdit) out.push_back(form.edit(page.timeEdit));
  return out;
}

Edit* timeField(TForm5& form, const Page& page) { return form.edit(page.timeEdit); }

void store(TForm5& form, const Page& page, IniFile& ini) {
  const QString s = key(page.section);
  const int item = form.radioGroup(page.sizeGroup)->itemIndex();
  // Writes align and just the sizes the mode uses. For form3 with item 2 that is "auto", height
  // and width; the stored top and left stay as they were. With no mode chosen, or one without an
  // align value, nothing is written.
  const auto writeSize = [&](bool wanted) {
    if (!wanted || item < 0 || item > 2 || !page.align[item]) return;
    ini.WriteString(s, QStringLiteral("align"), QString::fromLatin1(page.align[item]));
    for (int k = 0; k < page.editsOfItem[item]; ++k)
      ini.WriteInteger(s, key(kSizeKeys[k]), StrToInt(form.edit(page.sizeEdits[k])->text()));
  };
  // Box 0 writes nothing, so a key whose control the page lacks keeps its stored value.
  const auto writeFlag = [&](const char* name, int box) {
    if (box) ini.WriteBool(s, key(name), form.checkBox(box)->isChecked());
  };
  // The steps run in the order of the page's row, which therefore fixes the order of the writes.
  for (Store step : page.store) {
    switch (step) {
      case Store::PictureChoice:
        // Two separate tests, so with neither button chosen the stored choice survives. Choosing
        // no picture leaves the stored picline untouched.
        if (form.radioButton(page.noPicture)->isChecked())
          ini.WriteString(s, QStringLiteral("picture"), QStringLiteral("false"));
        if (form.radioButton(page.usePicture)->isChecked()) {
          ini.WriteString(s, QStringLiteral("picture"), QStringLiteral("true"));
          ini.WriteString(s, QStringLiteral("picline"), form.edit(page.pathEdit)->text());
        }
        break;
      case Store::Proportional: writeFlag("proportional", page.scaleBox); break;
      case Store::Visible: writeFlag("visible", page.visibleBox); break;
      case Store::VisibleAtItem0:
        // In the other size modes the visible key keeps its stored value.
        if (item == 0) writeFlag("visible", page.visibleBox);
        break;
      case Store::Cango: writeFlag("cango", page.cangoBox); break;
      case Store::Wecango: writeFlag("wecango", page.wecangoBox); break;
      case Store::Checked: writeFlag("checked", page.checkedBox); break;
      case Store::Color: ini.WriteInteger(s, QStringLiteral("color"), form.shape(page.swatch)->brushColor()); break;
      // Written whatever the picture choice, unlike the path in PictureChoice.
      case Store::Picline: ini.WriteString(s, QStringLiteral("picline"), form.edit(page.pathEdit)->text()); break;
      case Store::Size: writeSize(true); break;
      // Together with SizeOther this covers each mode once and lets a row place the size writes
      // differently for item 0. An item of -1 gets past SizeOther's test but is turned away inside
      // writeSize.
      case Store::SizeItem0: writeSize(item == 0); break;
      case Store::SizeOther: writeSize(item != 0); break;
      case Store::Time:
        ini.WriteInteger(s, QStringLiteral("timer1"), StrToInt(form.edit(page.timeEdit)->text()));
        break;
      case Store::StartKind:
        for (const StartKind& kind : startKinds()) {
          if (!form.radioButton(kind.radio)->isChecked()) continue;
          // The first pair of a row is a "false", so picture and radio are not both "true" between
          // the two writes, even when changing from one kind to another.
          ini.WriteString(s, key(kind.firstKey), key(kind.firstValue));
          ini.WriteString(s, key(kind.secondKey), key(kind.secondValue));
          ini.WriteString(s, key(kind.pathKey), form.edit(kind.pathEdit)->text());
        }
        break;
    }
  }
}

}  // namespace WindowSettingsPages
