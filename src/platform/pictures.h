#pragma once
// Picture files as the album's windows load them. The format is chosen by the
// extension, without regard to case: ".bmp", ".ico", ".emf", ".wmf", ".jpg",
// ".jpeg", ".gif". Any other extension throws
// Error("Unknown picture file extension (.png)"); damaged data throws
// "JPEG error #53", "Bitmap image is not valid", "Icon image is not valid",
// "GIF image is not valid" or "Metafile is not valid". A missing or unreadable
// file throws cannotReadMessage() (platform/system_reason.h: "无法读取文件：
// <path>" and the system's reason). A picture cut short, or whose header
// points past its data, is damaged too: nothing of it is shown.
//
// Memory: a picture is decoded at the size it is shown, or only the part of
// it that shows; a decode may take at most kPictureDecodeLimitMB, priced on
// the decode the reader actually makes: a JPEG is decoded by its library at
// 1/8 .. 8/8 of its size and then scaled (a part: only the rows down to it,
// and only its pixels kept), an 8-bit colour PNG is scaled while it is read,
// the other formats are decoded whole and then shrunk; the copy a conversion
// or a scaling makes counts too. A decode that would take more throws
// pictureTooLargeMessage(): the picture is too large, not damaged. Decodes
// running at once on several threads share that bound: one waits until the
// others leave it room.
//
// Before any decoder sees the data, its structure is checked against its
// bytes: a JPEG runs to its end and its scans hold at least a bit for each
// block its frame claims ("JPEG error #41" otherwise), a bitmap has every row
// its header claims, a PNG's chunks lie inside the file and its image data
// could hold its rows (chunks a decoder does not need to make the pixels are
// left out), an icon's directory and first picture lie inside the file, a
// GIF's screen (decoded whole whatever is drawn on it) fits the bound ("GIF
// image is not valid" otherwise). A file over 64 MB is too large to read.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "platform/file_access.h"

class QFile;
class QIODevice;

struct Picture {
  enum Kind { None, Bitmap, Icon, Metafile, Jpeg, Gif, Png };
  Kind kind = None;
  QSize size;          // the picture's own size (what auto size takes)
  QByteArray data;     // the file's bytes, kept to decode again at another size
  // Or the file it was loaded from (opened through FileAccess), read again to
  // decode at another size while it is unchanged (same size and time); see
  // keepFileInsteadOfBytes.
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
  // The part `part` (in the picture's own pixels) at its own scale, decoded
  // anew; null when there is nothing to decode it from or it fails.
  QImage decodedPart(QRect part) const;
  // Lets go of data, keeping `path` (the file data came from) to read again
  // when a larger decode is needed; a picture decoded whole needs neither.
  void keepFileInsteadOfBytes(const QString& path);
};

// Megabytes one decode may take at its peak (see above); also the image
// reader's allocation limit, set once for the process, for every reader.
constexpr int kPictureDecodeLimitMB = 192;
void setPictureAllocationLimit();
// What a picture that cannot be decoded within that limit, even at the size
// it is shown, says: "图片太大，无法显示（16384 × 12288 像素）。" (without
// the size when it is unknown, as for a file over the size read).
QString pictureTooLargeMessage(QSize own);

// The largest picture file read (its bytes are held while it is shown).
constexpr qint64 kPictureFileLimit = 64LL * 1024 * 1024;
// The bytes of an open picture file, at most kPictureFileLimit.
QByteArray readPictureBytes(QFile& file);
// The picture's own size from its header (no decoding); invalid when unknown.
QSize peekPictureSize(const QByteArray& data, const QString& extension);
// The extension of a path as the picture loader sees it ("a.JPG" -> "JPG").
QString pictureExtension(const QString& path);

// Decodes picture data already in memory; `extension` like "jpg". Throws.
Picture decodePicture(const QByteArray& data, const QString& extension, QSize shownSize = QSize());

// Decodes picture data whatever its name says, the format told by its first
// bytes, as a web page's pictures are: JPEG, Windows bitmap and GIF as
// decodePicture reads them (the same checks and messages), PNG through its
// reader (its own message, "Unable to read image data", when damaged); any
// other data throws "Unsupported image format". The picture is decoded to fit
// `fitInto` keeping its proportions (never enlarged; empty: whole), under the
// same memory bound.
Picture decodePictureByContent(const QByteArray& data, QSize fitInto = QSize());
// The own size of picture data read by its content, from its header; invalid
// when unknown.
QSize pictureSizeByContent(const QByteArray& data);
// The same from a device positioned at the picture's first byte, reading no
// more of it than the header; the device is left where it was.
QSize pictureSizeByContent(QIODevice& device);

// The part `clip` (in the picture's own pixels) of a JPEG or bitmap at its own
// scale, or delivered at `deliveredAt` when that is smaller, under the same
// checks and bound; throws as decodePicture.
QImage decodePicturePart(const QByteArray& data, const QString& extension, QRect clip, QSize deliveredAt = QSize());
// The same for picture data read by its content (see decodePictureByContent).
QImage decodePicturePartByContent(const QByteArray& data, QRect clip, QSize deliveredAt = QSize());

// Decodes a Windows bitmap whatever the extension (a speed button's glyph).
// Throws "Bitmap image is not valid" for any other data.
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
