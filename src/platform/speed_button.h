#pragma once
// The speed button: caption, caption font, glyph (a Windows bitmap whose
// lower-left pixel colour is transparent), glyph layout, flat look, down state,
// enabled, cursor, hint. Emits clicked() on a left click (mouse released over
// the button); guarded() slots are the caller's business.
#include <QImage>
#include <optional>

#include "platform/control.h"
#include "platform/vcl_font.h"

class SpeedButton : public Control {
  Q_OBJECT
 public:
  // The album's `ltems` numbers.
  enum GlyphLayout { GlyphBottom = 0, GlyphLeft = 1, GlyphRight = 2, GlyphTop = 3 };

  SpeedButton(QWidget* parent, const QString& name);

  void setCaption(const QString& caption);
  const QString& caption() const { return caption_; }

  const VclFont& fontProps() const { return font_; }
  void setFontProps(const VclFont& font);

  // Glyph from a picture file read as a Windows bitmap, through the file
  // service (FileAccess::loadBitmap: a file named by what is shown). Throws
  // Error ("Bitmap image is not valid", "无法读取文件：...") and keeps the
  // glyph. One the service answers later is set when it arrives (its error
  // said then aside), unless another glyph was set or loaded since or
  // dropPendingGlyph() was called.
  void setGlyphFromFile(const QString& path);
  // A glyph still on its way is not set any more.
  void dropPendingGlyph() { ++glyphLoads_; }
  // As Image::dropPendingError: the glyph still comes, its error is not said.
  void dropPendingGlyphError() { quietGlyphLoad_ = glyphLoads_; }
  // An already loaded bitmap; its lower-left pixel colour becomes transparent.
  void setGlyph(const QImage& bitmap);
  void clearGlyph();
  // The glyph as drawn (transparent colour applied); null when none.
  const QImage& glyph() const { return glyph_; }

  // `ltems` 0..3; any other value leaves the layout.
  void setLayout(int ltems);
  GlyphLayout layout() const { return layout_; }

  void setFlat(bool flat);
  bool flat() const { return flat_; }
  // The down (pressed-in) state the program sets; a press shows it too.
  void setDown(bool down);
  bool down() const { return down_; }

  // Where the glyph and the caption go for the current layout (client pixels).
  QRect glyphRect() const;
  QRect captionRect() const;

  // Spacing between glyph and caption (pixels; VCL default 4).
  static constexpr int kSpacing = 4;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool clickBeforeMouseUp() const override { return false; }

 private:
  quint64 glyphLoads_ = 0;  // each glyph set or loaded counts one
  quint64 quietGlyphLoad_ = 0;  // a load whose late error is not said
  QSize captionSize() const;
  QString caption_;
  mutable std::optional<QSize> captionSize_;  // the caption's size in the font
  VclFont font_;
  QImage glyph_;
  GlyphLayout layout_ = GlyphLeft;
  bool flat_ = false;
  bool down_ = false;
  bool hover_ = false;
};
