#pragma once
// The four page commands of the main window: first page "最前一页", previous
// page "上一页", next page "下一页" and last page "最后一页". Each exists as a
// tool button, a tool picture and a tool title; the three forms run one routine
// and differ only in the project section whose click sound they play.
//
// Every command:
//  - plays its click sound (TForm1.Edit1 + [section] sound, when that file
//    exists) unless the picture viewer Tform27 is visible;
//  - moves the page counters of the play state, shows "第<p>页" in the page
//    label Label45 and [pages] page<p> in the page-number picture Image56
//    (kept when that file is missing);
//  - ends with the page refresh (TForm3.Button1Click).
// The page count of a family is [button]/[picture]/[label] `line` of its link
// file, read at each use, 1 when missing. The page-turn reference [form10]
// `page` (0 all families, 1 sub buttons, 2 sub pictures, 3 sub titles) decides
// which families next page and last page move. A family whose link file has
// never been opened in this run is left alone by every command.
#include <QString>

#include "links/link_file.h"
#include "player/control_forms.h"

class TForm3;

namespace PageNavigation {

enum class Command { First, Previous, Next, Last };
using ToolForm = ControlForms::Form;

// [pagebutton1], [pagepic3], [pagelabel4] ...: the sound section of a command
// in one of its forms.
QString soundSection(Command command, ToolForm toolForm);

// The commands; soundSection is the section of the form that was clicked.
void firstPage(TForm3& form, const QString& soundSection);
void previousPage(TForm3& form, const QString& soundSection);
void nextPage(TForm3& form, const QString& soundSection);
void lastPage(TForm3& form, const QString& soundSection);
void run(TForm3& form, Command command, ToolForm toolForm);

// The click sound of a page or step command: nothing while the picture viewer
// is visible, otherwise the section's `sound` through the prompt sound.
void clickSound(TForm3& form, const QString& soundSection);

// The tool form whose page commands follow the sub controls of a kind
// (sub buttons: the button form, sub pictures: the picture form, sub titles:
// the title form).
ToolForm toolFormOf(LinkKind kind);

// Connects the clicks of the twelve page tool controls (once).
void connectTools(TForm3& form);

}  // namespace PageNavigation
