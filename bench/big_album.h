#pragma once
// The "big album" of the benchmarks: an album as people make them from their
// own photos. Every section family the loader reads is present; about 40
// photo-like JPEGs of one size (640 x 480, 1600 x 1200, ...) sit in picture
// boxes of realistic sizes (sub pictures 100 x 75, main pictures up to
// 400 x 300, stretched, proportional, a few at their own size), buttons carry
// BMP glyphs, the 30 link files hold 5 pages of 20 items each, and there are
// 3,000 item text files. Text files are GBK with CR LF line ends and stored
// paths are written with backslashes, as the album format has them.
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace BigAlbum {

// One picture the loader reads, and the size it is shown at: the box for a
// stretched picture, the picture fitted into the box for a proportional one,
// empty where the picture is shown at its own size.
struct ShownPicture {
  QString file;  // a real path
  QSize shown;
};

// Writes the album into `folder` (made when missing). False, with a message
// in `error` when given, when a file cannot be written.
bool write(const QString& folder, QSize photoSize, QString* error = nullptr);

// The same album, written only when `folder` does not hold it yet (a stamp
// file tells the generator and photo size it was written with).
bool ensure(const QString& folder, QSize photoSize, QString* error = nullptr);

// The pictures one loader run reads from the album in `folder` made with
// `photoSize`, one entry per picture box or button (a file shown twice is
// listed twice).
std::vector<ShownPicture> loaderPictures(const QString& folder, QSize photoSize);

}  // namespace BigAlbum
