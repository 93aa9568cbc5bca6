/*
 * Gives unsaved writes to the writer thread and then waits in two stages: first a blocking wait
 * with a time limit, then, if the writer is still busy, an application-modal window that polls it
 * from a nested event loop. Off the GUI thread there is no window and no limit. Stopping the wait
 * cancels nothing, as the queued requests stay with the writer.
 */
#include "album_files/save_wait.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "album_files/event_deadline.h"
#include "album_files/ini_document.h"
#include "album_files/ini_file.h"
#include "album_files/small_files.h"
#include "platform/desktop_watch.h"
#include "platform/file_access.h"
#include "platform/services.h"

namespace SaveWait {

namespace {

constexpr int kFollowMs = 100;  // how often the window follows the writer
bool t_stopAtOnce = false;

QString lineFor(const QStringList& files) {
  if (files.isEmpty()) return QStringLiteral("正在保存……");
  if (files.size() == 1) return QStringLiteral("正在保存“%1”……").arg(QFileInfo(files.first()).fileName());
  return QStringLiteral("正在保存 %1 个文件……").arg(files.size());
}

// The window of a save held up: what is saved, and "不再等待". Accepted when
// the writer is done, rejected when the person stops waiting.
class WaitWindow : public QDialog {
 public:
  WaitWindow() : QDialog(DesktopWatch::dialogOwner()) {
    setObjectName(QStringLiteral("SaveWait"));
    setWindowTitle(QCoreApplication::applicationName());
    setWindowModality(Qt::ApplicationModal);
    text_ = new QLabel(lineFor(IniDocument::saving()), this);
    text_->setObjectName(QStringLiteral("Label"));
    text_->setTextFormat(Qt::PlainText);
    auto* stop = new QPushButton(QStringLiteral("不再等待"), this);
    stop->setObjectName(QStringLiteral("Stop"));
    connect(stop, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(stop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    follow_.setInterval(kFollowMs);
    // The window learns of the end only by asking, so it closes up to about one interval (100 ms)
    // after the last save.
    connect(&follow_, &QTimer::timeout, this, [this] {
      if (SmallFiles::writerIdle()) {
        accept();
        return;
      }
      text_->setText(lineFor(IniDocument::saving()));
    });
    follow_.start();
    // Runs once exec() has its event loop going; a reject() made directly in the constructor would
    // come before exec() and not end it.
    if (t_stopAtOnce) QTimer::singleShot(0, this, &QDialog::reject);
  }

 private:
  QLabel* text_ = nullptr;
  QTimer follow_;
};

bool waitShowing() {
  WaitWindow window;
  // The writer may finish between the last tick and the press of the button; the second check
  // counts that as saved.
  return window.exec() == QDialog::Accepted || SmallFiles::writerIdle();
}

}  // namespace

bool untilSaved() {
  // Comes first, since the waits below see only what is already in the writer's queue.
  IniFile::saveAll();
  if (!SmallFiles::onGuiThread()) {
    SmallFiles::waitForWriter();
    return true;
  }
  if (SmallFiles::waitForWriter(EventDeadline::until())) return true;
  return waitShowing();
}

bool atEnd() {
  IniFile::saveAll();
  if (!SmallFiles::onGuiThread()) {
    SmallFiles::waitForWriter();
    return true;
  }
  // A disk that answers has them within a moment: nothing is shown then.
  if (SmallFiles::waitForWriter(SmallFiles::Clock::now() + std::chrono::milliseconds(500))) return true;
  if (waitShowing()) return true;
  const QStringList files = IniDocument::saving();
  QStringList names;
  for (const QString& f : files) names << QDir::toNativeSeparators(f);
  Services::messages().show(QStringLiteral("下列文件的修改没有保存：\n") + names.join(QLatin1Char('\n')));
  return false;
}

void setStopAtOnce(bool stop) { t_stopAtOnce = stop; }

}  // namespace SaveWait
