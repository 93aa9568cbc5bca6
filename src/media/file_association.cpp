/*
 * Writes the desktop files that tie a picture type to the program and has xdg-mime register them.
 * All changes start in write(): it looks the extension up in kTypes, settles which path the entry
 * names, saves the entry, adds a MIME package and an icon for a type of the program's own, and
 * last makes the entry the default. The other public methods only compute names, paths and text.
 * Files are saved before the xdg-mime call that refers to them, and a failing step throws Error,
 * which ends the run there.
 */
#include "media/file_association.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamWriter>
#include <cerrno>
#include <unistd.h>

#include "album_files/atomic_file.h"
#include "platform/error.h"
#include "platform/process_service.h"
#include "platform/system_reason.h"

namespace {

struct KnownType {
  const char* extension;
  const char* mimeType;
  bool own;  // a type only this program knows: it installs its description
};
// The entry lists all these types, whichever one is being associated. A new row with own set to
// true also gets a package and an icon in write().
constexpr KnownType kTypes[] = {
    {".bmp", "image/bmp", false},
    {".jpg", "image/jpeg", false},
    {".ptt", "image/x-ptt", true},
};

constexpr int kXdgTimeoutMs = 20000;
constexpr int kIconSize = 48;

// The extension is compared with its dot and without regard to case: ".JPG" finds the jpeg row,
// "jpg" finds none and gives null.
const KnownType* typeOf(const QString& extension) {
  for (const KnownType& t : kTypes)
    if (extension.compare(QLatin1String(t.extension), Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

QString dataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

void saveFile(const QString& path, const QByteArray& bytes) {
  // The result is not looked at here: a folder that could not be made shows up as a failed save,
  // which throws with the reason.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QString why;
  if (!AtomicFile::save(path, bytes, &why)) throw Error(withReason(QStringLiteral("无法写入文件：") + path, why));
}

void xdgMime(const QStringList& args) {
  ProcessService& process = Services::process();
  const QString program = process.findProgram({QStringLiteral("xdg-mime")});
  if (program.isEmpty()) throw Error(QStringLiteral("xdg-mime is not installed"));
  const ProcessService::Result r = process.run(program, args, kXdgTimeoutMs);
  if (!r.ok())
    throw Error(QStringLiteral("xdg-mime %1 failed: %2").arg(args.join(QLatin1Char(' ')),
                                                              QString::fromLocal8Bit(r.err).trimmed()));
}

// The link at `link` to `program`, put in place whole (made beside it, then
// renamed over what stood there).
void linkProgram(const QString& link, const QString& program) {
  const QString folder = QFileInfo(link).absolutePath();
  QDir().mkpath(folder);
  // The same folder means the same file system, which rename needs. A link left by an interrupted
  // run is unlinked first, because symlink fails on a name that exists.
  const QByteArray temp = QFile::encodeName(folder + QStringLiteral("/.tessaly-viewer.new"));
  ::unlink(temp.constData());
  if (::symlink(QFile::encodeName(program).constData(), temp.constData()) != 0 ||
      ::rename(temp.constData(), QFile::encodeName(link).constData()) != 0) {
    // Kept before the unlink below, which may overwrite errno.
    const int error = errno;
    ::unlink(temp.constData());
    throw Error(withReason(QStringLiteral("无法写入文件：") + link, systemReason(error)));
  }
}

// A link left by an association made from a program whose path needed it.
void removeProgramLink(const QString& link) {
  // Only a symbolic link is removed; an ordinary file of that name stays.
  if (QFileInfo(link).isSymLink()) QFile::remove(link);
}

QByteArray desktopEntry(const QString& program) {
  QStringList types;
  for (const KnownType& t : kTypes) types << QLatin1String(t.mimeType);
  // join puts ";" between the types and the template adds the closing one:
  // "image/bmp;image/jpeg;image/x-ptt;". The two-argument arg() fills both places in one pass, so
  // a "%2" inside the program path is not taken for a placeholder.
  const QString text = QStringLiteral(
                           "[Desktop Entry]\n"
                           "Type=Application\n"
                           "Name=图像浏览器\n"
                           "Exec=%1\n"
                           "MimeType=%2;\n"
                           "NoDisplay=true\n"
                           "Terminal=false\n")
                           .arg(FileAssociation::execLine(program), types.join(QLatin1Char(';')));
  return text.toUtf8();
}

QByteArray mimePackage(const QString& mimeType, const QString& extension, const QString& description) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("mime-info"));
  xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
  xml.writeStartElement(QStringLiteral("mime-type"));
  xml.writeAttribute(QStringLiteral("type"), mimeType);
  xml.writeTextElement(QStringLiteral("comment"), description);
  // The glob tag stays open for the attributes that follow and needs no end of its own; the two
  // writeEndElement calls close mime-type and mime-info.
  xml.writeEmptyElement(QStringLiteral("glob"));
  xml.writeAttribute(QStringLiteral("pattern"), QLatin1Char('*') + extension.toLower());
  xml.writeAttribute(QStringLiteral("case-sensitive"), QStringLiteral("false"));
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

}  // namespace

const QString& FileAssociation::entryName() {
  static const QString name = QStringLiteral("tessaly-viewer.desktop");
  return name;
}

QString FileAssociation::mimeTypeOf(const QString& extension) {
  const KnownType* t = typeOf(extension);
  return t ? QString::fromLatin1(t->mimeType) : QString();
}

bool FileAssociation::standsBare(const QString& path) {
  if (path.isEmpty()) return false;
  // Goes by UTF-16 unit: "/opt/相册" stands bare, "/opt/my album" does not because of the blank.
  // Half of a surrogate pair does not count as printable, so a path with a character beyond the
  // basic plane is not bare either.
  for (const QChar c : path) {
    if (c.unicode() < 0x80) {
      if (!c.isLetterOrNumber() && !QStringView(u"/._-+,:@=").contains(c)) return false;
    } else if (c.isSpace() || !c.isPrint()) {
      return false;
    }
  }
  return true;
}

QString FileAssociation::execLine(const QString& program) {
  if (standsBare(program)) return program + QStringLiteral(" %f");
  // The quoting of an Exec argument first, then the escapes of a string value.
  QString quoted;
  // First pass: a backslash before the four characters special inside quotes, and "%" doubled
  // because a single one starts a field code. The real %f is added at the end, so it is not
  // doubled.
  for (const QChar c : program) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += QLatin1Char('\\');
    quoted += c;
    if (c == u'%') quoted += QLatin1Char('%');
  }
  quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
  // Second pass, over the quoted text, so that the backslashes added above are escaped too. A "$"
  // becomes \$ and then \\$; a backslash in the path ends up as four.
  QString value;
  for (const QChar c : quoted) {
    if (c == u'\\') value += QStringLiteral("\\\\");
    else if (c == u'\n') value += QStringLiteral("\\n");
    else if (c == u'\r') value += QStringLiteral("\\r");
    else if (c == u'\t') value += QStringLiteral("\\t");
    else value += c;
  }
  return value + QStringLiteral(" %f");
}

QString FileAssociation::programLinkPath() { return dataHome() + QStringLiteral("/tessaly/tessaly-viewer"); }

QString FileAssociation::entryProgram(const QString& program) {
  if (standsBare(program)) return program;
  const QString link = programLinkPath();
  return standsBare(link) ? link : program;
}

QString FileAssociation::desktopEntryPath() { return dataHome() + QStringLiteral("/applications/") + entryName(); }

QString FileAssociation::mimePackagePath(const QString& progId) {
  // xdg-mime wants a "vendor-name.xml" file name.
  QString name = progId.toLower();
  // Dots become hyphens before the next line drops other characters, or they would be lost:
  // "Vellant.ptt" gives "vellant-ptt". A name without a dot or hyphen, such as "ptt", becomes
  // "tessaly-ptt".
  name.replace(QLatin1Char('.'), QLatin1Char('-'));
  name.remove(QRegularExpression(QStringLiteral("[^a-z0-9-]")));
  if (!name.contains(QLatin1Char('-'))) name.prepend(QStringLiteral("tessaly-"));
  return dataHome() + QStringLiteral("/tessaly/mime/") + name + QStringLiteral(".xml");
}

// The slash cannot stay in a file name: "image/x-ptt" is kept as "image-x-ptt.png" in the 48x48
// folder.
QString FileAssociation::iconPath(const QString& mimeType) {
  QString name = mimeType;
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  return dataHome() + QStringLiteral("/icons/hicolor/%1x%1/mimetypes/").arg(kIconSize) + name +
         QStringLiteral(".png");
}

void FileAssociation::write(const QString& extension, const QString& progId, const QString& description,
                            const QString& icon, const QString& program) {
  const KnownType* type = typeOf(extension);
  // Thrown before anything is written, so an unknown extension changes nothing.
  if (!type) throw Error(QStringLiteral("Unknown file type %1").arg(extension));
  const QString mimeType = QString::fromLatin1(type->mimeType);
  const QString named = entryProgram(program);
  // The link is put in place before the entry that names it is saved. When the entry names the
  // program itself, an older link is removed.
  if (named == programLinkPath()) linkProgram(named, program);
  else removeProgramLink(programLinkPath());
  saveFile(desktopEntryPath(), desktopEntry(named));
  if (type->own) {
    const QString package = mimePackagePath(progId);
    saveFile(package, mimePackage(mimeType, extension, description));
    xdgMime({QStringLiteral("install"), QStringLiteral("--mode"), QStringLiteral("user"), package});
    // The icon is a nicety: a missing or unreadable icon file leaves the type without one.
    const QImage picture(icon);
    if (!picture.isNull()) {
      const QString target = iconPath(mimeType);
      QDir().mkpath(QFileInfo(target).absolutePath());
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      QString why;
      // The longer side becomes 48 and the proportions stay: 64x32 turns into 48x24. If the PNG
      // cannot be encoded, nothing is saved and `why` stays empty.
      if (!picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&buffer, "PNG") ||
          !AtomicFile::save(target, png, &why))
        throw Error(withReason(QStringLiteral("无法写入文件：") + target, why));
    }
  }
  // Comes last, when the entry and, for an own type, the MIME type are already in place to be
  // referred to.
  xdgMime({QStringLiteral("default"), entryName(), mimeType});
}
