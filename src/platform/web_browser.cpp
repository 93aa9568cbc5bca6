#include "platform/web_browser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "platform/error.h"
#include "platform/pictures.h"

namespace {
// The shortest side a picture is decoded at, also without a screen.
constexpr int kMinDecodeSide = 1024;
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

std::optional<QByteArray> WebBrowser::readInside(const QUrl& name) const {
  if (folder_.isEmpty()) return std::nullopt;
  QUrl url = name;
  if (url.isRelative()) url = source().resolved(url);
  if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0 || !url.host().isEmpty())
    return std::nullopt;
  const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
  if (path.isEmpty() || !path.startsWith(folder_ + QLatin1Char('/'))) return std::nullopt;
  // Opened without waiting (a FIFO would wait for a writer), then taken only
  // when it is a regular file small enough.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kFileLimit) {
    ::close(fd);
    return std::nullopt;
  }
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return std::nullopt;
  }
  return file.read(kFileLimit);
}

QPixmap WebBrowser::picture(const QByteArray& data) {
  // At most as many pixels as a square as wide as the screen is long: more
  // could not be seen at once.
  QSize screenSize;
  if (const QScreen* s = screen()) screenSize = (QSizeF(s->size()) * s->devicePixelRatio()).toSize();
  const qint64 side = std::max({screenSize.width(), screenSize.height(), kMinDecodeSide});
  const QSize own = pictureSizeByContent(data);
  QSize fit;
  if (own.isValid() && qint64(own.width()) * own.height() > side * side) {
    const qreal scale = std::sqrt(qreal(side * side) / (qreal(own.width()) * own.height()));
    fit = QSize(std::max(1, int(own.width() * scale)), std::max(1, int(own.height() * scale)));
  }
  Picture p;
  try {
    p = decodePictureByContent(data, fit);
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
  const std::optional<QByteArray> data = readInside(name);
  if (type == QTextDocument::ImageResource) return data ? picture(*data) : missingPicture();
  return data ? *data : QByteArray();
}
