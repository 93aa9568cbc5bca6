#pragma once
// A timer with the semantics of the class library's timer component:
//  - Interval in milliseconds (default 1000), Enabled (default true) and an
//    OnTimer handler; it runs only while Enabled, Interval > 0 and a handler is
//    set, so an interval of 0 (or less) never fires;
//  - changing Interval or Enabled, or setting the handler, starts the count
//    again from zero (setting a property to the value it has changes nothing);
//  - ticks come from the event loop of the GUI thread, only between handlers,
//    and each runs under guard(): an error shows the error box and the timer
//    goes on.
#include <QObject>
#include <QTimer>
#include <functional>

class Timer : public QObject {
  Q_OBJECT
 public:
  explicit Timer(QObject* parent = nullptr, const QString& name = QString());

  int interval() const { return interval_; }
  void setInterval(int ms);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  void setOnTimer(std::function<void()> handler);
  // Whether the timer is counting now (Enabled, Interval > 0, a handler set).
  bool isActive() const { return timer_.isActive(); }
  // The running count began elapsedMs ago: the next tick comes Interval -
  // elapsedMs from now (at once when that has passed), the later ones every
  // Interval. Nothing when the timer is not counting.
  void countFrom(qint64 elapsedMs);

 private:
  void update();
  void tick();

  QTimer timer_;
  int interval_ = 1000;
  bool enabled_ = true;
  bool shortened_ = false;  // the running count is shorter than the interval
  std::function<void()> onTimer_;
};
