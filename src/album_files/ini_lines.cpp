/*
 * Splits a file's bytes into classified lines and edits them in place. assign() fills starts_ and
 * kinds_ in one pass; starts_ holds one entry more, the size of bytes_, so the last line has an
 * end too. Each edit of a line changes the bytes and both tables together, then moves the later
 * starts by the difference in size.
 */
#include "album_files/ini_lines.h"

#include <algorithm>
#include <cstring>

namespace {

// ' ' and '\t' '\n' '\v' '\f' '\r'.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

QByteArrayView trimmed(QByteArrayView v) {
  qsizetype from = 0, to = v.size();
  while (from < to && isBlank(v[from])) ++from;
  while (to > from && isBlank(v[to - 1])) --to;
  return v.sliced(from, to - from);
}

}  // namespace

IniLines::Line IniLines::classify(QByteArrayView raw) {
  Line line;
  const QByteArrayView t = trimmed(raw);
  if (t.isEmpty() || t[0] == ';') return line;
  if (t[0] == '[') {
    qsizetype close = t.size() - 1;  // the last ']'
    while (close > 0 && t[close] != ']') --close;
    // Without a later ']' the line falls through to the '=' test: "[a=b" is a key line named "[a".
    if (close > 0) {
      line.kind = Kind::Header;
      line.name = trimmed(t.sliced(1, close - 1));
      return line;
    }
  }
  const void* eq = std::memchr(t.data(), '=', size_t(t.size()));
  if (!eq) return line;
  const qsizetype at = static_cast<const char*>(eq) - t.data();
  line.kind = Kind::Key;
  line.name = trimmed(t.first(at));
  line.value = trimmed(t.sliced(at + 1));
  return line;
}

void IniLines::assign(QByteArray bytes) {
  bytes_ = std::move(bytes);
  // Room for every line at once, and no more.
  const size_t breaks = size_t(std::count(bytes_.cbegin(), bytes_.cend(), '\n'));
  starts_ = {0};
  starts_.reserve(breaks + 2);
  kinds_ = {};
  kinds_.reserve(breaks + 1);
  const char* const data = bytes_.constData();
  const quint32 size = quint32(bytes_.size());
  for (quint32 at = 0; at < size;) {
    const void* lf = std::memchr(data + at, '\n', size - at);
    // "a=1\r\nb" gives starts_ 0, 5, 6: a last line without '\n' ends at the size.
    const quint32 end = lf ? quint32(static_cast<const char*>(lf) - data) + 1 : size;
    kinds_.push_back(classify(QByteArrayView(data + at, end - at)).kind);
    starts_.push_back(end);
    at = end;
  }
}

void IniLines::shift(quint32 i, qint64 delta) {
  for (size_t j = i; j < starts_.size(); ++j) starts_[j] = quint32(starts_[j] + delta);
}

void IniLines::replace(quint32 i, QByteArrayView raw) {
  const qsizetype old = starts_[i + 1] - starts_[i];
  bytes_.replace(starts_[i], old, raw);
  shift(i + 1, raw.size() - old);
  kinds_[i] = classify(raw).kind;
}

void IniLines::insert(quint32 i, QByteArrayView raw) {
  const quint32 at = starts_[i];
  bytes_.insert(at, raw);
  // The new line and the one it pushes down share this start until the shift from i + 1 moves the
  // latter on.
  starts_.insert(starts_.begin() + i, at);
  kinds_.insert(kinds_.begin() + i, classify(raw).kind);
  shift(i + 1, raw.size());
}

void IniLines::remove(quint32 from, quint32 to) {
  const quint32 size = starts_[to] - starts_[from];
  bytes_.remove(starts_[from], size);
  starts_.erase(starts_.begin() + from, starts_.begin() + to);
  kinds_.erase(kinds_.begin() + from, kinds_.begin() + to);
  shift(from, -qint64(size));
}

void IniLines::endLastLine() {
  if (bytes_.isEmpty() || bytes_.endsWith('\n')) return;
  bytes_ += "\r\n";
  // The line's kind stands, as CR and LF are trimmed anyway.
  starts_.back() = quint32(bytes_.size());
}
