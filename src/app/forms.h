#pragma once
// Creation of the program's windows, in number order, alive until exit.
//
// The entry makes the start window first and the other 47 windows right
// after the start window's first paint (TForm1::StartProgram); tests and tools
// make all of them at once with CreateForms.

// The start window TForm1 (nothing when it exists).
void CreateStartForm();
// TForm2 .. TForm48 in number order, then the hints of the window design. Once
// per creation of the windows: a later call does nothing.
void CreateRemainingForms();
bool RemainingFormsCreated();
// Both, in number order.
void CreateForms();
void DestroyForms();
