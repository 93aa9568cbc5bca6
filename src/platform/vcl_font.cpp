/*
 * Holds a font by the album's properties and converts it to a Qt font and back. Only the height is
 * stored; point sizes are worked out from it at 96 dpi, so the later of setHeight() and setSize()
 * decides.
 */
#include "platform/vcl_font.h"

#include <algorithm>
#include <cmath>

#include "platform/colours.h"

namespace {
const char* const kCjkFont = "WenQuanYi Zen Hei";

// Font names albums made on Chinese Windows use.
const char* const kChineseNames[] = {
    "宋体", "新宋体", "黑体", "楷体", "楷体_GB2312", "仿宋", "仿宋_GB2312", "隶书", "幼圆",
    "微软雅黑", "华文行楷", "华文新魏", "华文中宋", "华文宋体", "华文楷体", "华文仿宋",
    "华文细黑", "华文彩云", "华文琥珀", "华文隶书", "方正舒体", "方正姚体", "细明体", "新细明体",
    "标楷体", "SimSun", "NSimSun", "SimHei", "KaiTi", "KaiTi_GB2312", "FangSong",
    "FangSong_GB2312", "Microsoft YaHei", "MingLiU", "PMingLiU"};

// The product is formed in double, where it cannot overflow an int, and limited to the int range
// before rounding. Halves round away from zero.
int mulDiv(int a, int b, int c) {  // rounded a * b / c, as the platform does it
  const double v = std::clamp(double(a) * b / c, -1e9, 1e9);  // album values are untrusted
  return int(std::lround(v));
}
}  // namespace

VclFont::VclFont() : color_(Colours::clWindowText), name_(QStringLiteral("宋体")) {}

void VclFont::setCharset(int charset) { charset_ = charset & 0xFF; }

void VclFont::setName(const QString& name) {
  if (!name.isEmpty()) name_ = name;
}

int VclFont::heightForSize(int size) { return -mulDiv(size, kPixelsPerInch, 72); }

// Not an exact inverse of heightForSize(): height -14 gives 10.5, rounded to 11 points, and 11
// points give height -15.
int VclFont::sizeForHeight(int height) { return -mulDiv(height, 72, kPixelsPerInch); }

int VclFont::size() const { return sizeForHeight(height_); }

void VclFont::setSize(int size) { height_ = heightForSize(size); }

void VclFont::assign(int charset, int colour, int height, const QString& name, int size) {
  setCharset(charset);
  setColor(colour);
  setHeight(height);
  setName(name);
  setSize(size);
}

void VclFont::installSubstitutions() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const char* name : kChineseNames)
    QFont::insertSubstitutions(QString::fromUtf8(name), {QString::fromUtf8(kCjkFont)});
}

QFont VclFont::toQFont() const {
  installSubstitutions();
  QFont f(name_);
  // Negative height: character height in pixels (= the em size). Positive:
  // cell height, about 1/8 more than the character height. 0: the default.
  int pixels = kDefaultPixelHeight;
  // Height -16 draws at 16 pixels, height 16 at 14.
  if (height_ < 0)
    pixels = -height_;
  else if (height_ > 0)
    pixels = std::max(1, mulDiv(height_, 7, 8));
  // QFont takes only pixel sizes above 0; the upper bound holds back huge album heights.
  f.setPixelSize(std::clamp(pixels, 1, 2000));
  f.setBold(hasStyle(Bold));
  f.setItalic(hasStyle(Italic));
  f.setUnderline(hasStyle(Underline));
  f.setStrikeOut(hasStyle(StrikeOut));
  return f;
}

QColor VclFont::qColor() const { return Colours::toQColor(color_); }

VclFont VclFont::fromQFont(const QFont& font, const QColor& colour) {
  VclFont v;
  v.setName(font.family());
  // pixelSize() is -1 for a font set in points. Then 12 points become 16 pixels, stored as -16, a
  // character height.
  if (font.pixelSize() > 0)
    v.setHeight(-font.pixelSize());
  else
    v.setHeight(-int(std::lround(font.pointSizeF() * kPixelsPerInch / 72.0)));
  v.setColor(Colours::fromQColor(colour));
  int s = 0;
  if (font.bold()) s |= Bold;
  if (font.italic()) s |= Italic;
  if (font.underline()) s |= Underline;
  if (font.strikeOut()) s |= StrikeOut;
  v.setStyles(s);
  return v;
}
