#pragma once
// The web browser of a start page: a local HTML page on QTextBrowser (no
// scripts, no network). What the page loads (the page itself, its pictures,
// backgrounds and style sheets) comes only from regular files inside one
// folder, symbolic links resolved, each below kFileLimit. Pictures go through
// the picture reader (decodePictureByContent: PNG, GIF, JPEG, bitmap) under
// its memory bound, decoded at most with the pixels of a square as wide as the
// screen is long (laid out at their own size all the same), and the decoded
// pictures of the browser stay below kPicturesLimit together. Anything else
// (another scheme such as http or data, a file outside the folder, a FIFO or
// a device, a file too large, a damaged picture) shows as the missing
// picture; a page or style sheet that cannot load is empty. Nothing is ever
// fetched from a network, and nothing is left to QTextDocument's own file
// loading.
#include <QPixmap>
#include <QTextBrowser>
#include <optional>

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

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  // The bytes of the file `name` names inside the folder, or nothing.
  std::optional<QByteArray> readInside(const QUrl& name) const;
  QPixmap picture(const QByteArray& data);

  QString folder_;  // canonical, empty: none
  qint64 picturesBytes_ = 0;
};
