#include "dialogs/skins_window.h"

#include "platform/edit.h"

TForm11* Form11 = nullptr;

TForm11::TForm11(QWidget* parent) : SettingsDialog("Form11", parent) {
  Edit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
  for (int i = 0; i < 6; ++i) {
    *edits[i] = new Edit(this, QStringLiteral("Edit%1").arg(i + 1));
    (*edits[i])->setBounds(16, 16 + 28 * i, 320, 21);
  }
}

Edit* TForm11::edit(int n) const {
  const Edit* const edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
  return n >= 1 && n <= 6 ? const_cast<Edit*>(edits[n - 1]) : nullptr;
}
