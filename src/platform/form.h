#pragma once
// A top-level window with the original form's properties (colour, border style,
// opacity, stay-on-top, client size, position, window region).
#include <QWidget>

class Form : public QWidget {
  Q_OBJECT
 public:
  explicit Form(const QString& name, QWidget* parent = nullptr);
};
