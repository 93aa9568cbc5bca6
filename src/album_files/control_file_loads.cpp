// The controls' loads of files the album names: a picture box's picture, a
// button's glyph and a memo's text, read as the album's files are read.
#include <optional>

#include "album_files/album_text.h"
#include "album_files/picture_decodes.h"
#include "album_files/picture_files.h"
#include "platform/error.h"
#include "platform/image.h"
#include "platform/memo.h"
#include "platform/speed_button.h"

void Image::loadFromFile(const QString& path) { loadFromFile(path, layout()); }

void Image::loadFromFile(const QString& path, const PictureLayout& shownAs) {
  pictureKindForPath(path);  // the extension decides first
  if (PictureDecodes* decodes = PictureDecodes::current()) {
    const quint64 load = ++loads_;
    const bool ready = decodes->readyOrLater(path, this, [this, path, shownAs, load](const PictureDecodes::Decoded& d) {
      if (load != loads_) return;  // another picture since, or its page went
      pending_ = 0;
      std::function<void()> then = std::move(afterPending_);
      afterPending_ = nullptr;
      bool set = false;
      guard([&] {
        const std::optional<Picture> p = d.takePicture(shownAs);
        setPicture(p ? *p : readPicture(path, shownAs));
        set = true;
      });
      if (set && then) guard(then);
    });
    if (!ready) {
      pending_ = load;
      afterPending_ = nullptr;
      return;
    }
    if (std::optional<Picture> p = decodes->takePicture(path, shownAs)) {
      setPicture(*p);
      return;
    }
  }
  setPicture(readPicture(path, shownAs));
}

Picture Image::readPicture(const QString& path, const PictureLayout& shownAs) {
  const QString ext = pictureExtension(path);
  const QByteArray data = readPictureFile(path);
  Picture p = decodePicture(data, ext, shownAs.loadDecodeSize(peekPictureSize(data, ext)));
  p.keepFileInsteadOfBytes(path);
  return p;
}

void SpeedButton::setGlyphFromFile(const QString& path) {
  if (PictureDecodes* decodes = PictureDecodes::current()) {
    const quint64 load = ++glyphLoads_;
    const bool ready = decodes->readyOrLater(path, this, [this, path, load](const PictureDecodes::Decoded& d) {
      if (load != glyphLoads_) return;  // another glyph since, or its page went
      guard([&] {
        const std::optional<QImage> bitmap = d.takeBitmap();
        setGlyph(bitmap ? *bitmap : decodeBitmap(readPictureFile(path)));
      });
    });
    if (!ready) return;
  }
  setGlyph(loadBitmap(path));
}

void Memo::loadFromFile(const QString& path, FilePlace place) {
  std::optional<QString> read = AlbumText::read(path, place);
  if (!read) throw Error(QStringLiteral("Cannot open file %1").arg(path));
  QString text = std::move(*read);
  // A file read as lines: a last line break adds no empty line.
  if (text.endsWith(QStringLiteral("\r\n")))
    text.chop(2);
  else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
    text.chop(1);
  setText(text);
}
