// Album text that looks like markup (a legal file name such as
// "<img src=file:%2Fdev%2Fzero>") is shown as it stands in every message box,
// input box and tooltip: Qt's rich-text guess never reads it, so it never
// loads what it names. The names here name nothing that exists, so that a
// box that did read them costs nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/hints.h"
#include "platform/label.h"
#include "platform/services.h"
#include "support/fake_services.h"
#include "support/shown_text.h"
#include "support/when_shown.h"

namespace album_text_as_markup_test {

// Names that Qt would take for markup, and ones it takes for text already.
const QStringList kTexts = {
    QStringLiteral("<img src=file:%2Fnowhere%2Fnothing.png>"),
    QStringLiteral("<img src=nothing.png>.jpg"),
    QStringLiteral("<b>照片</b>  两个空格.jpg"),
    QStringLiteral("a &lt; b.jpg"),
    QStringLiteral("第一行\n<i>第二行</i>"),
    QStringLiteral("平常的名字.jpg"),
};

class AlbumTextAsMarkup : public ::testing::Test {
 protected:
  void TearDown() override {
    Services::setMessages(nullptr);
    Services::setInput(nullptr);
    Services::setPickers(nullptr);
  }
};

// Each kind of box the message service shows, and the input box's prompt.
TEST_F(AlbumTextAsMarkup, MessageBoxesShowTheTextAsItStands) {
  Services::setMessages(nullptr);  // the real ones
  Services::setInput(nullptr);
  const std::vector<std::pair<const char*, std::function<void(const QString&)>>> boxes = {
      {"error", [](const QString& text) { Services::messages().showError(text); }},
      {"message", [](const QString& text) { Services::messages().show(text); }},
      {"question",
       [](const QString& text) {
         Services::messages().ask(QStringLiteral("信息"), text, MessageService::YesNo, MessageService::Question);
       }},
  };
  for (const QString& name : kTexts) {
    const QString text = QStringLiteral("文件太大（超过 2 MB），不能打开：") + name;
    for (const auto& [kind, show] : boxes) {
      SCOPED_TRACE(std::string(kind) + " " + name.toStdString());
      QString shown;
      Qt::TextFormat format = Qt::AutoText;
      whenShown<QMessageBox>([&](QMessageBox* box) {
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
          shown = shownText(label);
          format = label->textFormat();
        }
        box->reject();
      });
      show(text);
      EXPECT_EQ(shown.toStdString(), text.toStdString());
      EXPECT_EQ(format, Qt::PlainText);
    }
    SCOPED_TRACE("input " + name.toStdString());
    QString prompt;
    whenShown<QInputDialog>([&](QInputDialog* dialog) {
      for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text() == dialog->labelText()) prompt = shownText(label);
      dialog->reject();
    });
    QString value = QStringLiteral("1");
    EXPECT_FALSE(Services::input().inputQuery(QStringLiteral("页"), name, value));
    EXPECT_EQ(prompt.toStdString(), name.toStdString());
  }
}

// The file dialog's own question about a chosen file that exists names it as
// it stands.
TEST_F(AlbumTextAsMarkup, TheFileDialogsOwnQuestionShowsTheNameAsItStands) {
  Services::setPickers(nullptr);  // the real ones
  QTemporaryDir folder;
  const QString name = QStringLiteral("<img src=nothing.png>.jpg");
  QFile existing(folder.filePath(name));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  QString shown;
  Qt::TextFormat format = Qt::AutoText;
  whenShown<QFileDialog>([&](QFileDialog* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit) return dialog->reject();
    whenShown<QMessageBox>([&](QMessageBox* box) {
      if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        shown = shownText(label);
        format = label->textFormat();
      }
      box->reject();
    });
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);  // returns when the question is answered
    dialog->reject();
  });
  EXPECT_TRUE(Services::pickers().saveFile(QString(), folder.path(), QStringLiteral("Jpg (*.jpg)|*.jpg"), "jpg").isEmpty());
  EXPECT_TRUE(shown.contains(name)) << shown.toStdString();
  EXPECT_EQ(format, Qt::PlainText);
}

// The hint of an album control and of a plain widget shows as it stands, and
// switching hints off and on gives the same text back.
TEST_F(AlbumTextAsMarkup, ToolTipsShowTheTextAsItStands) {
  QWidget window;
  window.resize(200, 100);
  auto* control = new Label(&window, QStringLiteral("Label1"));
  control->setCaption(QStringLiteral("标题"));
  auto* plain = new QWidget(&window);
  plain->setGeometry(100, 0, 50, 50);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const QString& name : kTexts) {
    SCOPED_TRACE(name.toStdString());
    control->setHintText(name);
    control->setShowHint(true);
    Hints::setText(plain, name);
    Hints::setShow(plain, false);
    Hints::setShow(plain, true);
    for (QWidget* widget : {static_cast<QWidget*>(control), plain}) {
      QLabel* tip = shownToolTip(widget);
      ASSERT_TRUE(tip);
      EXPECT_EQ(shownText(tip).toStdString(), name.toStdString());
    }
    EXPECT_EQ(control->hintText(), name);
    EXPECT_EQ(Hints::text(plain), name);
  }
}

}  // namespace album_text_as_markup_test
