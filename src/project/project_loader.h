#pragma once
// The project loader (the start window's hidden button Button1): one run opens
// the file the album shows (TForm1.Edit1 + TForm1.Edit2, or for a CD album the
// path as written) as LoaderIni and applies every section of it to the album
// windows, in the fixed order of the run.
//
// A run after the first (interface load, undo, redo, skin switch) first puts
// every album control back into its state as created, so that it gives the
// same windows as a fresh start with that file.
//
// A picture that exists but cannot be read is reported once and the run goes
// on; nothing read from the file ends the run.

// Runs the loader. Returns the number of key reads of the run.
int RunProjectLoader();

// Forgets that a run happened (the next run counts as the first). For tests
// that build their windows anew.
void ResetProjectLoaderHistory();
