// The main window's popup menus: every item by name and in order, items made
// elsewhere taken over once; the preparations by section; "拉伸" and
// "图像转换".
#include <QFile>
#include <QGroupBox>
#include <QTabWidget>

#include "editing/inplace_fixture.h"
#include "player/link_commands.h"

namespace editing_menus_test {

using EditingMenusTest = InPlaceTest;

QStringList names(const QMenu* menu) {
  QStringList out;
  for (const QAction* a : menu->actions()) out << a->objectName();
  return out;
}

TEST_F(EditingMenusTest, MenusHoldEveryItemInOrderOnce) {
  startDesign();
  const std::pair<QMenu*, QString> menus[] = {
      {form_->PopupMenu1, "N4 N3 N83 N85 N57 N1 N14 N16 N43 N20 N18 N22 N21 N17 N19 N15"},
      {form_->PopupMenu2, "N2 N60 N6"},
      {form_->PopupMenu3, "N7 N8 N58 N71 N68 N86 N24 N10 N42 N9 N56 N80 N27 N26 N81 N12 N28 N25 N84 N11 N13 N23"},
      {form_->PopupMenu4, "N29 N30 N82 N87 N59 N31 N32 N33 N34 N35 N36 N41 N37 N38 N39 N40"},
  };
  for (const auto& [menu, expected] : menus) {
    ASSERT_TRUE(menu);
    EXPECT_EQ(names(menu), expected.split(' '));
    for (const QString& name : expected.split(' '))
      EXPECT_EQ(form_->findChildren<QAction*>(name).size(), 1) << name.toStdString();
  }
  for (QAction* separator : {form_->N3, form_->N8, form_->N81, form_->N35}) EXPECT_TRUE(separator->isSeparator());
  for (QAction* check : {form_->N4, form_->N7, form_->N29, form_->N84, form_->N56, form_->N38}) EXPECT_TRUE(check->isCheckable());
  EXPECT_FALSE(form_->N60->isCheckable());
  // Made once more, nothing doubles.
  form_->setProperty("inPlaceEditingConnected", false);
  form_->setProperty("editingMenusMade", false);
  form_->ConnectInPlaceEditing();
  EXPECT_EQ(form_->findChildren<QAction*>("N71").size(), 1);
  EXPECT_EQ(form_->findChildren<QMenu*>("PopupMenu3").size(), 1);

  // The items made by the link commands are the menus' own: N31 asks for the
  // mail title's address.
  CurrentControlSection = "mailforlabel";
  fakes_.input->replies.push_back({true, "me@tessaly.cn"});
  form_->N31->trigger();
  EXPECT_EQ(key("mailforlabel", "line"), "me@tessaly.cn");
}

TEST_F(EditingMenusTest, PreparationsShowTheItemsThatFitTheSelectedControl) {
  startDesign();
  // As made, with no control selected: each menu's last row.
  EXPECT_EQ(shownItems(form_->PopupMenu1), QString("N4 N1 N14 N16 N18 N22 N21 N17 N15").split(' '));
  EXPECT_EQ(shownItems(form_->PopupMenu4), QString("N29 N31 N32 N33 N34 N36 N41 N37 N38 N40").split(' '));

  struct Case {
    QMenu* menu;
    const char* section;
    const char* shown;
    const char* hidden;
  };
  QMenu* buttons = form_->PopupMenu1;
  QMenu* pictures = form_->PopupMenu3;
  QMenu* titles = form_->PopupMenu4;
  const Case cases[] = {
      {buttons, "sbutton6", "N1 N43", "N57 N83 N85"},
      {buttons, "mail", "N1", "N43 N57 N83 N85"},
      {buttons, "shell", "N57", "N1 N43 N83 N85"},
      {buttons, "seebutton", "", "N1 N43 N57 N83 N85"},
      {pictures, "spicture6", "N24 N56 N27 N26 N81 N25", "N71 N58 N68 N86"},
      {pictures, "slabel1", "N24 N56 N27 N26 N81 N25", "N71 N58 N68 N86"},  // last row: as before
      {pictures, "formpic", "N56 N68 N86 N27 N26 N81 N25", "N24 N71 N58"},
      {pictures, "rimforpic", "", "N24 N56 N27 N26 N81 N25 N71 N58 N68 N86"},
      {pictures, "label3", "N27 N26 N81 N25", "N24 N56 N71"},
      {pictures, "pageforpic", "N71", "N27 N26 N81 N25 N24 N56"},
      {pictures, "picture4", "N27 N26 N81 N25", "N24 N56 N71"},
      {titles, "shellforlabel", "N59 N34 N36 N37", "N31 N82 N87"},
      {titles, "pageforlabel", "", "N31 N34 N36 N37 N59 N82 N87"},
      {titles, "formlabel", "N82 N87 N34", "N31 N59"},
      {titles, "slabel3", "N31 N34", "N59 N82 N87"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    CurrentControlSection = c.section;
    c.menu->popup(form_->mapToGlobal(QPoint(10, 10)));  // prepared as it opens
    c.menu->close();
    for (const QString& n : QString(c.shown).split(' ', Qt::SkipEmptyParts))
      EXPECT_TRUE(form_->findChild<QAction*>(n)->isVisible()) << n.toStdString();
    for (const QString& n : QString(c.hidden).split(' ', Qt::SkipEmptyParts))
      EXPECT_FALSE(form_->findChild<QAction*>(n)->isVisible()) << n.toStdString();
  }

  const std::tuple<const char*, const char*, const char*> captions[] = {
      {"changeforpic", "图片转变设置", "透明"}, {"allpic", "图片转变设置", "自动居中"},
      {"pageforpic", "页数设置", "透明"}, {"label1", "页数设置", "透明"}};
  for (const auto& [section, n71, n11] : captions) {
    CurrentControlSection = section;
    form_->PopupMenu3Change();
    EXPECT_EQ(form_->N71->text(), n71) << section;
    EXPECT_EQ(form_->N11->text(), n11) << section;
  }
}

TEST_F(EditingMenusTest, StretchWritesWhatThePictureShowsAfterOneBackup) {
  album_.writePicture("\\data\\pic\\d.bmp", QSize(10, 10), Qt::blue);
  startDesign({{"pic2", "picture", "\\data\\pic\\d.bmp"}});
  Image* picture = form_->Image4;
  picture->setStretch(true);
  picture->show();
  moveTo(picture, {1, 1});  // selects pic2 and ticks "拉伸"
  ASSERT_EQ(CurrentControlSection, "pic2");
  ASSERT_TRUE(form_->N84->isChecked());
  const QByteArray before = project();
  form_->N84->trigger();
  EXPECT_FALSE(picture->stretch());
  EXPECT_EQ(key("pic2", "Stretch"), "0");
  EXPECT_EQ(backup(), before);

  // A title or a button selected: nothing written, no backup.
  IniFile::waitForSaves();  // the backups taken so far are on disk
  QFile::remove(album_.path("\\bak.dat"));
  for (const char* section : {"slabel1", "htm", ""}) {
    CurrentControlSection = section;
    const QByteArray now = project();
    form_->N84->trigger();
    EXPECT_EQ(project(), now);
    EXPECT_FALSE(QFile::exists(album_.path("\\bak.dat")));
  }
}

TEST_F(EditingMenusTest, HoverPictureCommand) {
  album_.writePicture("\\data\\pic\\h.jpg", QSize(8, 8), Qt::green);
  startDesign({{"minimizeforpic", "picture2", "\\data\\pic\\gone.bmp"}});
  CurrentControlSection = "minimizeforpic";

  // Unticked: the default.
  form_->N56->setChecked(true);
  form_->N56->trigger();
  EXPECT_EQ(key("minimizeforpic", "picture2"), "\\DATA\\pic\\minimize2.bmp");

  // Ticked, a picture of the album picked: stored as picked, no message.
  const QByteArray before = project();
  fakes_.pickers->files.push_back(album_.path("\\data\\pic\\h.jpg"));
  form_->N56->trigger();
  EXPECT_EQ(key("minimizeforpic", "picture2"), "\\data\\pic\\h.jpg");
  EXPECT_TRUE(fakes_.messages->shown.isEmpty());
  EXPECT_EQ(backup(), before);

  // Ticked and cancelled while the stored file is missing: the default.
  writableProject().WriteString("minimizeforpic", "picture2", "\\data\\pic\\gone.bmp");
  form_->N56->setChecked(false);
  form_->N56->trigger();
  EXPECT_EQ(key("minimizeforpic", "picture2"), "\\DATA\\pic\\minimize2.bmp");

  // A picture outside the thirty: Edit10 set, nothing written, no backup.
  IniFile::waitForSaves();  // the backups taken so far are on disk
  QFile::remove(album_.path("\\bak.dat"));
  CurrentControlSection = "rimforpic";
  form_->Edit10->setText("x");
  const QByteArray now = project();
  form_->N56->trigger();
  EXPECT_EQ(form_->Edit10->text(), "picture2");
  EXPECT_EQ(project(), now);
  EXPECT_FALSE(QFile::exists(album_.path("\\bak.dat")));
}

// "主窗体设置" from the background's menu: the settings dialog on the page of
// the main window with "浏览窗体" shown, whatever page it showed; nothing
// written, no backup.
TEST_F(EditingMenusTest, WindowSettingsOpenOnTheMainWindowsPage) {
  startDesign();
  auto* pages = Form5->findChild<QTabWidget*>("PageControl1");
  ASSERT_TRUE(pages);
  ASSERT_GE(pages->count(), 3);
  auto* group = Form5->findChild<QGroupBox*>("GroupBox4");
  if (!group) {  // the dialog's own group of the main window's page
    group = new QGroupBox(pages->widget(2));
    group->setObjectName("GroupBox4");
  }
  group->hide();
  pages->setCurrentIndex(pages->count() - 1);
  auto* browse = Form5->findChild<QWidget*>("Button10");
  ASSERT_TRUE(browse);
  browse->hide();
  const QByteArray before = project();
  form_->N60->trigger();
  EXPECT_EQ(pages->currentIndex(), 2);
  EXPECT_FALSE(group->isHidden());
  EXPECT_FALSE(browse->isHidden());
  EXPECT_EQ(project(), before);
  EXPECT_FALSE(QFile::exists(album_.path("\\bak.dat")));
}

}  // namespace editing_menus_test
