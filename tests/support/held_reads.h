#pragma once
// A slow disk for the picture readers: the reads of the named files (by file
// name; "*" for every file) are held back until let go, through the decode
// watcher that runs on the pool thread before a file is looked at or read.
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>

#include "album_files/picture_decodes.h"

class HeldReads {
 public:
  explicit HeldReads(QStringList names) {
    std::lock_guard lock(mutex());
    held() = std::move(names);
    done().clear();
    PictureDecodes::watchDecodes(&watch);
  }
  ~HeldReads() {
    letGo();
    PictureDecodes::watchDecodes(nullptr);
  }
  void letGo() {
    {
      std::lock_guard lock(mutex());
      held().clear();
    }
    changed().notify_all();
  }
  // Whether the file's decode has ended; its picture is on its way to the GUI thread then.
  static bool ended(const QString& name) {
    std::lock_guard lock(mutex());
    return done().contains(name);
  }
  // How many reads are held back now.
  static int holding() {
    std::lock_guard lock(mutex());
    return waiting();
  }

 private:
  static void watch(const QString& path, bool isDone) {
    const QString name = QFileInfo(path).fileName();
    std::unique_lock lock(mutex());
    if (isDone) {
      done() << name;
      return;
    }
    ++waiting();
    changed().wait(lock, [&] { return !held().contains(name) && !held().contains(QStringLiteral("*")); });
    --waiting();
  }
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::condition_variable& changed() {
    static std::condition_variable c;
    return c;
  }
  static QStringList& held() {
    static QStringList h;
    return h;
  }
  static QStringList& done() {
    static QStringList d;
    return d;
  }
  static int& waiting() {
    static int w = 0;
    return w;
  }
};

