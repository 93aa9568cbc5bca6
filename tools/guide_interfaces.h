#pragma once
// The album wizard's catalog "\DATA\Guide\link.ini" with the interfaces it
// offers: for each a ready-made interface file (a project file of the main
// window with main picture 1 and its sub pictures, the shared picture, page
// buttons, close and minimize) and a preview picture drawn from the same
// layout. Written into <folder>/DATA/Guide by our own code.
#include <QString>

bool writeWizardGuide(const QString& folder);
