// The background music dialog driven through the designer's menu and its own
// widgets: the stored list loads without the missing files, added files go
// through the import check, the buttons act on the row selected at the click,
// and OK writes a contiguous list with one undo point.
#include <QListWidget>

#include "dialogs/music_window.h"
#include "dialogs_fixture.h"
#include "platform/memo.h"

namespace music_window_test {

class MusicWindowTest : public DialogsTest {
 protected:
  void open(IniRows rows = {}) {
    start(std::move(rows));
    windows.add(Form18);
    Form3->show();
    Form6->Show();
    Form6->N134->trigger();
    ASSERT_TRUE(Form18->isVisible());
  }
  QStringList entries() const {
    QStringList out;
    for (int k = 0; k < Form18->ListBox1->count(); ++k) out << Form18->ListBox1->item(k)->text();
    return out;
  }
  void insert(const QString& stored) {
    fakes.pickers->files.push_back(album.path(stored));
    click(Form18->Button1);
  }
  static void selectRow(int row) {
    QListWidget* list = Form18->ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  FakePlayer* player() const { return dynamic_cast<FakePlayer*>(Form18->MediaPlayer1.get()); }
};

TEST_F(MusicWindowTest, OpeningLoadsEveryStoredSongWhoseFileExists) {
  album.writeWav("\\music\\a.wav");
  album.writeWav("\\music\\c.wav");
  open({{"song", "how", "3"}, {"song", "cyc", "0"}, {"song", "song0", "\\music\\a.wav"},
        {"song", "song1", "\\music\\gone.wav"}, {"song", "song2", "\\music\\c.wav"}});
  EXPECT_EQ(entries(), (QStringList{"\\music\\a.wav", "\\music\\c.wav"}));
  EXPECT_EQ(Form18->Memo1->lines(), entries());
  EXPECT_FALSE(Form18->CheckBox1->isChecked());
  EXPECT_FALSE(Form18->Button2->isEnabled());
  EXPECT_FALSE(Form18->Button3->isEnabled());
  EXPECT_FALSE(Form3->isEnabled());
  EXPECT_FALSE(Form6->isVisible());

  // "退  出" writes nothing and gives the designer back.
  const QByteArray before = project();
  click(Form18->BitBtn1);
  EXPECT_FALSE(Form18->isVisible());
  EXPECT_EQ(project(), before);
  EXPECT_TRUE(Form3->isEnabled());
  EXPECT_TRUE(Form6->isVisible());
}

TEST_F(MusicWindowTest, AnAlbumWithoutSongsOpensEmptyAndOkStoresNoMusic) {
  open();
  EXPECT_TRUE(entries().isEmpty());
  EXPECT_TRUE(Form18->CheckBox1->isChecked());
  click(Form18->BitBtn2);
  EXPECT_EQ(value("song", "how"), "0");
  EXPECT_EQ(value("song", "cyc"), "1");
  EXPECT_EQ(value("song", "play"), "no");
  EXPECT_EQ(sectionLines("song").size(), 3);
  EXPECT_FALSE(Form18->isVisible());
}

TEST_F(MusicWindowTest, AddedSongsAreStoredInOrderWithOneUndoPoint) {
  for (const char* f : {"\\music\\a.wav", "\\music\\b.mid", "\\music\\c.mp3"}) album.writeWav(f);
  open({{"song", "how", "5"}, {"song", "song4", "\\music\\old.wav"}});
  const QByteArray before = project();
  for (const char* f : {"\\music\\a.wav", "\\music\\b.mid", "\\music\\c.mp3"}) insert(f);
  EXPECT_EQ(fakes.pickers->filters.value(0),
            "Music Files(*.mid *.wav *.mp3)|*.mid;*.wav;*.mp3|All Files(*.*)|*.*");
  EXPECT_EQ(Form3->Edit10->text(), "music");
  fakes.pickers->files.push_back(QString());  // a cancelled pick adds nothing
  click(Form18->Button1);
  EXPECT_EQ(Form18->Memo1->lines(), entries());
  ASSERT_EQ(entries().size(), 3);

  click(Form18->BitBtn2);
  EXPECT_TRUE(fakes.messages->errors.isEmpty()) << fakes.messages->errors.join('\n').toStdString();
  EXPECT_EQ(value("song", "how"), "3");
  EXPECT_EQ(value("song", "play"), "yes");
  EXPECT_EQ(value("song", "song0"), "\\music\\a.wav");
  EXPECT_EQ(value("song", "song1"), "\\music\\b.mid");
  EXPECT_EQ(value("song", "song2"), "\\music\\c.mp3");
  EXPECT_EQ(value("song", "song4"), "\\music\\old.wav");  // beyond `how`: never read
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(Form18->isVisible());
  EXPECT_TRUE(Form3->isEnabled());
}

TEST_F(MusicWindowTest, AMissingFileAtOkLeavesNoGapInTheStoredList) {
  for (const char* f : {"\\music\\a.wav", "\\music\\b.wav", "\\music\\c.wav"}) album.writeWav(f);
  open({{"song", "how", "3"}, {"song", "song0", "\\music\\a.wav"}, {"song", "song1", "\\music\\b.wav"},
        {"song", "song2", "\\music\\c.wav"}});
  ASSERT_EQ(entries().size(), 3);
  QFile::remove(album.path("\\music\\b.wav"));
  click(Form18->BitBtn2);
  EXPECT_EQ(value("song", "how"), "2");
  EXPECT_EQ(value("song", "song0"), "\\music\\a.wav");
  EXPECT_EQ(value("song", "song1"), "\\music\\c.wav");
}

TEST_F(MusicWindowTest, DeleteAndPlayActOnTheRowSelectedAtTheClick) {
  for (const char* f : {"\\music\\a.wav", "\\music\\b.wav", "\\music\\c.wav"}) album.writeWav(f);
  open({{"song", "how", "3"}, {"song", "song0", "\\music\\a.wav"}, {"song", "song1", "\\music\\b.wav"},
        {"song", "song2", "\\music\\c.wav"}});
  selectRow(2);
  click(Form18->Button3);  // "播  放"
  ASSERT_NE(player(), nullptr);
  EXPECT_EQ(player()->file, album.path("\\music\\c.wav"));
  EXPECT_TRUE(player()->playing);

  // The arrow key moves the selection from entry 1 to entry 2: entry 2 goes.
  selectRow(0);
  QTest::keyClick(Form18->ListBox1, Qt::Key_Down);
  click(Form18->Button2);  // "删  除"
  EXPECT_EQ(entries(), (QStringList{"\\music\\a.wav", "\\music\\c.wav"}));
  EXPECT_EQ(Form18->Memo1->lines(), entries());
  EXPECT_FALSE(Form18->Button2->isEnabled());
  EXPECT_FALSE(Form18->Button3->isEnabled());
  EXPECT_TRUE(player()->playing);  // the previewed song moved up a row and plays on

  // Deleting the previewed entry stops the preview.
  selectRow(1);
  click(Form18->Button2);
  EXPECT_EQ(entries(), QStringList{"\\music\\a.wav"});
  EXPECT_FALSE(player()->playing);

  // A file the player cannot play shows the player's reason.
  selectRow(0);
  click(Form18->Button3);
  player()->fail("no decoder");
  EXPECT_EQ(fakes.messages->errors, QStringList{"no decoder"});

  // "全  清" empties the list and its mirror.
  click(Form18->Button4);
  EXPECT_TRUE(entries().isEmpty());
  EXPECT_TRUE(Form18->Memo1->lines().isEmpty());
  EXPECT_FALSE(Form18->Button2->isEnabled());
}

TEST_F(MusicWindowTest, TheCaptionBarsCloseStopsThePreview) {
  album.writeWav("\\music\\a.wav");
  open({{"song", "how", "1"}, {"song", "song0", "\\music\\a.wav"}});
  selectRow(0);
  click(Form18->Button3);
  ASSERT_TRUE(player()->playing);
  Form18->close();
  EXPECT_FALSE(player()->playing);
  EXPECT_FALSE(player()->opened);
  EXPECT_TRUE(Form6->isVisible());
}

TEST_F(MusicWindowTest, AFileOutsideTheAlbumIsAddedOnlyAsItsCopy) {
  QTemporaryDir outside;
  const QString song = outside.filePath("x.wav");
  QFile f(song);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("RIFF");
  f.close();
  open();
  fakes.pickers->files.push_back(song);
  fakes.pickers->files.push_back(QString());  // the copy declined
  click(Form18->Button1);
  EXPECT_TRUE(entries().isEmpty());
  EXPECT_GE(fakes.messages->beeps, 1);

  fakes.pickers->files.push_back(song);
  fakes.pickers->files.push_back(album.path("\\x.wav"));  // saved into the album
  click(Form18->Button1);
  EXPECT_EQ(entries(), QStringList{"\\x.wav"});
}

}  // namespace music_window_test
