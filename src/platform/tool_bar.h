#pragma once
// The tool bar: a row of buttons (speed buttons) laid out left to right with
// the bar's own mouse events where no button covers it. It takes the height of
// its tallest button; hidden bars take no room in their window's layout.
#include "platform/control.h"

class QHBoxLayout;

class ToolBar : public Control {
  Q_OBJECT
 public:
  ToolBar(QWidget* parent, const QString& name);

  // Adds a button at the end of the row (the bar becomes its parent).
  void addButton(QWidget* button);
  // Buttons in row order.
  QList<QWidget*> buttons() const { return buttons_; }

  QSize sizeHint() const override;

 private:
  QHBoxLayout* row_;
  QList<QWidget*> buttons_;
};
