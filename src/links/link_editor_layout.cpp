// The layouts of the link settings window for the three kinds of main control.
#include "links/link_editor_window.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/speed_button.h"

namespace {
constexpr int kColumnStep = 304;
int column(int item) { return item % 2 == 1 ? 0 : kColumnStep; }
}  // namespace

// Button layout (what the close puts back): narrow titles, pictures and their
// pickers shown, item captions of the first tab hidden, "Button<i>:" captions.
void TForm8::setButtonLayout() {
  for (int i = 1; i <= LinkFile::kItems; ++i) {
    Label* caption = label(itemLabelNumber(i));
    caption->setCaption(QStringLiteral("Picture%1:").arg(i));
    caption->hide();
    edit(i)->setWidth(57);
    edit(i)->setLeft(24 + column(i));
    edit(i)->show();
    button(i)->show();
    edit(20 + i)->show();
    label(2 + i)->setCaption(QStringLiteral("Button%1:").arg(i));
  }
}

// Picture layout: no titles; the item captions stand in their place.
void TForm8::setPictureLayout() {
  for (int i = 1; i <= LinkFile::kItems; ++i) {
    edit(i)->hide();
    label(itemLabelNumber(i))->show();
    label(2 + i)->setCaption(QStringLiteral("Picture%1:").arg(i));
  }
}

// Title layout: wide titles after "Label<i>的标题：", no pictures or pickers.
void TForm8::setTitleLayout() {
  for (int i = 1; i <= LinkFile::kItems; ++i) {
    Label* caption = label(itemLabelNumber(i));
    caption->setCaption(QStringLiteral("Label%1的标题：").arg(i));
    caption->show();
    edit(i)->setWidth(120);
    edit(i)->setLeft(160 + column(i));
    button(i)->hide();
    edit(20 + i)->hide();
    label(2 + i)->setCaption(QStringLiteral("Label%1:").arg(i));
  }
}
