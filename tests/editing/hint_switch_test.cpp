// The designer's "显示控件注释": the hints of the listed controls of every
// made window go off and on together; the main window's text box keeps its
// own; the definition flags after all windows are made.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QTemporaryDir>

#include "designer/designer_window.h"
#include "editing/hint_switch.h"
#include "links/link_editor_window.h"
#include "platform/controls.h"
#include "platform/hints.h"
#include "player/main_window.h"
#include "support/fake_services.h"
#include "support/test_windows.h"
#include "windows/rim_settings_window.h"

namespace {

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

}  // namespace
