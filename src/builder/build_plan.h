#pragma once
// The plan of an album build: the build's step machine (the main run, the list
// walks, the interface-file runs, the link-file item walks and the data-list
// walk, with their guards, jumps and resume codes) run as plain function calls,
// one tick per call, without timers. Its result is the ordered list of what the
// build does: the files it copies, the play-mode switch of the copied project
// file, the player, the autorun file and the data folder of a CD album. The
// copy worker (album_copier.h) then carries the plan out.
#include <QString>
#include <QStringList>
#include <vector>

#include "builder/album_sources.h"

struct BuildInput {
  QString albumFolder;  // the program folder P (TForm1.Edit4)
  QString mediaBase;    // the media base folder (TForm1.Edit1; empty for a CD album)
  QStringList dataList; // the data list (TForm33.Memo1): names in the data folder
  QString albumName;    // TForm34.Edit1
  bool autorun = false; // TForm34.CheckBox1
};

struct BuildAction {
  enum Kind {
    CopyFile,        // copy an album file
    WriteKeep,       // [sys] keep "true" into the output's copy of the project file
    CopyPlayer,      // the player program under the album name + ".exe"
    WriteAutorun,    // [autorun] open and icon in the output's "Autorun.inf"
    MakeDataFolder,  // the output's data folder (a CD album)
  };
  Kind kind = CopyFile;
  QString stored;  // the step path as stored ("\DATA\a.jpg"), or what the step names
  QString source;  // CopyFile: the album file (absolute)
  QString target;  // relative to the output folder, '/'-separated, as the album spells it
  QString value;   // what is written: WriteKeep "true", WriteAutorun the player's name
  int step = 0;      // the main run's step counter at that point (ProgressBar1)
  int position = 0;  // the progress position at that point (ProgressBar2)
  QString label3, label4;  // the resume codes at that point
};

struct BuildPlan {
  std::vector<BuildAction> actions;
  QStringList dataList;   // the data list as the build ends (a CD album lists its ini files too)
  int finalPosition = 0;  // the progress position at the end
  int ticks = 0;          // ticks of every run the machine took
  // Files the album names that the plan does not copy, each once, with why:
  // missing, a link loop, no regular file, outside the album folder (a path
  // that leaves it, a link that leads out), or refused by the system. Names
  // the build looks for by itself (the cursors, the link files, the data
  // folder's texts) are told only where something stands there.
  std::vector<LeftOut> leftOut;

  // The distinct album files the plan copies (absolute), in plan order.
  QStringList sources() const;
  // Names of the output folder's top-level entries the plan writes (files and
  // folders), the player excepted.
  QStringList topLevelNames() const;
};

namespace BuildPlanner {

constexpr int kMainSteps = 2780;  // last step of the main run (ProgressBar1.Max)
constexpr int kCountLimit = 10000;  // counts read from the album are clamped to 0..this

// Runs the machine over the album.
BuildPlan plan(const BuildInput& input);

// The progress maximum of a build: kMainSteps, plus 20 x (`fontpic` + `line`)
// of every existing link file, plus the lines of the data list.
int progressMaximum(const QString& albumFolder, int dataLines);

// The data list: names of the "*.txt" files of the album's data folder (and
// "*.ini" with withIni), sorted without regard to case.
QStringList dataList(const QString& albumFolder, bool withIni);

}  // namespace BuildPlanner
