#pragma once
// The controls the property dialog TForm4 edits, by the id its opener writes
// into the dialog's caption: the 155 editable controls of the main window
// (the property id column of editing/control_sections.h), the title bar
// picture "标题栏设置：", and the buttons and link titles of the about and
// system settings windows ("ok2", "htmii", "mailii", "ok", "music", "wav",
// "lines", "ende", "soft2"). Ids match exactly, with case.
#include <QString>
#include <QStringList>
#include <optional>

class Control;

namespace PropertyTargets {

enum class Kind {
  Picture,          // height, width, top, left, autosize
  TitleBarPicture,  // the same and align
  Title,            // color, height, width, top, left, caption, autosize
  Button,           // font.color, ltems, height, width, top, left, caption
};

struct Target {
  QString section;
  Control* control = nullptr;  // nullptr when its window is not made
  Kind kind = Kind::Picture;
};

std::optional<Target> find(const QString& id);
// Every id, the main window's first.
QStringList ids();

}  // namespace PropertyTargets
