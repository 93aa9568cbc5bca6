#pragma once
// Qt's own texts (message box buttons, file dialogs, edit menus, the picture
// readers' errors) in Simplified Chinese, whatever the user's locale: the
// album's texts are Chinese. The catalogue comes from Qt's translations folder
// (Debian's qt6-translations-l10n); without it Qt's texts stay English.
//
// No Qt text is made before the catalogue is installed, so none comes out in
// English or Chinese by the timing of a thread: the program reads it on a
// thread of its own while the start window is made (loadAhead) and installs
// it before the start begins any work that may make one (install, at the top
// of TForm1::StartProgram). A dialog that comes sooner installs it first.
namespace QtTranslations {

// Makes Chinese the default locale (the file dialog names file types and
// writes dates in it) when the catalogue is there. Qt asks for the default
// locale to be set before any other thread starts: the first call of main.
void chooseLocale();

// Starts reading the catalogue; call once, after the application object exists.
void loadAhead();

// Installs the catalogue into the application (waits for the read when it has
// not finished; reads it here when loadAhead never ran). Only the first call
// does anything; GUI thread only. False when the catalogue is missing.
bool install();

// Ends a read still under way (the program's end, before the application
// object goes): waits for it; the catalogue is not installed.
void finish();

}  // namespace QtTranslations
