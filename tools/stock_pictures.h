#pragma once
// The program's stock pictures and sounds (the DATA folder beside the program),
// drawn by our own code.
#include <QString>

// Writes every stock file under <folder>/DATA. Returns false on a write failure.
bool writeStockData(const QString& folder);
