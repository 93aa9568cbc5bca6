#include "platform/web_browser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QScreen>
#include <QStringDecoder>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "platform/error.h"
#include "platform/file_access.h"
#include "platform/page_measure.h"
#include "platform/pictures.h"

namespace {
// The shortest side a picture is decoded at, also without a screen.
constexpr int kMinDecodeSide = 1024;

QString refusalOf(PageMeasure::Verdict verdict, const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  switch (verdict) {
    case PageMeasure::Verdict::Ok:
      return {};
    case PageMeasure::Verdict::TooDeep:
      return QStringLiteral("网页嵌套太深（超过 %1 层），不能打开：%2").arg(PageMeasure::kDepthLimit).arg(shown);
    case PageMeasure::Verdict::TablesTooLarge:
      break;
  }
  return QStringLiteral("网页的表格太复杂，不能打开：%1").arg(shown);
}
}  // namespace

WebBrowser::WebBrowser(QWidget* parent) : QTextBrowser(parent) {}

void WebBrowser::setResourceFolder(const QString& folder) {
  folder_ = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
}

QPixmap WebBrowser::missingPicture() {
  static const QPixmap missing = [] {
    QPixmap qt(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    if (!qt.isNull()) return qt;
    // Without Qt's own: a framed blank of the same size.
    QPixmap drawn(16, 16);
    drawn.fill(Qt::white);
    QPainter p(&drawn);
    p.setPen(Qt::gray);
    p.drawRect(0, 0, 15, 15);
    return drawn;
  }();
  return missing;
}

std::optional<QString> WebBrowser::pathInside(const QUrl& name) const {
  if (folder_.isEmpty()) return std::nullopt;
  QUrl url = name;
  if (url.isRelative()) url = source().resolved(url);
  if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0 || !url.host().isEmpty())
    return std::nullopt;
  const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
  if (path.isEmpty() || !path.startsWith(folder_ + QLatin1Char('/'))) return std::nullopt;
  return path;
}

std::unique_ptr<QFile> WebBrowser::openRegular(const QString& path) {
  // A regular file, opened without waiting and only where the file service
  // allows (FileAccess::openToRead), then taken only when it is small enough.
  std::unique_ptr<QFile> file = FileAccess::openToRead(path);
  if (!file || file->size() > kFileLimit) return nullptr;
  return file;
}

void WebBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType) {
  // A start page is HTML, whatever its name says (".md" would be Markdown).
  QTextBrowser::doSetSource(name, QTextDocument::HtmlResource);
}

QString WebBrowser::page(const QUrl& name) {
  // A new page: its pictures start afresh.
  pictures_.clear();
  picturesBytes_ = 0;
  refusal_.clear();
  const std::optional<QString> path = pathInside(name);
  const std::unique_ptr<QFile> file = path ? openRegular(*path) : nullptr;
  if (!file) return {};
  const QByteArray bytes = file->read(kFileLimit);
  // Decoded as QTextBrowser decodes a page: by its byte order mark or the
  // charset its meta tag names, UTF-8 otherwise.
  QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
  if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
  QString text = decoder.decode(bytes);
  refusal_ = refusalOf(PageMeasure::of(text).verdict, name.toLocalFile());
  return refusal_.isEmpty() ? text : QString();
}

QSize WebBrowser::decodeSize(QSize own) const {
  // At most as many pixels as a square as wide as the screen is long: more
  // could not be seen at once.
  QSize screenSize;
  if (const QScreen* s = screen()) screenSize = (QSizeF(s->size()) * s->devicePixelRatio()).toSize();
  const qint64 side = std::max({screenSize.width(), screenSize.height(), kMinDecodeSide});
  if (qint64(own.width()) * own.height() <= side * side) return QSize();
  const qreal scale = std::sqrt(qreal(side * side) / (qreal(own.width()) * own.height()));
  return QSize(std::max(1, int(own.width() * scale)), std::max(1, int(own.height() * scale)));
}

QPixmap WebBrowser::picture(const QString& path) {
  const std::unique_ptr<QFile> file = openRegular(path);
  if (!file) return missingPicture();
  // The page's budget is checked from the header, before the file is read.
  const QSize own = pictureSizeByContent(*file);
  if (!own.isValid() || own.isEmpty()) return missingPicture();
  const QSize fit = decodeSize(own);
  const QSize decoded = fit.isValid() ? fit : own;
  if (picturesBytes_ + qint64(decoded.width()) * decoded.height() * 4 > kPicturesLimit) return missingPicture();
  Picture p;
  try {
    p = decodePictureByContent(file->read(kFileLimit), fit);
  } catch (const Error&) {
    return missingPicture();
  }
  const qint64 bytes = qint64(p.image.width()) * p.image.height() * 4;
  if (p.image.isNull() || picturesBytes_ + bytes > kPicturesLimit) return missingPicture();
  picturesBytes_ += bytes;
  QPixmap pixmap = QPixmap::fromImage(std::move(p.image));
  // A picture decoded smaller keeps its own size in the page's layout.
  if (pixmap.width() < p.size.width()) pixmap.setDevicePixelRatio(qreal(pixmap.width()) / p.size.width());
  return pixmap;
}

QVariant WebBrowser::loadResource(int type, const QUrl& name) {
  // Never an invalid variant: the document would then read the file itself.
  if (type == QTextDocument::HtmlResource) return page(name);
  if (type == QTextDocument::ImageResource) {
    const std::optional<QString> path = pathInside(name);
    if (!path) return missingPicture();
    auto kept = pictures_.constFind(*path);
    if (kept == pictures_.constEnd()) kept = pictures_.insert(*path, picture(*path));
    return *kept;
  }
  const std::optional<QString> path = pathInside(name);
  const std::unique_ptr<QFile> file = path ? openRegular(*path) : nullptr;
  if (!file) return QByteArray();
  return file->read(kFileLimit);
}
