#pragma once
// The radio group: a captioned box with one radio button per item, stacked in
// a column, and ItemIndex (the checked item, -1 for none). Setting ItemIndex
// from the program checks the item and says nothing; a user's click on an
// item sets ItemIndex and emits clicked() (the group's OnClick).
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items);

  int itemIndex() const { return index_; }
  // An index outside the items checks none (-1).
  void setItemIndex(int index);
  QStringList items() const;
  // The radio button of an item (nullptr outside the items).
  QRadioButton* button(int index) const;

 Q_SIGNALS:
  void clicked();

 private:
  QList<QRadioButton*> buttons_;
  int index_ = -1;
};
