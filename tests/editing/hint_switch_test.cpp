// The designer's "显示控件注释": the hints of the listed controls of every
// made window go off and on together; the main window's text box keeps its
// own; the definition flags after all windows are made.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMap>
#include <QTemporaryDir>

#include "builder/output_window.h"
#include "designer/designer_window.h"
#include "designer/new_album_window.h"
#include "designer/palette_window.h"
#include "dialogs/association_window.h"
#include "dialogs/attachment_window.h"
#include "dialogs/batch_settings_window.h"
#include "dialogs/browser_settings_window.h"
#include "dialogs/full_screen_window.h"
#include "dialogs/music_window.h"
#include "dialogs/other_settings_window.h"
#include "dialogs/page_list_window.h"
#include "dialogs/property_window.h"
#include "dialogs/shared_text_window.h"
#include "dialogs/skins_window.h"
#include "dialogs/stretch_window.h"
#include "dialogs/window_settings_window.h"
#include "editing/hint_switch.h"
#include "links/converter_window.h"
#include "links/link_editor_window.h"
#include "links/page_filler_window.h"
#include "links/wizard_window.h"
#include "media/viewer_settings_window.h"
#include "platform/controls.h"
#include "platform/hints.h"
#include "player/main_window.h"
#include "support/fake_services.h"
#include "support/test_windows.h"
#include "windows/about_window.h"
#include "windows/frame_window.h"
#include "windows/rim_settings_window.h"
#include "windows/settings_window.h"

namespace hint_switch_test {

TEST(HintSwitchTest, TableHolds573ControlsIn27Windows) {
  int controls = 0;
  QStringList seen;
  for (const HintSwitch::Window& w : HintSwitch::table()) {
    controls += int(w.controls.size());
    QStringList names = w.controls;
    EXPECT_EQ(names.removeDuplicates(), 0) << w.name.toStdString();
    seen << w.name;
  }
  EXPECT_EQ(HintSwitch::table().size(), 27u);
  EXPECT_EQ(seen.removeDuplicates(), 0);
  EXPECT_EQ(controls, 573);
  for (const HintSwitch::Window& w : HintSwitch::table()) {
    if (w.name == "TForm3") {
      EXPECT_FALSE(w.controls.contains("Memo1"));
    }
    if (w.name == "TForm5") {
      EXPECT_FALSE(w.controls.contains("PageControl1") || w.controls.contains("Shape2"));
    }
  }
}

TEST(HintSwitchTest, DesignerItemSwitchesEveryListedControlAndKeepsTheTexts) {
  QTemporaryDir config;  // the designer stores the choice among the user's settings
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  FakeServices fakes;
  TestWindows windows;
  windows.add(Form3, Form6, Form8, Form30);
  HintSwitch::applyDefinitionFlags();
  Edit* edit60 = Form8->edit(60);
  ASSERT_TRUE(edit60);
  const QString text = edit60->hintText();
  ASSERT_FALSE(text.isEmpty());
  auto* rimCheck = Form30->findChild<QCheckBox*>("CheckBox1");  // a plain Qt widget with a tooltip
  ASSERT_TRUE(rimCheck);
  const QString rimText = Hints::text(rimCheck);
  ASSERT_FALSE(rimText.isEmpty());
  Form3->Memo1->setShowHint(true);
  Form3->Memo1->setHintText("text box");
  // Definition flags: off.
  EXPECT_FALSE(edit60->showHint());
  EXPECT_TRUE(rimCheck->toolTip().isEmpty());

  Form6->N144->setChecked(false);
  Form6->N144->trigger();  // ticks it, the switch turns every hint on
  ASSERT_TRUE(Form6->N144->isChecked());
  EXPECT_TRUE(edit60->showHint());
  EXPECT_EQ(edit60->toolTip(), text);
  EXPECT_EQ(rimCheck->toolTip(), rimText);
  EXPECT_TRUE(Hints::shown(Form3->SpeedButton41));
  EXPECT_TRUE(Form3->label(49)->showHint());

  Form6->N144->trigger();  // unticks it
  EXPECT_FALSE(edit60->showHint());
  EXPECT_TRUE(edit60->toolTip().isEmpty());
  EXPECT_TRUE(rimCheck->toolTip().isEmpty());
  EXPECT_FALSE(Form3->image(63)->showHint());
  EXPECT_TRUE(Form3->Memo1->showHint());  // never switched
  EXPECT_EQ(Form3->Memo1->toolTip(), "text box");

  Form6->N144->trigger();
  EXPECT_EQ(edit60->toolTip(), text);
  EXPECT_EQ(rimCheck->toolTip(), rimText);
}

// Every window the switch lists, made as the program makes them, before the
// definition flags.
class AllSwitchedWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    windows_.add(Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10, Form11, Form14, Form15, Form16, Form18,
                 Form19, Form20, Form21, Form23, Form24, Form25, Form26, Form28, Form30, Form31, Form32, Form34,
                 Form36, Form37);
  }
  // The designer's "显示控件注释" ticked: every hint on.
  static void hintsOn() {
    Form6->N144->setChecked(false);
    Form6->N144->trigger();
    ASSERT_TRUE(Form6->N144->isChecked());
  }
  static QWidget* control(const QString& window, const QString& name) {
    for (const HintSwitch::Window& w : HintSwitch::table())
      if (w.name == window) return w.window() ? w.window()->findChild<QWidget*>(name) : nullptr;
    return nullptr;
  }

  QTemporaryDir config_;
  FakeServices fakes_;
  TestWindows windows_;
};

// The hints the windows give their controls show when the hints are on: the
// switch never replaces one with an empty text.
TEST_F(AllSwitchedWindows, EveryHintAWindowGaveShowsWhenHintsAreOn) {
  QMap<QWidget*, QString> given;
  for (const HintSwitch::Window& w : HintSwitch::table())
    for (const QString& name : w.controls)
      if (QWidget* c = control(w.name, name); c && !c->toolTip().isEmpty()) given[c] = c->toolTip();
  ASSERT_GT(given.size(), 100);
  HintSwitch::applyDefinitionFlags();
  hintsOn();
  for (auto it = given.cbegin(); it != given.cend(); ++it)
    EXPECT_EQ(it.key()->toolTip().toStdString(), it.value().toStdString()) << it.key()->objectName().toStdString();
}

// The hints the batch settings, the page list and the link editor's pickers
// are given, as they show with the hints on.
TEST_F(AllSwitchedWindows, TheirOwnHintsShowWhenHintsAreOn) {
  struct Hint {
    const char* window;
    QStringList controls;
    const char* text;
  };
  QStringList pictures, links;
  for (int k = 1; k <= 20; ++k) {
    pictures << QString("Button%1").arg(k);
    links << QString("Button%1").arg(22 + k);
  }
  const Hint hints[] = {
      {"TForm24", {"Edit1"}, "控件的Heigh值,以像素为单位"},
      {"TForm24", {"Edit2"}, "控件的Width值,以像素为单位"},
      {"TForm24", {"Edit5"}, "第一个控件与主窗体最左边的距离"},
      {"TForm24", {"Edit6"}, "第一个控件与主窗体最顶端的距离"},
      {"TForm24", {"Edit7"}, "控件与控件的左边距离"},
      {"TForm24", {"Edit8"}, "控件与控件的顶端距离"},
      {"TForm24", {"SpeedButton1", "SpeedButton3", "SpeedButton4"}, "本窗体的大小操作"},
      {"TForm21", {"Panel1"}, "小型图片浏览器"},
      {"TForm21", {"Edit2"}, "图片转换的间隔时间，以毫秒为单位。"},
      {"TForm8", pictures, "选择图片，在使用\"副图像\"时必须加入图片"},
      {"TForm8", links, "选择要连接的文件"},
  };
  HintSwitch::applyDefinitionFlags();
  hintsOn();
  for (const Hint& h : hints)
    for (const QString& name : h.controls) {
      SCOPED_TRACE(QString("%1.%2").arg(h.window, name).toStdString());
      QWidget* c = control(h.window, name);
      ASSERT_TRUE(c);
      EXPECT_EQ(c->toolTip().toStdString(), h.text);
    }
}

}  // namespace hint_switch_test
