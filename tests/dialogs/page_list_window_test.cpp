// The page picture list driven through the main window's page-list command
// and the dialog's own widgets: the stored list loads without missing files,
// pictures go through the import check, OK checks the interval before it
// writes and stores a contiguous list; the close gives the main window back.
#include <QLineEdit>
#include <QListWidget>

#include "dialogs/page_list_window.h"
#include "editing/editing_state.h"
#include "dialogs_fixture.h"
#include "platform/memo.h"
#include "platform/timer.h"

namespace page_list_window_test {

// Runs the page picture dialog from command to close: a test writes the picture files it needs,
// opens the dialog through open(), works its list, buttons and interval field, and reads the
// result back from the project file. The visible list, its copy in Memo1 and the count in Label5
// have to agree after a change. project() is taken before OK, because snapshot(), the content of
// \bak.dat, must equal it after an accepted OK and stay as it was after a refused one.
class PageListTest : public DialogsTest {
 protected:
  // The section has to be set before N71Click, since it decides which list is loaded: "pageforpic"
  // reads the keys of [pages], "changeforpic" those of its own section. A failed ASSERT here
  // leaves only this helper, and the test goes on.
  void open(const char* section, IniRows rows = {}) {
    start(std::move(rows));
    windows.add(Form21);
    Form3->show();
    Form6->Show();
    CurrentControlSection = section;
    Form3->N71Click();
    ASSERT_TRUE(Form21->isVisible());
  }
  QStringList entries() const {
    QStringList out;
    for (int k = 0; k < Form21->ListBox1->count(); ++k) out << Form21->ListBox1->item(k)->text();
    return out;
  }
  // The answer is queued before the click, because the picker is asked during it. The full path
  // goes in and the stored form, such as "\pic\p5.bmp", comes out in the list.
  void insert(const QString& stored) {
    fakes.pickers->files.push_back(album.path(stored));
    click(Form21->Button1);
  }
  // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
  // list widget itself.
  static void selectRow(int row) {
    QListWidget* list = Form21->ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  // Selecting everything first makes the first key replace the old text: typing 10 over 500 gives
  // 10, not 50010.
  static void type(Edit* edit, const QString& text) {
    edit->lineEdit()->selectAll();
    QTest::keyClicks(edit->lineEdit(), text);
  }
  void pictures(std::initializer_list<const char*> files) {
    for (const char* f : files) album.writePicture(f, QSize(8, 6), Qt::blue);
  }
};

TEST_F(PageListTest, PagePicturesLoadWithoutMissingFilesAndOkWritesThemInOrder) {
  pictures({"\\pic\\p1.bmp", "\\pic\\p4.bmp", "\\pic\\p5.bmp"});
  // Two missing files stand next to each other, so a loader that skips an entry after dropping one
  // would leave a "gone" row. Of the four stored pages two remain, and the count shows 2, not the
  // stored 4.
  open("pageforpic", {{"pages", "time", "4"}, {"pages", "page1", "\\pic\\p1.bmp"},
                      {"pages", "page2", "\\pic\\gone.bmp"}, {"pages", "page3", "\\pic\\gone.bmp"},
                      {"pages", "page4", "\\pic\\p4.bmp"}});
  EXPECT_EQ(entries(), (QStringList{"\\pic\\p1.bmp", "\\pic\\p4.bmp"}));
  EXPECT_EQ(Form21->Label5->caption(), "2");
  EXPECT_FALSE(Form21->Button3->isEnabled());
  EXPECT_FALSE(Form14->isEnabled());

  insert("\\pic\\p5.bmp");
  EXPECT_EQ(fakes.pickers->filters.value(0), "Picture Files(*.bmp *.jpg)|*.bmp;*.jpg");
  EXPECT_EQ(Form3->Edit10->text(), "page");
  EXPECT_EQ(Form21->Memo1->lines(), entries());
  EXPECT_EQ(Form21->Label5->caption(), "3");

  // A press previews the picture and enables "删  除".
  selectRow(1);
  EXPECT_TRUE(Form21->Image1->isVisible());
  EXPECT_TRUE(Form21->Button3->isEnabled());

  const QByteArray before = project();
  click(Form21->BitBtn2);
  EXPECT_TRUE(fakes.messages->errors.isEmpty()) << fakes.messages->errors.join('\n').toStdString();
  EXPECT_EQ(value("pages", "time"), "3");
  // The entries are numbered anew from 1: p4 was page4 in the file and becomes page2 once the
  // missing pages are dropped.
  EXPECT_EQ(value("pages", "page1"), "\\pic\\p1.bmp");
  EXPECT_EQ(value("pages", "page2"), "\\pic\\p4.bmp");
  EXPECT_EQ(value("pages", "page3"), "\\pic\\p5.bmp");
  EXPECT_EQ(value("pages", "timer"), "<none>");
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(Form21->isVisible());
  EXPECT_EQ(Form21->Label5->caption(), "0");
}

TEST_F(PageListTest, DeleteAndClearKeepTheListItsMirrorAndTheCountTogether) {
  pictures({"\\pic\\a.bmp", "\\pic\\b.bmp", "\\pic\\c.bmp"});
  open("pageforpic", {{"pages", "time", "3"}, {"pages", "page1", "\\pic\\a.bmp"},
                      {"pages", "page2", "\\pic\\b.bmp"}, {"pages", "page3", "\\pic\\c.bmp"}});
  selectRow(0);
  QTest::keyClick(Form21->ListBox1, Qt::Key_Down);  // the key moves the selection: b goes
  // The button removes the current row, not the row last clicked: the click chose row 0, Down
  // moved to row 1, and a and c remain.
  click(Form21->Button3);
  EXPECT_EQ(entries(), (QStringList{"\\pic\\a.bmp", "\\pic\\c.bmp"}));
  EXPECT_EQ(Form21->Memo1->lines(), entries());
  EXPECT_EQ(Form21->Label5->caption(), "2");
  EXPECT_FALSE(Form21->Button3->isEnabled());
  EXPECT_FALSE(Form21->Image1->isVisible());

  click(Form21->Button2);  // "全  清"
  EXPECT_TRUE(entries().isEmpty());
  EXPECT_TRUE(Form21->Memo1->lines().isEmpty());
  EXPECT_EQ(Form21->Label5->caption(), "0");
  // An emptied list is a valid result: OK stores a count of 0 and does not refuse it.
  click(Form21->BitBtn2);
  EXPECT_EQ(value("pages", "time"), "0");
}

TEST_F(PageListTest, TheCycleIntervalIsCheckedBeforeAnythingIsWritten) {
  pictures({"\\pic\\a.bmp"});
  open("changeforpic", {{"changeforpic", "time", "1"}, {"changeforpic", "page1", "\\pic\\a.bmp"},
                        {"changeforpic", "timer", "500"}});
  EXPECT_EQ(Form21->Edit2->text(), "500");
  const QByteArray before = project();
  // A known old backup shows whether a refused OK touched it.
  album.writeFile("\\bak.dat", "old");
  // A null field means that kind of message must not appear. "2s" fails as a number and is
  // reported as an error, while 9 is a number but too small and only gets a notice. Since 10 is
  // accepted below, the limit lies between 9 and 10.
  struct Case {
    const char* typed;
    const char* error;
    const char* message;
  } const refused[] = {
      {"2s", "'2s' is not a valid integer value", nullptr},
      {"9", nullptr, "注意：时间间隔太小软件会有出错的可能！"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.typed);
    fakes.messages->errors.clear();
    fakes.messages->shown.clear();
    type(Form21->Edit2, c.typed);
    click(Form21->BitBtn2);
    EXPECT_EQ(fakes.messages->errors, c.error ? QStringList{c.error} : QStringList{});
    EXPECT_EQ(fakes.messages->shown, c.message ? QStringList{c.message} : QStringList{});
    EXPECT_EQ(project(), before);
    EXPECT_EQ(snapshot(), "old");
    EXPECT_TRUE(Form21->isEnabled());
    EXPECT_TRUE(Form21->isVisible());
  }
  type(Form21->Edit2, "10");
  click(Form21->BitBtn2);
  EXPECT_EQ(value("changeforpic", "timer"), "10");
  EXPECT_EQ(value("changeforpic", "time"), "1");
  EXPECT_FALSE(Form21->isVisible());
}

TEST_F(PageListTest, TheCloseRestartsTheChangingPictureAndGivesBackTheWindows) {
  open("pageforpic");
  // The interval starts at 1 so that the 3000 found afterwards can only come from the close.
  Form3->Timer2->setInterval(1);
  click(Form21->BitBtn1);  // "退  出"
  EXPECT_FALSE(Form21->isVisible());
  EXPECT_EQ(Form3->Timer2->interval(), 3000);
  EXPECT_TRUE(Form3->Timer2->enabled());
  for (QWidget* w : std::initializer_list<QWidget*>{Form3, Form14, Form15, Form29}) EXPECT_TRUE(w->isEnabled());
  EXPECT_TRUE(Form6->isVisible());
  EXPECT_EQ(value("pages", "time"), "<none>");
}

}  // namespace page_list_window_test
