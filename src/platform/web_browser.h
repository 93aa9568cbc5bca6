#pragma once
// The web browser of a start page: a local HTML page on QTextBrowser (no
// scripts, no network). What the page loads (the page itself, its pictures,
// backgrounds and style sheets) comes only from regular files inside one
// folder, symbolic links resolved, each below kFileLimit. A page is read as
// HTML, whatever its name, and measured before Qt reads it (PageMeasure): a
// page nested deeper than any page a person writes, or whose tables would
// take Qt minutes to lay out, is not shown, and refusal() says why.
//
// Pictures go through the picture reader (decodePictureByContent: PNG, GIF,
// JPEG, bitmap) under its memory bound, decoded at most with the pixels of a
// square as wide as the screen is long (laid out at their own size all the
// same). A page's pictures are kept by the file they name (a query or
// fragment changes nothing): a file named many times is read and decoded once.
// Together they stay below kPicturesLimit, checked from each picture's header
// before the rest of its file is read; each page shown starts afresh. Anything
// else (another scheme such as http or data, a file outside the folder, a FIFO
// or a device, a file too large, a damaged picture) shows as the missing
// picture; a page or style sheet that cannot load is empty. Nothing is ever
// fetched from a network, and nothing is left to QTextDocument's own file
// loading.
#include <QHash>
#include <QPixmap>
#include <QTextBrowser>
#include <memory>
#include <optional>

class QFile;

class WebBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit WebBrowser(QWidget* parent = nullptr);

  // The folder the page's files must lie in; none set: nothing loads.
  void setResourceFolder(const QString& folder);

  static constexpr qint64 kFileLimit = 16LL * 1024 * 1024;
  static constexpr qint64 kPicturesLimit = 64LL * 1024 * 1024;

  // What a picture that does not load shows.
  static QPixmap missingPicture();

  // Why the page set last is not shown ("网页嵌套太深（超过 100 层），不能打开：
  // <path>"); empty when it is, or when it could not be read at all.
  QString refusal() const { return refusal_; }

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

 private:
  // The real path of the file `name` names inside the folder, or nothing.
  std::optional<QString> pathInside(const QUrl& name) const;
  // That file opened (FileAccess::openToRead) when it is a regular file no larger than
  // kFileLimit; null otherwise.
  static std::unique_ptr<QFile> openRegular(const QString& path);
  QString page(const QUrl& name);
  QPixmap picture(const QString& path);
  // The size to decode a picture of `own` size at (empty: its own).
  QSize decodeSize(QSize own) const;

  QString folder_;  // canonical, empty: none
  QString refusal_;
  // The shown page's pictures by their files' real paths, and what they take.
  QHash<QString, QPixmap> pictures_;
  qint64 picturesBytes_ = 0;
};
