#pragma once
// Attachments as a test looks at them: huge object files whose attached file
// is a hole (nothing on the disk, every byte a zero), the files a cache
// folder holds, and a message service that notes what the cache held when
// each question was asked.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QtEndian>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "support/bytes_read.h"
#include "support/fake_services.h"

namespace AttachmentFixture {

// An object file of ours attaching `name`, whose `bytes` bytes are a hole.
inline bool writeSparseObject(const QString& path, const QByteArray& name, qint64 bytes) {
  QByteArray head("BDOC\x01\0\0\0", 8);
  head.resize(12);
  qToLittleEndian<quint32>(quint32(16 + name.size() + bytes), head.data() + 8);
  head += QByteArray("TSLYATT1");
  QByteArray length(4, '\0');
  qToLittleEndian<quint32>(quint32(name.size()), length.data());
  head += length + name;
  qToLittleEndian<quint32>(quint32(bytes), length.data());
  head += length;
  return writeSparseFile(path, head, head.size() + bytes);
}

// The regular files under `folder` (links not followed) and the bytes they
// take on the disk; the lock file each run holds in its folder left out.
struct FilesOnDisk {
  QStringList files;
  qint64 bytes = 0;
};
inline FilesOnDisk filesUnder(const QString& folder) {
  FilesOnDisk found;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    struct stat st;
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (it.fileName() == QLatin1String(".lock") && it.fileInfo().dir().dirName().startsWith("tessaly-run-")) continue;
    found.files << file;
    found.bytes += qint64(st.st_blocks) * 512;
  }
  return found;
}

// File names one a line, as a failed expectation shows them.
inline std::string names(const QStringList& files) { return files.join('\n').toStdString(); }

// Answers questions as told, and notes what `cache` held when each was asked.
class WatchingMessages : public FakeMessages {
 public:
  explicit WatchingMessages(QString cache) : cache_(std::move(cache)) {}
  std::vector<FilesOnDisk> cacheAtQuestion;
  Answer ask(const QString& caption, const QString& text, Buttons buttons, Icon icon) override {
    cacheAtQuestion.push_back(filesUnder(cache_));
    return FakeMessages::ask(caption, text, buttons, icon);
  }

 private:
  QString cache_;
};

}  // namespace AttachmentFixture
