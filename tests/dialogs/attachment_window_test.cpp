// The attachment dialog driven by clicks: the picked file becomes the chosen
// object file of the program folder, in our format, read back by the real service.
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include "album_files/attachment_files.h"
#include "app/start_window.h"
#include "dialogs/attachment_window.h"
#include "dialogs/object_container.h"
#include "platform/edit.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/test_windows.h"

namespace attachment_window_test {

class AttachmentWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    qputenv("TESSALY_ALBUM", album.root().toUtf8());
    windows.add(Form1, Form19);
    qunsetenv("TESSALY_ALBUM");
    album.writeFile("\\docs\\notes.pdf", "%PDF-1.4 notes");
  }
  // What the real service hands the desktop for an object file: name and bytes.
  std::pair<QString, QByteArray> opened(const QString& stored) {
    Services::attachments().open(album.path(stored));
    if (fakes.shell->openedFiles.isEmpty()) return {};
    const QString file = fakes.shell->openedFiles.last();
    return {QFileInfo(file).fileName(), fileBytes(file)};
  }
  // The picker answers with the file, the question with the answer, then "打   开" is clicked.
  void insert(const QString& file, MessageService::Answer asIcon) {
    fakes.pickers->files.push_back(file);
    fakes.messages->answers.push_back(asIcon);
    QTest::mouseClick(Form19->Button1, Qt::LeftButton);
  }
  static void choose(QRadioButton* target) { QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(7, 10)); }

  QTemporaryDir cache;
  AlbumFixture album;
  FakeServices fakes;
  TestWindows windows;
};

TEST_F(AttachmentWindowTest, SavesThePickedFileAsTheChosenAttachment) {
  Services::setAttachments(nullptr);  // the real service writes and reads the file
  Form19->Show();
  insert(album.path("\\docs\\notes.pdf"), MessageService::AnswerYes);
  EXPECT_EQ(fakes.pickers->filters.value(0), "所有文件(*.*)|*.*");
  EXPECT_EQ(fakes.messages->shown.value(0), "以图标方式显示该对象吗？");
  choose(Form19->RadioButton3);
  QTest::mouseClick(Form19->BitBtn2, Qt::LeftButton);

  EXPECT_TRUE(fakes.messages->errors.isEmpty()) << fakes.messages->errors.join('\n').toStdString();
  EXPECT_FALSE(Form19->isVisible());
  EXPECT_FALSE(QFile::exists(album.path("\\soft.dat")));
  const QByteArray bytes = album.read("\\soft2.dat");
  ASSERT_GE(bytes.size(), 12);
  EXPECT_EQ(bytes.left(4), "BDOC");
  EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), 4u);
  EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 8), quint32(bytes.size() - 12));
  EXPECT_EQ(opened("\\soft2.dat"), std::make_pair(QString("notes.pdf"), QByteArray("%PDF-1.4 notes")));

  // A double click opens the held object through a file of its own, outside the album.
  QTest::mouseDClick(Form19->OleContainer1, Qt::LeftButton);
  EXPECT_TRUE(fakes.messages->errors.isEmpty()) << fakes.messages->errors.join('\n').toStdString();
  ASSERT_EQ(fakes.shell->openedFiles.size(), 2);
  EXPECT_EQ(fileBytes(fakes.shell->openedFiles.last()), "%PDF-1.4 notes");

  // Reopened, the container still holds the object: "作为屏幕保护" writes it again.
  const QByteArray first = album.read("\\soft2.dat");
  Form19->Show();
  insert(QString(), MessageService::AnswerNo);  // a cancelled pick keeps the object
  choose(Form19->RadioButton1);
  QTest::mouseClick(Form19->BitBtn2, Qt::LeftButton);
  EXPECT_EQ(album.read("\\egis.dat"), first);
  EXPECT_EQ(album.read("\\soft2.dat"), first);
}

TEST_F(AttachmentWindowTest, OkWithNothingInsertedFailsAndStaysOpen) {
  Form19->Show();
  QTest::mouseClick(Form19->BitBtn2, Qt::LeftButton);
  EXPECT_EQ(fakes.messages->errors, QStringList{"Operation not allowed on an empty OLE container"});
  EXPECT_TRUE(Form19->isVisible());
  EXPECT_TRUE(fakes.attachments->written.isEmpty());
  QTest::mouseClick(Form19->BitBtn1, Qt::LeftButton);  // "退  出"
  EXPECT_FALSE(Form19->isVisible());
  EXPECT_TRUE(fakes.attachments->written.isEmpty());
}

TEST_F(AttachmentWindowTest, ContentOrIconAndDoubleClickOpens) {
  album.writePicture("\\docs\\red.png", QSize(20, 10), Qt::red);
  Form19->Show();
  insert(album.path("\\docs\\red.png"), MessageService::AnswerNo);
  EXPECT_EQ(Form19->OleContainer1->object().drawAspect, 1u);
  QTest::mouseDClick(Form19->OleContainer1, Qt::LeftButton);
  ASSERT_EQ(fakes.attachments->openedHeld.size(), 1);
  EXPECT_EQ(fakes.attachments->openedHeld[0].fileName, "red.png");
  EXPECT_TRUE(fakes.shell->openedFiles.isEmpty());  // only the service opens anything

  insert(album.path("\\docs\\missing.bin"), MessageService::AnswerYes);
  EXPECT_EQ(fakes.messages->errors.size(), 1);  // an unreadable file: an error, the object stays
  EXPECT_EQ(Form19->OleContainer1->object().fileName, "red.png");
}

}  // namespace attachment_window_test
