#pragma once
// File dialog filters: the album's Windows form "Description|patterns|..."
// ("Picture file (*.bmp *.jpg)|*.*", "Txt Filter|*.txt") into Qt's
// "Description (patterns);;..." form. The description is shown as written;
// the patterns that filter are those after its "|". A description that already
// ends with those patterns in brackets is not given them twice (they are
// written with spaces, as Qt reads them).
#include <QString>

QString QtFileFilter(const QString& windowsFilter);
