// Builds an album as a person does in the designer, headless: "完成" opens the
// output dialog, the album name is typed, "保  存" is clicked, and the question
// at the end is answered No. The player is the real program.
//   build_album <album folder> <output folder> <album name> <player program>
// Exit status 0 when the build ended with "文件处理完毕！" and no error.
//   build_album --look <output folder> <player program>
// only opens the dialog on the album of TESSALY_ALBUM, with the desktop's own
// message boxes, for a person (or try-album) to click through; it ends with the
// program or after two minutes.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "album_files/album_file_service.h"
#include "app/forms.h"
#include "app/start_window.h"
#include "builder/build_environment.h"
#include "builder/copy_engine_window.h"
#include "builder/output_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "platform/directory_list_box.h"
#include "platform/file_size_signal.h"
#include "platform/speed_button.h"
#include "player/main_window.h"
#include "support/fake_services.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace {

// "完成": the album windows disabled, the designer and palette hidden, the dialog shown.
void finish(const QString& output) {
  Form1->Timer1->setEnabled(false);  // the start window's time is long over in a design session
  Form3->setEnabled(false);
  Form29->setEnabled(false);
  Form6->hide();
  Form7->hide();
  Form14->setEnabled(false);
  Form15->setEnabled(false);
  Form34->Show();
  Form34->DirectoryListBox1->SetDirectory(output);
}

int look(int argc, char** argv) {
  QApplication app(argc, argv);
  BuildEnvironment::setPlayerSource(QString::fromLocal8Bit(argv[3]));
  CreateForms();
  QObject::connect(Form1, &TForm1::programEnds, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  finish(QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
  QTimer::singleShot(120000, &app, &QCoreApplication::quit);
  app.exec();
  DestroyForms();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  FileSizeSignal::ignore();  // as the program's entry
  if (argc == 4 && QByteArray(argv[1]) == "--look") return look(argc, argv);
  if (argc != 5) {
    std::fprintf(stderr, "usage: build_album <album> <output> <name> <player>\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  qputenv("TESSALY_ALBUM", QByteArray(argv[1]));
  QApplication app(argc, argv);
  const QString output = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  const QString name = QString::fromLocal8Bit(argv[3]);
  BuildEnvironment::setPlayerSource(QString::fromLocal8Bit(argv[4]));

  FakeServices fakes;
  fakes.messages->answers.push_back(MessageService::AnswerNo);
  CreateForms();

  finish(output);
  QLineEdit* edit = Form34->Edit1->lineEdit();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, name);
  QTest::mouseClick(Form34->Button1, Qt::LeftButton);
  // The copy runs on the copy window's timers; it has ended once its window is
  // gone and the end message (or an error) was shown, however fast that was.
  const auto doneShown = [&fakes] {
    return std::any_of(fakes.messages->shown.cbegin(), fakes.messages->shown.cend(),
                       [](const QString& text) { return text.startsWith(TForm33::doneText()); });
  };
  const bool ended = QTest::qWaitFor(
      [&] { return (!Form33->isVisible() && doneShown()) || !fakes.messages->errors.isEmpty(); }, 120000);

  int status = 0;
  if (Form34->DirectoryListBox1->Directory() != QDir::cleanPath(output)) {
    std::fprintf(stderr, "the folder list did not take %s\n", qPrintable(output));
    status = 1;
  }
  for (const QString& e : fakes.messages->errors) {
    std::fprintf(stderr, "error: %s\n", qPrintable(e));
    status = 1;
  }
  const bool done = doneShown();
  if (!ended || !done) {
    std::fprintf(stderr, "the build did not end: %s\n", qPrintable(fakes.messages->shown.join(" | ")));
    status = 1;
  }
  DestroyForms();
  return status;
}
