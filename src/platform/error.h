#pragma once
// The program's error type and the guard every event-loop entry goes through.
#include <QString>
#include <exception>
#include <functional>
#include <string>

// An error carrying the message text the user sees ("Unable to write to %s",
// "JPEG error #%d", ...). Thrown by the platform layer and album code; caught
// only by guard().
class Error : public std::exception {
 public:
  explicit Error(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
  const QString& message() const { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  QString message_;
  std::string utf8_;
};

// Runs one handler. An Error (or any std::exception) ends the handler, is shown
// in the application's error box through the message service, and guard()
// returns false; the event loop goes on. An Error with no message (a refusal
// said before) ends the handler without a box. Nothing ever crosses into Qt.
// When the outermost guard of the thread returns (also after an error), the
// profile files the handler changed are saved
// (FileAccess::flushPendingWrites); a failed save shows its error box the
// same way and makes guard() return false.
bool guard(const std::function<void()>& handler);

// True while a handler runs under guard() on this thread.
bool inGuard();

// Connect-style helper: wraps a slot so it runs under guard().
template <typename F>
auto guarded(F f) {
  return [f = std::move(f)](auto&&... args) { guard([&] { f(args...); }); };
}
