#pragma once
// A control's font with the album's properties: character set, colour, height
// (negative = pixel height of the characters, positive = cell height, 0 = the
// default height), name, size in points at 96 dpi, and the four styles.
//
// The album applies fonts in the order charset, colour, height, name, size:
// setSize() sets the height again, so the size decides; an empty name keeps
// the name the font had. Chinese font names ("宋体", "黑体", ...) are drawn with
// the installed CJK font (installSubstitutions()).
#include <QColor>
#include <QFont>
#include <QString>

class VclFont {
 public:
  enum Style { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
  static constexpr int kPixelsPerInch = 96;
  static constexpr int kDefaultCharset = 1;  // DEFAULT_CHARSET
  // The pixel height drawn for height 0 (the platform's default height).
  static constexpr int kDefaultPixelHeight = 12;

  // "宋体", height -13, colour of window text, default character set, no style.
  VclFont();

  int charset() const { return charset_; }
  void setCharset(int charset);  // keeps the low 8 bits
  int color() const { return color_; }
  void setColor(int colour) { color_ = colour; }
  int height() const { return height_; }
  void setHeight(int height) { height_ = height; }
  const QString& name() const { return name_; }
  void setName(const QString& name);  // an empty name keeps the current one
  // Size in points: -round(height * 72 / 96) of a negative height.
  int size() const;
  // Sets the height to -round(size * 96 / 72) (size 12 gives -16; 0 gives 0).
  void setSize(int size);
  int styles() const { return styles_; }
  void setStyles(int styles) { styles_ = styles & 15; }
  void addStyle(Style style) { styles_ |= style; }
  bool hasStyle(Style style) const { return (styles_ & style) != 0; }

  // The loader's order in one call: charset, colour, height, name, size.
  void assign(int charset, int colour, int height, const QString& name, int size);

  static int heightForSize(int size);
  static int sizeForHeight(int height);

  // The Qt font to draw with (pixel size from the height) and its colour.
  QFont toQFont() const;
  QColor qColor() const;
  // Takes name, height, styles from a Qt font (the font picker's answer).
  static VclFont fromQFont(const QFont& font, const QColor& colour);

  // Maps the Chinese font names albums use to the installed CJK font
  // ("WenQuanYi Zen Hei"). Idempotent; toQFont() calls it.
  static void installSubstitutions();

  bool operator==(const VclFont& other) const = default;

 private:
  int charset_ = kDefaultCharset;
  int color_;
  int height_ = -13;
  QString name_;
  int styles_ = 0;
};
