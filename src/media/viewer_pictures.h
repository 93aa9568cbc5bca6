#pragma once
// Decoding for the picture viewer: a JPEG or bitmap (or a picture of another
// kind the viewer was started on, read by its content) is decoded at the size of
// the screen for its first paint; a part of it at the scale it is drawn (the
// part on the screen when it is shown larger) on a worker thread afterwards;
// the whole picture only when an operation needs it. A large JPEG shown at its
// own size is decoded the other way round: the part on the screen for the
// first paint, the picture at the screen's size on the worker after it. The
// next picture of the folder is decoded ahead on a worker thread (one picture
// ahead, replaced at each step; before the screen decode of a picture shown
// from its part), and the program's own picture in viewer mode
// while the windows are made. Results come back on the GUI thread; nothing here touches a window.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <memory>
#include <optional>

class ViewerPictures : public QObject {
  Q_OBJECT
 public:
  // How a picture is decoded for the screen: fitted into the view keeping its
  // proportions (never enlarged), or its centre part at its own scale, the
  // view large (what a transition shows without stretching), or (a JPEG
  // larger than the view) the part of it on the screen at its own scale when
  // it is drawn at its own size centred in the view, with the margin a part
  // has (partFor); a picture that fits the view is decoded whole.
  enum class Layout { Fit, CentreCrop, ActualSize };

  struct Decoded {
    QString path;
    QSize ownSize;      // the picture's own size
    QImage image;       // the decode (see Layout)
    // The file as it was decoded: parts and the whole picture are decoded
    // from it again while it is unchanged (its bytes are not kept).
    QDateTime modified;
    qint64 fileSize = -1;
    bool jpeg = false;  // a JPEG: a part of it decodes alone
    QString extension;  // "jpg" or "bmp" as the path ends (any case)
    Layout layout = Layout::Fit;
    QRect partRect;     // ActualSize: where image lies, in the picture's own pixels
    QSize view;
    QString error;      // the picture loader's message when it failed
    bool isFull() const { return !image.isNull() && image.size() == ownSize; }
  };

  explicit ViewerPictures(QObject* parent = nullptr);
  ~ViewerPictures() override;

  // The decode of a JPEG or bitmap file for the view: the picture decoded
  // ahead when it is of the same file, unchanged since, for the same view and
  // layout (waiting for it while it is still decoding), else decoded now.
  // Throws the picture loader's errors ("Cannot open file ...", "JPEG error #53").
  Decoded screenPicture(const QString& path, QSize view, Layout layout = Layout::Fit);

  // A part of a picture: `rect` in the picture's own pixels (it may reach past
  // its right and lower edges, which a JPEG's scaled part is aligned to),
  // `image` that part at the scale it was asked for.
  struct Part {
    QRect rect;
    QImage image;
  };
  // Starts decoding the part `rect` of a screen decode's picture, delivered at
  // `deliveredAt` (its own scale when that is empty) on a worker; partReady(ticket)
  // reports it on the GUI thread (a file changed since gives no part). A new
  // call drops the previous one. Returns the ticket (0: nothing started).
  quint64 decodePart(const Decoded& screen, QRect rect, QSize deliveredAt = QSize());
  // The part of the last decodePart() once it is ready; nullopt when none
  // was asked for, it was dropped, it is still decoding or it failed.
  std::optional<Part> takePart();
  bool partPending() const;
  void dropPart();
  // A picture shown from its part first (Layout::ActualSize) decoded fitted
  // into `view` on the worker; screenReady(ticket) reports it on the GUI
  // thread. A new call drops the previous one. Returns the ticket.
  quint64 decodeScreen(const Decoded& shown, QSize view);
  // That decode once it is ready (nullopt: none asked, dropped or still
  // decoding): its image, or `error` the loader's message, or neither when
  // the file changed since.
  std::optional<Decoded> takeScreen();
  // The same decode now: the worker's when it has begun it (waiting for it
  // while it decodes), else decoded here (a decode asked for and still
  // queued behind the next picture's is made here instead).
  Decoded screenNow(const Decoded& shown, QSize view);
  void dropScreen();

  // What to decode of a picture of `own` pixels drawn at `target` (window
  // coordinates) for the window's `visible` rectangle, and the scale to
  // decode it at (at most its own).
  struct WantedPart {
    QRect needed;  // what shows, in the picture's own pixels
    QRect rect;    // what to decode: an eighth more on each side, for small moves
    double scale = 1;
  };
  // `alignedToBlocks`: the rectangle on a JPEG's 8 x 8 blocks, so that the
  // part decodes at 1/2, 1/4 or 1/8 (the reader keeps no more than it has).
  static WantedPart partFor(QSize own, const QRect& target, const QRect& visible, bool alignedToBlocks);
  // Where a picture of `own` pixels is drawn at its own size centred in `view`.
  static QRect centredIn(QSize own, QSize view);

  // The whole picture of a screen decode, decoded now (what rotation, save and
  // wallpaper need). Throws the picture loader's errors, the too-large
  // message for a picture no decode of the whole can hold, "Cannot open file
  // <path>" when the file changed since.
  static QImage decodeWhole(const Decoded& screen);

  // Decodes one picture ahead on a worker, replacing the previous one.
  void preload(const QString& path, QSize view, Layout layout = Layout::Fit);
  void dropPreload();
  // The path decoded ahead (empty: none).
  QString preloadPath() const;

  // Begins the screen decode of the picture a start opens in the viewer on a
  // pool thread, before any viewer exists (the windows are made meanwhile);
  // the first screenPicture() of any viewer for the same file, view and layout
  // takes it. A new call replaces it.
  static void decodeAtStart(const QString& path, QSize view, Layout layout = Layout::Fit);
  // Gives that decode up: it does nothing when it has not begun (the
  // program's end, which then waits for Qt's shared pool).
  static void dropAtStart();

  // The decode itself, on any thread. Never throws: `error` tells.
  static Decoded decode(const QString& path, QSize view, Layout layout);
  // The size a picture of ownSize is decoded at to fit `view` (never larger).
  static QSize fitSize(QSize ownSize, QSize view);

 Q_SIGNALS:
  void partReady(quint64 ticket);
  void screenReady(quint64 ticket);

 private:
  struct Job;
  static std::shared_ptr<Job> startJob(const QString& path, QSize view, Layout layout);
  static void run(const std::shared_ptr<Job>& job);
  static std::optional<Decoded> take(const std::shared_ptr<Job>& job);
  static std::shared_ptr<Job>& atStart();  // decodeAtStart's (GUI thread only)
  std::shared_ptr<Job> preload_;
  std::shared_ptr<Job> part_;
  quint64 partTicket_ = 0;
  std::shared_ptr<Job> screen_;
  quint64 screenTicket_ = 0;
  QThreadPool pool_;
};
