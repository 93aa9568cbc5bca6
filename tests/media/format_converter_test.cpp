/*
 * Converts pictures between formats through the converter window, opened from the manager, and
 * checks the files left in the folder and the messages shown. Each test picks its files through a
 * fake picker, may choose a format and a password, then starts the batch and waits for its end.
 * Converting in place removes a source once its target is written, while saving to another folder
 * keeps it. The manager stays disabled meanwhile and rereads its folder only if it was marked.
 */
#include "manager_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>

#include "media/converter_path_window.h"
#include "media/folder_tree_view.h"
#include "media/format_converter_window.h"
#include "media/picture_conversion.h"
#include "platform/system_reason.h"
#include "support/file_size_limit.h"

namespace format_converter_test {

class FormatConverter : public ManagerTest {
 protected:
  // The converter opened from the manager (on the first of `names`), the
  // pictures picked.
  void openConverter(const QStringList& names) {
    openManager(names.first());
    QTest::mouseClick(manager->XP_Button8, Qt::LeftButton);
    converter = Form47;
    ASSERT_TRUE(converter->isVisible());
    QStringList paths;
    for (const QString& n : names) paths << pictures.filePath(n);
    // Replaces whatever answers were queued before, so the click below gets exactly these files.
    services->pickers->fileLists = {paths};
    QTest::mouseClick(converter->XP_Button1, Qt::LeftButton);
    // What opening the viewer asked and showed is not the converter's.
    services->messages->shown.clear();
    services->messages->beeps = 0;
    services->input->prompts.clear();
  }
  // Moves by arrow keys, as a person would. The index must be one the box holds; past either end
  // the key changes nothing and the loop would not finish. Index 0 is Jpg and 2 is Ptt.
  void chooseFormat(int index) {
    QComboBox* box = converter->FlatComboBox1;
    box->setFocus();
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
  }
  void setPassword(const QString& text) {
    // The password field is disabled until the box is checked, and typed keys would not reach it.
    if (!converter->XP_CheckBox1->isChecked()) QTest::mouseClick(converter->XP_CheckBox1, Qt::LeftButton);
    converter->Edit1->lineEdit()->clear();
    QTest::keyClicks(converter->Edit1->lineEdit(), text);
  }
  void convert(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    // The batch runs on the event loop, so the wait must keep that loop turning. A batch that ends
    // at once passes straight through.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !converter->Converting(); }, 20000));
  }
  QStringList files() const { return QDir(pictures.path()).entryList(QDir::Files, QDir::Name); }
  QByteArray bytes(const QString& name) const {
    QFile f(pictures.filePath(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }

  TForm47* converter = nullptr;
};

TEST_F(FormatConverter, InPlaceToLockedPttRemovesTheSources) {
  picture("a.BMP", {12, 7}, Qt::red);
  picture("b.jpg", {16, 9}, Qt::blue);
  openConverter({"a.BMP", "b.jpg"});
  EXPECT_EQ(converter->Label3->caption(), "当前打开图片2个，将转换为Jpg格式！");
  EXPECT_TRUE(converter->XP_Button2->isEnabled());
  chooseFormat(2);
  EXPECT_EQ(converter->Label3->caption(), "当前打开图片2个，将转换为Ptt格式！");
  setPassword("123");
  convert(converter->XP_Button2);
  EXPECT_EQ(files(), (QStringList{"a.ptt", "b.ptt"}));
  EXPECT_FALSE(converter->FlatProgressBar1->isVisible());
  for (const auto& [name, size] : {std::pair{"a.ptt", QSize(12, 7)}, std::pair{"b.ptt", QSize(16, 9)}}) {
    const QByteArray data = bytes(name);
    EXPECT_EQ(PttPicture::parseHeader(data).lockMark, '1') << name;
    QImage read;
    // The reader hands over the number kept in the file and goes on only if the answer is true.
    // The typed "123" must therefore have been stored as 123.
    EXPECT_TRUE(PttPicture::readBytes(data, read, [](qint64 expected) { return expected == 123; })) << name;
    EXPECT_EQ(read.size(), size) << name;
  }
  EXPECT_EQ(QImage(converter->Image1->picture().image).size(), QSize(16, 9));  // the last picture read
  EXPECT_TRUE(services->messages->shown.isEmpty());
}

TEST_F(FormatConverter, APasswordThatIsNoNumberConvertsNothing) {
  picture("a.bmp", {12, 7});
  picture("b.jpg", {16, 9});
  openConverter({"a.bmp", "b.jpg"});
  chooseFormat(2);
  for (const char* password : {"", "12a"}) {
    services->messages->shown.clear();
    setPassword(QString::fromLatin1(password));
    convert(converter->XP_Button2);
    // The password is checked for each picture, so two files give the same message twice.
    EXPECT_EQ(services->messages->shown, QStringList(2, "密码错误：密码只能输入数字！")) << password;
    EXPECT_EQ(files(), (QStringList{"a.bmp", "b.jpg"})) << password;
  }
  // The beeps are not cleared between turns: two passwords times two files make 4.
  EXPECT_EQ(services->messages->beeps, 4);
}

TEST_F(FormatConverter, AnExistingTargetIsSkippedAndNamedAfterTheBatch) {
  picture("c.bmp", {12, 7});
  // This is the name that c.bmp would get as a Jpg, so the two collide.
  picture("c.jpg", {30, 30});
  picture("d.bmp", {14, 7});
  openConverter({"c.bmp", "d.bmp"});
  const QByteArray bmp = bytes("c.bmp"), jpg = bytes("c.jpg");
  convert(converter->XP_Button2);
  EXPECT_EQ(bytes("c.bmp"), bmp);
  EXPECT_EQ(bytes("c.jpg"), jpg);
  // Skipping c.bmp does not end the batch: d.bmp is still converted and its source removed.
  EXPECT_EQ(files(), (QStringList{"c.bmp", "c.jpg", "d.jpg"}));
  EXPECT_EQ(services->messages->shown, QStringList{"以下文件已存在，未转换：\nc.bmp"});
}

TEST_F(FormatConverter, ConvertingToItsOwnFormatRewritesTheFileInPlace) {
  picture("e.jpg", {20, 10});
  openConverter({"e.jpg"});
  convert(converter->XP_Button2);
  // Source and target are the same file here. It must not be skipped as already existing, nor
  // deleted as a used source.
  EXPECT_EQ(files(), QStringList{"e.jpg"});
  EXPECT_EQ(QImage(pictures.filePath("e.jpg")).size(), QSize(20, 10));
  EXPECT_TRUE(services->messages->shown.isEmpty());
}

TEST_F(FormatConverter, ATargetThatCannotBeWrittenKeepsTheSource) {
  picture("f.bmp", {200, 200});
  picture("g.bmp", {200, 200});
  openConverter({"f.bmp", "g.bmp"});
  chooseFormat(2);
  {
    // The limit holds only inside this block. At 512 bytes neither target can be written whole.
    FileSizeLimit limit(512);
    convert(converter->XP_Button2);
  }
  // A ".ptt" target: each file is reported and the batch goes on.
  const QString tooLarge = ": " + systemReason(EFBIG);
  EXPECT_EQ(services->messages->shown, (QStringList{"无法写入文件：" + pictures.filePath("f.ptt") + tooLarge,
                                                     "无法写入文件：" + pictures.filePath("g.ptt") + tooLarge}));
  // No partial target may be left behind, and the sources must survive because nothing replaced
  // them.
  EXPECT_EQ(files(), (QStringList{"f.bmp", "g.bmp"}));
  // A JPEG target ends the batch at the file; the progress stays shown.
  services->messages->shown.clear();
  chooseFormat(0);
  {
    FileSizeLimit limit(512);
    convert(converter->XP_Button2);
  }
  // Only f is reported: the batch ended there and g was never tried.
  EXPECT_EQ(services->messages->shown, QStringList{"无法写入文件：" + pictures.filePath("f.jpg") + tooLarge});
  EXPECT_EQ(files(), (QStringList{"f.bmp", "g.bmp"}));
  EXPECT_TRUE(converter->FlatProgressBar1->isVisible());
  EXPECT_TRUE(converter->isEnabled());
}

TEST_F(FormatConverter, ALockedSourceWithAWrongPasswordIsLeftAndTheNextConverted) {
  PttPicture::WritePttPicture(pattern({8, 6}), 77, pictures.filePath("h.ptt"));
  picture("i.bmp", {9, 6});
  openConverter({"h.ptt", "i.bmp"});
  // The file was locked with 77, so this answer is wrong by one.
  services->input->replies = {{true, "76"}};
  convert(converter->XP_Button2);
  EXPECT_EQ(services->input->prompts, QStringList{"请输入您的密码："});
  EXPECT_EQ(services->messages->shown, QStringList{"密码错误！"});
  // The wrong password costs only the locked file; the next one is converted and its source
  // removed.
  EXPECT_EQ(files(), (QStringList{"h.ptt", "i.jpg"}));
  // The right password: read and converted.
  services->input->replies = {{true, "77"}};
  services->pickers->fileLists = {{pictures.filePath("h.ptt")}};
  QTest::mouseClick(converter->XP_Button1, Qt::LeftButton);
  convert(converter->XP_Button2);
  EXPECT_EQ(files(), (QStringList{"h.jpg", "i.jpg"}));
}

TEST_F(FormatConverter, ThePasswordControlsShowForPttOnly) {
  picture("a.bmp", {12, 7});
  openConverter({"a.bmp"});
  EXPECT_FALSE(converter->XP_CheckBox1->isVisible());
  chooseFormat(2);
  EXPECT_TRUE(converter->XP_CheckBox1->isVisible());
  EXPECT_TRUE(converter->Edit1->isVisible());
  EXPECT_FALSE(converter->Edit1->isEnabled());
  QTest::mouseClick(converter->XP_CheckBox1, Qt::LeftButton);
  EXPECT_TRUE(converter->Edit1->isEnabled());
  EXPECT_EQ(converter->Edit1->lineEdit()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(converter->Edit1->lineEdit()->maxLength(), 8);
  chooseFormat(0);
  EXPECT_FALSE(converter->XP_CheckBox1->isVisible());
  chooseFormat(2);
  // Hiding the controls for another format does not clear the choice made in them.
  EXPECT_TRUE(converter->XP_CheckBox1->isChecked());
}

TEST_F(FormatConverter, OnlyConvertingIntoTheManagersFolderMarksItForAReload) {
  picture("a.bmp", {12, 7});
  openConverter({"a.bmp"});
  QTemporaryDir elsewhere;
  QTest::mouseClick(converter->XP_Button3, Qt::LeftButton);
  ASSERT_TRUE(Form48->isVisible());
  EXPECT_FALSE(converter->isEnabled());
  // The button that starts saving is usable once a folder is open in the tree.
  Form48->ShellTreeView1->openAt(elsewhere.path());
  ASSERT_TRUE(Form48->XP_Button1->isEnabled());
  QTest::mouseClick(Form48->XP_Button1, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !converter->Converting(); }, 20000));
  EXPECT_FALSE(Form48->isVisible());
  EXPECT_TRUE(QFile::exists(QDir(elsewhere.path()).filePath("a.jpg")));
  EXPECT_TRUE(QFile::exists(pictures.filePath("a.bmp")));  // save as leaves the source
  // Nothing changed in the manager's own folder, so it gets no mark.
  EXPECT_EQ(manager->Edit2->text(), "");

  convert(converter->XP_Button2);
  // Converting in place does change that folder. The text serves as the mark that makes the
  // manager read it again.
  EXPECT_EQ(manager->Edit2->text(), "Kestrune");
  // Closing the converter enables the manager, and that is when the marked folder is reread.
  QTest::mouseClick(converter->XP_Button6, Qt::LeftButton);
  EXPECT_FALSE(converter->isVisible());
  EXPECT_TRUE(manager->isEnabled());
  waitForThumbnails();
  EXPECT_EQ(visibleCells(), QStringList{"a.jpg"});  // read again when enabled
}

}  // namespace format_converter_test
