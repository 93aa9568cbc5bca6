// Reading the compound files of old albums' object files with libgsf, which is
// loaded on the first read (few albums hold such objects, and every library
// linked to the program costs start-up time). Its headers give the types only:
// every call goes through the functions resolved in Gsf.
// libgsf's headers come first: they must not see Qt's keyword macros.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

#include "platform/compound_object.h"

#include <QLibrary>
#include <QtEndian>
#include <array>
#include <cstring>

#include "platform/attachment_files.h"
#include "platform/error.h"
#include "platform/gbk.h"

namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

[[noreturn]] void invalidStream() { throw Error("Invalid stream format"); }

// The functions of libgsf (and of the glib libraries it brings) that the
// reader calls.
struct Gsf {
  decltype(&::gsf_input_memory_new) input_memory_new = nullptr;
  decltype(&::gsf_infile_msole_new) infile_msole_new = nullptr;
  decltype(&::gsf_infile_child_by_name) infile_child_by_name = nullptr;
  decltype(&::gsf_infile_msole_get_class_id) infile_msole_get_class_id = nullptr;
  decltype(&::gsf_input_read) input_read = nullptr;
  decltype(&::gsf_input_size) input_size = nullptr;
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
    get(g.input_memory_new, "gsf_input_memory_new");
    get(g.infile_msole_new, "gsf_infile_msole_new");
    get(g.infile_child_by_name, "gsf_infile_child_by_name");
    get(g.infile_msole_get_class_id, "gsf_infile_msole_get_class_id");
    get(g.input_read, "gsf_input_read");
    get(g.input_size, "gsf_input_size");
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
  explicit Ref(T* ptr) : p(ptr) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() {
    if (p) gsf().object_unref(p);
  }
};

// The whole content of a stream, never more than `limit` bytes.
bool readStream(GsfInput* input, qint64 limit, QByteArray& out) {
  const gsf_off_t size = gsf().input_size(input);
  if (size < 0 || size > limit) return false;
  out.resize(qsizetype(size));
  if (size == 0) return true;
  return gsf().input_read(input, size_t(size), reinterpret_cast<guint8*>(out.data())) != nullptr;
}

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
  QByteArray take(qint64 n) {
    need(n);
    const QByteArray out = bytes_.mid(at_, n);
    at_ += n;
    return out;
  }
  QByteArray zeroTerminated() {
    const qsizetype end = bytes_.indexOf('\0', at_);
    if (end < 0) invalidStream();
    const QByteArray out = bytes_.mid(at_, end - at_);
    at_ = end + 1;
    return out;
  }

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

// A Package object's "\1Ole10Native" stream: size, flag, label, source path,
// 4 bytes, temporary path (length-prefixed), data size and data.
void readPackage(const QByteArray& native, Attachment& out) {
  Cursor c(native);
  const quint32 total = c.u32();
  if (quint64(total) > quint64(native.size()) - 4) invalidStream();
  c.skip(2);
  const QByteArray label = c.zeroTerminated();
  const QByteArray source = c.zeroTerminated();
  c.skip(4);
  c.skip(c.u32());  // the temporary path
  const quint32 size = c.u32();
  out.data = c.take(size);
  QString name = lastComponent(Gbk::decode(source));
  if (name.isEmpty()) name = lastComponent(Gbk::decode(label));
  out.fileName = name;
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

namespace CompoundObject {

bool looksLikeCompoundFile(const QByteArray& object) {
  return object.size() >= 8 && std::memcmp(object.constData(), kSignature, 8) == 0;
}

void read(const QByteArray& object, const QString& stem, Attachment& out) {
  if (!looksLikeCompoundFile(object)) invalidStream();
  const Gsf& g = gsf();
  if (!g.error.isEmpty()) throw Error(g.error);
  Ref<GsfInput> memory(g.input_memory_new(reinterpret_cast<const guint8*>(object.constData()), object.size(), FALSE));
  if (!memory.p) invalidStream();
  GError* error = nullptr;
  Ref<GsfInfile> root(g.infile_msole_new(memory.p, &error));
  if (error) g.error_free(error);
  if (!root.p) invalidStream();
  Ref<GsfInput> native(g.infile_child_by_name(root.p, "\001Ole10Native"));
  if (native.p) {
    QByteArray bytes;
    if (!readStream(native.p, object.size(), bytes)) invalidStream();
    readPackage(bytes, out);
    return;
  }
  out.fileName = stem + QString::fromLatin1(suffixOf(root.p));
  out.data = object;
}

}  // namespace CompoundObject
