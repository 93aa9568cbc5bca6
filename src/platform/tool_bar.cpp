#include "platform/tool_bar.h"

#include <QHBoxLayout>

ToolBar::ToolBar(QWidget* parent, const QString& name) : Control(parent, name) {
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(2, 2, 2, 2);
  row_->setSpacing(0);
  row_->addStretch(1);
}

void ToolBar::addButton(QWidget* button) {
  button->setParent(this);
  buttons_ << button;
  // Keep the stretch last: the buttons sit at the left edge.
  row_->insertWidget(row_->count() - 1, button);
}

QSize ToolBar::sizeHint() const { return row_->sizeHint(); }
