#pragma once
// Creation of the program's windows, in number order, alive until exit.

void CreateForms();
void DestroyForms();
