/*
 * Drives the designer window Form6 through its menu actions, handlers and timer ticks, then checks
 * the widgets, the stored preferences and the project's ini rows. A test stores its preferences
 * before start(), may hand start() ini rows, and only then shows windows or calls handlers.
 * Answers to colour and file dialogs are queued in fakes beforehand, and the messages are read
 * back from there. The windows are global FormN pointers shared by the tests. The vertical
 * position of Form6 runs through many checks: -5 is the docked bar slid out, -63 and -65 are the
 * places where it is parked above the screen.
 */
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include "designer_fixture.h"

namespace designer_window_test {

// ---- the menu

struct MenuItemCase {
  // Looked up as the object name with findChild, and also the label in a failure trace.
  const char* name;
  // Decoded as UTF-8, so this source must stay UTF-8 for the comparison to hold.
  const char* caption;
  bool visible;
  // The item's own flag, not what isEnabled() reports. N131 is listed as hidden but enabled, and
  // the test expects false for it, because the flag is combined with visible.
  bool enabled;
  bool checkable;
};

// Every named item of the designer's main menu with its start state.
const MenuItemCase kMenuItems[] = {
    {"N23", "新建", true, true, false},          {"N6", "保存介面", true, true, false},
    {"N5", "载入介面", true, true, false},       {"N24", "完成", true, true, false},
    {"N8", "退 出", true, true, false},          {"N17", "撤消上次操作", true, false, false},
    {"N18", "恢复上次操作", true, false, false}, {"N144", "显示控件注释", true, true, true},
    {"N16", "控件焦点提示", true, true, true},   {"N33", "焦点提示颜色", true, true, false},
    {"N149", "背景颜色", true, true, false},     {"N44", "快捷控件设置", true, true, false},
    {"N136", "连接向导", true, true, false},     {"N126", "附件制作工具", true, true, false},
    {"N129", "图像浏览设置", true, true, false}, {"N150", "图像格式转换", true, true, false},
    {"N131", "1", false, true, false},           {"N210", "2", false, true, false},
    {"N310", "3", false, true, false},           {"N410", "4", false, true, false},
    {"N125", "5", false, true, false},           {"N128", "图像编辑工具", true, true, false},
    {"N132", "记事本", true, true, false},       {"N127", "计算器", true, true, false},
    {"N130", "录音机", true, true, false},       {"N25", "运行", true, true, false},
    {"form11", "启动窗体", true, true, false},   {"Form21", "修饰窗体", true, true, false},
    {"Form31", "主窗体", true, true, false},     {"N38", "副窗体", false, true, false},
    {"N39", "结束窗体", true, true, false},      {"N41", "系统设置窗体", true, true, false},
    {"N42", "关于窗体", true, true, false},      {"N134", "背景音乐", true, true, false},
    {"N3", "关联设置", true, true, false},       {"N4", "连接设置", false, true, false},
    {"N145", "全屏设置", true, true, false},     {"N9", "适应设置", false, true, false},
    {"N10", "其它设置", true, true, false},      {"N34", "主控件", true, true, false},
    {"N54", "主按钮", true, true, false},        {"N55", "副按钮", true, true, false},
    {"N56", "主图像", true, true, false},        {"N57", "副图像", true, true, false},
    {"N58", "主标题", true, true, false},        {"N59", "副标题", true, true, false},
    {"N35", "装饰控件", true, true, false},      {"N52", "图像装饰控件", true, true, false},
    {"N53", "框架装饰控件", true, true, false},  {"N37", "工具控件", true, true, false},
    {"N60", "标题栏", true, true, false},        {"N76", "按钮模式", true, true, false},
    {"N77", "图像模式", true, true, false},      {"N78", "标题模式", true, true, false},
    {"N79", "按钮模式", true, true, false},      {"N80", "图像模式", true, true, false},
    {"N81", "标题模式", true, true, false},      {"N82", "按钮模式", true, true, false},
    {"N83", "图像模式", true, true, false},      {"N84", "标题模式", true, true, false},
    {"N85", "按钮模式", true, true, false},      {"N86", "图像模式", true, true, false},
    {"N87", "标题模式", true, true, false},      {"N88", "按钮模式", true, true, false},
    {"N89", "图像模式", true, true, false},      {"N90", "标题模式", true, true, false},
    {"N70", "变化图像", true, true, false},      {"N66", "标题图像", true, true, false},
    {"N93", "按钮模式", true, true, false},      {"N94", "图像模式", true, true, false},
    {"N95", "标题模式", true, true, false},      {"N91", "标题模式", true, true, false},
    {"N92", "图像模式", true, true, false},      {"N69", "共享文本", true, true, false},
    {"N73", "启动图像", true, true, false},      {"N99", "按钮模式", true, true, false},
    {"N100", "图像模式", true, true, false},     {"N101", "标题模式", true, true, false},
    {"N102", "按钮模式", true, true, false},     {"N103", "图像模式", true, true, false},
    {"N104", "标题模式", true, true, false},     {"N96", "按钮模式", true, true, false},
    {"N97", "图像模式", true, true, false},      {"N98", "标题模式", true, true, false},
    {"N105", "按钮模式", true, true, false},     {"N106", "图像模式", true, true, false},
    {"N107", "标题模式", true, true, false},     {"N113", "框架图像", true, true, false},
    {"IE1", "窗体调节", true, true, false},      {"N45", "按钮模式", true, true, false},
    {"N137", "图像模式", true, true, false},     {"N138", "标题模式", true, true, false},
    {"N110", "浏览按钮", false, true, false},    {"N139", "按钮模式", true, true, false},
    {"N140", "图像模式", true, true, false},     {"N141", "标题模式", true, true, false},
    {"N142", "共享图像", true, true, false},     {"N109", "图像浏览器", true, true, false},
    {"N114", "设置控件", false, true, false},    {"N115", "音乐按钮", true, true, false},
    {"N116", "提示音按钮", true, true, false},   {"N117", "连接按钮", true, true, false},
    {"N118", "自动激活按钮", true, true, false}, {"N119", "附件按钮", true, true, false},
    {"N143", "确定按钮", true, true, false},     {"N120", "关于控件", false, true, false},
    {"N121", "确定按钮", true, true, false},     {"N122", "我的主页", true, true, false},
    {"N123", "给我写信", true, true, false},     {"N21", "使用帮助", true, true, false},
    {"N27", "关于...", true, true, false},       {"N29", "最小化", true, true, false},
};

// Turns a menu into a flat list that can be compared in one step. Hidden actions are listed too:
// 设置控件 and 关于控件 start hidden, yet both stand in the expected list of the 控件 menu.
QStringList captionsOf(const QList<QAction*>& actions) {
  QStringList out;
  for (QAction* a : actions) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}

TEST_F(DesignerTest, EveryMenuItemHasItsNameCaptionAndStartState) {
  start();
  for (const MenuItemCase& c : kMenuItems) {
    SCOPED_TRACE(c.name);
    auto* item = Form6->findChild<QAction*>(QString::fromLatin1(c.name));
    // Must be an ASSERT: the pointer is dereferenced on the next lines. The first missing name
    // therefore ends the whole test, and later items stay unchecked.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(item->isVisible(), c.visible);
    EXPECT_EQ(item->isEnabled(), c.enabled && c.visible);  // a hidden action is disabled too
    EXPECT_EQ(item->isCheckable(), c.checkable);
  }
  // The bar in order, separators where the menus have them.
  EXPECT_EQ(captionsOf(Form6->MainMenu1->actions()),
            (QStringList{"文件", "操作", "工具", "运行", "窗体设置", "基本设置", "控件", "帮助", "最小化"}));
  EXPECT_EQ(captionsOf(Form6->MainMenu1->actions()[0]->menu()->actions()),
            (QStringList{"新建", "-", "保存介面", "载入介面", "完成", "-", "退 出"}));
  // N9 itself starts hidden, but its submenu must exist and be filled all the same.
  EXPECT_EQ(captionsOf(Form6->N9->menu()->actions()), (QStringList{"全屏适应", "操作系统适应", "各分辨率适应"}));
  // actions() returns separators as well, so a separator added to this menu changes the count.
  EXPECT_EQ(Form6->N37->menu()->actions().size(), 21);
  // Index 6 is 控件 in the bar order checked above. A new bar entry in front of it shifts this
  // index.
  EXPECT_EQ(captionsOf(Form6->MainMenu1->actions()[6]->menu()->actions()),
            (QStringList{"主控件", "装饰控件", "-", "工具控件", "设置控件", "关于控件"}));
  // The members are the menu's items.
  EXPECT_EQ(Form6->N17, Form6->findChild<QAction*>("N17"));
  // N54 sits two levels below N34: the first entry of N34 opens a submenu, and that submenu must
  // be the action's parent. The parent also decides when the action is deleted.
  EXPECT_EQ(Form6->N54->parent(), Form6->N34->menu()->actions()[0]->menu());
}

// The window fits the menu as well as its bars: with a narrow bar alone (the
// system settings or the about window under edit) no menu item goes into an
// overflow button.
TEST_F(DesignerTest, TheWholeMenuShowsWhateverBarIsShown) {
  start();
  Form6->show();
  for (ToolBar* shown : {Form6->ToolBar1, Form6->ToolBar4, Form6->ToolBar5}) {
    SCOPED_TRACE(shown->objectName().toStdString());
    // Leaves exactly one of the five bars visible, so a wide bar from the round before cannot lend
    // the menu its width.
    for (ToolBar* bar : {Form6->ToolBar1, Form6->ToolBar2, Form6->ToolBar3, Form6->ToolBar4, Form6->ToolBar5})
      bar->setVisible(bar == shown);
    // Has to come after the visibility changes, since the widths checked below are the result of
    // this call.
    Form6->RefitToContents();
    QMenuBar* menu = Form6->MainMenu1;
    EXPECT_GE(menu->width(), menu->sizeHint().width());
    // Qt's internal object name for the button that collects menu items without room. No such
    // button counts as a pass, as does one that is hidden.
    auto* overflow = menu->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(!overflow || overflow->isHidden());
    const QRect last = menu->actionGeometry(menu->actions().last());  // "最小化"
    // Without this check an item that was not laid out would pass the next one: an empty default
    // QRect has its right edge at -1, which is below any width.
    EXPECT_FALSE(last.isEmpty());
    EXPECT_LE(last.right(), menu->width());
  }
}

TEST_F(DesignerTest, ToolBarsHoldTheirButtonsAndTheHiddenComponentsTheirState) {
  start();
  // Form6 is not shown in this test, so isVisible() would be false for every child. isHidden()
  // reads the widget's own state and still tells the bars apart.
  EXPECT_FALSE(Form6->ToolBar1->isHidden());
  for (ToolBar* bar : {Form6->ToolBar2, Form6->ToolBar3, Form6->ToolBar4, Form6->ToolBar5})
    EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(Form6->SpeedButton16->caption(), ">>");
  EXPECT_EQ(Form6->SpeedButton16->hintText(), "更多...");
  EXPECT_EQ(Form6->SpeedButton16->parentWidget(), Form6->ToolBar1);
  EXPECT_EQ(Form6->SpeedButton24->parentWidget(), Form6->ToolBar4);
  EXPECT_EQ(Form6->SpeedButton24->hintText(), "用于控制音乐的播放");
  EXPECT_EQ(Form6->SpeedButton32->parentWidget(), Form6->ToolBar5);
  for (int n : {19, 20, 21, 23}) EXPECT_TRUE(Form6->speedButton(n)->isHidden());
  EXPECT_EQ(Form6->Label1->caption(), "2");
  EXPECT_EQ(Form6->Memo1->color(), Colours::clAqua);
  EXPECT_EQ(Form6->Timer1->interval(), 10);
  EXPECT_FALSE(Form6->Timer1->enabled());
  // Timer5 and Timer6 take turns in the pointer watch, so exactly one of the two is on at the
  // start.
  EXPECT_TRUE(Form6->Timer5->enabled());
  EXPECT_FALSE(Form6->Timer6->enabled());
  EXPECT_EQ(Form6->windowTitle(), "Quillmere软件---TessalyXP  V3.02");
  EXPECT_TRUE(Form6->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(Form6->windowFlags() & Qt::FramelessWindowHint);
}

// ---- preferences

TEST_F(DesignerTest, FirstShowRestoresTheChecksAndRunsTheTooltipSwitch) {
  start();
  Form6->show();
  QCoreApplication::processEvents();  // the first show's activation work
  // No preference is stored here, so both items must come up checked by default.
  EXPECT_TRUE(Form6->N16->isChecked());
  EXPECT_TRUE(Form6->N144->isChecked());
  EXPECT_TRUE(Form7->Image3->showHint());  // the switch has run
  EXPECT_EQ(DesignIniPath, album.path("\\sys.dat"));
  EXPECT_EQ(PlayIniPath, album.path("\\sys.dat"));
}

TEST_F(DesignerTest, StoredPreferencesDecideAndAWrongTypeCountsAsMissing) {
  // A stored 0 is a real value and must win over the default. The text under "focus" has the wrong
  // type, so that item falls back to checked, and no message is shown for it.
  setPref("hint", 0);
  setPrefText("focus", "yes");
  start();
  Form6->FormActivate();
  EXPECT_FALSE(Form6->N144->isChecked());
  EXPECT_FALSE(Form7->Image3->showHint());  // the switch did not run
  EXPECT_TRUE(Form6->N16->isChecked());
  EXPECT_TRUE(fakes.messages->errors.isEmpty());
}

TEST_F(DesignerTest, TogglesStoreTheirStateAndTheHintItemSwitchesTooltips) {
  start();
  Form6->FormActivate();
  Form6->N144->trigger();  // unchecks, then its command runs
  EXPECT_EQ(pref("hint"), 0);
  // The command has to reach the buttons of both Form7 and Form3.
  EXPECT_FALSE(Form7->SpeedButton1->showHint());
  EXPECT_FALSE(Form3->SpeedButton1->showHint());
  // Starts from checked after FormActivate(), so the two triggers must store 0 and then 1.
  Form6->N16->trigger();
  EXPECT_EQ(pref("focus"), 0);
  Form6->N16->trigger();
  EXPECT_EQ(pref("focus"), 1);
}

TEST_F(DesignerTest, ColourItemsStoreThePickedColour) {
  start();
  fakes.pickers->colours.push_back(QColor(255, 128, 0));
  Form6->N33->trigger();
  // The colour is stored with red in the lowest byte: 255 + 128 * 256 + 0 * 65536 = 33023.
  EXPECT_EQ(pref("color"), 33023);
  EXPECT_EQ(Form6->Memo1->color(), 33023);

  // The one queued colour is used up by now, and an empty queue stands for a cancelled dialog.
  Form6->N33->trigger();  // cancelled: nothing changes
  EXPECT_EQ(pref("color"), 33023);
  EXPECT_EQ(Form6->Memo1->color(), 33023);

  fakes.pickers->colours.push_back(QColor(1, 2, 3));
  Form6->N149->trigger();
  // The three parts differ so that a swapped byte order shows: 1 + 2 * 256 + 3 * 65536 = 0x030201.
  EXPECT_EQ(pref("color2"), 0x030201);
  EXPECT_EQ(Form6->Label1->color(), 0x030201);
  EXPECT_EQ(Form2->Color(), 0x030201);
}

TEST_F(DesignerTest, AKeyThatCannotOpenChangesTheLiveStateOnly) {
  start();
  // The settings folder is a file: the key cannot be made.
  QTemporaryDir blocked;
  // A regular file takes the place of the settings folder, so no folder or key can be created
  // below it.
  const QString file = blocked.path() + "/file";
  album.writeFile("\\blocker", "x");
  QFile::copy(album.path("\\blocker"), file);
  // Switched only after start(), so that just the commands below meet the unusable folder.
  qputenv("XDG_CONFIG_HOME", file.toLocal8Bit());
  fakes.pickers->colours.push_back(QColor(0, 0, 255));
  Form6->N33->trigger();
  // Pure blue lands in the highest byte, 255 * 65536 = 0xFF0000. The colour shows although it
  // could not be stored.
  EXPECT_EQ(Form6->Memo1->color(), 0xFF0000);
  // setChecked() emits toggled but not triggered, so it fixes the starting state without going
  // through the triggered command. The trigger() that follows then has to uncheck the item.
  Form6->N16->setChecked(true);
  Form6->N16->trigger();
  EXPECT_FALSE(Form6->N16->isChecked());
  // Back to the usual folder before reading, because pref() should look there: neither value may
  // have been written to it.
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  EXPECT_EQ(pref("color"), std::nullopt);
  EXPECT_EQ(pref("focus"), std::nullopt);
  EXPECT_TRUE(fakes.messages->errors.isEmpty());
}

TEST_F(DesignerTest, ClosingStoresThePlaceAndEndsTheProgram) {
  start();
  // Must exist before close(), since a spy records only signals emitted after it was made.
  QSignalSpy ends(Form1, &TForm1::programEnds);
  Form6->show();
  Form6->SetTop(37);
  Form6->SetLeft(250);
  Form6->close();
  // At 37 the window is not docked, so its position is stored unchanged. The next test shows the
  // docked case, where -5 becomes -63.
  EXPECT_EQ(pref("form6.top"), 37);
  EXPECT_EQ(pref("form6.left"), 250);
  EXPECT_EQ(ends.count(), 1);
}

TEST_F(DesignerTest, ClosingTheDockedBarStoresItPushedOutOfSight) {
  start();
  // -5 is where the slide down comes to rest. Only the top is replaced on closing; the left edge
  // of 12 must be stored as it is.
  Form6->SetTop(-5);
  Form6->SetLeft(12);
  Form6->N8Click();
  EXPECT_EQ(pref("form6.top"), -63);
  EXPECT_EQ(pref("form6.left"), 12);
}

TEST_F(DesignerTest, TheMenuWorksWithTheMouse) {
  start();
  Form6->show();
  // Mouse events and menu geometry are of use only once the window is on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form6));
  // Restores the checks first, so N16 is checked before the click and the click has to turn it off
  // and store 0.
  Form6->FormActivate();
  QAction* operations = Form6->MainMenu1->actions()[1];
  QTest::mouseClick(Form6->MainMenu1, Qt::LeftButton, {}, Form6->MainMenu1->actionGeometry(operations).center());
  QMenu* menu = operations->menu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Form6->N16).center());
  EXPECT_FALSE(Form6->N16->isChecked());
  EXPECT_EQ(pref("focus"), 0);
  // The pointer over the bar's own edge starts the slide of a docked bar.
  Form6->SetTop(-5);
  // Row height - 2 is next to the lower edge, the part of a bar parked above the screen that can
  // still be reached.
  QTest::mouseMove(Form6, QPoint(1, Form6->height() - 2));
  EXPECT_TRUE(Form6->Timer1->enabled());
}

// ---- slide and pointer watch

QList<int> slide(Timer* timer, const std::function<void()>& tick, const std::function<int()>& top) {
  QList<int> tops;
  for (int i = 0; i < 200 && timer->enabled(); ++i) {
    tick();
    tops << top();
  }
  return tops;
}

TEST_F(DesignerTest, TheBarSlidesOnlyWhileDisabled) {
  start();
  Form6->show();
  Form6->SetTop(-63);
  Form6->FormMouseMove();
  EXPECT_TRUE(Form6->Timer1->enabled());
  Form6->Timer1Timer();
  EXPECT_EQ(Form6->Top(), -63);  // enabled: no move, the timer stays on
  EXPECT_TRUE(Form6->Timer1->enabled());

  // From here on the ticks may move the window, as it no longer counts as enabled.
  Form6->setEnabled(false);
  const auto top = [] { return Form6->Top(); };
  // Steps of 10 run from -63 to -3, which is past the resting place, so the last tick sets -5 and
  // stops the timer.
  EXPECT_EQ(slide(Form6->Timer1, [] { Form6->Timer1Timer(); }, top),
            (QList<int>{-53, -43, -33, -23, -13, -3, -5}));
  Form6->Timer2->setEnabled(true);
  // The same in the other direction: from -5 in steps of 10 down to -65, then one tick that
  // corrects to -63 and stops. That makes six moves and one correction.
  const QList<int> up = slide(Form6->Timer2, [] { Form6->Timer2Timer(); }, top);
  EXPECT_EQ(up.first(), -15);
  EXPECT_EQ(up.last(), -63);
  EXPECT_EQ(up.size(), 7);  // -15 .. -65, then -63

  // Without the version text: 3 down, 1 up.
  Form1->Edit3->setText(QString());
  // -9 is close enough to the end to show the step of 3 in a few ticks: -6, then -3, which
  // overshoots, then the correction to -5.
  Form6->SetTop(-9);
  Form6->Timer1->setEnabled(true);
  EXPECT_EQ(slide(Form6->Timer1, [] { Form6->Timer1Timer(); }, top), (QList<int>{-6, -3, -5}));
  Form6->Timer2->setEnabled(true);
  Form6->Timer2Timer();
  // One tick up from -5 moves by 1 only.
  EXPECT_EQ(Form6->Top(), -6);
}

TEST_F(DesignerTest, LeavingTheWindowClosesTheExtraBarsAndItShrinks) {
  start();
  Form6->Timer5->setEnabled(false);  // its ticks are driven below, not by the event loop
  Form6->SetBounds(100, 100, 0, 0);
  Form6->show();
  Form6->ToolBar2->show();
  Form6->ToolBar3->show();
  QCoreApplication::processEvents();
  // Measured after the pending events, so that the height already includes both extra bars.
  const int tall = Form6->height();
  ASSERT_FALSE(Form6->ToolBar2->isHidden());
  // The watch reads the real pointer position. Where the platform cannot move the pointer, the
  // checks below would say nothing, so the test is skipped.
  if (!pointerAt(QPoint(700, 700))) GTEST_SKIP() << "the platform cannot place the pointer";
  // Switched on again by hand, since otherwise the later check that the handler turned it off
  // would pass without proving anything.
  Form6->Timer5->setEnabled(true);
  Form6->Timer5Timer();
  EXPECT_TRUE(Form6->ToolBar2->isHidden());
  EXPECT_TRUE(Form6->ToolBar3->isHidden());
  EXPECT_LT(Form6->height(), tall);
  EXPECT_FALSE(Form6->Timer5->enabled());
  EXPECT_TRUE(Form6->Timer6->enabled());
  // The next check waits for Timer6.
  Form6->Timer6Timer();
  // Timer6 hands the watch back to Timer5 and turns itself off, so the two are not on together.
  EXPECT_TRUE(Form6->Timer5->enabled());
  EXPECT_FALSE(Form6->Timer6->enabled());

  // Inside the window the bars stay open.
  Form6->ToolBar2->show();
  ASSERT_TRUE(pointerAt(QPoint(Form6->Left() + 10, Form6->Top() + 10)));
  Form6->Timer5Timer();
  EXPECT_FALSE(Form6->ToolBar2->isHidden());
}

// ---- dialogs

TEST_F(DesignerTest, FullScreenSettingsOpenWhenAWindowFillsTheScreen) {
  // One window that fills the screen and is visible is enough to make the dialog necessary.
  start({{"form2", "align", "alclient"}, {"form2", "visible", "1"}});
  Form3->show();
  Form6->show();
  Form6->N145Click();
  EXPECT_EQ(fakes.messages->beeps, 1);
  EXPECT_FALSE(Form5->isEnabled());
  EXPECT_TRUE(Form26->isVisible());
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_FALSE(Form3->isEnabled());
  // Its close brings the designer back.
  Form6->SetTop(-5);
  Form26->close();
  EXPECT_TRUE(Form5->isEnabled());
  EXPECT_TRUE(Form3->isEnabled());
  EXPECT_TRUE(Form6->isVisible());
  EXPECT_TRUE(Form7->isVisible());
  // The bar was at -5 when the dialog closed, so it must come back parked and not slid out.
  EXPECT_EQ(Form6->Top(), -63);
}

struct FullScreenCase {
  const char* name;
  // Section, key and value of each row that start() puts into the project's ini.
  IniRows rows;
  bool needed;
};

TEST_F(DesignerTest, FullScreenChecksRunInOrderWithExactAlignAndIniBooleans) {
  // The visible key counts as a number: missing and 0 are false, 1 and 7 are true. The main
  // window, form3, needs no visible key at all. The align text must match in case too, so
  // "alClient" does not count.
  const FullScreenCase cases[] = {
      {"nothing fills", {{"form1", "align", "alnone"}, {"form3", "align", "alnone"}}, false},
      {"start window without visible", {{"form1", "align", "alclient"}}, false},
      {"start window visible 1", {{"form1", "align", "alclient"}, {"form1", "visible", "1"}}, true},
      {"main window alone", {{"form3", "align", "alclient"}}, true},
      {"align in other case", {{"form3", "align", "alClient"}}, false},
      {"end window visible 0", {{"form5", "align", "alclient"}, {"form5", "visible", "0"}}, false},
      {"end window visible 7", {{"form5", "align", "alclient"}, {"form5", "visible", "7"}}, true},
  };
  for (const FullScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // start() runs once per case, so the windows and messages of the previous case have to go
    // first. Two refused cases in a row would otherwise leave two messages in the list.
    windows.clear();
    fakes.messages->shown.clear();
    start(c.rows);
    Form3->show();
    Form6->SetTop(-5);
    Form6->show();
    Form6->N145Click();
    EXPECT_EQ(Form26->isVisible(), c.needed);
    if (!c.needed) {
      EXPECT_EQ(fakes.messages->shown, QStringList{"你的当前设置不需要用到全屏设置！"});
      EXPECT_TRUE(Form6->isVisible());
      EXPECT_TRUE(Form7->isVisible());
      // Without the dialog the docked bar is parked at -65, whereas closing the dialog leaves it
      // at -63.
      EXPECT_EQ(Form6->Top(), -65);
      for (QWidget* w : std::initializer_list<QWidget*>{Form3, Form14, Form15, Form29})
        EXPECT_TRUE(w->isEnabled());
    }
  }
}

TEST_F(DesignerTest, AssociationSettingsAreFilledAndTheirCloseBringsTheDesignerBack) {
  // CheckBox1 has no row and must come up unchecked. The page is used directly as the zero-based
  // list index, so "3" selects the fourth entry.
  start({{"form10", "checkbox2", "1"}, {"form10", "checkbox5", "1"}, {"form10", "page", "3"}});
  Form3->show();
  Form6->show();
  Form7->show();
  Form6->N3->trigger();
  EXPECT_TRUE(Form10->isVisible());
  EXPECT_FALSE(Form10->CheckBox1->isChecked());
  EXPECT_TRUE(Form10->CheckBox2->isChecked());
  EXPECT_TRUE(Form10->CheckBox5->isChecked());
  EXPECT_EQ(Form10->ComboBox1->currentIndex(), 3);
  for (QWidget* w : std::initializer_list<QWidget*>{Form3, Form14, Form15, Form29}) EXPECT_FALSE(w->isEnabled());
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_FALSE(Form7->isVisible());
  Form10->close();
  for (QWidget* w : std::initializer_list<QWidget*>{Form3, Form14, Form15, Form29}) EXPECT_TRUE(w->isEnabled());
  EXPECT_TRUE(Form6->isVisible());
  EXPECT_TRUE(Form7->isVisible());

  // A stored page outside the list selects nothing.
  IniFile(album.path("\\sys.dat")).WriteString("form10", "page", "9");
  Form6->N3Click();
  EXPECT_EQ(Form10->ComboBox1->currentIndex(), -1);
}

TEST_F(DesignerTest, EveryDialogTheDesignerOpensBringsItBackWhenClosed) {
  struct Opener {
    const char* name;
    void (TForm6::*open)();
    // A function and not a stored pointer: the table is built before start(), and the FormN
    // globals are to be read only when the dialog is needed.
    Form* (*dialog)();
  };
  const Opener openers[] = {
      {"关于...", &TForm6::N27Click, []() -> Form* { return Form12; }},
      {"快捷控件设置", &TForm6::N44Click, []() -> Form* { return Form24; }},
      {"附件制作工具", &TForm6::N126Click, []() -> Form* { return Form19; }},
      {"图像浏览设置", &TForm6::N129Click, []() -> Form* { return Form37; }},
      {"图像格式转换", &TForm6::N150Click, []() -> Form* { return Form47; }},
  };
  start();
  Form3->show();
  for (const Opener& o : openers) {
    SCOPED_TRACE(o.name);
    Form6->show();
    Form7->show();
    // Set again in each round, because the round before left the bar parked at -63.
    Form6->SetTop(-5);
    (Form6->*o.open)();
    Form* dialog = o.dialog();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(Form6->isVisible());
    EXPECT_FALSE(Form7->isVisible());
    EXPECT_FALSE(Form3->isEnabled());
    EXPECT_FALSE(Form29->isEnabled());
    dialog->close();
    EXPECT_TRUE(Form6->isVisible());
    EXPECT_TRUE(Form7->isVisible());
    EXPECT_EQ(Form6->Top(), -63);
    for (QWidget* w : std::initializer_list<QWidget*>{Form3, Form14, Form15, Form29}) EXPECT_TRUE(w->isEnabled());
  }
  // The palette comes back only while the main window shows.
  Form3->hide();
  Form6->N27Click();
  Form12->close();
  EXPECT_TRUE(Form6->isVisible());
  EXPECT_FALSE(Form7->isVisible());
}

TEST_F(DesignerTest, QuickControlSettingsClearThePendingControl) {
  start();
  // Both captions are changed beforehand, so the checks below show a reset and not just an
  // untouched starting caption.
  Form7->SpeedButton1->setCaption("Sbutton3");
  Form7->Label1->setCaption("sbutton3");
  Form6->N44Click();
  EXPECT_EQ(PendingControl::value(), "clear");
  EXPECT_EQ(Form7->SpeedButton1->caption(), "主按钮");
  EXPECT_EQ(Form7->SpeedButton2->caption(), "副按钮");
  EXPECT_TRUE(Form24->isVisible());
}

TEST_F(DesignerTest, MinimisingParksTheDockedBarAndMinimisesTheShownWindows) {
  start();
  Form3->show();
  Form6->show();
  Form7->show();
  Form6->SetTop(-5);
  Form6->N29->trigger();
  // Minimising parks the docked bar at -65, two above the -63 that closing a dialog gives.
  EXPECT_EQ(Form6->Top(), -65);
  for (QWidget* w : std::initializer_list<QWidget*>{Form3, Form6, Form7}) EXPECT_TRUE(w->isMinimized());
  // Form14 was not shown in this test, and the command must leave such windows alone.
  EXPECT_FALSE(Form14->isMinimized());
}

}  // namespace designer_window_test
