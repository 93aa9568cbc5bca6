// The main window's deletes on a 300 KB project file in design mode: the
// button delete of the main button sbutton10, the picture delete of
// next2forpic and the title delete of closeforlabel, 20 times each (the
// section shown again before each). Baseline in the same run:
// the same key writes through IniFile alone. Goal: each delete's median at
// most 1.2 times its baseline's median.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "album_files/album_file_service.h"
#include "album_files/ini_file.h"
#include "app/forms.h"
#include "bench_album.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "platform/controls.h"
#include "player/link_commands.h"
#include "player/main_window.h"
#include "player/project_ini.h"

namespace {

// Sorts its own copy. The list must not be empty; for the 20 runs of timed() it takes index 10,
// the upper of the two middle values.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs the pair 20 times and returns the median of the step in milliseconds. The preparation runs
// before the timer starts, so its cost is not counted.
double timed(const std::function<void()>& before, const std::function<void()>& step) {
  std::vector<double> runs;
  QElapsedTimer t;
  for (int n = 0; n < 20; ++n) {
    before();
    t.start();
    step();
    runs.push_back(t.nsecsElapsed() / 1e6);
  }
  return median(runs);
}

// The keys the button delete writes for sbutton10, in its order.
void buttonKeys(IniFile& ini) {
  // Writes 29 keys. This list has to match what the delete writes: a key too many or too few here
  // shifts the ratio without any change in the delete itself.
  const QString s = QStringLiteral("sbutton10");
  ini.WriteString(s, "sound", QString());
  ini.WriteInteger(s, "cursor", 0);
  ini.WriteInteger(s, "ltems", 1);
  ini.WriteString(s, "caption", "sbutton10");
  ini.WriteInteger(s, "top", 0);
  ini.WriteInteger(s, "left", 0);
  ini.WriteInteger(s, "height", 40);
  ini.WriteInteger(s, "width", 80);
  ini.WriteString(s, "picture", "false");
  ini.WriteBool(s, "flat", false);
  // The second pass writes the same font keys again with a 2 at the end, such as font.charset2.
  for (const QString suffix : {QString(), QStringLiteral("2")}) {
    ini.WriteInteger(s, "font.charset" + suffix, 1);
    ini.WriteInteger(s, "font.color" + suffix, -2147483640);
    ini.WriteInteger(s, "font.height" + suffix, -11);
    ini.WriteString(s, "font.name" + suffix, QStringLiteral("宋体"));
    ini.WriteInteger(s, "font.size" + suffix, 10);
    // Written once, in the first pass only, between the font size and the styles, to keep the
    // order of the keys.
    if (suffix.isEmpty()) ini.WriteString(s, "visible", "false");
    for (const char* k : {"font.style.fsbold", "font.style.fsitalic", "font.style.fsunderline", "font.style.fsstrikeout"})
      ini.WriteBool(s, QString::fromLatin1(k) + suffix, false);
  }
}

// The keys the picture delete writes for next2forpic, in its order.
void pictureKeys(IniFile& ini) {
  // Writes 14 keys, about half as many as the other two lists, so compare its time only with the
  // picture delete.
  const QString s = QStringLiteral("next2forpic");
  ini.WriteInteger(s, "top", 0);
  ini.WriteInteger(s, "left", 0);
  ini.WriteInteger(s, "height", 26);
  ini.WriteInteger(s, "width", 65);
  // Names the picture main() puts into the album; its 65 x 26 pixels are the width and height
  // written above.
  ini.WriteString(s, "picture", "\\DATA\\pic\\nn2.bmp");
  ini.WriteString(s, "picture2", "\\DATA\\pic\\nn2.bmp");
  ini.WriteString(s, "visible", "false");
  for (const char* k : {"autosize", "transparent", "Stretch"}) ini.WriteBool(s, k, false);
  ini.WriteInteger(s, "cursor", 0);
  ini.WriteString(s, "sound", QString());
  ini.WriteString(s, "sound2", QString());
  ini.WriteBool(s, "proportional", false);
}

// The keys the title delete writes for closeforlabel, in its order.
void titleKeys(IniFile& ini) {
  // Writes 29 keys, with the font keys in two passes as for the button.
  const QString s = QStringLiteral("closeforlabel");
  ini.WriteInteger(s, "color", 15780518);
  ini.WriteBool(s, "transparent", false);
  ini.WriteBool(s, "autosize", false);
  ini.WriteString(s, "sound", QString());
  ini.WriteInteger(s, "cursor", 0);
  ini.WriteString(s, "caption", QStringLiteral("关闭"));
  ini.WriteInteger(s, "top", 0);
  ini.WriteInteger(s, "left", 0);
  ini.WriteInteger(s, "height", 16);
  ini.WriteInteger(s, "width", 57);
  for (const QString suffix : {QString(), QStringLiteral("2")}) {
    ini.WriteInteger(s, "font.charset" + suffix, 1);
    ini.WriteInteger(s, "font.color" + suffix, -2147483616);
    ini.WriteInteger(s, "font.height" + suffix, -13);
    ini.WriteString(s, "font.name" + suffix, QStringLiteral("宋体"));
    ini.WriteInteger(s, "font.size" + suffix, 10);
    if (suffix.isEmpty()) ini.WriteString(s, "visible", "false");
    for (const char* k : {"font.style.fsbold", "font.style.fsitalic", "font.style.fsunderline", "font.style.fsstrikeout"})
      ini.WriteBool(s, QString::fromLatin1(k) + suffix, false);
  }
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  // Must be set before QApplication is made, which picks the platform then. A value already in the
  // environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Both folders are deleted when main() returns, so nothing of the run stays behind.
  QTemporaryDir album, config;
  if (!BenchAlbum::openInDesignMode(album.path(), config.path())) return 1;
  // Grown to 300 KB with sections nobody reads, and the default picture there.
  {
    QFile sys(album.path() + "/sys.dat");
    if (!sys.open(QIODevice::Append)) return 1;
    // Adds numbered sections until the file reaches 300 * 1024 = 307200 bytes; the last one may go
    // slightly past that. The block closes the file, so all of it is on disk before the project is
    // opened below.
    for (int n = 0; sys.size() < 300 * 1024; ++n)
      sys.write(QStringLiteral("[extra%1]\r\nvisible=false\r\ncaption=padding text of the bench\r\n").arg(n).toLatin1());
  }
  OpenProjectIni(album.path() + "/sys.dat");
  // QImage::save() does not make folders, so this one has to exist first.
  QDir(album.path()).mkpath("DATA/pic");
  QImage picture(65, 26, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  picture.save(album.path() + "/DATA/pic/nn2.bmp", "BMP");
  Form3->show();

  // The picture and title baselines write through this same object, so they work on the same
  // project file as the deletes they are compared with.
  IniFile& project = writableProject();
  // Makes the untimed preparation for one control: each run starts with the section visible again
  // instead of in the state the last delete left. The click calls carry no argument naming a
  // section, so it is set in CurrentControlSection. The returned function keeps its own copies of
  // the section and control pointers and stays valid after this call.
  auto showAgain = [&](const char* section, Control* c) {
    return [&project, section, c] {
      project.WriteString(section, "visible", "true");
      c->show();
      CurrentControlSection = QString::fromLatin1(section);
    };
  };
  const double buttonDelete = timed(showAgain("sbutton10", Form3->SpeedButton10), [] { Form3->N15Click(); });
  // The button's baseline writes on a copy of the project file.
  QFile::copy(album.path() + "/sys.dat", album.path() + "/copy.dat");
  // The copy is taken after the button deletes have run, and its writes leave the project file
  // used by the later measurements alone.
  IniFile copy(album.path() + "/copy.dat");
  const double buttonWrites = timed([&copy] { copy.WriteString("sbutton10", "visible", "true"); },
                                    [&copy] { buttonKeys(copy); });
  const double pictureDelete = timed(showAgain("next2forpic", Form3->Image52), [] { Form3->N23Click(); });
  // Uses the same preparation as the delete above, so the two differ only in the timed step.
  const double pictureWrites = timed(showAgain("next2forpic", Form3->Image52), [&] { pictureKeys(project); });
  const double titleDelete = timed(showAgain("closeforlabel", Form3->Label32), [] { Form3->N40Click(); });
  const double titleWrites = timed(showAgain("closeforlabel", Form3->Label32), [&] { titleKeys(project); });
  // For information: the two steps every delete adds to its key writes.
  const double backup = timed([] {}, [] { UndoBackup::take(); });
  // Repaints at once instead of queueing the work for the event loop, so the drawing falls inside
  // the timed step.
  const double repaint = timed([] {}, [] { Form3->repaint(); });
  std::printf("project file: %lld bytes\n", QFile(album.path() + "/sys.dat").size());
  std::printf("undo backup (median):              %8.2f ms  (for information)\n", backup);
  std::printf("main window repaint (median):      %8.2f ms  (for information)\n", repaint);
  std::printf("sbutton10 key writes (median):     %8.2f ms\n", buttonWrites);
  std::printf("sbutton10 delete (median):         %8.2f ms  ratio %.2f (goal <= 1.2)\n", buttonDelete,
              buttonDelete / buttonWrites);
  std::printf("next2forpic key writes (median):   %8.2f ms\n", pictureWrites);
  std::printf("next2forpic delete (median):       %8.2f ms  ratio %.2f (goal <= 1.2)\n", pictureDelete,
              pictureDelete / pictureWrites);
  std::printf("closeforlabel key writes (median): %8.2f ms\n", titleWrites);
  std::printf("closeforlabel delete (median):     %8.2f ms  ratio %.2f (goal <= 1.2)\n", titleDelete,
              titleDelete / titleWrites);
  // The windows have to go while the application object and the album folder still exist; both are
  // destroyed when main() returns.
  DestroyForms();
  // The goals are only printed: a ratio above 1.2 does not change the exit code.
  return 0;
}
