// Undo and redo on the benchmark album in design mode: one stored change, then
// undo and redo, 20 times each. Baseline in the same run: a reload by the
// loader alone (RunProjectLoader). Goal: the median undo and the median redo
// each at most 1.5 times the loader's median.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/forms.h"
#include "app/start_window.h"
#include "bench_album.h"
#include "designer/designer_window.h"
#include "designer/undo_backup.h"
#include "designer/whole_file_copy.h"
#include "platform/ini_file.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "project/project_loader.h"

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir album, config;
  if (!BenchAlbum::openInDesignMode(album.path(), config.path())) return 1;
  Form3->show();

  // One stored change.
  UndoBackup::take();
  IniFile(album.path() + "/sys.dat").WriteInteger("picture3", "left", 170);

  QElapsedTimer t;
  std::vector<double> loads, undos, redos;
  for (int n = 0; n < 20; ++n) {
    t.start();
    RunProjectLoader();
    loads.push_back(t.nsecsElapsed() / 1e6);
  }
  for (int n = 0; n < 20; ++n) {
    t.start();
    Form6->N17Click();
    undos.push_back(t.nsecsElapsed() / 1e6);
    t.start();
    Form6->N18Click();
    redos.push_back(t.nsecsElapsed() / 1e6);
  }
  // For information: one whole-file copy of the project file (undo and redo
  // each make one and redo also saves the file).
  std::vector<double> copies;
  for (int n = 0; n < 20; ++n) {
    t.start();
    WholeFileCopy::copy(UndoBackup::projectPath(), album.path() + "/copy.dat");
    copies.push_back(t.nsecsElapsed() / 1e6);
  }
  const double load = median(loads);
  std::printf("loader reload (median): %8.2f ms\n", load);
  std::printf("undo (median):          %8.2f ms  ratio %.2f (goal <= 1.5)\n", median(undos), median(undos) / load);
  std::printf("file copy (median):     %8.2f ms  (for information)\n", median(copies));
  std::printf("redo (median):          %8.2f ms  ratio %.2f (goal <= 1.5)\n", median(redos), median(redos) / load);
  DestroyForms();
  return 0;
}
