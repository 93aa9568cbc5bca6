#pragma once
// Pictures decoded ahead, in parallel, for a run of loads on the GUI thread
// (the project loader, a page of sub pictures). The GUI thread lists the files
// with the layout each box will have, a thread pool reads and decodes each
// from the moment it is listed, start() ends the listing, and from then on,
// while the object is the current one, Image::loadFromFile and loadBitmap
// take its results in their own order: the same picture, or the
// same Error at the same point, as loading the file there would give. A file
// changed since it was read (size or times), or a box laid out otherwise than
// listed, is loaded there from the file. Reading and decoding happen on the
// pools only: the GUI thread never reads a listed file.
//
// A slow disk (a network share, a sleeping USB disk) never holds the GUI
// thread: the loads of a run wait for their decodes at most longestWait() in
// all, counted from the run's first wait. A load whose decode is not done by
// then is given it later (readyOrLater), on the GUI thread, as a queued call;
// a read still going on after kSlowReadNoteMs is said at the foot of the
// box's window (SlowReadNote) until it ends.
//
// Pictures a later run will likely list (the first pages of the album's link
// files) can be decoded beforehand, while nothing else runs: decodeAhead()
// keeps their decodes, within a memory bound, and a run that lists the same
// file for the same layout takes the kept decode instead of decoding again.
#include <QHash>
#include <QImage>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pictures.h"

struct PictureLayout;
class QObject;

class PictureDecodes {
  class Job;

 public:
  // How long a read may go on before a note says it is still going on.
  static constexpr int kSlowReadNoteMs = 3000;

  // A listed file's decodes once done, as the load that waited for them
  // takes them later (see readyOrLater).
  class Decoded {
   public:
    // As takePicture and takeBitmap below.
    std::optional<Picture> takePicture(const PictureLayout& layout) const;
    std::optional<QImage> takeBitmap() const;

   private:
    friend class PictureDecodes;
    std::vector<std::shared_ptr<Job>> jobs_;  // the file's, in the order listed
  };

  PictureDecodes();   // the current one from now on
  ~PictureDecodes();  // waits for its decodes; the one before is current again
  PictureDecodes(const PictureDecodes&) = delete;
  PictureDecodes& operator=(const PictureDecodes&) = delete;

  // A picture file to be loaded into a box shown as `layout`.
  void addPicture(const QString& path, const PictureLayout& layout);
  // A Windows bitmap to be read whole (a button's glyph).
  void addBitmap(const QString& path);
  // Ends the listing: from now on loads take the decodes (begun in the order
  // added).
  void start();

  // A picture or a Windows bitmap a later run will likely list, decoded on a
  // pool thread and kept (GUI thread). Nothing happens once the kept decodes
  // reach their memory bound, for a layout whose decoded size is not known
  // before the file is read (a picture shown at its own size), or for a file
  // already kept for the same layout.
  static void decodeAhead(const QString& path, const PictureLayout& layout);
  static void decodeBitmapAhead(const QString& path);
  // Forgets every kept decode (GUI thread).
  static void dropAhead();
  // Ends every decode of the process before the program ends (GUI thread): a
  // decode not begun is not run on a pool any more, one under way (the
  // readers' loading too) is waited for.
  static void finishAll();

  // The current one (GUI thread), or null.
  static PictureDecodes* current();
  // Loads the JPEG reader (a plugin) on a pool thread, so that the first
  // picture shown does not wait for it.
  static void loadReadersAhead();

  // For a load of `path` into `box`: true when the file's decodes are done
  // (or it is not listed: take or load it now), waiting for them within the
  // run's bound. False when they are not done by then: `later` is called on
  // the GUI thread once they are, unless `box` is gone first.
  bool readyOrLater(const QString& path, QObject* box, std::function<void(const Decoded&)> later);

  // The longest a run's loads wait for its decodes, in all (GUI thread).
  static std::chrono::milliseconds longestWait();
  static void setLongestWait(std::chrono::milliseconds wait);

  // The picture of `path` for a box shown as `layout`; throws the Error its
  // load gives. nullopt when the file was not read ahead: load it as usual.
  // Waits for the file's decodes however long they take (see readyOrLater).
  std::optional<Picture> takePicture(const QString& path, const PictureLayout& layout);
  // The same for loadBitmap.
  std::optional<QImage> takeBitmap(const QString& path);

  // How many pictures, in this process, were listed for one layout and loaded
  // into a box laid out otherwise, so decoded again on the GUI thread.
  static int laidOutOtherwise();
  // How many loads, in this process, took a decode kept by decodeAhead().
  static int keptServed();
  // How many times, in this process, a listed file was read to be decoded.
  static int filesRead();
  // For tests and benchmarks: called on the pool thread that runs a file's
  // decode as it begins, before the file is read (done false), and once it
  // is done (true); null for none. A watcher that sleeps stands in for a
  // slow disk.
  using DecodeWatcher = void (*)(const QString& path, bool done);
  static void watchDecodes(DecodeWatcher watcher);

 private:
  struct Kept;
  struct Later;
  static Kept& kept();
  static void keep(const std::shared_ptr<Job>& job, qint64 bytes);
  void begin(std::shared_ptr<Job> job);  // the file's first job, decoded from now on
  Job* again(const QString& path);        // the file's job for boxes listed once it had begun
  Job* job(const QString& path);      // added and started, else null
  Job* nextJob(const QString& path, const Job* after);  // the file's next one for other boxes
  std::vector<std::shared_ptr<Job>> jobsOf(const QString& path) const;  // in the order listed
  bool waitWithin(Job* job);          // false: not done within the run's bound
  static void waitFor(Job* job);      // however long it takes
  std::vector<std::shared_ptr<Job>> jobs_;
  QHash<QString, Job*> byPath_;     // the first job of each file
  QMultiHash<QString, Job*> more_;  // the file again, for boxes listed once it had begun
  QHash<QString, Job*> pending_;    // those of more_ not begun yet (until start())
  bool started_ = false;
  std::optional<std::chrono::steady_clock::time_point> waitEnds_;  // from the run's first wait
  PictureDecodes* previous_ = nullptr;
};
