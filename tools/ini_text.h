/*
 * Collects key lines in memory and writes them in one go: set adds to a section, which
 * sectionNamed finds or starts, and save turns the whole into text and then bytes.
 */
#pragma once
// A project or link file written by the album tools: sections and keys in the
// order given, GBK, CR LF.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <vector>

#include "platform/gbk.h"

class IniText {
 public:
  // Adds a line even if the key is there already, so setting a key twice writes it twice; ask has
  // first where that matters.
  void set(const QString& section, const QString& key, const QString& value) {
    sectionNamed(section).rows.push_back({key, value});
  }
  void set(const QString& section, const QString& key, int value) { set(section, key, QString::number(value)); }
  // Whether the key is written in the section (names without regard to case).
  bool has(const QString& section, const QString& key) const {
    for (const Section& s : sections_)
      if (s.name.compare(section, Qt::CaseInsensitive) == 0)
        for (const Row& r : s.rows)
          if (r.key.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
  }
  void geometry(const QString& section, int left, int top, int width, int height) {
    set(section, "top", top);
    set(section, "left", left);
    set(section, "height", height);
    set(section, "width", width);
  }
  bool save(const QString& file) const {
    QString text;
    for (const Section& s : sections_) {
      text += "[" + s.name + "]\r\n";
      for (const Row& r : s.rows) text += r.key + "=" + r.value + "\r\n";
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    const QByteArray bytes = Gbk::encode(text);
    // A short write counts as failure. A folder that could not be made shows up here too, as open
    // then fails.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
  }

 private:
  struct Row {
    QString key;
    QString value;
  };
  struct Section {
    QString name;
    std::vector<Row> rows;
  };
  // Compares names exactly, unlike has. The reference holds until another section is added, as the
  // vector may move.
  Section& sectionNamed(const QString& name) {
    for (Section& s : sections_)
      if (s.name == name) return s;
    sections_.push_back({name, {}});
    return sections_.back();
  }
  std::vector<Section> sections_;
};
