#pragma once
// Random profile files and random operations on them, made from a seed alike
// on every platform (std::mt19937, whose numbers the C++ standard fixes, and
// no library distribution): the reads of every kind, writes, deletes, erases
// and section listings of IniFile, some inside a command (under guard()),
// some through a second handle, with another program replacing the file now
// and then. runIniScenario() plays one through a profile-file class and
// returns what every operation gave and the file's bytes after every change,
// so that two readers can be compared byte for byte, or one against a digest
// recorded before.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include "platform/error.h"

struct IniStep {
  enum Kind {
    ReadString, ReadInteger, ReadBool, IsTrue, SectionExists, ValueExists, ReadSections, ReadSection,
    WriteString, WriteInteger, WriteBool, DeleteKey, EraseSection,
    Command,       // the next `count` steps run as one command, under guard()
    OtherProgram,  // another program replaces the file with `bytes` (none: removes it)
    Reopen,        // every handle goes and two new ones are made
  };
  Kind kind = ReadString;
  int handle = 0;  // 0: the file's name as given, 1: the same file named another way
  QString section, key, text;  // text: the value written, or the default read
  int number = 0;              // the integer written or the default read; Command: how many steps
  bool missing = true;         // OtherProgram: the file is removed
  QByteArray bytes;            // OtherProgram: the new file
};

struct IniScenario {
  bool exists = true;  // whether the file is there at the start
  QByteArray file;
  std::vector<IniStep> steps;
};

// The scenario of a seed, with `steps` operations (commands count as one).
IniScenario makeIniScenario(quint32 seed, int steps);

namespace IniScenarioRun {
// What a text is in a transcript: its length and UTF-16 units, or "null".
void put(QByteArray& out, const QString& text);
void put(QByteArray& out, const QStringList& texts);
// Writes the file as another program does: a new file renamed over it.
void replaceFile(const QString& path, const QByteArray& bytes);
QByteArray bytesOf(const QString& path);
// An error's message with the folder (as given and as the system names it) taken out.
QByteArray messageOf(const Error& e, const QString& folder);
}  // namespace IniScenarioRun

// Plays the scenario through `Ini` on the file "sys.dat" in `folder` (which
// must exist) and returns the transcript. An error's message is kept with the
// folder's name taken out of it.
template <typename Ini>
QByteArray runIniScenario(const IniScenario& scenario, const QString& folder) {
  using namespace IniScenarioRun;
  const QString path = folder + QStringLiteral("/sys.dat");
  if (scenario.exists) replaceFile(path, scenario.file);
  QByteArray out;
  std::vector<Ini> handles{Ini(path), Ini(folder + QStringLiteral("/./sys.dat"))};
  auto one = [&](const IniStep& s) {
    Ini& ini = handles[size_t(s.handle)];
    switch (s.kind) {
      case IniStep::ReadString: return put(out, ini.ReadString(s.section, s.key, s.text));
      case IniStep::ReadInteger: return put(out, QString::number(ini.ReadInteger(s.section, s.key, s.number)));
      case IniStep::ReadBool: out += ini.ReadBool(s.section, s.key, s.number != 0) ? "T" : "F"; return;
      case IniStep::IsTrue: out += ini.IsTrue(s.section, s.key) ? "T" : "F"; return;
      case IniStep::SectionExists: out += ini.SectionExists(s.section) ? "T" : "F"; return;
      case IniStep::ValueExists: out += ini.ValueExists(s.section, s.key) ? "T" : "F"; return;
      case IniStep::ReadSections: return put(out, ini.ReadSections());
      case IniStep::ReadSection: return put(out, ini.ReadSection(s.section));
      case IniStep::WriteString: ini.WriteString(s.section, s.key, s.text); break;
      case IniStep::WriteInteger: ini.WriteInteger(s.section, s.key, s.number); break;
      case IniStep::WriteBool: ini.WriteBool(s.section, s.key, s.number != 0); break;
      case IniStep::DeleteKey: ini.DeleteKey(s.section, s.key); break;
      case IniStep::EraseSection: ini.EraseSection(s.section); break;
      case IniStep::OtherProgram:
        if (s.missing) QFile::remove(path);
        else replaceFile(path, s.bytes);
        // Reads look at the file at most once in 10 microseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        return;
      case IniStep::Reopen:
        handles.clear();
        handles.emplace_back(path);
        handles.emplace_back(folder + QStringLiteral("/./sys.dat"));
        return;
      case IniStep::Command: return;
    }
    out += bytesOf(path);
  };
  auto guarded = [&](const IniStep& s) {
    try {
      one(s);
    } catch (const Error& e) {
      out += "error " + messageOf(e, folder);
    }
    out += '\n';
  };
  for (size_t i = 0; i < scenario.steps.size(); ++i) {
    const IniStep& s = scenario.steps[i];
    if (s.kind != IniStep::Command) {
      guarded(s);
      continue;
    }
    const size_t end = std::min(scenario.steps.size(), i + 1 + size_t(s.number));
    // Errors are caught inside, so the guard only saves the command's writes.
    guard([&] {
      for (size_t j = i + 1; j < end; ++j) guarded(scenario.steps[j]);
    });
    try {
      Ini::flushAll();  // saves nothing more where the guard saved the writes
    } catch (const Error& e) {
      out += "flush error " + messageOf(e, folder);
    }
    out += "command end\n" + bytesOf(path);
    i = end - 1;
  }
  return out;
}
