#include "editing/import_check.h"

#include <QDir>
#include <QFileInfo>

#include "designer/whole_file_copy.h"
#include "platform/album_path.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/services.h"
#include "player/playback_context.h"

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

// What the save dialog keeps between runs.
QString rememberedDefaultExt;
QString rememberedFileName;

// Canonical folder with a trailing slash ("" when it does not exist).
QString folderPrefix(const QString& folder) {
  QString canonical = QFileInfo(folder).canonicalFilePath();
  if (canonical.isEmpty()) return {};
  if (!canonical.endsWith(QLatin1Char('/'))) canonical += QLatin1Char('/');
  return canonical;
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

QString ImportCheck::storedForm(const QString& file) const {
  if (file.isEmpty()) return {};
  const QFileInfo info(file);
  if (!info.isFile()) return {};
  if (base_.isEmpty()) {
    // A CD album stores full paths, used as written.
    QString full = info.absoluteFilePath();
    full.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return full;
  }
  const QString canonical = info.canonicalFilePath();
  const QString prefix = folderPrefix(base_);
  if (canonical.isEmpty() || prefix.isEmpty()) return {};
  if (!canonical.startsWith(prefix, Qt::CaseInsensitive)) return {};
  QString stored = QLatin1Char('\\') + canonical.mid(prefix.size());
  stored.replace(QLatin1Char('/'), QLatin1Char('\\'));
  // A folder that only differs in case is another folder here: the stored form
  // must lead back to this very file.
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
  // The last copy's place while its folder is there, else the album folder.
  const bool remembered = !rememberedFileName.isEmpty() && QFileInfo(rememberedFileName).absoluteDir().exists();
  const QString start = remembered ? rememberedFileName : Playback::programFolder();
  QString target = Services::pickers().saveFile(QString(), start, filterOf(kind), ext);
  if (target.isEmpty()) return {};
  if (!QFileInfo(target).fileName().contains(QLatin1Char('.')) && !ext.isEmpty())
    target += QLatin1Char('.') + ext;
  target = QFileInfo(target).absoluteFilePath();
  rememberedFileName = target;

  if (!base_.isEmpty()) {
    // Only a copy inside the album can be stored: say so again and copy nothing.
    const QString prefix = folderPrefix(base_);
    const QString folder = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath() +
                           QLatin1Char('/');
    if (prefix.isEmpty() || !folder.startsWith(prefix)) {
      messages.beep();
      messages.show(kOutsideText);
      return {};
    }
  }
  if (!copyFile(source, target)) return {};  // the short copy was reported
  return target;
}

bool ImportCheck::copyFile(const QString& source, const QString& target) {
  const QFileInfo sourceInfo(source);
  const QFileInfo targetInfo(target);
  if (targetInfo.exists() && sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath())
    return true;  // already the target: copying onto itself would destroy it
  return WholeFileCopy::copy(source, target);
}
