/*
 * Walks the wizard window through its pages by calling its button and timer handlers, then checks
 * the album files and the designer windows after each step. The pages have to be crossed in order:
 * the interface file loads on leaving the second page, pictures are appended on the third, and the
 * last press writes the closing entries and resets the window. One fixture invents a small catalog
 * with deliberate gaps, the other uses the stock catalog. State passes between steps through the
 * ini files under the temporary album, so most checks read those files back.
 */
#include "links/wizard_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "link_windows_fixture.h"
#include "links/wizard_catalog.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/timer.h"
#include "player/main_window.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/folder_copy.h"
#include "support/real_input.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace wizard_test {

class WizardTest : public LinkWindowsTest {
 protected:
  // The three entries differ on purpose. The first is complete, the second has no "about" and no
  // "num" and points to a file that is refused, and the third has neither a picture nor a file.
  void SetUp() override {
    startDesignAlbum({{"sbutton1", "caption", "old"}});
    album.writePicture("\\data\\Guide\\p1.bmp", QSize(8, 8), Qt::green);
    album.writePicture("\\data\\Guide\\p2.bmp", QSize(8, 8), Qt::red);
    // The value "true" matters: the project must read "false" after this file is loaded, so a load
    // that left the interface's own value standing would be noticed.
    album.writeIni("\\data\\Guide\\s1.dat", {{"sys", "keep", "true"}, {"form3", "color", "255"}});
    // It shares the form3 entry with s1.dat but has no "sys" section, and this is the file the
    // wizard refuses.
    album.writeIni("\\data\\Guide\\s2.dat", {{"form3", "color", "255"}});
    album.writeIni("\\data\\Guide\\link.ini", {{"skins1", "name", "经典"},
                                               {"skins1", "pic", "\\data\\Guide\\p1.bmp"},
                                               {"skins1", "about", "1"},
                                               {"skins1", "pic1", "关于画面说明"},
                                               {"skins1", "sys", "\\data\\Guide\\s1.dat"},
                                               {"skins1", "num", "6"},
                                               {"skins2", "name", "简洁"},
                                               {"skins2", "pic", "\\data\\Guide\\p2.bmp"},
                                               {"skins2", "sys", "\\data\\Guide\\s2.dat"},
                                               {"skins3", "name", "大页"},
                                               {"skins3", "num", "99"}});
    // The 5 is a marker. Loading an interface replaces the whole file with the template, so
    // reading 5 later proves that nothing was written.
    album.writeIni("\\data\\spicture1.ini", {{"picture", "line", "5"}});
    windows.add(Form1, Form3, Form6, Form7, Form14, Form15, Form29, Form32);
  }

  // The designer's "连接向导".
  void open() {
    // Form3 starts disabled and Form6 hidden so that finishing the wizard can be seen to bring
    // both back.
    Form3->setEnabled(false);
    Form6->hide();
    Form7->hide();
    Form32->Show();
  }
  // Returns absolute paths, as a file picker would, while the ini files hold the stored form with
  // backslashes. The append has to turn one into the other. A second call writes the same names
  // again from 1.
  QStringList pictures(int n) {
    QStringList files;
    for (int i = 1; i <= n; ++i) {
      const QString stored = QString("\\data\\pic\\%1.jpg").arg(i);
      album.writePicture(stored, QSize(2, 2), Qt::blue);
      files << album.path(stored);
    }
    return files;
  }
  void choose(const QStringList& files) {
    // The list has to be queued before the click, because the handler asks the fake picker at
    // once.
    fakes.pickers->fileLists.push_back(files);
    Form32->SpeedButton1Click();
  }
  // Calls the tick handler directly instead of waiting for real time. A tick handles one picture,
  // so 100 turns are ample for eleven, and the bound ends the loop if the timer never stops.
  void runAppend() {
    for (int i = 0; i < 100 && Form32->Timer1->enabled(); ++i) Form32->Timer1Timer();
  }
  // Makes a new reader at each call, so a check after a step does not depend on one made before
  // it.
  IniFile ini(const QString& stored) const { return IniFile(album.path(stored)); }
};

TEST_F(WizardTest, SixAPageElevenPicturesThenAboutPageAndReset) {
  open();
  EXPECT_EQ(Form32->Edit5->text(), "Kestrune");
  // The third entry counts although it has only a name and a page size: a name is enough to be
  // listed.
  EXPECT_EQ(Form32->ComboBox1->count(), 3);
  EXPECT_TRUE(Form32->Image2->hasPicture());

  Form32->Button1Click();  // page 1 -> 2: nothing written yet
  EXPECT_FALSE(Form32->ComboBox1->isHidden());
  EXPECT_EQ(ini("\\data\\spicture1.ini").ReadString("picture", "line", "?"), "5");
  EXPECT_EQ(Form32->WizardPageSize, 6);

  // Taken just before the load, so the comparison below sees only what this press changed.
  const QByteArray oldProject = album.read("\\sys.dat");
  Form32->Button1Click();  // page 2 -> 3: the interface, then the template
  EXPECT_FALSE(Form32->Edit1->isHidden());
  EXPECT_FALSE(QFile::exists(album.path("\\bak.dat")));  // a load takes no undo backup
  EXPECT_NE(album.read("\\sys.dat"), oldProject);
  EXPECT_EQ(ini("\\sys.dat").ReadString("sys", "keep", "?"), "false");
  EXPECT_EQ(ini("\\sys.dat").ReadString("form3", "color", "?"), "255");
  EXPECT_EQ(album.read("\\data\\spicture1.ini"), WizardPictures::templateText());
  EXPECT_FALSE(Form32->Shape1->isHidden());

  choose(pictures(11));
  Form32->SpeedButton2Click();
  // More than one picture goes through the timer; a single one is added at once, as a later test
  // shows.
  EXPECT_TRUE(Form32->Timer1->enabled());
  Form32->Timer1Timer();
  Form32->Timer1Timer();
  Form32->SpeedButton2Click();  // ignored while the append runs
  // Two ticks have handled two pictures. A second press that restarted the run would have set the
  // index back.
  EXPECT_EQ(Form32->WizardFileIndex, 2);
  runAppend();
  EXPECT_FALSE(Form32->Timer1->enabled());
  const IniFile f = ini("\\data\\spicture1.ini");
  EXPECT_EQ(f.ReadString("picture", "fontpic", "?"), "2");
  EXPECT_EQ(f.ReadString("picture", "line", "?"), "2");
  for (int i = 1; i <= 11; ++i) {
    // With six a page, picture 7 lands in section "picture1" under the keys "line2" and "pic2",
    // and picture 11 in "picture5" under the same keys.
    const QString section = "picture" + QString::number(i <= 6 ? i : i - 6);
    const QString page = i <= 6 ? "1" : "2";
    const QString stored = QString("\\data\\pic\\%1.jpg").arg(i);
    EXPECT_EQ(f.ReadString(section, "line" + page, "?"), stored);
    EXPECT_EQ(f.ReadString(section, "pic" + page, "?"), stored);
  }
  // The second page holds pictures 7 to 11, five in all, so its sixth place must have no key.
  EXPECT_FALSE(f.ValueExists("picture6", "line2"));
  EXPECT_EQ(Form32->Label15->caption(), "11");
  EXPECT_EQ(Form32->Label16->caption(), "2");

  Form32->Edit1->setText("春天");
  Form32->Button1Click();  // page 3 -> 4
  // The title has to reach both the project file and the designer window that is already open.
  EXPECT_EQ(ini("\\sys.dat").ReadString("sbutton1", "caption", "?"), "春天");
  EXPECT_EQ(Form3->SpeedButton1->caption(), "春天");
  EXPECT_FALSE(Form32->Edit3->isHidden());
  EXPECT_FALSE(Form32->Label19->isHidden());
  EXPECT_TRUE(Form32->Label20->isHidden());
  EXPECT_EQ(Form32->Button1->caption(), "完  成");

  Form32->Edit3->setText("\\data\\pic\\1.jpg");
  // No such picture was made. The form15 key must therefore stay absent, which shows as the
  // default "?".
  Form32->Edit4->setText("\\data\\pic\\none.jpg");
  Form32->Button1Click();  // finish
  EXPECT_EQ(ini("\\sys.dat").ReadString("form14", "picline", "?"), "\\data\\pic\\1.jpg");
  EXPECT_EQ(ini("\\sys.dat").ReadString("form15", "picline", "?"), "?");
  EXPECT_FALSE(Form32->isVisible());
  // From here on the checks are about the reset: the window must be ready to start again at its
  // first page.
  EXPECT_EQ(Form32->Edit1->text(), "我的影集");
  EXPECT_EQ(Form32->Label15->caption(), "0");
  EXPECT_EQ(Form32->Label16->caption(), "0");
  EXPECT_EQ(Form32->Edit5->text(), "");
  EXPECT_EQ(Form32->Button1->caption(), "下一步");
  EXPECT_FALSE(Form32->Label1->isHidden());
  EXPECT_TRUE(Form3->isEnabled());
  EXPECT_FALSE(Form6->isHidden());
  EXPECT_EQ(fakes.messages->errors, QStringList());
}

TEST_F(WizardTest, NoInterfaceFileStaysOnTheInterfacePageAndWritesNothing) {
  open();
  Form32->ComboBox1->setCurrentIndex(1);  // 简洁: its file is no interface file
  // The box counts from 0 and the catalog from 1, so index 1 is entry 2.
  EXPECT_EQ(Form32->WizardEntry, 2);
  EXPECT_EQ(Form32->WizardAbout, 0);
  EXPECT_EQ(Form32->WizardPageSize, 1);  // num missing: one a page
  Form32->Button1Click();
  // Read after the first press and before the refused load, so that load alone is tested.
  const QByteArray project = album.read("\\sys.dat");
  Form32->Button1Click();
  EXPECT_EQ(fakes.messages->shown, QStringList{"这不是介面文件，请选择正确的介面文件！"});
  EXPECT_EQ(fakes.messages->beeps, 1);
  EXPECT_FALSE(Form32->ComboBox1->isHidden());
  // The refusal comes before either file is touched: the project is equal byte for byte and the
  // marker 5 is still there.
  EXPECT_EQ(album.read("\\sys.dat"), project);
  EXPECT_EQ(ini("\\data\\spicture1.ini").ReadString("picture", "line", "?"), "5");
  // Adding before any load writes nothing either.
  choose(pictures(1));
  // One picture would be written during this call without any tick, so the file can be checked
  // right after it.
  Form32->SpeedButton2Click();
  EXPECT_EQ(ini("\\data\\spicture1.ini").ReadString("picture", "line", "?"), "5");
}

TEST_F(WizardTest, SinglesAreAddedAtOnceOutsidersSkippedAndCloseStopsTheAppend) {
  open();
  Form32->Button1Click();
  Form32->Button1Click();
  // A second album has its own folder, which puts its picture outside the root of the first.
  AlbumFixture outside;
  outside.writePicture("\\x.jpg", QSize(2, 2), Qt::red);
  const QStringList files = pictures(3);
  choose({files[0]});
  Form32->SpeedButton2Click();
  Form32->SpeedButton2Click();  // the same picture twice
  // Duplicates are not filtered out, and both are counted although no tick has run.
  EXPECT_EQ(Form32->Label15->caption(), "2");
  // The outsider comes first, so the next check shows that it takes up a tick but no place.
  choose({outside.path("\\x.jpg"), files[1], files[2]});
  Form32->SpeedButton2Click();
  Form32->Timer1Timer();  // the outsider: skipped without a message
  EXPECT_EQ(Form32->Label15->caption(), "2");
  Form32->Timer1Timer();
  // One picture is still waiting here. Closing must stop the timer, or a later tick would write it
  // as the fourth.
  Form32->Close();
  EXPECT_FALSE(Form32->Timer1->enabled());
  const IniFile f = ini("\\data\\spicture1.ini");
  // The two copies of the first picture hold places 1 and 2, so the second file becomes the third.
  EXPECT_EQ(f.ReadString("picture3", "line1", "?"), "\\data\\pic\\2.jpg");
  EXPECT_FALSE(f.ValueExists("picture4", "line1"));
  EXPECT_TRUE(fakes.messages->shown.isEmpty());
}

TEST_F(WizardTest, NoCatalogReportsThePreviewAndCannotLeaveTheInterfacePage) {
  // Has to happen before the window is shown, since opening it reads the catalog and reports the
  // error.
  QFile::remove(album.path("\\data\\Guide\\link.ini"));
  open();
  EXPECT_EQ(fakes.messages->errors.size(), 1);
  EXPECT_EQ(Form32->ComboBox1->count(), 0);
  EXPECT_EQ(Form32->Edit5->text(), "");
  Form32->Button1Click();
  // The first press still reaches the interface page; this one finds no entry to load and stays
  // there.
  Form32->Button1Click();
  EXPECT_FALSE(Form32->ComboBox1->isHidden());
  EXPECT_EQ(ini("\\data\\spicture1.ini").ReadString("picture", "line", "?"), "5");
}

TEST_F(WizardTest, CatalogPageSizeIsClampedAndEqualNamesPickTheLast) {
  album.writeIni("\\data\\Guide\\link.ini", {{"skins1", "num", "-3"},
                                             {"skins2", "name", "同"},
                                             {"skins4", "name", "同"},
                                             {"skins5", "num", "25"}});
  const WizardCatalog catalog(album.root());
  // Page sizes are held between 1 and 20: -3 becomes 1 and 25 becomes 20. The missing section 3
  // does not hide the later ones.
  EXPECT_EQ(catalog.pageSize(1), 1);
  EXPECT_EQ(catalog.pageSize(5), 20);
  // The result is an entry number, not a place in the names list, where the same entry stands at
  // index 1.
  EXPECT_EQ(catalog.match("同"), 4);
  EXPECT_EQ(catalog.names(), QStringList({"同", "同"}));
  // A number past the last entry gives an empty name instead of an error.
  EXPECT_EQ(catalog.entry(9).name, "");
}

// The catalog the program ships (drawn by tools/, beside the program as the
// DATA folder): every interface it lists shows its preview and loads, so a
// fresh album gets through the wizard with any of them, its title bar drawn
// to the width it is shown at.
class ShippedWizardTest : public LinkWindowsTest {
 protected:
  void SetUp() override {
    startDesignAlbum();
    // No catalog is invented here, so the wizard reads the copied stock one.
    FolderCopy::copyTree(QStringLiteral(TESSALY_STOCK_DATA), album.path("\\DATA"));
    windows.add(Form1, Form3, Form6, Form7, Form14, Form15, Form29, Form32);
  }
};

TEST_F(ShippedWizardTest, EveryInterfaceOfTheCatalogLoads) {
  const WizardCatalog catalog(album.root());
  // Stops the test on a short catalog, because with no names the loop below would check nothing
  // and pass.
  ASSERT_GE(catalog.names().size(), 3);
  for (int entry = 1; entry <= catalog.names().size(); ++entry) {
    SCOPED_TRACE(entry);
    Form32->Show();
    RealInput::click(Form32->Button1);  // past the notes
    Form32->ComboBox1->setCurrentIndex(entry - 1);
    // Guards the assumption behind the loop that list position and entry number run together,
    // which a nameless entry would break.
    EXPECT_EQ(Form32->WizardEntry, entry);
    EXPECT_TRUE(Form32->Image2->hasPicture());
    EXPECT_GE(Form32->WizardPageSize, 4);
    RealInput::click(Form32->Button1);  // the interface loads
    EXPECT_FALSE(Form32->Edit1->isHidden()) << "still on the interface page";
    const IniFile project(album.path("\\sys.dat"));
    EXPECT_EQ(project.ReadString("sys", "keep", ""), "false");
    EXPECT_EQ(project.ReadString("spicture1", "visible", ""), "true");
    EXPECT_TRUE(AlbumPath::fileExists(album.root(), project.ReadString("spicture1", "picture", "")));
    EXPECT_TRUE(Form3->Image8->hasPicture());
    // The title bar's picture is as wide as the bar it is shown in: no strip
    // of the window's colour beside it.
    const int bar = project.ReadInteger("picforcaption", "width", 0);
    EXPECT_EQ(bar, project.ReadInteger("form3", "width", 0));
    EXPECT_EQ(Form3->Image38->pictureSize(), QSize(bar, project.ReadInteger("picforcaption", "height", 0)));
    // Closing on the third page resets the window, and the next turn relies on starting at the
    // notes again.
    Form32->Close();
  }
  EXPECT_TRUE(fakes.messages->errors.isEmpty()) << fakes.messages->errors.join("; ").toStdString();
  EXPECT_TRUE(fakes.messages->shown.isEmpty()) << fakes.messages->shown.join("; ").toStdString();
}

}  // namespace wizard_test
