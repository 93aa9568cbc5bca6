#pragma once
// Reading a fuzz input piece by piece: numbers, names and values taken from
// its front, the rest left as a file's bytes.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : p_(data), n_(size) {}

  bool empty() const { return n_ == 0; }
  uint8_t byte() {
    if (n_ == 0) return 0;
    --n_;
    return *p_++;
  }
  int32_t int32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
    int32_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
  }
  // A text of up to `max` characters from `alphabet`.
  QString text(const QString& alphabet, int max) {
    const int length = byte() % (max + 1);
    QString out;
    for (int i = 0; i < length; ++i) out += alphabet[byte() % alphabet.size()];
    return out;
  }
  // `count` bytes (fewer at the end), or with count < 0 everything left.
  QByteArray bytes(qsizetype count = -1) {
    const size_t take = count < 0 ? n_ : std::min(n_, size_t(count));
    QByteArray out(reinterpret_cast<const char*>(p_), qsizetype(take));
    p_ += take;
    n_ -= take;
    return out;
  }
  // The bytes up to the next occurrence of `separator` (or the end).
  QByteArray until(const QByteArray& separator) {
    const QByteArray rest(reinterpret_cast<const char*>(p_), qsizetype(n_));
    const qsizetype at = rest.indexOf(separator);
    if (at < 0) return bytes();
    const QByteArray part = bytes(at);
    bytes(separator.size());
    return part;
  }

 private:
  const uint8_t* p_;
  size_t n_;
};

// A folder for the target's files: in memory when the system has one (saves
// are synced to disk, and a fuzzer saves thousands of times a second).
QString fuzzFolder();
// The album folder in it ("album"; made by whoever needs it).
QString fuzzAlbum();
// A file's bytes written (nothing when it cannot be opened), and read ("" when
// it cannot be).
void writeFuzzFile(const QString& path, const QByteArray& bytes);
QByteArray readFuzzFile(const QString& path);
