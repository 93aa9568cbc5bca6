// File names an album gives are legal whatever they look like: one that looks
// like markup ("<img src=...>") shows as it stands in the real message boxes
// of the start (the size refusals of a start page and of an interface file),
// so Qt never reads it as rich text and never loads what it names.
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "app_fixture.h"

namespace album_names_in_messages_test {

struct ShownBox {
  QString text;
  Qt::TextFormat format;
  bool modal;
};

// Records and closes every message box while it lives: the modal ones and
// those said aside, which stop nothing.
class MessageBoxWatch {
 public:
  MessageBoxWatch() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(top);
        if (!box || !box->isVisible()) continue;
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
          boxes << ShownBox{label->text(), label->textFormat(), box->isModal()};
        box->reject();
      }
    });
    poll_.start(5);
  }
  QList<ShownBox> boxes;

 private:
  QTimer poll_;
};

TEST_F(AppTest, MarkupInAFileNameShowsAsItStandsInTheStartsMessages) {
  Services::setMessages(nullptr);  // the real boxes
  const QString page = "\\data\\<img src=nothing.png>.htm";
  const QString skin = "\\<img src=file:%2Fnowhere%2Fnothing.png>.dat";
  album.writeFile(page, "<html><body><p>" + QByteArray(3 << 20, 'x') + "</p></body></html>");
  album.writeFile(skin, "[sys]\r\nkeep=true\r\n[x]\r\n" + QByteArray(9 << 20, 'a'));
  album.writeProject({{"sys", "keep", "true"},
                      {"form1", "visible", "1"},
                      {"form1", "picture", "false"},
                      {"form1", "radio", "false"},
                      {"form1", "webline", page},
                      {"shell", "skins1", skin}});
  setPref("Skins", 1);
  MessageBoxWatch watch;
  createAndStart();
  // The box said aside shows while the start goes on.
  for (int wait = 0; wait < 400 && watch.boxes.size() < 2; ++wait) QTest::qWait(5);
  const QStringList expected = {"文件太大（超过 8 MB），不能打开：" + album.path(skin),
                                "文件太大（超过 2 MB），不能打开：" + album.path(page)};
  QStringList texts;
  for (const ShownBox& box : watch.boxes) {
    texts << box.text;
    EXPECT_EQ(box.format, Qt::PlainText) << box.text.toStdString();
  }
  EXPECT_EQ(texts, expected);
  // The refused start page of an album that plays holds nothing up.
  if (watch.boxes.size() == 2) {
    EXPECT_FALSE(watch.boxes[1].modal);
  }
}

}  // namespace album_names_in_messages_test
