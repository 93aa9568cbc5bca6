/*
 * Holds the one installed service in an atomic pointer: a thread that loads it also sees
 * everything written before install().
 */
#include "platform/file_access.h"

#include <QtGlobal>
#include <atomic>

namespace FileAccess {

namespace {
std::atomic<FileService*> installed{nullptr};
}  // namespace

void install(FileService& service) { installed.store(&service, std::memory_order_release); }

FileService& service() {
  FileService* s = installed.load(std::memory_order_acquire);
  if (!s) qFatal("No file service is installed (FileAccess::install) before the first file.");
  return *s;
}

// A file that is not open has handle -1, so its name leads nowhere.
QString nameOfOpened(const QFile& file) { return QStringLiteral("/proc/self/fd/%1").arg(file.handle()); }

}  // namespace FileAccess
