#pragma once
// The window and album sections of the loader: the picture browser panel, the
// shared text box, the designer colours, the centred dialogs, the small
// browser, the main window's "auto" placement, the rim window, the end, about
// and settings windows, the first text of the shared text box, transparency
// and the start time.
class PictureDecodes;
class ProjectKeys;

namespace WindowSections {

// Add the pictures these sections load to `decodes`: [picshell]'s (the first
// the loader loads), and the windows' (the last: rim, end, settings, about).
void listPicshell(const ProjectKeys& keys, PictureDecodes& decodes);
void listWindowPictures(const ProjectKeys& keys, PictureDecodes& decodes);

void applyPicshell(const ProjectKeys& keys);    // [picshell] -> TForm3.Panel1
void applyMemo(const ProjectKeys& keys);        // [memo] -> TForm3.Memo1
void applyDesignerColours();                    // per-user color/color2 -> TForm6
void centreDialogs();                           // the 28 dialog windows
void applySmallBrowser(const ProjectKeys& keys);  // [form22] -> TForm22
void applyMainWindowAuto(const ProjectKeys& keys);  // [form3] align "auto"
void applyRimWindow(const ProjectKeys& keys);   // [rimform], [move] -> TForm29
void applyEndWindow(const ProjectKeys& keys);   // [form5] -> TForm13
void applySettingsWindow(const ProjectKeys& keys);  // [form15] -> TForm15
void applyAboutWindow(const ProjectKeys& keys);     // [form14] -> TForm14
void loadBeginText();                           // "\data\begin.txt" -> TForm3.Memo1
void applyTransparency(const ProjectKeys& keys);  // [form25] checkbox5
void applyStartTime(const ProjectKeys& keys);     // [form1] timer1 -> TForm1.Timer1

}  // namespace WindowSections
