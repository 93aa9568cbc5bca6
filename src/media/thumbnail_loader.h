#pragma once
// Thumbnails for the picture manager: JPEG and bitmap files decoded on a pool
// of worker threads at the size they are shown (the reader's scaled size, the
// picture fitted into a box, never enlarged). Results come back on the GUI
// thread in the order they finish; dropPending() forgets every request not
// yet delivered (a page change), so a late result of an old page never shows.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <memory>

class ThumbnailLoader : public QObject {
  Q_OBJECT
 public:
  struct Result {
    int id = 0;         // the caller's tag (a cell number)
    QString path;
    QSize ownSize;      // the picture's own size
    QImage image;       // fitted into the box; null when it failed
    QString error;      // the picture loader's message when it failed
  };

  // threads 0: one per core.
  explicit ThumbnailLoader(QObject* parent = nullptr, int threads = 0);
  ~ThumbnailLoader() override;

  // Starts decoding `path` fitted into `box`; ready() reports it with `id`.
  void request(int id, const QString& path, QSize box);
  // Forgets every request not delivered yet (queued ones are not decoded).
  void dropPending();
  // Requests asked for and not yet delivered nor dropped.
  int pending() const { return pending_; }

  // The decode itself, on any thread; never throws (`error` tells).
  static Result decode(const QString& path, QSize box);

 Q_SIGNALS:
  void ready(const ThumbnailLoader::Result& result);

 private:
  void deliver(quint64 generation, const Result& result);

  QThreadPool pool_;
  std::shared_ptr<std::atomic<quint64>> generation_;
  int pending_ = 0;
};
