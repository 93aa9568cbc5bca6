#pragma once
// Pictures the album's boxes and buttons show, read and decoded on a pool of
// threads (Image::loadFromFile, SpeedButton::setGlyphFromFile, through the
// album's file service: album_file_service.h). A load asks for its file at the layout its box
// will have (or for the bitmap of a glyph) and takes the picture, or the
// Error loading the file gives, from a job on the pool; the GUI thread does
// not read or look at the file for the load (drawing a picture of more than
// Image::kEagerDecodePixels shown 1:1 reads it again: platform/image.h). A file in flight is one job, whoever asks for
// it: a later load of it (another box, another page, a later click) joins the
// job, which decodes it for every layout asked before it is done, so a file
// is read once however many loads want it meanwhile. A file whose read fails
// is answered by its job with the failure and its reason; a file changed
// while it is read is read again on the pool.
//
// A run of loads (the project loader, a page of sub pictures) lists its files
// first (addPicture, addBitmap), so that they are read and decoded in
// parallel, from the moment each is listed, while the loads go on; a load of
// a file its run did not list, or listed for another layout, has a job made
// for it at the load.
//
// A slow disk (a network share, a sleeping USB disk) never holds the GUI
// thread: every load of one event (a click, the start) waits for its job
// only until the event's deadline (EventDeadline). A load whose job is not
// done by then is given it later, on the GUI thread, as a queued call; a read
// still going on after kSlowReadNoteMs is said at the foot of the box's
// window (SlowReadNote) until it ends or the box no longer waits for it.
//
// At most one file per core is read and decoded at once, so that no more
// bytes and decodes are in memory than that; a read that stalls stands aside
// after a moment, and the pool's two threads more than cores let the other
// pictures go on while that many reads stall on a slow disk.
//
// Pictures a later run will likely list (the first pages of the album's link
// files) can be decoded beforehand, while nothing else runs: decodeAhead()
// keeps their decodes, within a memory bound, and a run that lists the same
// file for the same layout takes the kept decode, once the pool has seen the
// file unchanged since (its stamp), instead of reading it again.
#include <QHash>
#include <QImage>
#include <QMultiHash>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/image.h"
#include "platform/pictures.h"

class QObject;

class PictureDecodes {
  class Job;

 public:
  // How long a read may go on before a note says it is still going on.
  static constexpr int kSlowReadNoteMs = 3000;

  // What a load asks for: its file decoded for a box shown as `layout`, or
  // (no layout) read whole as a Windows bitmap (a glyph).
  struct Want {
    QString path;
    std::optional<PictureLayout> layout;
  };

  // A load's decode once its job is done.
  class Decoded {
   public:
    // The picture, or the glyph's bitmap; throws the Error loading the file
    // gives.
    Picture takePicture() const;
    QImage takeBitmap() const;

   private:
    friend class PictureDecodes;
    std::shared_ptr<Job> job_;
    std::optional<PictureLayout> layout_;
  };

  PictureDecodes();   // the current run from now on (GUI thread)
  ~PictureDecodes();  // the one before is current again; jobs no load or run waits for are given up
  PictureDecodes(const PictureDecodes&) = delete;
  PictureDecodes& operator=(const PictureDecodes&) = delete;

  // A picture file to be loaded into a box shown as `layout`: read and
  // decoded on the pool from now on.
  void addPicture(const QString& path, const PictureLayout& layout);
  // A Windows bitmap to be read whole (a button's glyph).
  void addBitmap(const QString& path);

  // The current run (GUI thread), or null.
  static PictureDecodes* current();

  // A load (GUI thread) of `want` for `box`: its decode when it is done within
  // the event's deadline. Otherwise nullopt: `later` is called on the GUI
  // thread once it is done, unless `box` is gone first, and a read still
  // going on after kSlowReadNoteMs is said while `wanted` is true. The job is
  // the current run's when it listed the file so, else one of its own.
  static std::optional<Decoded> load(const Want& want, QObject* box, std::function<bool()> wanted,
                                     std::function<void(const Decoded&)> later);

  // A picture or a Windows bitmap a later run will likely list, decoded on a
  // pool thread and kept (GUI thread). Nothing happens once the kept decodes
  // reach their memory bound, for a layout whose decoded size is not known
  // before the file is read (a picture shown at its own size), or for a file
  // already kept for the same layout.
  static void decodeAhead(const QString& path, const PictureLayout& layout);
  static void decodeBitmapAhead(const QString& path);
  // Forgets every kept decode (GUI thread).
  static void dropAhead();
  // Ends the decodes of the process before the program ends (GUI thread): a
  // decode not begun is not run any more, one under way is waited for, at
  // most `within`. False when some are still under way then (a read that
  // stalls): their threads are left to the end of the process.
  static bool finishAll(std::chrono::milliseconds within);

  // Loads the JPEG reader (a plugin) on a pool thread, so that the first
  // picture shown does not wait for it.
  static void loadReadersAhead();

  // How many loads, in this process, wanted a file their run listed only for
  // other layouts, so had a job of their own.
  static int laidOutOtherwise();
  // How many loads, in this process, took a decode kept by decodeAhead().
  static int keptServed();
  // How many times, in this process, a file was read to be decoded.
  static int filesRead();
  // How many loads wait for their decode to be given to them now, and how
  // many, in this process, had it given to them later (GUI thread).
  static int lateLoads();
  static int lateLoadsMade();
  // The most decodes that ran at once in this process.
  static int mostDecodesAtOnce();
  // For tests and benchmarks: called on the pool thread that runs a file's
  // job as it begins, before the file is looked at or read (done false), and
  // once the job is done (true); null for none. A watcher that sleeps stands
  // in for a slow disk.
  using DecodeWatcher = void (*)(const QString& path, bool done);
  static void watchDecodes(DecodeWatcher watcher);

 private:
  struct Kept;
  struct Later;
  static Kept& kept();
  // The job of each file in flight, whoever asked for it (GUI thread only).
  static QHash<QString, std::weak_ptr<Job>>& inFlight();
  static void keep(const std::shared_ptr<Job>& job, qint64 bytes);
  // The job for `want`: the run's (when the run is given), one in flight,
  // one checking a kept decode, or a new one; queued.
  static std::shared_ptr<Job> jobFor(const Want& want, PictureDecodes* run);
  std::shared_ptr<Job> listed(const Want& want) const;  // the run's job serving want, or null
  void add(const Want& want);
  void adopt(const std::shared_ptr<Job>& job);  // listed by the run from now on
  std::vector<std::shared_ptr<Job>> jobs_;
  QMultiHash<QString, Job*> byPath_;
  PictureDecodes* previous_ = nullptr;
};
