#pragma once
// The item steps of the main window: forward "下一个" and backward "上一个" run
// through the sub items of the family the active main control drives, as if
// the user clicked them one by one, turning the page at either end. Each step
// exists as a tool button, a tool title and a tool picture; the three forms run
// one routine and differ only in the section of their click sound.
//
// The item cursor TForm3.Edit2 holds the item activated last ("0" before the
// first item of a page); an empty cursor (nothing pressed yet) reads as 0, any
// other text that is not a whole number counts as no item. A step:
//  1. plays its click sound unless the picture viewer is visible;
//  2. ends there unless [sys] keep is "true";
//  3. follows the family whose marker is set (Edit1 "button", Edit7 "pic",
//     Edit8 "label", tested in this order);
//  - forward: for c = 20 down to 0, when the cursor equals c: item c + 1 is
//    clicked when it is visible (cursor c + 1), otherwise (and at 20) the
//    family's next page command runs; a page turned sets the cursor to "0", so
//    item 1 of the new page is clicked in the same step;
//  - backward: at cursor 1 the button form of previous page runs first and the
//    cursor becomes one above the highest item whose project section is
//    `visible` "true"; then for c = 2 up to 21, when the cursor equals c:
//    item c - 1 is clicked when it is visible (cursor c - 1), otherwise the
//    family's previous page command runs.
#include <QString>

class TForm3;

namespace ItemStepper {

void forward(TForm3& form, const QString& soundSection);
void backward(TForm3& form, const QString& soundSection);

// Connects the clicks of the six step tool controls.
void connectTools(TForm3& form);

}  // namespace ItemStepper
