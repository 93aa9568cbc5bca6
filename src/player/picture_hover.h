#pragma once
// Mouse moves over the main pictures (Image8..Image17) and sub pictures
// (Image18..Image37), one routine over their rows of the control table:
//  1. while the designer window shows: with "移动" (N7) ticked and the left
//     button held the picture follows the mouse; the picture becomes the
//     current section; the picture menu's marks follow the picture and its
//     section ("点击音效", "经过音效", "手形鼠标", "透明", "自动大小",
//     "自动缩放", "拉伸", "加入图像", and for main pictures "图像转换");
//  2. in every mode, the hover picture: a main picture whose `picture2`
//     differs from its stock picture and whose entry is armed shows the
//     `picture2` file (when there is one), runs the restorer and is disarmed;
//     a sub picture does the same without the restorer, only while [two]
//     `line` is set;
//  3. in every mode, while HoverSoundArmed is 1, the section's `sound2`
//     through the prompt sound; the arming is used up either way.
// A hover picture that cannot be decoded is reported once per file and run
// and counts as a missing file.
#include <Qt>

class TForm3;
namespace ControlSections { struct Row; }

namespace PictureHover {

void mouseMove(TForm3& form, const ControlSections::Row& row, Qt::MouseButtons buttons, int x, int y);

// The picture menu's marks that follow a picture of the control table
// (shared by the decoration pictures): "透明", "自动大小", "自动缩放", "拉伸"
// from the control, "加入图像" from `picture` (default "false") against the
// row's stock picture.
void setPictureMarks(TForm3& form, const ControlSections::Row& row);

}  // namespace PictureHover
