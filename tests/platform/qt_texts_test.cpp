// Qt's own texts in the real dialogs are Chinese under any locale: the message
// box's buttons and the file dialog's labels, with the caption and the folder
// they were given.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/services.h"
#include "support/waits.h"
#include "support/when_shown.h"

namespace qt_texts_test {

// Opens the real message box and file dialog under an English default locale and reads their
// texts. Each test registers a whenShown callback first, because the call that opens the dialog
// returns only once the callback has dismissed it. The callback copies the texts into the test's
// locals, which are compared afterwards. Mnemonics are stripped in both forms, so "是(&Y)" and "&是"
// both become "是".
QString withoutMnemonic(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\(&\\w\\)|&"))); }

class QtTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void TearDown() override {
    QLocale::setDefault(previous_);
    Services::setMessages(nullptr);
    Services::setPickers(nullptr);
  }

 private:
  // A default-constructed QLocale is the default of that moment. The fixture is built before SetUp
  // runs, so this holds the locale to restore.
  QLocale previous_;
};

TEST_F(QtTextsTest, MessageBoxButtonsAreChinese) {
  Services::setMessages(nullptr);  // the real one
  QString title, yes, no;
  whenShown<QMessageBox>([&](QMessageBox* box) {
    title = box->windowTitle();
    yes = withoutMnemonic(box->button(QMessageBox::Yes)->text());
    no = withoutMnemonic(box->button(QMessageBox::No)->text());
    // Ends ask() with AnswerNo, so the texts have to be read before it.
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
  });
  EXPECT_EQ(Services::messages().ask(MessageService::informationCaption(), QStringLiteral("确定删除该图片吗？"),
                                     MessageService::YesNo),
            MessageService::AnswerNo);
  EXPECT_EQ(yes, "是");
  EXPECT_EQ(no, "否");
  EXPECT_EQ(title, "信息");
}

TEST_F(QtTextsTest, FileDialogIsChineseAndOpensInTheFolderGiven) {
  Services::setPickers(nullptr);
  QTemporaryDir start;
  QStringList labels;
  QString folder;
  whenShown<QFileDialog>([&](QFileDialog* dialog) {
    // These are object names inside Qt's own dialog. A label not found adds nothing, and the
    // comparison of the whole list then fails.
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
      if (auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name))) labels << withoutMnemonic(label->text());
    folder = dialog->directory().absolutePath();
    // Cancels the dialog, which is why openFile returns an empty name.
    dialog->reject();
  });
  EXPECT_TRUE(Services::pickers().openFile(QString(), start.path(), QStringLiteral("Bmp files(*.bmp)|*.bmp")).isEmpty());
  EXPECT_EQ(labels, (QStringList{"查找范围：", "文件名称：", "文件类型："}));
  EXPECT_EQ(folder, QDir(start.path()).absolutePath());
}

}  // namespace qt_texts_test
