#include "platform/gbk.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/error.h"
#include "platform/ini_file.h"

namespace Gbk {

QString decode(const QByteArray& bytes) {
  QStringDecoder dec("GBK");
  if (!dec.isValid()) throw Error("This build has no GBK text codec");
  QString text = dec.decode(bytes);
  if (!dec.hasError()) return text;
  // Text we wrote in GB18030 for characters GBK lacks reads back through GB18030.
  QStringDecoder gb18030("GB18030");
  return gb18030.decode(bytes);
}

QByteArray encode(const QString& text) {
  QStringEncoder gbk("GBK");
  if (!gbk.isValid()) throw Error("This build has no GBK text codec");
  QByteArray out = gbk.encode(text);
  if (!gbk.hasError()) return out;
  // GB18030 is a superset of GBK: characters GBK lacks get its four-byte form.
  QStringEncoder gb18030("GB18030");
  return gb18030.encode(text);
}

bool readFile(const QString& path, QString& text) {
  IniFile::flushAll();  // a profile file read whole: as its handles see it
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  text = decode(f.readAll());
  return true;
}

}  // namespace Gbk
