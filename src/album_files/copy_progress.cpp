#include "album_files/copy_progress.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <thread>

#include "platform/desktop_watch.h"

namespace CopyProgress {

namespace {

constexpr int kSteps = 1000;         // the bar's range: byte counts do not fit an int
constexpr int kRefreshMs = 100;      // how often the bar follows the worker

// The window: what is copied, how far, and "取  消". Any way of closing it
// (the button, Escape, the desktop's close) rejects it.
class ProgressWindow : public QDialog {
 public:
  ProgressWindow(const QString& label, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CopyProgress"));
    setWindowTitle(QCoreApplication::applicationName());
    setWindowModality(Qt::ApplicationModal);
    auto* text = new QLabel(label, this);
    text->setObjectName(QStringLiteral("Label"));
    text->setTextFormat(Qt::PlainText);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("Bar"));
    bar_->setRange(0, kSteps);
    bar_->setValue(0);
    auto* cancel = new QPushButton(QStringLiteral("取  消"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    setMinimumWidth(360);
  }
  void setDone(qint64 done, qint64 total) {
    bar_->setValue(total > 0 ? int(std::min(done, total) * kSteps / total) : kSteps);
  }

 private:
  QProgressBar* bar_ = nullptr;
};

}  // namespace

Outcome run(const QString& label, qint64 total, const Work& work) {
  std::atomic<bool> stop{false};
  std::atomic<qint64> done{0};
  std::atomic<bool> ended{false};
  bool ok = false;
  std::exception_ptr error;
  QEventLoop loop;
  ProgressWindow window(label, DesktopWatch::dialogOwner());
  QObject::connect(&window, &QDialog::rejected, [&stop] { stop = true; });
  QTimer refresh;
  refresh.setInterval(kRefreshMs);
  QObject::connect(&refresh, &QTimer::timeout, [&] { window.setDone(done.load(), total); });
  std::thread worker([&] {
    try {
      ok = work(stop, done);
    } catch (...) {
      error = std::current_exception();
    }
    ended = true;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  window.show();
  refresh.start();
  // Ends when the worker does, and at once when the program is ending: the
  // copy then stops at its next piece.
  loop.exec();
  if (!ended) stop = true;
  worker.join();
  if (stop) return Outcome::Cancelled;
  if (error) std::rethrow_exception(error);
  return ok ? Outcome::Done : Outcome::Failed;
}

}  // namespace CopyProgress
