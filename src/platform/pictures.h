#pragma once
// Picture files as the album's windows load them. The format is chosen by the
// extension, without regard to case: ".bmp", ".ico", ".emf", ".wmf", ".jpg",
// ".jpeg", ".gif". Any other extension throws
// Error("Unknown picture file extension (.png)"); damaged data throws
// "JPEG error #53", "Bitmap image is not valid", "Icon image is not valid",
// "GIF image is not valid" or "Metafile is not valid". A missing or unreadable
// file throws "Cannot open file <path>".
//
// Large photos are decoded at the size they are shown (QImageReader's scaled
// size), and the reader's allocation limit is raised so that a 48-megapixel
// photo decodes.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

struct Picture {
  enum Kind { None, Bitmap, Icon, Metafile, Jpeg, Gif };
  Kind kind = None;
  QSize size;          // the picture's own size (what auto size takes)
  QByteArray data;     // the file's bytes, kept to decode again at another size
  // Or the file it was loaded from, read again to decode at another size
  // while it is unchanged (same size and time); see keepFileInsteadOfBytes.
  QString file;
  qint64 fileSize = -1;
  QDateTime fileModified;
  QImage image;        // decoded pixels, at size or smaller (see decodedFor)
  // A bitmap's transparent colour: the lower-left pixel of the whole picture,
  // also when image holds it smaller. Unset: image's own lower-left pixel.
  std::optional<QRgb> lowerLeftColour;

  bool isNull() const { return kind == None; }
  // Pixels good for showing at `shown` (empty = the picture's own size):
  // image when it has at least that many pixels each way, else a new decode
  // of data at that size. Never throws: a failed decode gives image.
  QImage decodedFor(QSize shown) const;
  // Lets go of data, keeping `path` (the file data came from) to read again
  // when a larger decode is needed; a picture decoded whole needs neither.
  void keepFileInsteadOfBytes(const QString& path);
};

// Megabytes the image reader may allocate for one picture (set once for the
// process by loadPicture; 48 megapixels at 32 bits need 192).
constexpr int kPictureAllocationLimitMB = 512;
void setPictureAllocationLimit();
// Whether a picture of this size decodes whole within that limit (an unknown
// size fits). A picture whose header claims more is refused as damaged ("JPEG
// error #41", "Bitmap image is not valid", "GIF image is not valid") before
// anything is decoded.
bool fitsAllocationLimit(QSize size);

// Loads a picture file. `shownSize` non-empty: decode at that size (the
// reader's scaled size), bounded each way by the picture's own size. A bitmap
// is read whole and shrunk pixel by pixel (no smoothing), as it is drawn.
// The Picture's size is always the picture's own size.
// Throws Error with the messages above.
Picture loadPicture(const QString& path, QSize shownSize = QSize());

// The bytes of a picture file; throws "Cannot open file <path>".
QByteArray readPictureFile(const QString& path);
// The picture's own size from its header (no decoding); invalid when unknown.
QSize peekPictureSize(const QByteArray& data, const QString& extension);
// The extension of a path as the picture loader sees it ("a.JPG" -> "JPG").
QString pictureExtension(const QString& path);

// Decodes picture data already in memory; `extension` like "jpg". Throws.
Picture decodePicture(const QByteArray& data, const QString& extension, QSize shownSize = QSize());

// Loads a Windows bitmap whatever the extension (a speed button's glyph).
// Throws "Bitmap image is not valid" for any other data.
// While a PictureDecodes is current, its decode of the file is taken.
QImage loadBitmap(const QString& path);
// The same for bytes already read.
QImage decodeBitmap(const QByteArray& data);

// The extension check alone: "jpg" -> Picture::Jpeg; throws
// "Unknown picture file extension (.xyz)" for the others.
Picture::Kind pictureKindForPath(const QString& path);

// Makes every pixel of the colour of the lower-left pixel transparent.
QImage withLowerLeftTransparent(const QImage& image);
// Makes every pixel of colour `key` (alpha ignored) transparent.
QImage withColourTransparent(const QImage& image, QRgb key);
// The picture's pixels for drawing, a bitmap's transparent colour made
// transparent when `transparent` (other kinds are drawn as they are).
QImage shownPixels(const Picture& picture, const QImage& pixels, bool transparent);
