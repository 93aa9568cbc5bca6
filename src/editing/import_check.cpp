#include "editing/import_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>

#include "album_files/album_path.h"
#include "album_files/beneath_folder.h"
#include "album_files/ini_file.h"
#include "designer/whole_file_copy.h"
#include "platform/error.h"
#include "platform/services.h"

QString ChosenFileRelative;
QString PickedFileName;

namespace {

const QString kOutsideText = QStringLiteral("文件不在本软件目录内，请把文件复制到本软件目录内！");

// One row of the kinds: group, save dialog filter and the extension rows
// (upper-case extension with its dot, default extension). An empty extension
// in a row matches every file; rows end at the first without an extension.
struct ExtRow {
  const char* ext;
  const char* defaultExt;
};
struct KindRow {
  const char* kind;
  ImportCheck::Group group;
  const char* filter;
  ExtRow rows[3];
};

const KindRow kKinds[] = {
    {"picture", ImportCheck::Group::Key, "Picture file (*.bmp *.jpg *.gif)|*.*",
     {{".BMP", "bmp"}, {".JPG", "jpg"}, {".GIF", "gif"}}},
    {"picture2", ImportCheck::Group::Key, "Picture file (*.bmp *.jpg *.gif)|*.*",
     {{".BMP", "bmp"}, {".JPG", "jpg"}, {".GIF", "gif"}}},
    {"sound", ImportCheck::Group::Key, "Sound file (*.wav *.mp3 *.mid)|*.*",
     {{".WAV", "wav"}, {".MP3", "mp3"}, {".MID", "mid"}}},
    {"sound2", ImportCheck::Group::Key, "Sound file (*.wav *.mp3 *.mid)|*.*",
     {{".WAV", "wav"}, {".MP3", "mp3"}, {".MID", "mid"}}},
    {"music", ImportCheck::Group::Edit, "Sound file (*.wav *.mp3 *.mid)|*.*",
     {{".WAV", "wav"}, {".MP3", "mp3"}, {".MID", "mid"}}},
    {"page", ImportCheck::Group::Edit, "Picture file (*.bmp *.jpg)|*.*",
     {{".BMP", "bmp"}, {".JPG", "jpg"}, {".GIF", "gif"}}},
    {"form", ImportCheck::Group::Edit, "Picture file (*.bmp *.jpg)|*.*",
     {{".BMP", "bmp"}, {".JPG", "jpg"}, {".GIF", "gif"}}},
    {"form2", ImportCheck::Group::Edit, "Picture file (*.bmp *.jpg)|*.*",
     {{".BMP", "bmp"}, {".JPG", "jpg"}, {".GIF", "gif"}}},
    {"rimform", ImportCheck::Group::Edit, "Bmp file (*.bmp)|*.*", {{"", "bmp"}, {nullptr, nullptr}, {nullptr, nullptr}}},
    {"avi", ImportCheck::Group::Edit, "Avi file (*.avi *.mpg)|*.*", {{".AVI", "avi"}, {".MPG", "mpg"}, {nullptr, nullptr}}},
};

const KindRow* findKind(const QString& kind) {
  for (const KindRow& row : kKinds)
    if (kind == QLatin1String(row.kind)) return &row;
  return nullptr;
}

// What the save dialog keeps between runs: its default extension and the
// folder it last saved in.
QString rememberedDefaultExt;
QString lastCopyFolder;

// Canonical folder with a trailing slash ("" when it does not exist).
QString folderPrefix(const QString& folder) {
  QString canonical = QFileInfo(folder).canonicalFilePath();
  if (canonical.isEmpty()) return {};
  if (!canonical.endsWith(QLatin1Char('/'))) canonical += QLatin1Char('/');
  return canonical;
}

// The files an album keeps itself in, by their stored form: the project file,
// the undo snapshot, the object files, the link files, the user tools' list,
// and the interface files the project lists.
bool isOwnFile(const QString& album, const QString& stored) {
  const QString name = stored.toLower();
  static const QStringList fixed = {QStringLiteral("\\sys.dat"),   QStringLiteral("\\bak.dat"),
                                    QStringLiteral("\\soft.dat"),  QStringLiteral("\\soft2.dat"),
                                    QStringLiteral("\\soft3.dat"), QStringLiteral("\\egis.dat"),
                                    QStringLiteral("\\data\\tools\\tool.ini")};
  if (fixed.contains(name)) return true;
  static const QRegularExpression link(QStringLiteral("^\\\\data\\\\s(button|picture|label)([1-9]|10)\\.ini$"));
  if (link.match(name).hasMatch()) return true;
  const QString project = AlbumPath::resolve(album, QStringLiteral("\\sys.dat"));
  if (!QFileInfo(project).isFile()) return false;
  const IniFile ini(project);
  for (int n = 1; n <= 6; ++n) {
    const QString skin = ini.ReadString(QStringLiteral("shell"), QStringLiteral("skins%1").arg(n), QString());
    if (skin.isEmpty()) continue;
    QString listed = skin.toLower();
    listed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!listed.startsWith(QLatin1Char('\\'))) listed.prepend(QLatin1Char('\\'));
    if (listed == name) return true;
  }
  return false;
}

// The stored form of `file` named below the album folder `root` (the album of
// this run), looked at where the album's readers read it: beneath the album
// folder's descriptor, wherever the folder went. Empty unless it is a regular
// file there (not a link: one is stored as the file it leads to, below) and
// its stored form leads back to the same name.
QString storedBeneath(const QString& base, const QString& root, const QString& file) {
  const std::shared_ptr<const BeneathFolder> album = AlbumPath::albumRoot();
  if (!album || !album->isOpen() || album->path() != QDir::cleanPath(QFileInfo(root).absoluteFilePath())) return {};
  const std::optional<QByteArray> relative = album->below(file);
  if (!relative) return {};
  const int fd = album->open(*relative, O_PATH | O_NOFOLLOW);
  if (fd < 0) return {};
  struct stat st;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  if (!regular) return {};
  const QString name = QFile::decodeName(*relative);
  if (AlbumPath::resolve(base, QLatin1Char('\\') + name) != album->path() + QLatin1Char('/') + name) return {};
  return QLatin1Char('\\') + QString(name).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

}  // namespace

ImportCheck::Group ImportCheck::groupOf(const QString& kind) {
  const KindRow* row = findKind(kind);
  return row ? row->group : Group::None;
}

QString ImportCheck::filterOf(const QString& kind) {
  const KindRow* row = findKind(kind);
  return row ? QString::fromLatin1(row->filter) : QString();
}

QString ImportCheck::defaultExtFor(const QString& kind, const QString& file) {
  const KindRow* row = findKind(kind);
  if (!row) return rememberedDefaultExt;
  const QString name = QFileInfo(file).fileName();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  const QString ext = dot < 0 ? QString() : name.mid(dot).toUpper();
  for (const ExtRow& r : row->rows) {
    if (!r.ext) break;
    if (*r.ext == 0 || ext == QLatin1String(r.ext)) {
      rememberedDefaultExt = QString::fromLatin1(r.defaultExt);
      break;
    }
  }
  return rememberedDefaultExt;
}

ImportCheck::ImportCheck(QString base) : base_(std::move(base)) {}

QString ImportCheck::root() const { return base_.isEmpty() ? AlbumPath::albumFolder() : base_; }

QString ImportCheck::storedForm(const QString& file) const {
  if (file.isEmpty()) return {};
  if (const QString stored = storedBeneath(base_, root(), file); !stored.isEmpty()) return stored;
  const QFileInfo info(file);
  if (!info.isFile()) return {};
  const QString canonical = info.canonicalFilePath();
  const QString prefix = folderPrefix(root());
  if (canonical.isEmpty() || prefix.isEmpty()) return {};
  if (!canonical.startsWith(prefix, Qt::CaseInsensitive)) return {};
  QString stored = QLatin1Char('\\') + canonical.mid(prefix.size());
  stored.replace(QLatin1Char('/'), QLatin1Char('\\'));
  // A folder that only differs in case is another folder here: the stored form
  // must lead back to this very file (for a CD album by its own rule, which
  // looks at the root of the album's file system first).
  if (QFileInfo(AlbumPath::resolve(base_, stored)).canonicalFilePath() != canonical) return {};
  return stored;
}

QString ImportCheck::importToKey(IniFile& project, const QString& kind, const QString& section,
                                 const QString& picked) {
  if (groupOf(kind) != Group::Key) return {};
  const QString value = storedForm(picked);
  ChosenFileRelative = value;
  project.WriteString(section, kind, value);
  if (!value.isEmpty() || !QFileInfo(picked).isFile()) return value;

  const QString copy = offerCopy(kind, picked);
  if (copy.isEmpty()) return value;
  const QString stored = storedForm(copy);
  if (stored.isEmpty()) return value;
  ChosenFileRelative = stored;
  project.WriteString(section, kind, stored);
  return stored;
}

QString ImportCheck::importForEdit(const QString& kind, const QString& picked) {
  if (groupOf(kind) != Group::Edit) return picked;
  const QString value = storedForm(picked);
  ChosenFileRelative = value;
  if (!value.isEmpty()) return picked;
  if (!QFileInfo(picked).isFile()) return {};
  return offerCopy(kind, picked);
}

QString ImportCheck::offerCopy(const QString& kind, const QString& source) {
  MessageService& messages = Services::messages();
  messages.beep();
  messages.show(kOutsideText);

  const QString ext = defaultExtFor(kind, source);
  // The dialog shows the picked file's own name, so that "保存" copies it in
  // at once; in the folder of the last copy while that folder is there in
  // the album, else in the album folder.
  const QString prefix = folderPrefix(root());
  const bool remembered = !lastCopyFolder.isEmpty() && !prefix.isEmpty() &&
                          (QFileInfo(lastCopyFolder).canonicalFilePath() + QLatin1Char('/')).startsWith(prefix);
  const QString start = QDir(remembered ? lastCopyFolder : root()).filePath(QFileInfo(source).fileName());
  const auto named = [&ext](QString file) {
    if (!QFileInfo(file).fileName().contains(QLatin1Char('.')) && !ext.isEmpty()) file += QLatin1Char('.') + ext;
    return QFileInfo(file).absoluteFilePath();
  };
  QString target = Services::pickers().saveFileRefusing(
      QString(), start, filterOf(kind), ext,
      [this, &named](const QString& file) { return refusalOf(named(file)); });
  if (target.isEmpty()) return {};
  target = named(target);
  lastCopyFolder = QFileInfo(target).absolutePath();

  // Only a copy inside the album can be stored: say so again and copy nothing.
  const QString folder = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath() + QLatin1Char('/');
  if (prefix.isEmpty() || !folder.startsWith(prefix)) {
    messages.beep();
    messages.show(kOutsideText);
    return {};
  }
  if (!refusalOf(target).isEmpty()) return {};  // never over one of the album's own files
  if (!copyFile(source, target)) return {};  // the short copy was reported
  return target;
}

QString ImportCheck::refusalOf(const QString& target) const {
  const QString album = root();
  const QString prefix = folderPrefix(album);
  if (prefix.isEmpty() || target.isEmpty()) return {};
  const QFileInfo info(target);
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  if (folder.isEmpty() || !(folder + QLatin1Char('/')).startsWith(prefix)) return {};  // not in the album
  QString stored = QLatin1Char('\\') + (folder + QLatin1Char('/') + info.fileName()).mid(prefix.size());
  stored.replace(QLatin1Char('/'), QLatin1Char('\\'));
  const QString refused =
      QStringLiteral("“%1”是相册自己的文件，不能用来保存复制的文件，请另选一个文件名。").arg(stored);
  if (isOwnFile(album, stored)) return refused;
  // An existing file is only ever replaced by the copy when it is a picture,
  // a sound or a video itself.
  if (info.exists()) {
    if (!info.isFile()) return refused;
    const QString canonical = info.canonicalFilePath();
    const QString sameFile = AlbumPath::toStored(album, canonical);
    if (!sameFile.isEmpty() && isOwnFile(album, sameFile)) return refused;  // reached by a link
    const QString type = QMimeDatabase().mimeTypeForFile(canonical).name();
    if (!type.startsWith(QLatin1String("image/")) && !type.startsWith(QLatin1String("audio/")) &&
        !type.startsWith(QLatin1String("video/")))
      return refused;
  }
  return {};
}

bool ImportCheck::copyFile(const QString& source, const QString& target) {
  const QFileInfo sourceInfo(source);
  const QFileInfo targetInfo(target);
  if (targetInfo.exists() && sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath())
    return true;  // already the target: copying onto itself would destroy it
  // The picked file is the person's; the copy goes into the album.
  return WholeFileCopy::copy(source, target, WholeFileCopy::Place::Album, WholeFileCopy::Refused::Report,
                             WholeFileCopy::Place::Chosen);
}
