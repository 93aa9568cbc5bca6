/*
 * Exercises LinkFile, which keeps the titles, pictures and links of one main control's items in an
 * ini file, page by page. Static functions build file names and codes from a kind and a number,
 * while an object from open() reads, saves and deletes pages. Links and titles-with-pictures are
 * two sets with separate counters, "line" and "fontpic", and work on one must leave the other
 * alone. The page savers take the current count and return the new one, so a caller saving several
 * pages passes the result along.
 */
#include "links/link_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>

#include "album_files/album_path.h"
#include "platform/error.h"
#include "support/album_fixture.h"

namespace link_file_test {

// Builds stem1 to stemN, a full page by default: numbered("t") runs from "t1" to "t20", so a value
// shows which item it belongs to.
QStringList numbered(const QString& stem, int n = LinkFile::kItems) {
  QStringList l;
  for (int i = 1; i <= n; ++i) l << stem + QString::number(i);
  return l;
}

TEST(LinkFileNames, StoredNamesCodesAndTextFiles) {
  EXPECT_EQ(LinkFile::storedName(LinkKind::Button, 1), "\\data\\sbutton1.ini");
  EXPECT_EQ(LinkFile::storedName(LinkKind::Label, 10), "\\data\\slabel10.ini");
  EXPECT_EQ(LinkFile::linkCode(LinkKind::Button, 3), "b30000");
  // A code is the kind's letter followed by the number times 10000, so picture 10 gives 10 * 10000
  // and "c100000".
  EXPECT_EQ(LinkFile::linkCode(LinkKind::Picture, 10), "c100000");
  EXPECT_EQ(LinkFile::linkCode(LinkKind::Label, 1), "l10000");
  EXPECT_EQ(LinkFile::textStem(1, "b10000", 1), "1b100001");
  // The stem joins page, code and item with no padding or separator: 3, "l20000" and 20 give
  // "3l2000020".
  EXPECT_EQ(LinkFile::textStem(3, "l20000", 20), "3l2000020");
  // Item 10 of main button 1 and item 1 of main button 10 on page 2 differ.
  EXPECT_EQ(LinkFile::textStem(2, LinkFile::linkCode(LinkKind::Button, 1), 10), "2b1000010");
  // Here "b100000" and "1" are joined, above "b10000" and "10". The strings are equally long and
  // differ only in their last two digits, 01 against 10.
  EXPECT_EQ(LinkFile::textStem(2, LinkFile::linkCode(LinkKind::Button, 10), 1), "2b1000001");
  EXPECT_EQ(LinkFile::textStoredName(1, "b30000", 5), "\\data\\1b300005.txt");
  // Case is ignored, so a kind can be read from a window caption such as "Sbutton" as well as from
  // the lower-case form. An unknown name gives an empty optional, which callers must check before
  // use.
  EXPECT_EQ(LinkFile::kindFromName("Sbutton"), LinkKind::Button);
  EXPECT_EQ(LinkFile::kindFromName("sPicture"), LinkKind::Picture);
  EXPECT_FALSE(LinkFile::kindFromName("sframe").has_value());
}

TEST(LinkFile, NotOpenReadsAsEmptyAndRefusesWrites) {
  LinkFile f;
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(f.title(1, 1), "");
  EXPECT_FALSE(f.has(LinkField::Link, 1, 1));
  EXPECT_EQ(f.counterText(LinkSet::Links), "");
  // The one read that is not empty: without a file the answer is 1, as it is for a file that has
  // no counter.
  EXPECT_EQ(f.playPageCount(), 1);
  EXPECT_THROW(f.write(LinkField::Link, 1, 1, "x"), Error);
  EXPECT_THROW(f.saveLinkPage(1, {"x"}, 0), Error);
}

TEST(LinkFile, NewButtonFileReadsDefaultTitles) {
  AlbumFixture album;
  // Puts a data folder into the album before create() writes its file there.
  album.writeFile("\\data\\keep.txt", "");
  LinkFile f = LinkFile::open(album.root(), LinkKind::Button, 1);
  f.create();
  // Reads through a second object, so the default titles must have come from the disk and not from
  // the state of the first one.
  LinkFile again = LinkFile::open(album.root(), LinkKind::Button, 1);
  for (int i = 1; i <= LinkFile::kItems; ++i) {
    EXPECT_EQ(again.title(1, i), "button" + QString::number(i));
    EXPECT_EQ(again.picture(1, i), "");
    EXPECT_EQ(again.link(1, i), "");
  }
  EXPECT_EQ(again.counterText(LinkSet::TitlesAndPictures), "0");
  EXPECT_EQ(again.counterText(LinkSet::Links), "0");
  // A new title or picture file has only the header.
  LinkFile label = LinkFile::open(album.root(), LinkKind::Label, 2);
  label.create();
  // Compared byte for byte, so the order of the counters and the CRLF line ends are part of what
  // must not change.
  EXPECT_EQ(album.read("\\data\\slabel2.ini"), "[label]\r\nfontpic=0\r\nline=0\r\n");
}

TEST(LinkFile, SavingLinkPages) {
  AlbumFixture album;
  album.writeIni("\\data\\spicture4.ini", {{"picture", "fontpic", "0"}, {"picture", "line", "0"}});
  LinkFile f = LinkFile::open(album.root(), LinkKind::Picture, 4);

  // Item 1 empty: nothing at all is written, whatever the others hold.
  const QByteArray before = album.read("\\data\\spicture4.ini");
  QStringList links(LinkFile::kItems, QString());
  links[1] = "\\data\\b.doc";
  EXPECT_EQ(f.saveLinkPage(1, links, 0), 0);
  EXPECT_EQ(album.read("\\data\\spicture4.ini"), before);

  // Only item 1 filled: line1 in all 20 item sections, counter 1.
  EXPECT_EQ(f.saveLinkPage(1, {"\\data\\a.doc"}, 0), 1);
  EXPECT_EQ(f.link(1, 1), "\\data\\a.doc");
  // The list passed in held one entry, and items 2 to 20 were filled up with empty values. has()
  // is needed to see this, because link() gives "" for a missing key too.
  for (int i = 2; i <= LinkFile::kItems; ++i) {
    EXPECT_TRUE(f.has(LinkField::Link, 1, i)) << i;
    EXPECT_EQ(f.link(1, i), "");
  }
  EXPECT_EQ(f.count(LinkSet::Links), 1);
  EXPECT_EQ(f.playPageCount(), 1);

  // Rewriting a saved page keeps the counter.
  EXPECT_EQ(f.saveLinkPage(1, {"\\data\\c.doc"}, 1), 1);
  EXPECT_EQ(f.link(1, 1), "\\data\\c.doc");
  EXPECT_EQ(f.count(LinkSet::Links), 1);
}

TEST(LinkFile, PageNumbersAtTheEndsOfTheRangeKeepTheCount) {
  // A page number typed or stored in an album can be anything an int holds.
  AlbumFixture album;
  album.writeIni("\\data\\sbutton1.ini", {{"button", "fontpic", "0"}});
  LinkFile f = LinkFile::open(album.root(), LinkKind::Button, 1);
  // INT_MIN is below the count, so the count stays; INT_MAX is above INT_MAX - 1, so the count
  // rises to it. Comparing page with count works at both ends, whereas a difference or count + 1
  // could overflow an int, which is undefined behaviour in C++.
  EXPECT_EQ(f.saveLinkPage(INT_MIN, {"\\data\\a.doc"}, INT_MAX), INT_MAX);
  EXPECT_EQ(f.saveTitlePage(INT_MIN, {"t"}, {"p"}, INT_MAX), INT_MAX);
  EXPECT_EQ(f.saveTitlePage(INT_MAX, {"t"}, {"p"}, INT_MAX - 1), INT_MAX);
  EXPECT_EQ(f.link(INT_MIN, 1), "\\data\\a.doc");
  EXPECT_EQ(f.count(LinkSet::Links), INT_MAX);
}

// The album's data folder is a link to a folder elsewhere: link files and
// item texts are not written through it.
TEST(LinkFile, NoWriteThroughALinkedDataFolder) {
  AlbumFixture album;
  QTemporaryDir outside;
  ASSERT_TRUE(QFile::link(outside.path(), album.root() + "/data"));
  AlbumPath::setAlbumFolder(album.root());
  LinkFile f = LinkFile::open(album.root(), LinkKind::Button, 1);
  EXPECT_THROW(f.create(), Error);
  EXPECT_THROW(LinkFile::writeText(album.root(), "1b100001", {"text"}), Error);
  // Hidden files are listed as well, so a leftover temporary file with a dotted name would also
  // fail the test.
  EXPECT_TRUE(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  // The album folder is set through a static call and outlives this test's fixture, so it is reset
  // for the tests that follow.
  AlbumPath::setAlbumFolder(QString());
}

TEST(LinkFile, TitlePagesFollowTheKind) {
  AlbumFixture album;
  album.writeFile("\\data\\keep.txt", "");
  // What a kind is expected to store from a title page: buttons keep both lists, pictures only the
  // pictures, labels only the titles.
  struct Case {
    LinkKind kind;
    bool titles;
    bool pictures;
  };
  for (const Case& c : {Case{LinkKind::Button, true, true}, Case{LinkKind::Picture, false, true},
                        Case{LinkKind::Label, true, false}}) {
    LinkFile f = LinkFile::open(album.root(), c.kind, 5);
    f.create();
    // Both lists are passed whatever the kind is; saveTitlePage itself leaves out the one that the
    // kind does not keep.
    EXPECT_EQ(f.saveTitlePage(1, numbered("t"), numbered("\\p"), 0), 1);
    // For a button, has() alone would prove nothing, because create() already stored a default
    // title for item 20. Comparing with "t20" shows that the save replaced it.
    EXPECT_EQ(f.has(LinkField::Title, 1, 20) && f.title(1, 20) == "t20", c.titles);
    EXPECT_EQ(f.has(LinkField::Picture, 1, 20), c.pictures);
    EXPECT_FALSE(f.has(LinkField::Link, 1, 1));
    EXPECT_EQ(f.count(LinkSet::TitlesAndPictures), 1);
    EXPECT_EQ(f.count(LinkSet::Links), 0);
  }
}

TEST(LinkFile, DeletingTheLastPageTouchesOnlyThatPageOfItsSet) {
  AlbumFixture album;
  album.writeFile("\\data\\keep.txt", "");
  LinkFile f = LinkFile::open(album.root(), LinkKind::Button, 2);
  f.create();
  int count = 0;
  for (int p = 1; p <= 3; ++p) {
    // Each title page gets the count returned by the one before, and each link page gets p - 1,
    // the pages saved so far. Both counters therefore reach 3.
    count = f.saveTitlePage(p, numbered("t"), numbered("p"), count);
    f.saveLinkPage(p, numbered("l"), p - 1);
  }
  ASSERT_EQ(count, 3);
  f.deleteLastPage(LinkSet::TitlesAndPictures, 3);
  EXPECT_EQ(f.count(LinkSet::TitlesAndPictures), 2);
  for (int i = 1; i <= LinkFile::kItems; ++i) {
    EXPECT_FALSE(f.has(LinkField::Title, 3, i));
    EXPECT_FALSE(f.has(LinkField::Picture, 3, i));
    EXPECT_TRUE(f.has(LinkField::Link, 3, i));
    EXPECT_TRUE(f.has(LinkField::Title, 2, i));
    EXPECT_TRUE(f.has(LinkField::Picture, 1, i));
  }
  EXPECT_EQ(f.count(LinkSet::Links), 3);
  f.deleteLastPage(LinkSet::Links, 3);
  EXPECT_FALSE(f.has(LinkField::Link, 3, 7));
  EXPECT_EQ(f.count(LinkSet::Links), 2);
  f.deleteLastPage(LinkSet::Links, 0);  // nothing to delete
  EXPECT_EQ(f.count(LinkSet::Links), 2);
}

TEST(LinkFile, PlayPageCountAndCaseInsensitiveNames) {
  AlbumFixture album;
  // Written with the data folder and file name in another case.
  album.writeIni("\\DATA\\Sbutton3.ini", {{"BUTTON3", "Line1", "\\data\\x.doc"}});
  LinkFile f = LinkFile::open(album.root(), LinkKind::Button, 3);
  // Section and key are also stored in another case, "BUTTON3" and "Line1", so the lookup must
  // ignore case at every level, even on a file system that does not.
  EXPECT_EQ(f.link(1, 3), "\\data\\x.doc");
  EXPECT_EQ(f.playPageCount(), 1);  // no counter: page 1 plays
  f.writeCount(LinkSet::Links, 0);
  // A stored 0 is not the same as no counter: it means that no page plays, while a missing counter
  // still lets page 1 play.
  EXPECT_EQ(f.playPageCount(), 0);
  // Reads the file under its original name, which shows that the counter went into the existing
  // file and not into a second one spelled in lower case.
  EXPECT_EQ(album.read("\\DATA\\Sbutton3.ini").count("line=0"), 1);
}

TEST(LinkFile, ReadsItemTextFiles) {
  AlbumFixture album;
  album.writeText("\\data\\1b300005.txt", QString::fromUtf8("第一行\r\n第二行\r\n"));
  // The preset value reveals whether readText touched its output argument.
  QString text = "kept";
  EXPECT_TRUE(LinkFile::readText(album.root(), 1, "b30000", 5, text));
  // The file's CRLF line ends arrive as plain \n, and the final line break is kept.
  EXPECT_EQ(text, QString::fromUtf8("第一行\n第二行\n"));
  text = "kept";
  // There is no text file for page 2. The call reports this by returning false and leaves the
  // caller's string as it was.
  EXPECT_FALSE(LinkFile::readText(album.root(), 2, "b30000", 5, text));
  EXPECT_EQ(text, "kept");
}

}  // namespace link_file_test
