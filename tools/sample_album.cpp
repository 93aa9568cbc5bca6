#include "sample_album.h"

#include "stock_pictures.h"

bool writeSampleAlbum(const QString& folder) { return writeStockData(folder); }
