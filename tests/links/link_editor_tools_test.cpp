/*
 * Drives the link editor (Form8) and two tool windows it launches, Form28 and Form31, by calling
 * their click and timer handlers directly. Each test that works on a link file first sets the
 * editor's captions, which say what main control it is on. Results are checked on disk, in an ini
 * file under the album's data folder, and on screen, in labels, edits and enabled states. A
 * launched tool leaves Form8 disabled and gives it back on closing, so the two launcher tests
 * check both ends of that exchange.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>

#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "dialogs/text_entry_window.h"
#include "link_windows_fixture.h"
#include "links/converter_window.h"
#include "links/link_editor_window.h"
#include "links/page_filler_window.h"
#include "platform/caption_bar.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/speed_button.h"
#include "platform/timer.h"
#include "player/main_window.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/real_input.h"
#include "windows/rim_window.h"

namespace link_editor_tools_test {

class LinkEditorToolsTest : public LinkWindowsTest {
 protected:
  void SetUp() override {
    // The album comes first, so the project file and the environment variable naming it are in
    // place before the windows are added.
    startDesignAlbum();
    windows.add(Form1, Form3, Form6, Form7, Form8, Form17, Form28, Form29, Form31);
  }

  // The three arguments must describe the same control, as nothing here derives one from another:
  // "Spicture10", "spicture" and "c100000" are picture 10, its kind, and a code made of a letter
  // and 10 * 10000.
  void open(const QString& caption, const QString& kind, const QString& code) {
    Form8->SetCaption(caption);
    Form8->Label63->setCaption(kind);
    Form8->Label64->setCaption(code);
    Form8->Show();
  }
  // Makes a new IniFile for each call, so a check after a tick does not reuse an object made
  // before it.
  IniFile ini(const QString& stored) const { return IniFile(album.path(stored)); }
};

TEST_F(LinkEditorToolsTest, DeleteAllOfTheLinksTabTakesOnePagePerTick) {
  // Three link pages with the counter "line" at 3, beside a titles-and-pictures set that has its
  // own counter, "fontpic". Only item 1 has entries, so deletion must also cope with items that
  // have none.
  IniRows rows = {{"button", "fontpic", "2"}, {"button", "line", "3"}};
  for (int p = 1; p <= 3; ++p) rows.push_back({"button1", "line" + QString::number(p), "\\l" + QString::number(p)});
  rows.push_back({"button1", "font2", "title"});
  rows.push_back({"button1", "pic2", "\\p.bmp"});
  album.writeIni("\\data\\sbutton1.ini", rows);
  open("Sbutton1", "sbutton", "b10000");
  Form8->SpeedButton2Click();
  EXPECT_TRUE(Form8->Timer1->enabled());
  for (int tick = 1; tick <= 3; ++tick) {
    Form8->Timer1Timer();
    // The counter reads 2, 1, 0 after ticks 1, 2, 3. The editor is still locked at 0, because
    // unlocking is left to one more tick.
    EXPECT_EQ(ini("\\data\\sbutton1.ini").ReadString("button", "line", "?"), QString::number(3 - tick));
    EXPECT_FALSE(Form8->isEnabled());
  }
  EXPECT_FALSE(ini("\\data\\sbutton1.ini").ValueExists("button1", "line1"));
  Form8->Timer1Timer();
  EXPECT_FALSE(Form8->Timer1->enabled());
  EXPECT_TRUE(Form8->isEnabled());
  EXPECT_EQ(Form8->Label28->caption(), "1");
  EXPECT_EQ(Form8->Label31->caption(), "0");
  EXPECT_EQ(Form8->edit(41)->text(), "");
  // The other tab's set is untouched.
  const IniFile f = ini("\\data\\sbutton1.ini");
  EXPECT_EQ(f.ReadString("button", "fontpic", "?"), "2");
  EXPECT_EQ(f.ReadString("button1", "font2", "?"), "title");
  EXPECT_EQ(f.ReadString("button1", "pic2", "?"), "\\p.bmp");
}

TEST_F(LinkEditorToolsTest, DeleteAllStopsOnATotalThatCannotCountDown) {
  album.writeIni("\\data\\slabel1.ini", {{"label", "fontpic", "1"}, {"label1", "font1", "kept"}});
  open("Slabel1", "slabel", "l10000");
  // The run takes its total from the Label26 caption. Each of these must end it on the first tick:
  // counting down from -2, for instance, would never arrive at 0.
  for (const char* total : {"0", "-2", "x"}) {
    Form8->Label26->setCaption(QString::fromLatin1(total));
    Form8->edit(1)->setText("typed");
    Form8->SpeedButton6Click();
    Form8->Timer2Timer();
    EXPECT_FALSE(Form8->Timer2->enabled()) << total;
    EXPECT_TRUE(Form8->isEnabled());
    EXPECT_EQ(Form8->edit(1)->text(), "");
  }
  // The title survives although the file's own counter says 1, so the label decided how many pages
  // to delete.
  EXPECT_EQ(ini("\\data\\slabel1.ini").ReadString("label1", "font1", "?"), "kept");
  EXPECT_TRUE(fakes.messages->errors.isEmpty());
}

TEST_F(LinkEditorToolsTest, QuickLinkAndConversionLaunchers) {
  open("Spicture10", "spicture", "c100000");
  Form8->SpeedButton1Click();
  EXPECT_FALSE(Form8->isEnabled());
  EXPECT_EQ(Form8->Button44->caption(), "");
  EXPECT_TRUE(Form28->isVisible());
  EXPECT_FALSE(Form28->CheckBox1->isHidden());
  EXPECT_EQ(Form28->ClientHeight(), 383);
  EXPECT_EQ(QDir(Form28->root()), QDir(album.root()));
  Form28->BitBtn1Click();
  EXPECT_TRUE(Form8->isEnabled());

  // Only the caption changes, yet Form28 switches to the lower layout without the check box. The
  // launcher therefore has to set the layout on each launch and not just for pictures.
  Form8->SetCaption("Sbutton1");
  Form8->SpeedButton1Click();
  EXPECT_TRUE(Form28->CheckBox1->isHidden());
  EXPECT_EQ(Form28->ClientHeight(), 357);
  Form28->Close();

  Form8->SetCaption("Spicture4");
  Form8->SpeedButton7Click();
  EXPECT_FALSE(Form8->isEnabled());
  EXPECT_EQ(Form31->Label1->caption(), "Spicture4");
  EXPECT_TRUE(Form31->isVisible());
  Form31->Close();
  EXPECT_TRUE(Form8->isEnabled());
}

// The tool windows draw their own caption bar (there may be no window manager
// to draw one): it shows the caption, its close button closes the window and
// gives the link editor back, and the converter's warning line keeps clear of
// its "转  换" button.
TEST_F(LinkEditorToolsTest, ToolWindowsHaveTheirOwnCaptionBar) {
  const struct {
    Form* window;
    const char* caption;
  } tools[] = {{Form28, "请选择文件路径："}, {Form31, "数据转换："}};
  for (const auto& t : tools) {
    SCOPED_TRACE(t.caption);
    // The windows are shown without their launcher, so the editor is locked by hand; otherwise the
    // last check would pass even if closing did nothing.
    Form8->setEnabled(false);
    t.window->Show();
    auto* bar = t.window->findChild<CaptionBar*>("XP_Form1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->caption(), QString::fromUtf8(t.caption));
    EXPECT_EQ(bar->width(), t.window->width());
    RealInput::click(bar->closeButton());
    EXPECT_FALSE(t.window->isVisible());
    EXPECT_TRUE(Form8->isEnabled());
  }
  // Form31 is already closed here, so isVisible() would be false for all its children and the loop
  // would check nothing; isVisibleTo() ignores the closed parent. Only direct children are
  // compared, since their geometry uses the same coordinates as Label3.
  for (QWidget* w : Form31->findChildren<QWidget*>())
    if (w != Form31->Label3 && w->isVisibleTo(Form31) && w->parentWidget() == Form31) {
      EXPECT_FALSE(w->geometry().intersects(Form31->Label3->geometry())) << w->objectName().toStdString();
    }
}

}  // namespace link_editor_tools_test
