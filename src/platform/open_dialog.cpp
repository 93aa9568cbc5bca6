#include "platform/open_dialog.h"

#include <QFileInfo>

#include "platform/services.h"

OpenDialog::OpenDialog(QObject* parent, const QString& name) : QObject(parent) { setObjectName(name); }

bool OpenDialog::Execute() {
  // A file name already set starts the dialog in its folder.
  QString folder = InitialDir;
  if (!FileName.isEmpty()) folder = QFileInfo(FileName).absolutePath();
  const QString chosen = Services::pickers().openFile(Title, folder, Filter);
  if (chosen.isEmpty()) return false;
  FileName = chosen;
  return true;
}
