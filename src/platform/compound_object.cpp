// Reading the compound files of old albums' object files with libgsf.
// libgsf's headers come first: they must not see Qt's keyword macros.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

#include "platform/compound_object.h"

#include <QtEndian>
#include <array>
#include <cstring>

#include "platform/attachment_files.h"
#include "platform/error.h"
#include "platform/gbk.h"

namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

[[noreturn]] void invalidStream() { throw Error("Invalid stream format"); }

// Owns one GObject reference.
template <typename T>
struct Ref {
  T* p = nullptr;
  explicit Ref(T* ptr) : p(ptr) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() {
    if (p) g_object_unref(p);
  }
};

// The whole content of a stream, never more than `limit` bytes.
bool readStream(GsfInput* input, qint64 limit, QByteArray& out) {
  const gsf_off_t size = gsf_input_size(input);
  if (size < 0 || size > limit) return false;
  out.resize(qsizetype(size));
  if (size == 0) return true;
  return gsf_input_read(input, size_t(size), reinterpret_cast<guint8*>(out.data())) != nullptr;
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
  if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(root), id.data()))
    for (const KnownClass& k : kClasses)
      if (k.id == id) return k.suffix;
  const auto has = [&](const char* name) {
    Ref<GsfInput> child(gsf_infile_child_by_name(root, name));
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
  // A damaged file is reported as an invalid stream; libgsf's own warnings about it stay quiet.
  static const bool quiet = [] {
    g_log_set_handler("libgsf:msole", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO),
                      [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    return true;
  }();
  (void)quiet;
  Ref<GsfInput> memory(gsf_input_memory_new(reinterpret_cast<const guint8*>(object.constData()), object.size(), FALSE));
  if (!memory.p) invalidStream();
  GError* error = nullptr;
  Ref<GsfInfile> root(gsf_infile_msole_new(memory.p, &error));
  if (error) g_error_free(error);
  if (!root.p) invalidStream();
  Ref<GsfInput> native(gsf_infile_child_by_name(root.p, "\001Ole10Native"));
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
