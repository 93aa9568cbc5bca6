#pragma once
// The interface of the media module: a shared library of its own, loaded by
// QtMediaPlayer when a player is first used, that holds the Qt Multimedia
// player. The program does not link Qt Multimedia (and the sound libraries it
// brings), so they cost nothing at start-up.
//
// Only this header is shared by both sides: plain virtual calls, std::function
// notices and one C factory. The module never calls back into the program by
// symbol, so it can be loaded by any program that links Qt Widgets.
#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace MediaModule {

// The module's file, beside the program (a built album's player carries it too).
inline constexpr const char* kModuleFileName = "tessaly_media.so";
// Raised when this header changes in a way the other side would misread.
inline constexpr int kInterfaceVersion = 1;
// The module's factory: `MediaModule::Player* tessaly_media_create(int version,
// const MediaModule::Notices* notices)`; nullptr when `version` is not its own.
inline constexpr const char* kFactorySymbol = "tessaly_media_create";

// What the player tells its owner, from the event loop.
struct Notices {
  std::function<void()> finished;                    // a play reached the end
  std::function<void(const QString& reason)> failed;  // the opened file cannot be played
};

// One player on Qt Multimedia.
//  - open(file) takes an existing file (absolute path); close() lets go of it.
//  - play() starts the open file, from the start again after the end; stop()
//    halts and keeps the position.
//  - finished once per play that reaches the end; failed(reason) once per
//    opened file when the backend reports an error or a play has not started
//    within the load timeout; a play of a failed file sends failed again.
//  - setDisplay(widget) shows video in a widget that fills `widget`.
class Player {
 public:
  virtual ~Player() {}
  virtual void open(const QString& file) = 0;
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual void close() = 0;
  virtual bool isPlaying() const = 0;
  virtual qint64 position() const = 0;
  virtual qint64 length() const = 0;
  virtual void setPosition(qint64 ms) = 0;
  virtual void setDisplay(QWidget* widget) = 0;
  virtual void setLoadTimeout(int ms) = 0;
};

using Factory = Player* (*)(int version, const Notices* notices);

}  // namespace MediaModule
