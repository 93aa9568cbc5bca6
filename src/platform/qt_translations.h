#pragma once
// Qt's own texts (message box buttons, file dialogs, edit menus) in Simplified
// Chinese, whatever the user's locale: the album's texts are Chinese. The
// catalogue comes from Qt's translations folder (Debian's
// qt6-translations-l10n); without it Qt's texts stay English.
//
// The start reads the catalogue on a thread of its own while it makes the
// windows, after the start window's first paint (loadAhead), and installs it
// on the GUI thread before anything of the start can show a dialog (install).
// A dialog that comes sooner (an error box before the first paint) installs it
// first.
namespace QtTranslations {

// Starts reading the catalogue; call once, after the application object exists.
void loadAhead();

// Installs the catalogue into the application (waits for the read when it has
// not finished; reads it here when loadAhead never ran) and makes Chinese the
// default locale, in which the file dialog names file types.
// Only the first call does anything; GUI thread only. False (and nothing
// changed) when the catalogue is missing.
bool install();

// Ends a read still under way (the program's end, before the application
// object goes): waits for it; the catalogue is not installed.
void finish();

}  // namespace QtTranslations
