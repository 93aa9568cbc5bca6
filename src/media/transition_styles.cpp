#include "media/transition_styles.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

enum class Family {
  Custom,
  // blends
  CrossFade, FadeBlack, FadeWhite,
  // masks: each pixel changes from the old picture to the new one once, at
  // its own moment
  Wipe, BarnDoor, BlindsH, BlindsV, CheckerAcross, CheckerDown, RandomBlocks, Dissolve,
  IrisCircle, IrisRect, IrisDiamond, Clock, Fan, CrossOut, DiagonalStrips, InterleavedRows,
  InterleavedColumns, SpiralBlocks, SnakeBlocks, CornerCircle, WaveWipe, RadialBlinds,
  CirclesGrid, DiamondsGrid, RectsGrid,
  // motions
  SlideIn, Push, SlideOut, ZoomIn, ZoomOut, ZoomCorner, Stretch, Pixelate, SplitSlide,
};

struct Style {
  Family family = Family::Custom;
  int direction = 0;
  int parameter = 0;
};

struct FamilyRow {
  Family family;
  const char* name;
  int directions;             // how many directions (1: none)
  std::array<int, 8> params;  // parameters; 0 ends the list (none: one style)
};

// The table of styles 1..149, family by family: each family gives one style
// per (direction, parameter) pair. Directions of the eight-way families:
// 0 from the left, 1 from the right, 2 from the top, 3 from the bottom,
// 4 from the top-left, 5 from the top-right, 6 from the bottom-left,
// 7 from the bottom-right. Two-way families: 0 outwards, 1 inwards.
constexpr FamilyRow kFamilies[] = {
    {Family::CrossFade, "cross-fade", 1, {}},
    {Family::FadeBlack, "fade through black", 1, {}},
    {Family::FadeWhite, "fade through white", 1, {}},
    {Family::Wipe, "wipe", 8, {}},
    {Family::BarnDoor, "barn doors", 4, {}},
    {Family::BlindsH, "horizontal blinds", 1, {4, 6, 8, 10, 12, 16, 20, 24}},
    {Family::BlindsV, "vertical blinds", 1, {4, 6, 8, 10, 12, 16, 20, 24}},
    {Family::CheckerAcross, "checkerboard across", 1, {32, 48, 64, 96, 128, 160}},
    {Family::CheckerDown, "checkerboard down", 1, {32, 48, 64, 96, 128, 160}},
    {Family::RandomBlocks, "random blocks", 1, {16, 24, 32, 48, 64, 96, 128, 160}},
    {Family::Dissolve, "dissolve", 1, {1, 2, 4}},
    {Family::IrisCircle, "iris circle", 2, {}},
    {Family::IrisRect, "iris rectangle", 2, {}},
    {Family::IrisDiamond, "iris diamond", 2, {}},
    {Family::Clock, "clock sweep", 8, {}},
    {Family::Fan, "fan", 2, {}},
    {Family::CrossOut, "cross", 1, {}},
    {Family::DiagonalStrips, "diagonal strips", 4, {24, 48, 96}},
    {Family::InterleavedRows, "interleaved rows", 1, {4, 8, 16, 32}},
    {Family::InterleavedColumns, "interleaved columns", 1, {4, 8, 16, 32}},
    {Family::SpiralBlocks, "spiral blocks", 1, {32, 64, 128}},
    {Family::SnakeBlocks, "snake blocks", 1, {32, 64, 128}},
    {Family::CornerCircle, "circle from a corner", 4, {}},
    {Family::WaveWipe, "wave wipe", 2, {}},
    {Family::RadialBlinds, "radial blinds", 1, {4, 8, 12}},
    {Family::CirclesGrid, "circles", 1, {32, 64, 128}},
    {Family::DiamondsGrid, "diamonds", 1, {32, 64, 128}},
    {Family::RectsGrid, "boxes", 1, {32, 64, 128}},
    {Family::SlideIn, "slide in", 8, {}},
    {Family::Push, "push", 4, {}},
    {Family::SlideOut, "slide out", 8, {}},
    {Family::ZoomIn, "zoom in", 1, {}},
    {Family::ZoomOut, "zoom out", 1, {}},
    {Family::ZoomCorner, "zoom from a corner", 4, {}},
    {Family::Stretch, "stretch from an edge", 4, {}},
    {Family::Pixelate, "pixelate", 1, {16, 32, 64}},
    {Family::SplitSlide, "split slide", 1, {}},
};

constexpr int paramCount(const FamilyRow& row) {
  int n = 0;
  while (n < 8 && row.params[n] != 0) ++n;
  return n == 0 ? 1 : n;
}

constexpr int tableSize() {
  int n = 1;  // style 0
  for (const FamilyRow& row : kFamilies) n += row.directions * paramCount(row);
  return n;
}
static_assert(tableSize() == TransitionStyles::kCount, "the styles are numbered 0..149");

struct Table {
  std::array<Style, TransitionStyles::kCount> styles{};
  std::array<const char*, TransitionStyles::kCount> names{};
  constexpr Table() {
    names[0] = "custom";
    int n = 1;
    for (const FamilyRow& row : kFamilies)
      for (int d = 0; d < row.directions; ++d)
        for (int p = 0; p < paramCount(row); ++p) {
          styles[n] = Style{row.family, d, row.params[p]};
          names[n] = row.name;
          ++n;
        }
  }
};
constexpr Table kTable;

const Style& styleOf(int style) {
  static const Style custom;
  return style >= 1 && style < TransitionStyles::kCount ? kTable.styles[style] : custom;
}

bool isMask(Family f) { return f >= Family::Wipe && f <= Family::RectsGrid; }

// ---- masks: the moment each pixel changes, 0 .. 65534 (65535 is never
// reached, so that progress 1 shows every pixel new and progress 0 none)

constexpr double kTau = 6.283185307179586;

quint16 moment(double t) {
  if (!(t > 0)) return 0;
  if (t >= 1) return 65534;
  return quint16(std::min(65534.0, std::floor(t * 65535.0)));
}

std::uint32_t mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

double hash01(int x, int y, int seed) {
  return mix(std::uint32_t(x) * 0x9E3779B1U ^ mix(std::uint32_t(y) + 0x85EBCA77U * std::uint32_t(seed))) /
         4294967296.0;
}

// Angle of (dx, dy) in screen axes (y down), 0 .. 2pi, measured from the
// direction `start` (0 up, 1 right, 2 down, 3 left) clockwise or not.
double sweepAngle(double dx, double dy, int start, bool clockwise) {
  double a = std::atan2(dx, -dy);  // 0 up, growing clockwise
  a -= start * (kTau / 4);
  if (!clockwise) a = -a;
  a = std::fmod(a, kTau);
  if (a < 0) a += kTau;
  return a;
}

// The rank of each cell of a cols x rows grid, from 0 to cells - 1.
std::vector<int> cellRanks(Family f, int cols, int rows, int seed) {
  const int n = cols * rows;
  std::vector<int> rank(n);
  if (f == Family::RandomBlocks) {
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::uint32_t s = std::uint32_t(seed) * 2654435761U + 1U;
    for (int i = n - 1; i > 0; --i) {
      s = s * 1664525U + 1013904223U;
      const int j = int((std::uint64_t(s) * std::uint32_t(i + 1)) >> 32);
      std::swap(order[i], order[j]);
    }
    for (int i = 0; i < n; ++i) rank[order[i]] = i;
  } else if (f == Family::SnakeBlocks) {  // down the first column, up the next, ...
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r) rank[r * cols + c] = c * rows + (c % 2 == 0 ? r : rows - 1 - r);
  } else {  // spiral, from the top-left corner inwards, clockwise
    int top = 0, bottom = rows - 1, left = 0, right = cols - 1, k = 0;
    while (top <= bottom && left <= right) {
      for (int c = left; c <= right; ++c) rank[top * cols + c] = k++;
      for (int r = top + 1; r <= bottom; ++r) rank[r * cols + right] = k++;
      if (top < bottom)
        for (int c = right - 1; c >= left; --c) rank[bottom * cols + c] = k++;
      if (left < right)
        for (int r = bottom - 1; r > top; --r) rank[r * cols + left] = k++;
      ++top, --bottom, ++left, --right;
    }
  }
  return rank;
}

void buildMap(int styleNumber, int w, int h, std::vector<quint16>& map) {
  const Style& s = styleOf(styleNumber);
  map.assign(std::size_t(w) * h, 0);
  const double cx = w / 2.0, cy = h / 2.0;
  const double halfDiagonal = std::max(1e-9, std::hypot(cx, cy));
  const double diagonal = std::max(1e-9, std::hypot(double(w), double(h)));
  const int p = std::max(1, s.parameter);
  const int cols = (w + p - 1) / p, rows = (h + p - 1) / p;
  std::vector<int> ranks;
  if (s.family == Family::RandomBlocks || s.family == Family::SpiralBlocks || s.family == Family::SnakeBlocks)
    ranks = cellRanks(s.family, cols, rows, styleNumber);
  const double cells = double(std::max(1, cols * rows));

  for (int y = 0; y < h; ++y) {
    quint16* line = map.data() + std::size_t(y) * w;
    const double v = (y + 0.5) / h;
    const double py = y + 0.5;
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5) / w;
      const double px = x + 0.5;
      double t = 0;
      switch (s.family) {
        case Family::Wipe: {
          const double along[] = {u, 1 - u, v, 1 - v, (u + v) / 2, (1 - u + v) / 2, (u + 1 - v) / 2, (2 - u - v) / 2};
          t = along[s.direction];
          break;
        }
        case Family::BarnDoor: {
          const double a = std::abs(u - 0.5) * 2, b = std::abs(v - 0.5) * 2;
          const double open[] = {a, 1 - a, b, 1 - b};
          t = open[s.direction];
          break;
        }
        case Family::BlindsH: t = std::fmod(v * p, 1.0); break;
        case Family::BlindsV: t = std::fmod(u * p, 1.0); break;
        case Family::CheckerAcross:
        case Family::CheckerDown: {
          // Cells of one colour wipe during the first 60 %, the others during
          // the last 60 %, each across (or down) its cell.
          const bool across = s.family == Family::CheckerAcross;
          const int along = across ? x : y, side = across ? y : x;
          const int phase = (along + ((side / p) % 2) * p) % (2 * p);
          const double f = double(phase % p) / p;
          t = phase < p ? 0.6 * f : 0.4 + 0.6 * f;
          break;
        }
        case Family::RandomBlocks:
        case Family::SpiralBlocks:
        case Family::SnakeBlocks: {
          // Each family its own pace, so that half way none shows exactly
          // half of its cells (which a wipe or another order could match).
          const double pace = s.family == Family::RandomBlocks ? 1.1 : s.family == Family::SpiralBlocks ? 0.87 : 1.15;
          t = std::pow(ranks[std::size_t(y / p) * cols + x / p] / cells, pace);
          break;
        }
        case Family::Dissolve: t = hash01(x / p, y / p, styleNumber); break;
        case Family::IrisCircle: {
          const double r = std::hypot(px - cx, py - cy) / halfDiagonal;
          t = s.direction == 0 ? r : 1 - r;
          break;
        }
        case Family::IrisRect: {
          const double r = std::max(std::abs(u - 0.5), std::abs(v - 0.5)) * 2;
          t = s.direction == 0 ? r : 1 - r;
          break;
        }
        case Family::IrisDiamond: {
          const double r = std::abs(u - 0.5) + std::abs(v - 0.5);
          t = s.direction == 0 ? r : 1 - r;
          break;
        }
        case Family::Clock:
          // The hand starts quickly and slows down (half the time sweeps 127
          // degrees), so that no sweep ends half way where another begins.
          {
            const double f = sweepAngle(px - cx, py - cy, s.direction % 4, s.direction < 4) / kTau;
            t = std::cbrt(f * f);
          }
          break;
        case Family::Fan: {
          const double a = sweepAngle(px - cx, py - cy, s.direction == 0 ? 0 : 2, true);
          t = std::sqrt((a > kTau / 2 ? kTau - a : a) / (kTau / 2));
          break;
        }
        case Family::CrossOut: t = std::min(std::abs(u - 0.5), std::abs(v - 0.5)) * 2; break;
        case Family::DiagonalStrips: {
          const int d = s.direction < 2 ? x + y : x - y + h * 4096;
          const double f = double(d % p) / p;
          t = s.direction % 2 == 0 ? f : 1 - f;
          break;
        }
        case Family::InterleavedRows: t = (y / p) % 2 == 0 ? u : 1 - u; break;
        case Family::InterleavedColumns: t = (x / p) % 2 == 0 ? v : 1 - v; break;
        case Family::CornerCircle: {
          const double ox = s.direction % 2 == 0 ? 0 : w, oy = s.direction < 2 ? 0 : h;
          t = std::hypot(px - ox, py - oy) / diagonal;
          break;
        }
        case Family::WaveWipe: {
          const double across = s.direction == 0 ? u : v, side = s.direction == 0 ? v : u;
          t = (across + 0.08 * (std::sin(side * kTau * 3) + 1) / 2) / 1.08;
          break;
        }
        case Family::RadialBlinds: t = std::fmod(sweepAngle(px - cx, py - cy, 0, true) * p / kTau, 1.0); break;
        case Family::CirclesGrid: {
          const double dx = px - ((x / p) * p + p / 2.0), dy = py - ((y / p) * p + p / 2.0);
          t = std::hypot(dx, dy) / (p * 0.7072);
          break;
        }
        case Family::DiamondsGrid: {
          const double dx = px - ((x / p) * p + p / 2.0), dy = py - ((y / p) * p + p / 2.0);
          t = (std::abs(dx) + std::abs(dy)) / (p + 1.0);
          break;
        }
        case Family::RectsGrid: {
          const double dx = px - ((x / p) * p + p / 2.0), dy = py - ((y / p) * p + p / 2.0);
          t = std::max(std::abs(dx), std::abs(dy)) / (p / 2.0 + 0.5);
          break;
        }
        default: break;
      }
      line[x] = moment(t);
    }
  }
}

struct MapCache {
  int style = -1;
  QSize size;
  std::vector<quint16> map;
};

const std::vector<quint16>& maskFor(int style, QSize size) {
  thread_local MapCache cache;
  if (cache.style != style || cache.size != size) {
    buildMap(style, size.width(), size.height(), cache.map);
    cache.style = style;
    cache.size = size;
  }
  return cache.map;
}

void renderMask(int style, const QImage& from, const QImage& to, double progress, QImage& out) {
  const QSize size = from.size();
  const std::vector<quint16>& map = maskFor(style, size);
  const unsigned limit = progress >= 1 ? 65535u : unsigned(std::floor(progress * 65535.0));
  const int w = size.width();
  for (int y = 0; y < size.height(); ++y) {
    const auto* a = reinterpret_cast<const quint32*>(from.constScanLine(y));
    const auto* b = reinterpret_cast<const quint32*>(to.constScanLine(y));
    auto* o = reinterpret_cast<quint32*>(out.scanLine(y));
    const quint16* m = map.data() + std::size_t(y) * w;
    // Without branches: the order of a dissolve is noise, which no branch
    // predictor follows.
    for (int x = 0; x < w; ++x) {
      const quint32 take = 0u - quint32(m[x] < limit);
      o[x] = (b[x] & take) | (a[x] & ~take);
    }
  }
}

// ---- blends and motions, drawn with a painter

// Rounds halves up, so that r(a - n) == r(a) - n for whole n: pictures that
// move together never open a gap between them.
int r(double v) { return int(std::floor(v + 0.5)); }

// Unit steps of the eight directions (the way the moving picture travels).
constexpr int kStepX[] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int kStepY[] = {0, 0, 1, -1, 1, 1, -1, -1};

// Each block takes the colour of its top-left pixel.
void pixelate(const QImage& source, int block, QImage& out) {
  const int w = source.width(), h = source.height();
  if (block <= 1) {
    for (int y = 0; y < h; ++y) std::memcpy(out.scanLine(y), source.constScanLine(y), std::size_t(w) * 4);
    return;
  }
  for (int y = 0; y < h; ++y) {
    auto* o = reinterpret_cast<quint32*>(out.scanLine(y));
    if (y % block != 0) {
      std::memcpy(o, out.constScanLine(y - 1), std::size_t(w) * 4);
      continue;
    }
    const auto* line = reinterpret_cast<const quint32*>(source.constScanLine(y));
    for (int x = 0; x < w; x += block) std::fill(o + x, o + std::min(w, x + block), line[x]);
  }
}

void renderPainted(const Style& s, const QImage& from, const QImage& to, double p, QImage& out) {
  const int w = from.width(), h = from.height();
  QPainter painter(&out);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  switch (s.family) {
    case Family::CrossFade:
      painter.drawImage(0, 0, from);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      painter.setOpacity(p);
      painter.drawImage(0, 0, to);
      break;
    case Family::FadeBlack:
    case Family::FadeWhite: {
      painter.fillRect(out.rect(), s.family == Family::FadeBlack ? Qt::black : Qt::white);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      painter.setOpacity(p < 0.5 ? 1 - 2 * p : 2 * p - 1);
      painter.drawImage(0, 0, p < 0.5 ? from : to);
      break;
    }
    case Family::SlideIn: {
      painter.drawImage(0, 0, from);
      const double k = p - 1;
      painter.drawImage(r(k * w * kStepX[s.direction]), r(k * h * kStepY[s.direction]), to);
      break;
    }
    case Family::Push: {
      const int dx = kStepX[s.direction], dy = kStepY[s.direction];
      painter.drawImage(r(p * w * dx), r(p * h * dy), from);
      painter.drawImage(r((p - 1) * w * dx), r((p - 1) * h * dy), to);
      break;
    }
    case Family::SlideOut:
      painter.drawImage(0, 0, to);
      if (p < 1) painter.drawImage(r(p * w * kStepX[s.direction]), r(p * h * kStepY[s.direction]), from);
      break;
    case Family::ZoomIn: {
      painter.drawImage(0, 0, from);
      const int zw = r(p * w), zh = r(p * h);
      if (zw > 0 && zh > 0) painter.drawImage(QRect(r(w / 2.0 - zw / 2.0), r(h / 2.0 - zh / 2.0), zw, zh), to);
      break;
    }
    case Family::ZoomOut: {
      painter.drawImage(0, 0, to);
      const int zw = r((1 - p) * w), zh = r((1 - p) * h);
      if (zw > 0 && zh > 0) painter.drawImage(QRect(r(w / 2.0 - zw / 2.0), r(h / 2.0 - zh / 2.0), zw, zh), from);
      break;
    }
    case Family::ZoomCorner: {
      painter.drawImage(0, 0, from);
      const int zw = r(p * w), zh = r(p * h);
      const int x = s.direction % 2 == 0 ? 0 : w - zw, y = s.direction < 2 ? 0 : h - zh;
      if (zw > 0 && zh > 0) painter.drawImage(QRect(x, y, zw, zh), to);
      break;
    }
    case Family::Stretch: {
      painter.drawImage(0, 0, from);
      QRect target;
      switch (s.direction) {
        case 0: target = QRect(0, 0, r(p * w), h); break;
        case 1: target = QRect(w - r(p * w), 0, r(p * w), h); break;
        case 2: target = QRect(0, 0, w, r(p * h)); break;
        default: target = QRect(0, h - r(p * h), w, r(p * h)); break;
      }
      if (!target.isEmpty()) painter.drawImage(target, to);
      break;
    }
    case Family::Pixelate: {
      painter.end();
      const double grow = p < 0.5 ? 2 * p : 2 - 2 * p;
      pixelate(p < 0.5 ? from : to, 1 + r((s.parameter - 1) * grow), out);
      break;
    }
    case Family::SplitSlide: {
      painter.drawImage(0, 0, from);
      const int half = w / 2;
      painter.drawImage(QPoint(r((p - 1) * half), 0), to, QRect(0, 0, half, h));
      painter.drawImage(QPoint(half + r((1 - p) * (w - half)), 0), to, QRect(half, 0, w - half, h));
      break;
    }
    default: painter.drawImage(0, 0, to); break;
  }
}

}  // namespace

namespace TransitionStyles {

QString describe(int style) {
  if (style < 0 || style >= kCount) style = 0;
  const Style& s = styleOf(style);
  QString text = QString::fromLatin1(kTable.names[style]);
  for (const FamilyRow& row : kFamilies)
    if (row.family == s.family && row.directions > 1) text += QStringLiteral(" %1").arg(s.direction);
  if (s.parameter > 0) text += QStringLiteral(" (%1)").arg(s.parameter);
  return text;
}

void prepare(int style, QSize size) {
  if (isMask(styleOf(style).family) && !size.isEmpty()) maskFor(style, size);
}

void render(int style, const QImage& from, const QImage& to, double progress, QImage& out) {
  const double p = std::clamp(progress, 0.0, 1.0);
  const QSize size = to.size();
  if (out.size() != size || out.format() != QImage::Format_ARGB32_Premultiplied)
    out = QImage(size, QImage::Format_ARGB32_Premultiplied);
  if (size.isEmpty()) return;
  const Style& s = styleOf(style);
  if (s.family == Family::Custom || from.size() != size) {
    out = to.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return;
  }
  constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
  const QImage a = from.format() == kFormat ? from : from.convertToFormat(kFormat);
  const QImage b = to.format() == kFormat ? to : to.convertToFormat(kFormat);
  if (isMask(s.family))
    renderMask(style, a, b, p, out);
  else
    renderPainted(s, a, b, p, out);
}

}  // namespace TransitionStyles
