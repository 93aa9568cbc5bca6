#pragma once
// The object container of the attachment dialog (OleContainer1): it holds one
// attached file as an Attachment (the file picked, copied when the object is
// written), shows a picture with its content (or the file's icon and name when
// drawn as an icon or not a picture), and a double click opens it through the
// attachment service. Nothing is ever run here.
#include <QFrame>
#include <QImage>
#include <optional>

#include "album_files/attachment_files.h"

class ObjectContainer : public QFrame {
  Q_OBJECT
 public:
  ObjectContainer(QWidget* parent, const QString& name);

  bool holdsObject() const { return object_.has_value(); }
  // The held object; only while holdsObject().
  const Attachment& object() const { return *object_; }
  // Drops the held object and holds this one.
  void setObject(Attachment attachment);
  // Writes the held object as an object file. Raises Error "Operation not
  // allowed on an empty OLE container" when nothing is held.
  void saveToFile(const QString& path) const;
  // The primary verb: the held object opens through the attachment service
  // (copied from its source into a private folder, handed to the desktop).
  // Nothing held: nothing happens.
  void doVerb();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::optional<Attachment> object_;
  QImage picture_;  // the content, when the object is a picture drawn with its content
};
