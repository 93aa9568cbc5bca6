// Profile files: one parsed copy (IniDocument) per file per process, shared
// by every handle on it.
#include "album_files/ini_file.h"

#include <atomic>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <climits>
#include <deque>
#include <mutex>
#include <vector>

#include "album_files/album_path.h"
#include "album_files/beneath_folder.h"
#include "album_files/event_deadline.h"
#include "album_files/folder_index.h"
#include "album_files/ini_document.h"
#include "album_files/small_files.h"
#include "platform/error.h"
#include "platform/file_access.h"

namespace {

// The path that names one file for every handle: symbolic links resolved;
// `found` tells whether they were (the file or its folder is there).
QString resolvedKey(const QString& fileName, bool& found) {
  const QFileInfo fi(fileName);
  FolderIndex::aboutToLook(QFile::encodeName(fi.fileName()));
  found = true;
  const QString canonical = fi.canonicalFilePath();
  if (!canonical.isEmpty()) return canonical;
  const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
  if (!dir.isEmpty()) return dir + QLatin1Char('/') + fi.fileName();
  found = false;
  return fi.absoluteFilePath();
}

// Where an album file lies, told from its name alone: the album folder's
// real place and the names below it (its canonical path unless a link lies
// on the way below the album folder). Nothing for a file elsewhere.
std::optional<QString> placeInAlbum(const QString& fileName) {
  const std::shared_ptr<const BeneathFolder> root = AlbumPath::albumRoot();
  if (!root || root->realPath().isEmpty()) return std::nullopt;
  const std::optional<QByteArray> below = root->below(fileName);
  if (!below) return std::nullopt;
  return root->realPath() + QLatin1Char('/') + QFile::decodeName(*below);
}

// Album files without a link on the way, by full path: their keys are
// their places in the album, found once.
std::mutex keysMutex;
QHash<QString, QString>& keys() {
  static QHash<QString, QString>* k = new QHash<QString, QString>;  // outlives the looker
  return *k;
}
QString resolvedAndKept(const QString& fileName) {
  bool found = false;
  const QString key = resolvedKey(fileName, found);
  if (found && key == placeInAlbum(fileName)) {
    std::lock_guard lock(keysMutex);
    if (keys().size() >= 4096) keys().clear();
    keys().insert(fileName, key);
  }
  return key;
}

// The same, looked at once per album file that has no link on the way (a
// link is followed each time, wherever it leads now). The GUI thread's look
// at an album file is made by the looker and waited for until the event's
// deadline; held up by a share (a rename held up there holds up every
// lookup in its folder), the file is named by its place in the album.
QString canonicalKey(const QString& fileName) {
  bool found = false;
  if (!QFileInfo(fileName).isAbsolute()) return resolvedKey(fileName, found);
  {
    std::lock_guard lock(keysMutex);
    if (const auto it = keys().constFind(fileName); it != keys().cend()) return *it;
  }
  const std::optional<QString> place = placeInAlbum(fileName);
  if (!place || !SmallFiles::onGuiThread() || SmallFiles::Patient::now()) return resolvedAndKept(fileName);
  auto result = std::make_shared<QString>();
  const std::shared_ptr<SmallFiles::Request> look =
      SmallFiles::look([fileName, result] { *result = resolvedAndKept(fileName); });
  return look->waitUntil(EventDeadline::until()) ? *result : *place;
}

// Shared copies by canonical path and place (an album file's copy reads only
// beneath the album folder, a chosen file's anywhere); an entry goes when its
// last handle goes. Copies with changes not saved yet are held until they are
// saved.
struct Registry {
  std::mutex mutex;
  QHash<QString, std::weak_ptr<IniDocument>> documents;
  std::vector<std::shared_ptr<IniDocument>> dirty;
  std::deque<std::shared_ptr<IniDocument>> recent;  // used last, first
};
// Album files kept in memory without a handle.
constexpr size_t kKeptDocuments = 64;
Registry& registry() {
  static Registry* r = new Registry;  // outlives every static handle
  return *r;
}

std::shared_ptr<IniDocument> documentFor(const QString& fileName, IniFile::Place place) {
  const QString path = canonicalKey(fileName);
  const QString key = place == IniFile::Place::Album ? path : QLatin1Char('\0') + path;
  Registry& reg = registry();
  std::shared_ptr<IniDocument> dropped;  // let go after the lock (its deleter takes it)
  std::lock_guard lock(reg.mutex);
  std::weak_ptr<IniDocument>& slot = reg.documents[key];
  std::shared_ptr<IniDocument> doc = slot.lock();
  if (!doc) {
    doc = std::shared_ptr<IniDocument>(new IniDocument(path, place), [key](IniDocument* d) {
      {
        Registry& reg = registry();
        std::lock_guard lock(reg.mutex);
        auto it = reg.documents.find(key);
        if (it != reg.documents.end() && it->expired()) reg.documents.erase(it);
      }
      delete d;
    });
    doc->setSelf(doc);
    slot = doc;
  }
  // The files used last stay in memory without a handle (a link file between
  // two clicks of its button).
  if (place == IniFile::Place::Album) {
    auto& recent = reg.recent;
    const auto it = std::find(recent.begin(), recent.end(), doc);
    if (it != recent.end()) recent.erase(it);
    recent.push_front(doc);
    if (recent.size() > kKeptDocuments) {
      dropped = std::move(recent.back());
      recent.pop_back();
    }
  }
  return doc;
}

// A save by the writer, given: on the GUI thread it is said when held up;
// any other thread waits for it and throws what failed.
void saving(const std::shared_ptr<IniDocument>& doc, const std::shared_ptr<SmallFiles::Request>& request) {
  if (!request) return;
  if (SmallFiles::onGuiThread()) {
    SmallFiles::sayWhileSaving(request, doc->path());
    return;
  }
  request->waitDone();
  if (const QStringList failures = IniDocument::takeFailures(); !failures.isEmpty())
    throw Error(failures.join(QLatin1Char('\n')));
}

void change(const std::shared_ptr<IniDocument>& doc, const QString& shownName, IniFile::Place place,
            const IniDocument::Change& c) {
  switch (doc->change(shownName, place, c, inGuard())) {
    case IniDocument::Then::Nothing: return;
    case IniDocument::Then::Save: saving(doc, doc->queueSave()); return;
    case IniDocument::Then::Register: break;
  }
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  reg.dirty.push_back(doc);
}

}  // namespace

void IniFile::saveAll() {
  std::vector<std::shared_ptr<IniDocument>> docs;
  {
    Registry& reg = registry();
    std::lock_guard lock(reg.mutex);
    if (reg.dirty.empty()) return;
    docs.swap(reg.dirty);
  }
  QStringList failures;
  for (const std::shared_ptr<IniDocument>& doc : docs) {
    try {
      const std::shared_ptr<SmallFiles::Request> request = doc->flush();
      if (request && SmallFiles::onGuiThread()) SmallFiles::sayWhileSaving(request, doc->path());
    } catch (const Error& e) {
      failures << e.message();
    } catch (const std::exception& e) {
      failures << QString::fromLocal8Bit(e.what());
    }
  }
  docs.clear();  // outside the registry's lock: a copy may go here
  if (!failures.isEmpty()) throw Error(failures.join(QLatin1Char('\n')));
}

void IniFile::flushAll() {
  QStringList failures;
  try {
    saveAll();
  } catch (const Error& e) {
    failures << e.message();
  }
  SmallFiles::waitForWriter();
  failures << IniDocument::takeFailures();
  failures.removeAll(QString());
  if (!failures.isEmpty()) throw Error(failures.join(QLatin1Char('\n')));
}

void IniFile::waitForSaves() { SmallFiles::waitForWriter(); }

std::optional<QByteArray> IniFile::unsavedBytes(const QString& file) {
  const QString path = canonicalKey(file);
  std::shared_ptr<IniDocument> doc;
  {
    Registry& reg = registry();
    std::lock_guard lock(reg.mutex);
    doc = reg.documents.value(path).lock();
  }
  return doc ? doc->unsavedBytes() : std::nullopt;
}

std::optional<QByteArray> IniFile::bytes() const { return doc_->bytes(fileName_); }

void IniFile::replaceAll(const QByteArray& bytes) {
  IniDocument::Change c{IniDocument::Change::Replace, QString(), QString(), QString(), bytes};
  change(doc_, fileName_, place_, c);
}

void IniFile::sealSave() { doc_->seal(); }

std::shared_ptr<SmallFiles::Request> IniFile::saveNow() {
  const std::shared_ptr<SmallFiles::Request> request = doc_->flush();
  if (request && SmallFiles::onGuiThread()) SmallFiles::sayWhileSaving(request, doc_->path());
  return request;
}

void IniFile::keepReadOnly() { doc_->keepReadOnly(); }

void IniFile::setFailureWords(std::function<QString(const QString& reason)> words) {
  doc_->setFailureWords(std::move(words));
}

void IniFile::saveAfter(std::shared_ptr<SmallFiles::Request> first, const IniFile* undoCopy) {
  doc_->saveAfter(std::move(first), undoCopy ? undoCopy->doc_ : nullptr);
}

SmallFiles::Freshness IniFile::freshen() const { return doc_->freshen(); }

quint64 IniFile::version() const { return doc_->version(); }

namespace {
std::atomic<quint64> lastLook = 0;
thread_local quint64 currentLook = 0;
}  // namespace

IniFile::OneLook::OneLook() : outermost_(currentLook == 0) {
  if (outermost_) currentLook = ++lastLook;
}

IniFile::OneLook::~OneLook() {
  if (outermost_) currentLook = 0;
}

quint64 IniFile::OneLook::current() { return currentLook; }

bool IniFile::tooLarge() const { return doc_->tooLarge(); }

QString IniFile::unreadable() const { return doc_->unreadable(); }


void IniFile::forgetRemoved(const QString& file) {
  const QString path = canonicalKey(file);
  std::vector<std::shared_ptr<IniDocument>> docs;
  {
    Registry& reg = registry();
    std::lock_guard lock(reg.mutex);
    for (const QString& key : {path, QLatin1Char('\0') + path})
      if (std::shared_ptr<IniDocument> doc = reg.documents.value(key).lock()) docs.push_back(std::move(doc));
  }
  for (const std::shared_ptr<IniDocument>& doc : docs) doc->forget();
}

IniFile::IniFile(const QString& fileName, Place place)
    : fileName_(fileName), place_(place), doc_(documentFor(fileName, place)) {}
IniFile::~IniFile() = default;
IniFile::IniFile(const IniFile&) = default;
IniFile& IniFile::operator=(const IniFile&) = default;

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  return doc_->readString(section, key, def);
}

namespace {
// Decimal, or hexadecimal after "0x"/"0X" for texts longer than two characters
// (32 bits, so "0xFFFFFFFF" is -1). Anything else is no integer.
int hexDigit(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool parseInteger(const QString& text, int& out) {
  if (text.size() > 2 && text[0] == QLatin1Char('0') && (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X'))) {
    quint32 v = 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
      const int d = hexDigit(text[i].unicode());
      if (d < 0 || v > 0x0FFFFFFFu) return false;
      v = (v << 4) | quint32(d);
    }
    out = int(v);
    return true;
  }
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
    negative = text[i++] == QLatin1Char('-');
  if (i == text.size()) return false;
  qint64 v = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v > (qint64(1) << 31)) return false;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  out = int(v);
  return true;
}
}  // namespace

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  const QString text = ReadString(section, key, QString());
  int v = def;
  return parseInteger(text, v) ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  change(doc_, fileName_, place_, {IniDocument::Change::Write, section, key, value, {}});
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::DeleteKey(const QString& section, const QString& key) {
  change(doc_, fileName_, place_, {IniDocument::Change::Delete, section, key, QString(), {}});
}

void IniFile::EraseSection(const QString& section) {
  change(doc_, fileName_, place_, {IniDocument::Change::Erase, section, QString(), QString(), {}});
}

bool IniFile::SectionExists(const QString& section) const { return doc_->sectionExists(section); }

bool IniFile::ValueExists(const QString& section, const QString& key) const { return doc_->valueExists(section, key); }

QStringList IniFile::ReadSections() const { return doc_->sectionNames(); }

QStringList IniFile::ReadSection(const QString& section) const { return doc_->keyNames(section); }
