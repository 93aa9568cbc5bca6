/*
 * Runs the file dialogs behind the picker buttons and turns the chosen path into the text a field
 * stores.
 */
#include "links/link_editor_picker.h"

#include "editing/import_check.h"
#include "platform/services.h"

QString LinkEditorPicker::pictureFilter(const QString& kind) {
  if (kind == QLatin1String("sbutton"))
    return QStringLiteral("Bmp files(*.bmp)|*.bmp|all files(*.*)|*.*");
  if (kind == QLatin1String("spicture"))
    return QStringLiteral("Jpg files(*.Jpg *.bmp)|*.jpg;*.bmp|all files(*.*)|*.*");
  return {};
}

QString LinkEditorPicker::linkFilter() { return QStringLiteral("all files(*.*)|*.*"); }

QString LinkEditorPicker::pick(const QString& filter, const QString& start, const QString& base,
                               const QString& current) {
  const QString file = Services::pickers().openFile(QString(), start, filter);
  if (file.isEmpty()) return current;
  const QString stored = ImportCheck(base).storedForm(file);
  // An empty stored form is the import check's refusal. Handing back current lets the caller
  // assign the result to its box without testing how the pick ended.
  if (stored.isEmpty()) {
    Services::messages().show(QStringLiteral("连接文件必须在本软件目录内！"));
    return current;
  }
  return stored;
}
