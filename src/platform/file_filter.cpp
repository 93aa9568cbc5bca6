/*
 * Reads the filter as pairs split at "|" and compares pattern lists, so that patterns already in
 * the description are not written again.
 */
#include "platform/file_filter.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// Lower case and without empty entries, "*.BMP;*.jpg" equals "*.bmp *.jpg"; the order still
// counts.
QStringList patternList(QString text) {
  text.replace(QLatin1Char(';'), QLatin1Char(' '));
  QStringList list = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (QString& p : list) p = p.toLower();
  return list;
}
}  // namespace

QString QtFileFilter(const QString& windowsFilter) {
  if (!windowsFilter.contains(QLatin1Char('|'))) return windowsFilter;
  const QStringList parts = windowsFilter.split(QLatin1Char('|'));
  QStringList out;
  // A last part without a partner is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString label = parts[i].trimmed();
    QString pattern = parts[i + 1].trimmed();
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    const int open = label.lastIndexOf(QLatin1Char('('));
    const bool bracketed = label.endsWith(QLatin1Char(')')) && open >= 0;
    // "Picture file (*.bmp *.jpg)|*.*" differs, giving "Picture file (*.bmp *.jpg) (*.*)".
    if (bracketed && patternList(label.mid(open + 1, label.size() - open - 2)) == patternList(pattern))
      out << label.left(open + 1) + pattern + QLatin1Char(')');
    else
      out << label + QStringLiteral(" (") + pattern + QLatin1Char(')');
  }
  return out.join(QStringLiteral(";;"));
}
