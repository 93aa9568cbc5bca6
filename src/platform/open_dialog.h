#pragma once
// The file-open dialog component of a window: file name, filter (Windows form
// "Name|*.a;*.b"), initial folder and title keep their values between runs;
// Execute runs the picker service's open dialog with them.
#include <QObject>
#include <QString>

class OpenDialog : public QObject {
  Q_OBJECT
 public:
  OpenDialog(QObject* parent, const QString& name);

  QString FileName;
  QString Filter;
  QString InitialDir;
  QString Title;

  // True when a file was chosen: FileName is then its full path. Cancel keeps
  // FileName as it was.
  bool Execute();
};
