#pragma once
// The lines of a profile file: its bytes, kept once, where each line starts
// and what it is. A line ends just past its '\n' (the last one may have
// none). What a line is, the profile-file rules say: trimmed of blanks, a
// line that starts with '[' and holds a later ']' is a section header named
// by what lies between the '[' and the last ']' (trimmed); any other line
// that holds '=' and does not start with ';' is a key line, whose name and
// value lie before and after its first '=' (trimmed); the rest (comments,
// blank lines, anything else) is kept as it stands.
// A change touches the bytes of the lines it changes and no others.
#include <QByteArray>
#include <QByteArrayView>
#include <vector>

class IniLines {
 public:
  enum class Kind : quint8 { Other, Header, Key };
  // What one line is, with its name (a header's or a key's) and its value (a
  // key's, whole), both trimmed.
  struct Line {
    Kind kind = Kind::Other;
    QByteArrayView name;
    QByteArrayView value;
  };
  static Line classify(QByteArrayView raw);

  // Takes a file's bytes and finds its lines.
  void assign(QByteArray bytes);

  const QByteArray& bytes() const { return bytes_; }
  quint32 count() const { return quint32(kinds_.size()); }
  // Line i with its line break.
  QByteArrayView line(quint32 i) const {
    return QByteArrayView(bytes_).sliced(starts_[i], starts_[i + 1] - starts_[i]);
  }
  Kind kind(quint32 i) const { return kinds_[i]; }
  QByteArrayView name(quint32 i) const { return classify(line(i)).name; }
  QByteArrayView value(quint32 i) const { return classify(line(i)).value; }

  // Line i becomes `raw` (one line, with the line break it should have).
  void replace(quint32 i, QByteArrayView raw);
  // `raw` (one line ending in '\n') goes before line i (i == count(): at the end).
  void insert(quint32 i, QByteArrayView raw);
  // Lines from .. to - 1 go.
  void remove(quint32 from, quint32 to);
  // Ends the last line with CR LF when it has no line break.
  void endLastLine();

 private:
  // Moves the starts of the lines from line i on by `delta` bytes.
  void shift(quint32 i, qint64 delta);

  QByteArray bytes_;
  std::vector<quint32> starts_{0};  // line i is bytes_[starts_[i], starts_[i + 1])
  std::vector<Kind> kinds_;
};
