#pragma once
// Label captions measured ahead, in parallel, for a run of loads on the GUI
// thread (the project loader). Measuring a caption in a font the GUI thread
// has not used yet costs more than anything else a title does: the font is
// looked up through fontconfig and loaded. The GUI thread lists each caption
// with the font and flags it will be measured with, the listed fonts are
// measured on pool threads (one task a font, so each font is loaded once)
// from start() on, and while the object is the current one a label that
// measures a listed text takes the result: the same extent, measured the same
// way (Label::measure) in the same font at the same resolution. A text not
// listed, or listed otherwise, is measured where it is asked for.
#include <QFont>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// One caption to measure: the font as QFont::toString() gives it, the
// resolution it is measured at (dots per inch), the text, the Qt text flags
// and the wrap width.
struct TextToMeasure {
  QString font;
  int dpi = 96;
  QString text;
  int flags = 0;
  int wrapWidth = 0;
  bool operator==(const TextToMeasure&) const = default;
};

class TextExtents {
 public:
  TextExtents();   // the current one from now on (GUI thread)
  ~TextExtents();  // waits for its tasks; the one before is current again
  TextExtents(const TextExtents&) = delete;
  TextExtents& operator=(const TextExtents&) = delete;

  void add(const TextToMeasure& text);
  // Ends the listing: the measuring begins.
  void start();

  // The current one (GUI thread), or null.
  static TextExtents* current();

  // The extent of a listed text once measured (waits for its task, or runs
  // it here when no thread has begun it); nullopt when it was not listed.
  std::optional<QSize> take(const TextToMeasure& text);

  // The font a text is measured in, made from its description.
  static QFont fontOf(const TextToMeasure& text);

  // How many extents, in this process, were taken as measured ahead.
  static int takenAhead();

 private:
  class Task;
  std::vector<std::shared_ptr<Task>> tasks_;
  bool started_ = false;
  TextExtents* previous_ = nullptr;
};
