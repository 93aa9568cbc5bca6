#include "project/interface_check.h"

#include <QFileInfo>
#include <cerrno>

#include "album_files/album_file.h"
#include "album_files/album_file_size.h"
#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "platform/services.h"

namespace InterfaceCheck {

namespace {

IniFile::Place iniPlace(AlbumFile::Place place) {
  return place == AlbumFile::Place::Album ? IniFile::Place::Album : IniFile::Place::Chosen;
}

QString keepOf(const QString& path, AlbumFile::Place place) {
  return IniFile(path, iniPlace(place)).ReadString(QStringLiteral("sys"), QStringLiteral("keep"), QString());
}

// The album's own project file (a CD album names it by its full path): what
// the album runs with, in whatever mode it runs.
bool isAlbumProjectFile(const QString& path) {
  const QString folder = AlbumPath::albumFolder();
  if (folder.isEmpty()) return false;
  const QString own = QFileInfo(AlbumPath::resolve(folder, QStringLiteral("\\sys.dat"))).canonicalFilePath();
  return !own.isEmpty() && own == QFileInfo(path).canonicalFilePath();
}

// Whether [form3] sizes the main window: an interface file the designer
// saved always does; random bytes after a [sys] keep line do not.
bool sizesMainWindow(const QString& path) {
  const IniFile ini(path);
  const QString s = QStringLiteral("form3");
  const QString align = ini.ReadString(s, QStringLiteral("align"), QString());
  if (align == QLatin1String("alclient") || align == QLatin1String("alnone") || align == QLatin1String("auto"))
    return true;
  return ini.ValueExists(s, QStringLiteral("width")) && ini.ValueExists(s, QStringLiteral("height"));
}

// What the file is before its keys are read, looked at as it is read
// (AlbumFile): an album file outside the album is Outside.
Verdict checkFile(const QString& path, AlbumFile::Place place) {
  struct stat st;
  if (!AlbumFile::open(path, place, &st)) return errno == EXDEV ? Verdict::Outside : Verdict::NotInterface;
  if (st.st_size > AlbumFileSize::kProfileBytes) return Verdict::TooLarge;
  return Verdict::Ok;
}

}  // namespace

Verdict check(const QString& path, AlbumFile::Place place) {
  const Verdict file = checkFile(path, place);
  if (file != Verdict::Ok) return file;
  const QString keep = keepOf(path, place);
  if (keep != QLatin1String("true") && keep != QLatin1String("false")) return Verdict::NotInterface;
  return Verdict::Ok;
}

Verdict checkShown(const QString& path) {
  const Verdict file = checkFile(path, AlbumFile::Place::Album);
  if (file != Verdict::Ok) return file;
  if (isAlbumProjectFile(path)) return Verdict::Ok;
  const QString keep = keepOf(path, AlbumFile::Place::Album);
  if (keep == QLatin1String("true")) return sizesMainWindow(path) ? Verdict::Ok : Verdict::NoMainWindow;
  return keep == QLatin1String("false") ? Verdict::NotPlayable : Verdict::NotInterface;
}

QString notInterfaceMessage() { return QStringLiteral("这不是介面文件，请选择正确的介面文件！"); }

QString message(Verdict verdict, const QString& path) {
  switch (verdict) {
    case Verdict::Ok:
      return {};
    case Verdict::TooLarge:
      return AlbumFileSize::message(path, AlbumFileSize::kProfileBytes);
    case Verdict::NotInterface:
    case Verdict::Outside:
    case Verdict::NotPlayable:
    case Verdict::NoMainWindow:
      break;
  }
  return notInterfaceMessage();
}

bool accept(Verdict verdict, const QString& path) {
  if (verdict == Verdict::Ok) return true;
  Services::messages().beep();
  Services::messages().show(message(verdict, path));
  return false;
}

}  // namespace InterfaceCheck
