#pragma once
// The files of some folders opened meanwhile, by name, as inotify on those
// folders counts them (whatever thread or process opens them). The closes
// are watched too: inotify merges an event with the same one before it while
// unread, so opens alone would count a run of opens once.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

class OpenCount {
 public:
  explicit OpenCount(const QStringList& folders) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    for (const QString& folder : folders)
      EXPECT_GE(::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE), 0);
  }
  ~OpenCount() { ::close(fd_); }
  OpenCount(const OpenCount&) = delete;
  OpenCount& operator=(const OpenCount&) = delete;
  // The opens since the last call.
  QMap<QString, int> take() {
    QMap<QString, int> opened;
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
      for (const char* p = buffer; p < buffer + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len && (e->mask & IN_OPEN)) ++opened[QString::fromUtf8(e->name)];
        p += sizeof(inotify_event) + e->len;
      }
    return opened;
  }

 private:
  int fd_;
};
