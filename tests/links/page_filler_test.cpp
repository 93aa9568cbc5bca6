/*
 * Runs the page filler (Form28), which spreads the pictures of a folder over the link pages of one
 * main control, one page per timer tick. openFiller() brings the editor and the filler into their
 * launched state, start() chooses a folder and a count per page and presses the button, and run()
 * calls the timer handler until the timer stops. They must be called in that order. Filling begins
 * on the editor's page and goes on after the last existing page, so pages in between keep their
 * links.
 */
#include "links/page_filler_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeView>

#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "dialogs/text_entry_window.h"
#include "link_windows_fixture.h"
#include "links/link_editor_window.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/label.h"
#include "platform/timer.h"
#include "player/main_window.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "windows/rim_window.h"

namespace page_filler_test {

class PageFillerTest : public LinkWindowsTest {
 protected:
  void SetUp() override {
    startDesignAlbum();
    windows.add(Form1, Form3, Form6, Form7, Form8, Form17, Form28, Form29);
  }

  // The link editor on main control n of a kind, then the launcher's steps.
  void openFiller(const QString& kind, int n) {
    // Only the first letter is raised: "sbutton" and 1 give the caption "Sbutton1".
    QString caption = kind;
    caption[0] = caption[0].toUpper();
    Form8->SetCaption(caption + QString::number(n));
    Form8->Label63->setCaption(kind);
    // Any kind other than "sbutton" and "spicture" gets the letter for labels, so a misspelt kind
    // would pass unnoticed. Picture 2 gives "c20000".
    Form8->Label64->setCaption(QString(kind == "sbutton" ? 'b' : kind == "spicture" ? 'c' : 'l') +
                               QString::number(n * 10000));
    if (kind == "spicture") Form8->setPictureLayout();
    Form8->Show();
    // Stands in for the launcher's lock. Without it, the later checks that Form8 is enabled would
    // hold whether or not the filler released it.
    Form8->setEnabled(false);
    Form28->setRoot(album.root());
    Form28->setPictureLayout(kind == "spicture");
    Form28->Show();
  }
  void start(const QString& stored, int count) {
    Form28->selectFolder(album.path(stored));
    // The list starts at 1, so a count of 3 is at index 2.
    Form28->ComboBox1->setCurrentIndex(count - 1);
    Form28->BitBtn2Click();
  }
  // Ticks until the window closes; returns the number of ticks.
  int run() {
    int ticks = 0;
    // The limit of 100 turns a timer that never stops into a wrong tick count instead of a test
    // that hangs.
    while (Form28->Timer1->enabled() && ticks < 100) {
      ++ticks;
      Form28->Timer1Timer();
    }
    return ticks;
  }
  // The tests here ask for at most 7 pictures, so the names have one digit and sorting by name
  // gives the same order as by number.
  void writePictures(int n) {
    for (int i = 1; i <= n; ++i)
      album.writePicture(QString("\\data\\pic\\%1.jpg").arg(i), QSize(2, 2), Qt::blue);
  }
  IniFile ini(const QString& stored) const { return IniFile(album.path(stored)); }
};

TEST_F(PageFillerTest, SevenPicturesThreeAPageFromPageOneOfTwo) {
  writePictures(7);
  IniRows rows = {{"button", "fontpic", "0"}, {"button", "line", "2"}};
  // Both pages are full, each with its own values, so overwritten, kept and newly added links can
  // be told apart afterwards.
  for (int i = 1; i <= 20; ++i) {
    rows.push_back({"button" + QString::number(i), "line1", "\\old\\" + QString::number(i)});
    rows.push_back({"button" + QString::number(i), "line2", "\\two\\" + QString::number(i)});
  }
  album.writeIni("\\data\\sbutton1.ini", rows);
  openFiller("sbutton", 1);
  EXPECT_TRUE(Form28->CheckBox1->isHidden());
  EXPECT_EQ(Form28->ClientHeight(), 357);
  start("\\data\\pic", 3);
  EXPECT_FALSE(Form28->isEnabled());
  EXPECT_EQ(Form28->Memo1->lines().size(), 7);

  // Seven pictures at three a page make 3 + 3 + 1, hence three ticks. The first group goes to page
  // 1, the others to new pages 3 and 4.
  EXPECT_EQ(run(), 3);
  const IniFile f = ini("\\data\\sbutton1.ini");
  EXPECT_EQ(f.ReadString("button", "line", "?"), "4");
  for (int i = 1; i <= 20; ++i) {
    const QString s = "button" + QString::number(i);
    // Only the items that receive a picture change on an existing page: items 4 to 20 keep their
    // old links.
    EXPECT_EQ(f.ReadString(s, "line1", "?"), i <= 3 ? QString("\\data\\pic\\%1.jpg").arg(i) : "\\old\\" + QString::number(i));
    EXPECT_EQ(f.ReadString(s, "line2", "?"), "\\two\\" + QString::number(i));
    // On a new page the unused items are stored as empty values; a missing key would read as "?"
    // and fail.
    EXPECT_EQ(f.ReadString(s, "line3", "?"), i <= 3 ? QString("\\data\\pic\\%1.jpg").arg(i + 3) : "");
    EXPECT_EQ(f.ReadString(s, "line4", "?"), i == 1 ? "\\data\\pic\\7.jpg" : "");
  }
  EXPECT_EQ(Form8->Label28->caption(), "4");
  EXPECT_EQ(Form8->Label31->caption(), "4");
  // The editor is left on the last page filled, whose first item holds the seventh picture.
  EXPECT_EQ(Form8->edit(41)->text(), "\\data\\pic\\7.jpg");
  EXPECT_FALSE(Form28->isVisible());
  EXPECT_TRUE(Form28->isEnabled());
  EXPECT_TRUE(Form8->isEnabled());
  EXPECT_EQ(f.ReadString("button", "fontpic", "?"), "0");
}

TEST_F(PageFillerTest, PictureOptionFillsBothTabsAndAMissingNameLeavesAGap) {
  writePictures(3);
  openFiller("spicture", 2);
  EXPECT_FALSE(Form28->CheckBox1->isHidden());
  EXPECT_EQ(Form28->ClientHeight(), 383);
  Form28->CheckBox1->setChecked(true);
  start("\\data\\pic", 2);
  QFile::remove(album.path("\\data\\pic\\2.jpg"));  // gone after the listing
  // The list of three names was made by start(), so the run still needs two ticks at two a page.
  EXPECT_EQ(run(), 2);
  const IniFile f = ini("\\data\\spicture2.ini");
  EXPECT_EQ(f.ReadString("picture", "line", "?"), "2");
  EXPECT_EQ(f.ReadString("picture", "fontpic", "?"), "2");
  EXPECT_EQ(f.ReadString("picture1", "line1", "?"), "\\data\\pic\\1.jpg");
  EXPECT_EQ(f.ReadString("picture1", "pic1", "?"), "\\data\\pic\\1.jpg");
  // The lost file's place stays empty and 3.jpg is not moved up: it becomes item 1 of page 2, in
  // the links and in the pictures alike.
  EXPECT_EQ(f.ReadString("picture2", "line1", "?"), "");
  EXPECT_EQ(f.ReadString("picture1", "pic2", "?"), "\\data\\pic\\3.jpg");
  EXPECT_EQ(f.ReadString("picture1", "line2", "?"), "\\data\\pic\\3.jpg");
  EXPECT_EQ(Form8->Label23->caption(), "2");
}

TEST_F(PageFillerTest, HiddenOptionAndEmptyFolderWriteNothing) {
  writePictures(2);
  album.writeFile("\\data\\empty\\note.txt", "x");
  openFiller("sbutton", 3);
  // Taken once the windows are open, so that anything written while opening the editor is not
  // mistaken for the filler's work.
  const QByteArray before = album.read("\\data\\sbutton3.ini");
  Form28->CheckBox1->setChecked(true);  // left from a run on a main picture
  start("\\data\\empty", 5);
  // With no picture to place, one tick is still needed to close the window and unlock the editor.
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(album.read("\\data\\sbutton3.ini"), before);
  EXPECT_TRUE(Form8->isEnabled());

  // The first run closed the filler and unlocked the editor, so the launched state is restored
  // before the second.
  Form8->setEnabled(false);
  Form28->Show();
  start("\\data\\pic", 1);
  EXPECT_EQ(run(), 2);
  const IniFile f = ini("\\data\\sbutton3.ini");
  EXPECT_EQ(f.ReadString("button", "line", "?"), "2");
  // The check box was ticked above but is hidden for a button, and the run must not act on it: the
  // titles-and-pictures counter stays at 0.
  EXPECT_EQ(f.ReadString("button", "fontpic", "?"), "0");
  EXPECT_FALSE(f.ValueExists("button1", "pic1"));  // no titles-and-pictures page saved
}

TEST_F(PageFillerTest, BadStartsAreRefusedBeforeAnythingIsLocked) {
  writePictures(1);
  openFiller("sbutton", 1);
  struct Case {
    QString count;
    QString folder;  // stored; empty: none selected
  };
  // A page has 20 items, so 0 and 21 are the nearest counts outside the range. The last two cases
  // have a valid count and fail on the folder alone.
  const Case cases[] = {{"0", "\\data\\pic"}, {"21", "\\data\\pic"}, {"abc", "\\data\\pic"},
                        {"3", ""}, {"3", "\\data\\missing"}};
  for (const Case& c : cases) {
    // Cleared for each case, so that the size of 1 below counts this case's message only.
    fakes.messages->shown.clear();
    // Drops the folder chosen in the previous case; otherwise the case with no folder would still
    // have \data\pic selected and would start.
    Form28->ShellTreeView1->setCurrentIndex(QModelIndex());
    if (c.folder == "\\data\\missing") {
      // A folder that goes away after it was chosen.
      album.writeFile("\\data\\missing\\x.txt", "x");
      Form28->selectFolder(album.path(c.folder));
      QDir(album.path(c.folder)).removeRecursively();
    } else if (!c.folder.isEmpty()) {
      Form28->selectFolder(album.path(c.folder));
    }
    // Sets the text as if typed, because the list itself has no entry for values such as "abc".
    Form28->ComboBox1->setEditText(c.count);
    Form28->BitBtn2Click();
    EXPECT_EQ(fakes.messages->shown.size(), 1) << c.count.toStdString() << c.folder.toStdString();
    EXPECT_TRUE(Form28->isEnabled());
    EXPECT_FALSE(Form28->Timer1->enabled());
  }
  Form28->BitBtn1Click();
  EXPECT_TRUE(Form8->isEnabled());
  EXPECT_FALSE(Form28->isVisible());
}

TEST_F(PageFillerTest, ListingIsPicturesOnlyByNameWithoutCase) {
  // The files hold only "x", so the listing must go by the extension, in either case, and not by
  // the content.
  album.writeFile("\\data\\p\\b.JPG", "x");
  album.writeFile("\\data\\p\\A.bmp", "x");
  album.writeFile("\\data\\p\\c.png", "x");
  album.writeFile("\\data\\p\\.hidden.jpg", "x");
  // Writing a file inside makes d.jpg a folder, which must not be listed despite its name.
  album.writeFile("\\data\\p\\d.jpg\\inner.txt", "x");
  EXPECT_EQ(PageFiller::listPictures(album.path("\\data\\p")), QStringList({"A.bmp", "b.JPG"}));
  // A missing folder throws, which keeps it distinct from an existing folder that has no pictures.
  EXPECT_THROW(PageFiller::listPictures(album.path("\\data\\none")), Error);
  // Blanks around the number are accepted. A number out of range gives 0, which is never a valid
  // count and so can serve as the mark for a bad one.
  EXPECT_EQ(PageFiller::countOf(" 20"), 20);
  EXPECT_EQ(PageFiller::countOf("-1"), 0);
}

}  // namespace page_filler_test
