/*
 * Parses trimmed text as a decimal int; the Error quotes it untrimmed.
 */
#include "platform/str_to_int.h"

#include "platform/error.h"

int StrToInt(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) throw Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return value;
}
