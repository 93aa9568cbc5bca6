#include "platform/text_extents.h"

#include <QCoreApplication>
#include <QImage>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "platform/label.h"

namespace {
TextExtents* g_current = nullptr;
int takenAheadCount = 0;  // GUI thread only
}  // namespace

// The texts of one font, measured in the order listed by whoever claims the
// task first: a pool thread, or a load that needs one of them before then.
class TextExtents::Task {
 public:
  bool claim() {
    std::lock_guard lock(mutex_);
    if (state_ != Queued) return false;
    state_ = Running;
    return true;
  }
  void giveUp() {
    std::lock_guard lock(mutex_);
    if (state_ == Queued) state_ = GivenUp;
  }
  // Runs it here unless it runs or ran elsewhere; then waits for it.
  void runOrWait() {
    {
      std::unique_lock lock(mutex_);
      finished_.wait(lock, [&] { return state_ != Running; });
      if (state_ == Done) return;
      state_ = Running;
    }
    run();
  }
  void waitWhileRunning() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return state_ != Running; });
  }
  void run() {
    const QFont font = fontOf(texts.front());
    for (const TextToMeasure& t : texts) extents.push_back(Label::measure(font, t.text, t.flags, t.wrapWidth));
    {
      std::lock_guard lock(mutex_);
      state_ = Done;
    }
    finished_.notify_all();
  }

  std::vector<TextToMeasure> texts;  // one font, one resolution
  std::vector<QSize> extents;        // filled by run()

 private:
  enum State { Queued, Running, Done, GivenUp };
  std::mutex mutex_;
  std::condition_variable finished_;
  State state_ = Queued;
};

TextExtents::TextExtents() : previous_(current()) {
  if (QThread::currentThread() == qApp->thread()) g_current = this;
}

TextExtents::~TextExtents() {
  if (g_current == this) g_current = previous_;
  for (const auto& t : tasks_) {
    t->giveUp();
    t->waitWhileRunning();
  }
}

TextExtents* TextExtents::current() {
  if (!qApp || QThread::currentThread() != qApp->thread()) return nullptr;
  return g_current;
}

QFont TextExtents::fontOf(const TextToMeasure& text) {
  QFont described;
  described.fromString(text.font);
  // The resolution travels in a paint device, as a widget's font takes its own.
  QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
  const int dotsPerMeter = qRound(text.dpi / 0.0254);
  device.setDotsPerMeterX(dotsPerMeter);
  device.setDotsPerMeterY(dotsPerMeter);
  return QFont(described, &device);
}

void TextExtents::add(const TextToMeasure& text) {
  if (started_) return;
  for (const auto& t : tasks_) {
    if (t->texts.front().font != text.font || t->texts.front().dpi != text.dpi) continue;
    if (std::find(t->texts.begin(), t->texts.end(), text) == t->texts.end()) t->texts.push_back(text);
    return;
  }
  auto task = std::make_shared<Task>();
  task->texts.push_back(text);
  tasks_.push_back(std::move(task));
}

void TextExtents::start() {
  if (started_) return;
  started_ = true;
  for (const auto& t : tasks_)
    QThreadPool::globalInstance()->start([t] {
      if (t->claim()) t->run();
    });
}

int TextExtents::takenAhead() { return takenAheadCount; }

std::optional<QSize> TextExtents::take(const TextToMeasure& text) {
  if (!started_) return std::nullopt;
  for (const auto& t : tasks_) {
    const auto at = std::find(t->texts.begin(), t->texts.end(), text);
    if (at == t->texts.end()) continue;
    t->runOrWait();
    ++takenAheadCount;
    return t->extents[size_t(at - t->texts.begin())];
  }
  return std::nullopt;
}
