// Reading the compound files of old albums' object files with libgsf, which is
// loaded on the first read (few albums hold such objects, and every library
// linked to the program costs start-up time). Its headers give the types only:
// every call goes through the functions resolved in Gsf.
// libgsf's headers come first: they must not see Qt's keyword macros.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-proxy.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

#include "platform/compound_object.h"

#include <QFile>
#include <QLibrary>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "platform/error.h"
#include "platform/file_access.h"
#include "platform/gbk.h"

namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

[[noreturn]] void invalidStream() { throw Error("Invalid stream format"); }

// The functions of libgsf (and of the glib libraries it brings) that the
// reader calls.
struct Gsf {
  decltype(&::gsf_input_stdio_new_FILE) input_stdio_new_FILE = nullptr;
  decltype(&::gsf_input_proxy_new_section) input_proxy_new_section = nullptr;
  decltype(&::gsf_infile_msole_new) infile_msole_new = nullptr;
  decltype(&::gsf_infile_child_by_name) infile_child_by_name = nullptr;
  decltype(&::gsf_infile_msole_get_class_id) infile_msole_get_class_id = nullptr;
  decltype(&::gsf_input_read) input_read = nullptr;
  decltype(&::gsf_input_size) input_size = nullptr;
  decltype(&::gsf_input_seek) input_seek = nullptr;
  decltype(&::g_object_unref) object_unref = nullptr;
  decltype(&::g_error_free) error_free = nullptr;
  decltype(&::g_log_set_handler) log_set_handler = nullptr;
  QString error;  // why libgsf cannot be used; empty when it can
};

// libgsf, loaded on the first call and kept for the rest of the run.
const Gsf& gsf() {
  static const Gsf loaded = [] {
    Gsf g;
    auto* library = new QLibrary(QStringLiteral("gsf-1"), 114);  // never unloaded
    if (!library->load()) {
      library->setFileName(QStringLiteral("gsf-1"));
      if (!library->load()) {
        g.error = QStringLiteral("Embedded objects cannot be read: libgsf is not installed (%1)")
                      .arg(library->errorString());
        delete library;
        return g;
      }
    }
    bool all = true;
    const auto get = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(library->resolve(name));
      if (!fn) {
        all = false;
        g.error = QStringLiteral("Embedded objects cannot be read: libgsf has no %1").arg(QString::fromLatin1(name));
      }
    };
    get(g.input_stdio_new_FILE, "gsf_input_stdio_new_FILE");
    get(g.input_proxy_new_section, "gsf_input_proxy_new_section");
    get(g.infile_msole_new, "gsf_infile_msole_new");
    get(g.infile_child_by_name, "gsf_infile_child_by_name");
    get(g.infile_msole_get_class_id, "gsf_infile_msole_get_class_id");
    get(g.input_read, "gsf_input_read");
    get(g.input_size, "gsf_input_size");
    get(g.input_seek, "gsf_input_seek");
    // glib's functions come from the libraries libgsf itself loads.
    get(g.object_unref, "g_object_unref");
    get(g.error_free, "g_error_free");
    get(g.log_set_handler, "g_log_set_handler");
    if (!all) return Gsf{.error = g.error};
    // A damaged file is reported as an invalid stream; libgsf's own warnings about it stay quiet.
    g.log_set_handler("libgsf:msole",
                      GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO),
                      [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    return g;
  }();
  return loaded;
}

// Owns one GObject reference.
template <typename T>
struct Ref {
  T* p = nullptr;
  explicit Ref(T* ptr = nullptr) : p(ptr) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() { reset(nullptr); }
  void reset(T* ptr) {
    if (p) gsf().object_unref(p);
    p = ptr;
  }
};

// The pieces an object is copied out in.
constexpr qint64 kPieceBytes = 256 * 1024;
// A package's description before its data (label, source path, temporary
// path) is read whole; paths are short, and this is far more than any.
constexpr qint64 kPackageHeadBytes = 1 << 20;

// A forward reader over a stream's bytes; every read is checked against the end.
class Cursor {
 public:
  explicit Cursor(const QByteArray& bytes) : bytes_(bytes) {}
  quint32 u32() {
    need(4);
    const quint32 v = qFromLittleEndian<quint32>(bytes_.constData() + at_);
    at_ += 4;
    return v;
  }
  void skip(qint64 n) {
    need(n);
    at_ += n;
  }
  QByteArray zeroTerminated() {
    const qsizetype end = bytes_.indexOf('\0', at_);
    if (end < 0) invalidStream();
    const QByteArray out = bytes_.mid(at_, end - at_);
    at_ = end + 1;
    return out;
  }
  qsizetype at() const { return at_; }

 private:
  void need(qint64 n) const {
    if (n < 0 || n > bytes_.size() - at_) invalidStream();
  }
  const QByteArray& bytes_;
  qsizetype at_ = 0;
};

QString lastComponent(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
  return cut >= 0 ? path.mid(cut + 1) : path;
}

using ClassId = std::array<guint8, 16>;

// Class identifiers as stored (first three fields little-endian).
constexpr ClassId clsid(quint32 d1, quint16 d2, quint16 d3, std::array<guint8, 8> d4) {
  return {guint8(d1), guint8(d1 >> 8), guint8(d1 >> 16), guint8(d1 >> 24), guint8(d2), guint8(d2 >> 8),
          guint8(d3), guint8(d3 >> 8), d4[0], d4[1], d4[2], d4[3], d4[4], d4[5], d4[6], d4[7]};
}
constexpr std::array<guint8, 8> kOleTail = {0xC0, 0, 0, 0, 0, 0, 0, 0x46};

struct KnownClass {
  ClassId id;
  const char* suffix;
};
const KnownClass kClasses[] = {
    {clsid(0x00020906, 0, 0, kOleTail), ".doc"},  // Word.Document.8
    {clsid(0x00020900, 0, 0, kOleTail), ".doc"},  // Word.Document.6
    {clsid(0x00020820, 0, 0, kOleTail), ".xls"},  // Excel.Sheet.8
    {clsid(0x00020810, 0, 0, kOleTail), ".xls"},  // Excel.Sheet.5
    {clsid(0x64818D10, 0x4F9B, 0x11CF, {0x86, 0xEA, 0x00, 0xAA, 0x00, 0xB9, 0x29, 0xE8}), ".ppt"},  // PowerPoint.Show.8
    {clsid(0x64818D11, 0x4F9B, 0x11CF, {0x86, 0xEA, 0x00, 0xAA, 0x00, 0xB9, 0x29, 0xE8}), ".ppt"},  // PowerPoint.Slide.8
};

const char* suffixOf(GsfInfile* root) {
  ClassId id{};
  if (gsf().infile_msole_get_class_id(reinterpret_cast<GsfInfileMSOle*>(root), id.data()))
    for (const KnownClass& k : kClasses)
      if (k.id == id) return k.suffix;
  const auto has = [&](const char* name) {
    Ref<GsfInput> child(gsf().infile_child_by_name(root, name));
    return child.p != nullptr;
  };
  if (has("WordDocument")) return ".doc";
  if (has("Workbook") || has("Book")) return ".xls";
  if (has("PowerPoint Document")) return ".ppt";
  return ".bin";
}

}  // namespace

struct CompoundObject::Reader::Inputs {
  Ref<GsfInput> file;     // the object file, opened anew (its own position)
  Ref<GsfInput> object;   // the compound file's bytes in it
  Ref<GsfInfile> root;
  Ref<GsfInput> content;  // what is copied out
  gsf_off_t contentStart = 0;
};

namespace CompoundObject {

bool looksLikeCompoundFile(const QByteArray& object) {
  return object.size() >= 8 && std::memcmp(object.constData(), kSignature, 8) == 0;
}

Reader::Reader(const QFile& file, qint64 offset, qint64 size, const QString& stem) : inputs_(new Inputs) {
  const Gsf& g = gsf();
  if (!g.error.isEmpty()) throw Error(g.error);
  // The open file under a name of its own, so that libgsf reads it at
  // positions of its own.
  FILE* stream = std::fopen(QFile::encodeName(FileAccess::nameOfOpened(file)).constData(), "rb");
  if (!stream) invalidStream();
  inputs_->file.reset(g.input_stdio_new_FILE("object", stream, FALSE));
  if (!inputs_->file.p) {
    std::fclose(stream);
    invalidStream();
  }
  inputs_->object.reset(g.input_proxy_new_section(inputs_->file.p, offset, size));
  if (!inputs_->object.p) invalidStream();
  GError* error = nullptr;
  inputs_->root.reset(g.infile_msole_new(inputs_->object.p, &error));
  if (error) g.error_free(error);
  if (!inputs_->root.p) invalidStream();
  inputs_->content.reset(g.infile_child_by_name(inputs_->root.p, "\001Ole10Native"));
  if (!inputs_->content.p) {
    // Handed out whole.
    fileName_ = stem + QString::fromLatin1(suffixOf(inputs_->root.p));
    inputs_->content.reset(g.input_proxy_new_section(inputs_->object.p, 0, size));
    if (!inputs_->content.p) invalidStream();
    size_ = size;
    return;
  }
  // A Package object's "\1Ole10Native" stream: size, flag, label, source
  // path, 4 bytes, temporary path (length-prefixed), data size and data.
  const gsf_off_t streamSize = g.input_size(inputs_->content.p);
  if (streamSize < 0) invalidStream();
  QByteArray head(qsizetype(std::min<qint64>(streamSize, kPackageHeadBytes)), Qt::Uninitialized);
  if (!head.isEmpty() &&
      !g.input_read(inputs_->content.p, size_t(head.size()), reinterpret_cast<guint8*>(head.data())))
    invalidStream();
  Cursor c(head);
  const quint32 total = c.u32();
  if (quint64(total) > quint64(streamSize) - 4) invalidStream();
  c.skip(2);
  const QByteArray label = c.zeroTerminated();
  const QByteArray source = c.zeroTerminated();
  c.skip(4);
  c.skip(c.u32());  // the temporary path
  const quint32 dataSize = c.u32();
  if (qint64(dataSize) > streamSize - c.at()) invalidStream();
  inputs_->contentStart = c.at();
  size_ = dataSize;
  QString name = lastComponent(Gbk::decode(source));
  if (name.isEmpty()) name = lastComponent(Gbk::decode(label));
  fileName_ = name;
}

Reader::~Reader() = default;

QByteArray Reader::head(qint64 n) {
  const Gsf& g = gsf();
  if (g.input_seek(inputs_->content.p, inputs_->contentStart, G_SEEK_SET)) invalidStream();  // true: failed
  QByteArray bytes(qsizetype(std::clamp<qint64>(n, 0, size_)), Qt::Uninitialized);
  if (!bytes.isEmpty() &&
      !g.input_read(inputs_->content.p, size_t(bytes.size()), reinterpret_cast<guint8*>(bytes.data())))
    invalidStream();
  return bytes;
}

bool Reader::copyTo(const std::function<bool(QByteArrayView)>& sink) {
  const Gsf& g = gsf();
  if (g.input_seek(inputs_->content.p, inputs_->contentStart, G_SEEK_SET)) invalidStream();  // true: failed
  QByteArray piece(qsizetype(std::min(size_, kPieceBytes)), Qt::Uninitialized);
  for (qint64 left = size_; left > 0;) {
    const qint64 n = std::min<qint64>(left, piece.size());
    if (!g.input_read(inputs_->content.p, size_t(n), reinterpret_cast<guint8*>(piece.data()))) invalidStream();
    if (!sink(QByteArrayView(piece.constData(), n))) return false;
    left -= n;
  }
  return true;
}

}  // namespace CompoundObject
