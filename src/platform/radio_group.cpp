/*
 * Builds the column of buttons and keeps index_ and their checks in step. Clicks and program calls
 * both go through setItemIndex(), but only a click goes on to emit the group's clicked().
 */
#include "platform/radio_group.h"

#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(QWidget* parent, const QString& name, const QString& caption,
                       const QStringList& items)
    : QGroupBox(caption, parent) {
  setObjectName(name);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 4, 8, 4);
  column->setSpacing(2);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items.at(i), this);
    button->setObjectName(name + QStringLiteral("Item%1").arg(i));
    // The group keeps the exclusivity itself (no item checked is a state of its own).
    button->setAutoExclusive(false);
    column->addWidget(button);
    buttons_ << button;
    connect(button, &QRadioButton::clicked, this, [this, i] {
      // Without auto-exclusivity, clicking the checked button unchecks it. Setting the index
      // checks it again, so a click never leaves the group empty.
      setItemIndex(i);
      Q_EMIT clicked();
    });
  }
  column->addStretch();
}

void RadioGroup::setItemIndex(int index) {
  if (index < 0 || index >= buttons_.size()) index = -1;
  index_ = index;
  // setChecked() does not emit the button's clicked(), so this cannot call back into the handler
  // above.
  for (int i = 0; i < buttons_.size(); ++i) buttons_.at(i)->setChecked(i == index_);
}

QStringList RadioGroup::items() const {
  QStringList out;
  for (const QRadioButton* b : buttons_) out << b->text();
  return out;
}

QRadioButton* RadioGroup::button(int index) const {
  return index >= 0 && index < buttons_.size() ? buttons_.at(index) : nullptr;
}
