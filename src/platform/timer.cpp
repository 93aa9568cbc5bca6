/*
 * The setters pass each change to update(), which restarts the count from zero; countFrom()
 * shortens only the running count.
 */
#include "platform/timer.h"

#include "platform/error.h"

#include <algorithm>

Timer::Timer(QObject* parent, const QString& name) : QObject(parent) {
  setObjectName(name);
  connect(&timer_, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  update();
}

void Timer::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  update();
}

void Timer::setOnTimer(std::function<void()> handler) {
  onTimer_ = std::move(handler);
  update();
}

void Timer::countFrom(qint64 elapsedMs) {
  if (!timer_.isActive() || elapsedMs <= 0) return;
  // With an interval of 1000 and 300 elapsed the next tick comes in 700 ms.
  const qint64 left = std::max<qint64>(0, qint64(interval_) - elapsedMs);
  shortened_ = true;
  timer_.start(int(left));
}

void Timer::update() {
  shortened_ = false;
  timer_.stop();
  if (enabled_ && interval_ > 0 && onTimer_) timer_.start(interval_);
}

void Timer::tick() {
  // The short start also changed the QTimer's repeat interval, so the full one must return before
  // the handler runs.
  if (shortened_) {
    shortened_ = false;
    timer_.start(interval_);
  }
  // A handler may replace itself or stop the timer while it runs.
  const std::function<void()> handler = onTimer_;
  if (handler) guard(handler);
}
