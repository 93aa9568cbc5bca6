#pragma once
// Pictures decoded ahead, in parallel, for a run of loads on the GUI thread
// (the project loader, a page of sub pictures). The GUI thread lists the files
// with the layout each box will have, a thread pool reads and decodes each
// from the moment it is listed, start() ends the listing, and from then on,
// while the object is the current one, Image::loadFromFile and loadBitmap
// take its results in their own order: the same picture, or the
// same Error at the same point, as loading the file there would give. A file
// changed since it was read (size or times), or a box laid out otherwise than
// listed, is loaded there from the file. Only reading and
// decoding leave the GUI thread; a load waiting for a decode not yet begun
// decodes it itself, and one waiting for a decode under way decodes the
// next ones meanwhile.
//
// Pictures a later run will likely list (the first pages of the album's link
// files) can be decoded beforehand, while nothing else runs: decodeAhead()
// keeps their decodes, within a memory bound, and a run that lists the same
// file for the same layout takes the kept decode instead of decoding again.
#include <QHash>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pictures.h"

struct PictureLayout;

class PictureDecodes {
 public:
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

  // The picture of `path` for a box shown as `layout`; throws the Error its
  // load gives. nullopt when the file was not read ahead: load it as usual.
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
  // For tests: called on the thread that runs a file's decode as it begins
  // (done false) and once it is done (true); null for none.
  using DecodeWatcher = void (*)(const QString& path, bool done);
  static void watchDecodes(DecodeWatcher watcher);

 private:
  class Job;
  struct Kept;
  static Kept& kept();
  static void keep(const std::shared_ptr<Job>& job, qint64 bytes);
  void begin(std::shared_ptr<Job> job);  // the file's first job, decoded from now on
  Job* again(const QString& path);        // the file's job for boxes listed once it had begun
  Job* job(const QString& path);      // added and started, else null
  Job* nextJob(const QString& path, const Job* after);  // the file's next one for other boxes
  void waitFor(Job* job);             // runs it here when not begun
  std::vector<std::shared_ptr<Job>> jobs_;
  QHash<QString, Job*> byPath_;     // the first job of each file
  QMultiHash<QString, Job*> more_;  // the file again, for boxes listed once it had begun
  QHash<QString, Job*> pending_;    // those of more_ not begun yet (until start())
  bool started_ = false;
  PictureDecodes* previous_ = nullptr;
};
