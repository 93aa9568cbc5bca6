#pragma once
// The sections of a profile file and the tables that find them and their
// keys by name. Names compare without regard to case (case folded, as
// QString compares them); of several sections or key lines of one name the
// first wins. A section runs from its header to the next header;
// key lines before the first header belong to none.
// The table of section names is made with the sections; a section's table of
// key names when a read first asks for one of its keys.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "album_files/ini_lines.h"

class IniSections {
 public:
  struct Section {
    quint32 header;  // its header line
    quint32 end;     // the line after its last
    quint32 keys;    // how many key lines it holds
  };

  // Finds the sections of `lines`, which must outlive every later call
  // (until the next build()).
  void build(const IniLines& lines);

  const std::vector<Section>& sections() const { return sections_; }
  // The first section of this name, or -1.
  qint64 find(QStringView name) const;
  // The same, for reads, which come in runs on one section: the last answer is kept.
  qint64 find(const QString& name);
  // The first key line of this name in section s (-1: none), or -1.
  qint64 findKey(qint64 s, QStringView name);
  // The names of the sections in file order, each name once (first spelling).
  QStringList names() const;
  // The key names of section s in file order, each name once (first spelling).
  QStringList keyNames(qint64 s);

  // Whether a name asked for and a name in the file (GBK bytes) are the same.
  static bool sameName(QStringView text, QByteArrayView bytes);

 private:
  // (hash of a name, what has that name), in order: by hash, and in file
  // order among equal hashes.
  using Table = std::vector<std::pair<quint32, quint32>>;
  // The first entry of `table` whose name is `name` (nameOf(entry) gives the
  // bytes of an entry's name), or -1.
  template <typename NameOf>
  static qint64 first(const Table& table, QStringView name, NameOf nameOf);

  const IniLines* lines_ = nullptr;
  std::vector<Section> sections_;
  Table byName_;                 // section numbers
  std::vector<Table> keyTables_;  // of each section: its key lines; empty until asked
  bool lastKnown_ = false;        // whether find() has been asked since build()
  QString lastName_;              // the name it was last asked for
  qint64 lastFound_ = -1;         // and its answer
};
