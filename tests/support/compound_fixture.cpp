/*
 * Builds compound files in memory with libgsf and wraps them as object files. package() lays out
 * the native stream and passes it to make() as the only root stream, while objectFile() puts a
 * 12-byte header before whatever object bytes it is given. Sizes go out as four little-endian
 * bytes through appendU32().
 */
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

#include "support/compound_fixture.h"

#include <QtEndian>

namespace CompoundFixture {

namespace {
void appendU32(QByteArray& out, quint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}
}  // namespace

QByteArray make(const QList<Stream>& streams, const ClassId* classId) {
  GsfOutput* memory = gsf_output_memory_new();
  GsfOutfile* root = gsf_outfile_msole_new(memory);
  if (classId) gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(root), classId->data());
  for (const Stream& s : streams) {
    GsfOutput* child = gsf_outfile_new_child(root, s.name.constData(), FALSE);
    gsf_output_write(child, size_t(s.data.size()), reinterpret_cast<const guint8*>(s.data.constData()));
    gsf_output_close(child);
    g_object_unref(child);
  }
  gsf_output_close(GSF_OUTPUT(root));
  g_object_unref(root);
  // Copies the bytes while `memory` still holds its buffer. The root must be closed by now,
  // because libgsf completes the compound file's tables and directory on that close.
  const QByteArray bytes(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory))),
                         qsizetype(gsf_output_size(memory)));
  g_object_unref(memory);
  return bytes;
}

QByteArray package(const QByteArray& label, const QByteArray& sourcePath, const QByteArray& data) {
  QByteArray body;
  body.append("\x02\x00", 2);
  body += label + '\0' + sourcePath + '\0';
  body.append("\x00\x00\x03\x00", 4);
  const QByteArray temp = "C:\\TEMP\\" + label + '\0';
  // The count includes the closing zero: label "a.txt" gives 8 + 5 + 1 = 14.
  appendU32(body, quint32(temp.size()));
  body += temp;
  appendU32(body, quint32(data.size()));
  body += data;
  QByteArray native;
  // The leading size leaves out its own four bytes.
  appendU32(native, quint32(body.size()));
  native += body;
  return make({{"\001Ole10Native", native}});
}

QByteArray objectFile(quint32 drawAspect, const QByteArray& object) {
  QByteArray out("BDOC");
  appendU32(out, drawAspect);
  appendU32(out, quint32(object.size()));
  return out + object;
}

}  // namespace CompoundFixture
