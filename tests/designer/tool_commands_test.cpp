// The designer's tool buttons, form commands, secondary-window buttons,
// deletes and "控件" forwarders, on the main window they prepare controls for.
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QPushButton>

#include "editing/editing_fixture.h"
#include "links/link_editor_window.h"
#include "platform/page_control.h"
#include "platform/timer.h"
#include "player/link_commands.h"

namespace tool_commands_test {

// Tests drive Form6 by real clicks, menu triggers or direct calls, then compare three things: the
// stored project file, the name held by PendingControl and the state of the live control. The
// commands pass their results through globals and the file, so most tests first plant a value that
// differs from the expected one; otherwise a command that did nothing could pass.
class ToolCommandsTest : public EditingTest {
 protected:
  // Raw bytes, so a before-and-after comparison also catches a changed key order, an added empty
  // key or a new section, not just changed values.
  QByteArray project() const { return album_.read("\\sys.dat"); }

  // The lines of one section as stored.
  QStringList lines(const QString& section) const {
    // The file holds GBK text with CRLF line ends, so it is decoded before it is split and
    // compared with the Chinese captions in the tests.
    const QStringList all = AlbumFixture::fromGbk(project()).split("\r\n");
    QStringList out;
    bool in = false;
    for (const QString& line : all) {
      if (line.startsWith('[')) {
        in = line.compare('[' + section + ']', Qt::CaseInsensitive) == 0;
        continue;
      }
      // A section that is missing and one that has no keys both give an empty list.
      if (in && !line.isEmpty()) out << line;
    }
    return out;
  }

  // Goes through the button's mouse handling, so it also covers the link from button to command,
  // which the direct SpeedButton…Click() calls skip.
  void clickTool(SpeedButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }

  // Hover over a designer button, then "删除" (or another item) of its menu,
  // through the real context menu.
  void menuItem(SpeedButton* b, QAction* item) {
    // The hover must come first: it sets the current tool and section, and the menu's commands
    // take their target from these.
    moveTo(b, b->rect().center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, b->rect().center(), b->mapToGlobal(b->rect().center()));
    QApplication::sendEvent(b, &event);
    // The menu is found as the action's parent object, so an action created under some other
    // parent stops here with a null menu.
    auto* menu = qobject_cast<QMenu*>(item->parent());
    // A failed ASSERT leaves only this helper. The calling test runs on and then fails at its own
    // expectations too.
    ASSERT_TRUE(menu && menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  }

  // The lines a prepared button section holds, in stored order: 17 of them, or 18 with an address,
  // which comes second, straight after the empty sound. Comparing with lines() is sensitive to
  // order, so a key written earlier or later than here fails the test.
  static QStringList buttonKeys(const QString& caption, int height, int width, const QString& line = {}) {
    QStringList keys{"sound="};
    if (!line.isEmpty()) keys << "line=" + line;
    // "ltems" is the key as it stands in the project file. Correcting the spelling here alone
    // would break each comparison that uses this list.
    keys << QStringList{"cursor=0", "ltems=1", "caption=" + caption, QString("height=%1").arg(height),
                        QString("width=%1").arg(width), "picture=false", "flat=0", "font.charset=1",
                        "font.color=-2147483640", "font.height=-11", "font.name=宋体", "font.size=10",
                        "font.style.fsbold=0", "font.style.fsitalic=0", "font.style.fsunderline=0",
                        "font.style.fsstrikeout=0"};
    return keys;
  }
};

// ---- tool buttons

TEST_F(ToolCommandsTest, SkinSwitchButtonPreparesTheButtonFormUnlessItStands) {
  start();
  SpeedButton* live = form_->SpeedButton37;
  // Flat and a bold font are set first so that the checks below prove a reset; on an untouched
  // button they could hold without one.
  live->setFlat(true);
  VclFont bold = live->fontProps();
  bold.setStyles(1);
  live->setFontProps(bold);
  clickTool(Form6->SpeedButton5);  // a real click on the designer's bar
  EXPECT_EQ(lines("shell"), buttonKeys("介面转换", 40, 80));
  EXPECT_FALSE(live->flat());
  EXPECT_EQ(live->fontProps().styles(), 0);
  EXPECT_EQ(live->fontProps().size(), 10);  // applied last, over height -11
  EXPECT_EQ(live->layout(), SpeedButton::GlyphLeft);
  EXPECT_TRUE(live->isHidden());  // placing shows it, not preparing
  EXPECT_TRUE(MouseOverlay::inFront());
  EXPECT_EQ(PendingControl::value(), "shell");

  // With the control showing, the same click must leave the file byte for byte as it was and clear
  // the pending name "shell" left by the first click.
  live->show();
  const QByteArray before = project();
  clickTool(Form6->SpeedButton5);
  EXPECT_EQ(PendingControl::value(), "");
  EXPECT_EQ(project(), before);
}

// One table for commands that serve several controls: the members in "rewritten" must have been
// prepared, those in "untouched" must keep their lines exactly, and "pending" is the name left for
// placing, empty when nothing was missing.
TEST_F(ToolCommandsTest, GroupsAndPairsPrepareOnlyTheirMissingMembers) {
  struct Case {
    const char* name;
    IniRows rows;
    std::vector<const char*> shown;  // main-window controls standing
    // A member pointer, so the command is called directly; no bar has to be visible and no hover
    // takes place.
    void (TForm6::*command)();
    std::vector<const char*> rewritten;
    std::vector<const char*> untouched;
    const char* pending;
  };
  // What counts as placed differs by command. The page cases and the caption picture show no
  // control, so their result follows the stored "visible" value; "both steps standing" stores no
  // rows, so there the live controls decide. A page value of "x" is not "false", so pagebutton1 is
  // left alone and only pagebutton4 is prepared. The pending name stands for the group or pair,
  // such as "pagebutton" or "htmmail", not for the member that was rewritten.
  const Case cases[] = {
      {"page, third missing",
       {{"pagebutton1", "visible", "true"}, {"pagebutton2", "visible", "true"},
        {"pagebutton3", "visible", "false"}, {"pagebutton4", "visible", "true"}},
       {}, &TForm6::SpeedButton1Click, {"pagebutton3"}, {"pagebutton1", "pagebutton2", "pagebutton4"}, "pagebutton"},
      {"page, all placed",
       {{"pagebutton1", "visible", "true"}, {"pagebutton2", "visible", "true"},
        {"pagebutton3", "visible", "true"}, {"pagebutton4", "visible", "true"}},
       {}, &TForm6::SpeedButton1Click, {}, {"pagebutton1", "pagebutton2", "pagebutton3", "pagebutton4"}, ""},
      {"page, odd value left alone",
       {{"pagebutton1", "visible", "x"}, {"pagebutton2", "visible", "true"},
        {"pagebutton3", "visible", "true"}, {"pagebutton4", "visible", "false"}},
       {}, &TForm6::SpeedButton1Click, {"pagebutton4"}, {"pagebutton1"}, "pagebutton"},
      {"window adjust, second standing",
       {{"formbutton", "visible", "false"}, {"seebutton", "visible", "true"}},
       {"SpeedButton48"}, &TForm6::SpeedButton22Click, {"formbutton"}, {"seebutton"}, "formbutton"},
      {"mail missing", {{"htm", "line", "http://mine"}, {"htm", "caption", "Mine"}},
       {"SpeedButton38"}, &TForm6::SpeedButton11Click, {"mail"}, {"htm"}, "htmmail"},
      {"both steps standing", {}, {"SpeedButton43", "SpeedButton44"}, &TForm6::SpeedButton17Click, {},
       {"next1", "next2"}, ""},
      {"caption picture counts \"1\" as placed", {{"captionpic", "visible", "1"}}, {},
       &TForm6::SpeedButton6Click, {}, {"captionpic"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with new windows, so that controls shown by one case don't count as
    // standing in the next.
    windows_.clear();
    start(c.rows);
    // With this picture on disk, the empty pending name expected by the last case can't be the
    // result of a failed load.
    album_.writePicture("\\DATA\\pic\\captionpic.jpg", QSize(10, 10), Qt::red);
    for (const char* name : c.shown) form_->findChild<QWidget*>(name)->show();
    std::map<QString, QStringList> before;
    for (const char* s : c.untouched) before[s] = lines(s);
    // A leftover name from another tool: the cases that expect "" prove that the command clears
    // it, rather than that it was never set.
    PendingControl::set("sbutton1");
    (Form6->*c.command)();
    for (const char* s : c.untouched) EXPECT_EQ(lines(s), before[s]) << s;
    // None of the seeded rows has a "picture" key, so finding this line shows that the command
    // wrote the section.
    for (const char* s : c.rewritten) EXPECT_TRUE(lines(s).contains("picture=false")) << s;
    EXPECT_EQ(PendingControl::value(), c.pending);
  }
  // The page member's size and caption; the mail member's built-in address.
  windows_.clear();
  start({{"pagebutton1", "visible", "true"}, {"pagebutton2", "visible", "true"},
         {"pagebutton3", "visible", "false"}, {"pagebutton4", "visible", "true"}});
  Form6->SpeedButton1Click();
  // "visible=false" comes first because it was already stored. The 17 prepared keys are added
  // behind it, and preparing doesn't change the value: placing the control is a later step.
  EXPECT_EQ(lines("pagebutton3"), QStringList{"visible=false"} + buttonKeys("下一页", 25, 65));
  Form6->SpeedButton11Click();
  EXPECT_EQ(lines("mail"), buttonKeys("给我写信", 40, 80, LinkCommands::kDefaultMail));
}

TEST_F(ToolCommandsTest, MissingStockPictures) {
  start();
  // The picture browser tests its picture first and goes on.
  Form3->Image64->setPicture(QImage(5, 5, QImage::Format_RGB32));
  clickTool(Form6->SpeedButton7);
  EXPECT_EQ(key("picshell", "picture"), "\\DATA\\pic\\picshell.jpg");
  EXPECT_EQ(key("picshell", "small"), "false");
  EXPECT_EQ(Form3->Image64->pictureSize(), QSize(5, 5));
  EXPECT_EQ(Form3->Panel1->size(), QSize(280, 280));
  EXPECT_EQ(PendingControl::value(), "picshell");

  // The changing picture's load fails: one error box, the rest skipped.
  clickTool(Form6->SpeedButton18);
  EXPECT_EQ(fakes_.messages->errors.size(), 1);
  // The three keys written before the load stay in the file; a failing command is not rolled back.
  // The pending name would have been set after the load, so it is still "picshell" from the click
  // before.
  EXPECT_EQ(lines("changeforpic"), (QStringList{"height=41", "width=84", "picture=\\DATA\\pic\\change.jpg"}));
  EXPECT_EQ(PendingControl::value(), "picshell");
}

TEST_F(ToolCommandsTest, TextBoxTitleBarAndRimWindowTools) {
  start();
  album_.writePicture("\\DATA\\pic\\CAPTION.bmp", QSize(12, 6), Qt::blue);
  album_.writePicture("\\DATA\\pic\\rimform.bmp", QSize(60, 44), Qt::green);
  Form6->SpeedButton8Click();
  // Only the first ten lines are compared; keys stored after them are not covered by this check.
  EXPECT_EQ(lines("memo").mid(0, 10),
            (QStringList{"color=-2147483643", "Alignment=left", "Bevelkind=None", "ScrollBars=None",
                         "BorderStyle=bssingle", "Ctl3D=1", "top=0", "left=0", "height=25", "width=161"}));
  EXPECT_EQ(form_->Memo1->fontProps().size(), 10);
  EXPECT_EQ(PendingControl::value(), "memo");

  // Switched on first, so that the command has to turn it off. An auto-sized image would follow
  // its picture instead of keeping 573 by 30.
  form_->Image38->setAutoSize(true);
  Form6->SpeedButton2Click();
  EXPECT_EQ(key("picforcaption", "align"), "alnone");
  EXPECT_EQ(form_->Image38->size(), QSize(573, 30));
  EXPECT_FALSE(form_->Image38->autoSize());
  EXPECT_EQ(PendingControl::value(), "picforcaption");

  Form6->SpeedButton34Click();
  EXPECT_EQ(key("move", "pic0"), "\\DATA\\pic\\rimform.bmp");
  // The window takes the size of the 60 by 44 picture written above, so the size comes from the
  // file and not from a constant.
  EXPECT_EQ(QSize(Form29->Width(), Form29->Height()), QSize(60, 44));
  EXPECT_EQ(PendingControl::value(), "rimform");
  EXPECT_TRUE(MouseOverlay::inFront());
  // For this tool the rim window itself is the control: once it shows, the command only clears the
  // pending name.
  Form29->show();
  Form6->SpeedButton34Click();
  EXPECT_EQ(PendingControl::value(), "");
}

TEST_F(ToolCommandsTest, HoverNamesTheToolAndSlidesOnlyFromTheFirstBar) {
  start();
  Form6->ToolBar2->show();
  Form6->ToolBar3->show();
  // Off beforehand, so that the later "enabled" can only come from the hover over the first bar's
  // button.
  Form7->Timer2->setEnabled(false);
  moveTo(Form6->SpeedButton9, QPoint(3, 3));  // "页数" on ToolBar2
  EXPECT_EQ(CurrentToolBase, "page");
  EXPECT_EQ(CurrentControlSection, "pageforpic");
  EXPECT_FALSE(Form7->Timer2->enabled());
  moveTo(Form6->SpeedButton18, QPoint(3, 3));  // "变化图像" on ToolBar1
  // The two globals are updated separately. After hovering this button, the base still names the
  // tool before it while the section is already the new one, so code that reads the base must not
  // assume that they match.
  EXPECT_EQ(CurrentToolBase, "page");            // unchanged
  EXPECT_EQ(CurrentControlSection, "changeforpic");
  EXPECT_TRUE(Form7->Timer2->enabled());
  EXPECT_FALSE(Form7->Timer1->enabled());
}

TEST_F(ToolCommandsTest, MoreShowsBothBarsOnce) {
  start();
  Form6->ToolBar2->hide();
  Form6->ToolBar3->hide();
  clickTool(Form6->SpeedButton16);
  EXPECT_FALSE(Form6->ToolBar2->isHidden());
  EXPECT_FALSE(Form6->ToolBar3->isHidden());
  // One bar hidden and one showing: a visible ToolBar3 is enough to make the button do nothing, so
  // it doesn't bring back ToolBar2 alone.
  Form6->ToolBar2->hide();
  clickTool(Form6->SpeedButton16);  // ToolBar3 shows: nothing happens
  EXPECT_TRUE(Form6->ToolBar2->isHidden());
}

// ---- form commands

TEST_F(ToolCommandsTest, FormCommandsPrepareThePictureAndTitleForms) {
  start();
  // The commands load these files; a missing one could end a command with an error box before it
  // names its control, as the changing picture shows above.
  for (const char* p : {"minimize1.bmp", "minimize2.bmp", "formpic.jpg", "seepic.jpg"})
    album_.writePicture(QString("\\DATA\\pic\\") + p, QSize(8, 8), Qt::red);
  // N12 serves several tools and finds its target through the hovered one: over this button it
  // prepares "minimizeforpic", and with the base "form" further down it prepares the window
  // pictures.
  moveTo(Form6->SpeedButton4, QPoint(2, 2));  // "最小化"
  const QStringList button = lines("minimizeforbutton");
  Form6->N12->trigger();
  EXPECT_EQ(key("minimizeforpic", "height"), "23");
  EXPECT_EQ(key("minimizeforpic", "width"), "23");
  EXPECT_EQ(key("minimizeforpic", "picture"), "\\DATA\\pic\\minimize1.bmp");
  EXPECT_EQ(key("minimizeforpic", "picture2"), "\\DATA\\pic\\minimize2.bmp");
  EXPECT_EQ(PendingControl::value(), "minimizeforpic");
  // The button form of the same tool has a section of its own, which preparing the picture form
  // must leave alone.
  EXPECT_EQ(lines("minimizeforbutton"), button);

  moveTo(Form6->SpeedButton12, QPoint(2, 2));  // "系统设置"
  Form6->N14->trigger();
  const QStringList title = lines("sysforlabel");
  // Single lines are looked up here, so neither the order of the keys nor additional ones would
  // fail this part.
  EXPECT_TRUE(title.contains("caption=系统设置"));
  EXPECT_TRUE(title.contains("height=17"));
  EXPECT_TRUE(title.contains("width=73"));
  EXPECT_TRUE(title.contains("color=15780518"));
  EXPECT_TRUE(title.contains("font.color2=-2147483616"));
  EXPECT_TRUE(title.contains("font.style.fsstrikeout2=0"));
  EXPECT_EQ(PendingControl::value(), "sysforlabel");

  // Set by hand in place of a hover. With this base one command handles two pictures: "seepic" is
  // written and stored as not visible, while the pending name is "formpic".
  CurrentToolBase = "form";
  Form6->N12Click();
  EXPECT_EQ(lines("seepic").mid(0, 2), (QStringList{"top=0", "left=0"}));
  EXPECT_EQ(key("seepic", "visible"), "false");
  EXPECT_EQ(PendingControl::value(), "formpic");

  // The page number's picture while it stands: nothing at all.
  Form3->Image56->show();
  // Unlike the tool buttons, which clear the pending name when their control stands, this command
  // must leave even that untouched. A value other than "" is needed to see the difference.
  PendingControl::set("clear");
  const QByteArray before = project();
  Form6->N108Click();
  EXPECT_EQ(PendingControl::value(), "clear");
  EXPECT_EQ(project(), before);
}

// ---- secondary-window buttons

TEST_F(ToolCommandsTest, SecondaryWindowButtonsResetTheirControlAndNameIt) {
  start();
  Form6->ToolBar4->show();
  // Another control's name, so that the change to "ende" is visible.
  Form6->Label2->setCaption("music");
  clickTool(Form6->SpeedButton27);  // "自动激活按钮"
  EXPECT_EQ(key("ende", "caption"), "非自动激活");
  EXPECT_EQ(key("ende", "caption2"), "自动激活");
  EXPECT_EQ(key("ende", "height"), "40");
  EXPECT_EQ(key("ende", "width"), "80");
  EXPECT_EQ(key("ende", "picture"), "false");
  EXPECT_EQ(Form6->Label2->caption(), "ende");
  // Qt keeps siblings in stacking order and raise() moves a widget to the end of the list, so the
  // last child is the one in front. A child added to Form15 later would also land at the end and
  // break this check.
  EXPECT_EQ(Form15->children().last(), Form15->Image2);
  EXPECT_EQ(Form15->SpeedButton40->layout(), SpeedButton::GlyphLeft);

  Form6->SpeedButton32Click();  // "给我写信"
  EXPECT_EQ(key("mailii", "color"), "15780518");
  EXPECT_EQ(key("mailii", "height"), "17");
  EXPECT_EQ(key("mailii", "width"), "73");
  EXPECT_EQ(key("mailii", "font.color"), "-2147483616");
  EXPECT_EQ(key("mailii", "font.color2"), "?");  // no hover font here
  EXPECT_EQ(Form6->Label2->caption(), "mailii");

  // A control that stands is left alone; Label2 keeps its name.
  Form15->SpeedButton37->show();
  // Planted so that the "" below shows the name being cleared although the control itself is left
  // alone.
  PendingControl::set("shell");
  const QByteArray before = project();
  Form6->SpeedButton24Click();
  EXPECT_EQ(project(), before);
  EXPECT_EQ(PendingControl::value(), "");
  EXPECT_EQ(Form6->Label2->caption(), "mailii");
}

// ---- deletes

TEST_F(ToolCommandsTest, DeleteRemovesEveryFormUnderOneUndoPoint) {
  start();
  // Three forms (button, picture, title) for each of the two steps. The list ends with the section
  // that the command handles last, which is the one left in CurrentControlSection.
  const char* const sections[] = {"next1", "next2", "next1forpic", "next2forpic", "next1forlabel", "next2forlabel"};
  for (const char* s : sections) IniFile(album_.path("\\sys.dat")).WriteString(s, "visible", "true");
  const std::initializer_list<QWidget*> controls{form_->SpeedButton43, form_->SpeedButton44, form_->Image51,
                                                 form_->Image52,       form_->Label43,       form_->Label44};
  for (QWidget* c : controls) c->show();
  // Taken after the setup writes. A backup made anew for each of the six sections would hold some
  // that already say "false", so equality with these bytes proves a single backup before the first
  // write.
  const QByteArray before = project();
  menuItem(Form6->SpeedButton17, Form6->N147);  // "个转换" / "删除"
  for (const char* s : sections) EXPECT_EQ(key(s, "visible"), "false") << s;
  for (QWidget* c : controls) EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
  EXPECT_EQ(CurrentControlSection, "next2forlabel");
  EXPECT_EQ(album_.read("\\bak.dat"), before);  // one backup: the state before the command
  EXPECT_TRUE(undo()->isEnabled());
}

TEST_F(ToolCommandsTest, PageNumberDeleteAndAChainThatWritesNothing) {
  start({{"pageforpic", "visible", "true"}, {"pageforlabel", "visible", "true"}});
  form_->Image56->show();
  form_->Label45->show();
  const QByteArray before = project();
  Form6->ToolBar2->show();
  menuItem(Form6->SpeedButton9, Form6->N148);  // "页数" / "删除"
  EXPECT_EQ(key("pageforpic", "visible"), "false");
  EXPECT_EQ(key("pageforlabel", "visible"), "false");
  EXPECT_TRUE(form_->Image56->isHidden());
  EXPECT_TRUE(form_->Label45->isHidden());
  EXPECT_EQ(album_.read("\\bak.dat"), before);

  // "框架图像" with the rim window hidden: no write, no backup.
  album_.writeFile("\\bak.dat", "old");
  // The delete above switched undo on. Turning it off and planting "old" makes a backup visible in
  // two ways, should this delete take one without writing anything.
  undo()->setEnabled(false);
  const QByteArray now = project();
  Form6->ToolBar3->show();
  menuItem(Form6->SpeedButton34, Form6->N146);
  EXPECT_EQ(project(), now);
  EXPECT_EQ(album_.read("\\bak.dat"), "old");
  EXPECT_FALSE(undo()->isEnabled());
}

// ---- "控件" and "窗体设置"

TEST_F(ToolCommandsTest, MenuForwarders) {
  start();
  album_.writePicture("\\DATA\\pic\\close1.bmp", QSize(8, 8), Qt::red);
  struct Case {
    QAction* TForm6::*item;
    const char* shown;  // main-window control standing first (nullptr: none)
    const char* pending;
    bool overlay;
  };
  // The same item appears with its control hidden and standing: the first names the control and
  // raises the overlay, the second clears the name. N93 still gives "htmmail" with SpeedButton38
  // standing, since the other half of the pair is missing. N140 names a control without raising
  // the overlay.
  const Case cases[] = {
      {&TForm6::N79, nullptr, "minimizeforbutton", true}, {&TForm6::N79, "SpeedButton35", "", false},
      {&TForm6::N93, "SpeedButton38", "htmmail", true},    {&TForm6::N140, nullptr, "seepic", false},
      {&TForm6::N141, "Label49", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((Form6->*c.item)->objectName().toStdString());
    // All cases share one start(), so controls shown by the case before are hidden first.
    for (const char* n : {"SpeedButton35", "SpeedButton38", "Label49"}) form_->findChild<QWidget*>(n)->hide();
    if (c.shown) form_->findChild<QWidget*>(c.shown)->show();
    // Sent back for each case, so an overlay in front was raised by this very command.
    MouseOverlay::sendToBack();
    const QByteArray before = project();
    (Form6->*c.item)->trigger();
    EXPECT_EQ(PendingControl::value(), c.pending);
    EXPECT_EQ(MouseOverlay::inFront(), c.overlay);
    EXPECT_EQ(project(), before);  // no keys
  }

  // A wrong base on purpose: the item must set "close" itself before it forwards, or the picture
  // would be prepared for the tool hovered last.
  CurrentToolBase = "sys";
  Form6->N77->trigger();  // "关闭" / "图像模式"
  EXPECT_EQ(CurrentToolBase, "close");
  EXPECT_EQ(key("closeforpic", "picture"), "\\DATA\\pic\\close1.bmp");
  EXPECT_EQ(PendingControl::value(), "closeforpic");

  Form6->N143->trigger();  // "设置控件" / "确定按钮"
  EXPECT_EQ(Form6->Label2->caption(), "ok");
  EXPECT_EQ(key("ok", "caption"), "确  定");

  Form6->ToolBar2->show();
  Form6->ToolBar3->show();
  Form6->N42->trigger();  // "关于窗体"
  EXPECT_TRUE(Form6->ToolBar2->isHidden());
  EXPECT_TRUE(Form6->ToolBar3->isHidden());
  EXPECT_EQ(Form5->PageControl1->tabIndex(), 5);
}

// "窗体设置", each item chosen with the mouse from the designer's menu bar: the
// dialog opens at the item's page, with "浏览窗体" for the main, end, system
// settings and about pages only, whichever page it showed before.
TEST_F(ToolCommandsTest, WindowSettingsItemsShowBrowseByTheirOwnPage) {
  start();
  QMenuBar* bar = Form6->MainMenu1;
  QAction* windows = nullptr;
  // Found by its title, so renaming the menu stops the test at the ASSERT below instead of
  // clicking on a wrong place.
  for (QAction* a : bar->actions())
    if (a->text() == "窗体设置") windows = a;
  ASSERT_TRUE(windows && windows->menu());
  const struct {
    QAction* TForm6::*item;
    int tab;
    bool browse;
  } items[] = {{&TForm6::form11, 0, false}, {&TForm6::Form31, 2, true}, {&TForm6::form11, 0, false},
               {&TForm6::N39, 3, true},     {&TForm6::Form21, 1, false}, {&TForm6::N41, 4, true},
               {&TForm6::form11, 0, false}, {&TForm6::N42, 5, true},    {&TForm6::Form21, 1, false},
               {&TForm6::Form31, 2, true}};
  for (const auto& i : items) {
    QAction* item = Form6->*i.item;
    SCOPED_TRACE(item->text().toStdString());
    // Hidden before each round; otherwise the dialog left open by the previous item would satisfy
    // the visibility check.
    Form5->hide();
    Form6->show();
    // Positions inside the bar and the menu are reliable only once their window is on screen,
    // hence a wait before each of the two clicks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form6));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(windows).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows->menu()));
    QTest::mouseClick(windows->menu(), Qt::LeftButton, {}, windows->menu()->actionGeometry(item).center());
    ASSERT_TRUE(Form5->isVisible());
    EXPECT_EQ(Form5->PageControl1->tabIndex(), i.tab);
    EXPECT_EQ(Form5->Button10->isVisibleTo(Form5), i.browse);
  }
}

}  // namespace tool_commands_test
