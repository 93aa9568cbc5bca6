#include "media/transition_styles.h"

#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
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
//
// A style's mask at one size is made as its frames need it, tile by tile: a
// frame needs only the tiles that hold a pixel changing before it, and each
// tile knows a bound below which none of its moments lies. The first frame
// of a clock sweep thus makes the few tiles along the hand's first position,
// and the rest follow frame by frame. What is the same along a row, a column,
// a cell or a repeating tile is worked out once; many tiles needed at once
// are shared among the cores. Every moment is the one the plain formula of
// its style gives, bit for bit.

constexpr double kTau = 6.283185307179586;
constexpr quint16 kNotMade = 65535;  // above every frame's limit but the last
constexpr int kTileSide = 32;

quint16 moment(double t) {
  if (!(t > 0)) return 0;
  if (t >= 1) return 65534;
  const double at = t * 65535.0;
  return at >= 65534.0 ? quint16(65534) : quint16(at);  // floor: at is positive
}

// A moment no pixel whose t is at least `t` (worked out to within far less
// than a millionth) lies below.
quint16 momentBelow(double t) { return moment(t - 1e-6); }

std::uint32_t mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// moment(hash / 2^32), in whole numbers: hash / 2^32 * 65535 is exact in a
// double, so its floor is the product's top bits.
quint16 hashMoment(std::uint32_t hash) { return quint16((std::uint64_t(hash) * 65535u) >> 32); }

// std::fmod(a, kTau) for |a| < 2 kTau, without its cost: a difference of two
// numbers within a factor two of each other is exact, as fmod's result is.
double wrapTau(double a) {
  if (!(std::abs(a) >= kTau)) return a;
  const double r = a - std::copysign(kTau, a);
  return r == 0 ? std::copysign(0.0, a) : r;
}

// The angle of a pixel in screen axes (y down), 0 .. 2pi, measured from the
// direction `start` (0 up, 1 right, 2 down, 3 left) clockwise or not, from
// the pixel's offset from the centre.
double sweepAngle(double dx, double dy, int start, bool clockwise) {
  double a = std::atan2(dx, -dy) - start * (kTau / 4);  // atan2: 0 up, growing clockwise
  if (!clockwise) a = -a;
  a = wrapTau(a);
  if (a < 0) a += kTau;
  return a;
}

// Cube root of v in [1e-12, 1): a first guess from the exponent, then three
// Halley steps; within a few units in the last place of std::cbrt.
double cbrtNear(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  bits = bits / 3 + 0x2a9f7893782da1ceULL;
  double y;
  std::memcpy(&y, &bits, sizeof y);
  for (int i = 0; i < 3; ++i) {
    const double y3 = y * y * y;
    y = y * (y3 + 2 * v) / (2 * y3 + v);
  }
  return y;
}

// moment(std::cbrt(v)), three times faster: the near root decides unless it
// lies within a millionth of a step of a boundary between two moments, far
// more than its error, where std::cbrt decides.
quint16 cbrtMoment(double v) {
  if (v >= 1e-12 && v < 1) {
    const double at = cbrtNear(v) * 65535.0;
    const double below = at - double(int(at));
    if (below > 1e-6 && below < 1 - 1e-6) return at >= 65534.0 ? quint16(65534) : quint16(at);
  }
  return moment(std::cbrt(v));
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

// Fills line[x] for x in [from, to) with value(k), k = x / p, run by run.
template <typename Value>
void byCell(quint16* line, int from, int to, int p, Value&& value) {
  if (p == 1) {
    for (int x = from; x < to; ++x) line[x] = value(x);
    return;
  }
  for (int x = from; x < to;) {
    const int k = x / p, end = std::min(to, (k + 1) * p);
    std::fill(line + x, line + end, value(k));
    x = end;
  }
}

// The moments of one style at one size. The constructor works out what rows
// share; span() fills part of a row and may run on several threads at once.
class MaskMaker {
 public:
  MaskMaker(int styleNumber, int w, int h)
      : s_(styleOf(styleNumber)), number_(styleNumber), w_(w), h_(h), p_(std::max(1, s_.parameter)) {
    const int p = p_;
    cx_ = w / 2.0;
    cy_ = h / 2.0;
    halfDiagonal_ = std::max(1e-9, std::hypot(cx_, cy_));
    diagonal_ = std::max(1e-9, std::hypot(double(w), double(h)));
    cols_ = (w + p - 1) / p;
    u_.resize(size_t(w));
    for (int x = 0; x < w; ++x) u_[size_t(x)] = (x + 0.5) / w;
    switch (s_.family) {
      case Family::Wipe:
        if (s_.direction < 2) columns([&](double u) { return s_.direction == 0 ? u : 1 - u; });
        break;
      case Family::BarnDoor:
        if (s_.direction < 2)
          columns([&](double u) {
            const double a = std::abs(u - 0.5) * 2;
            return s_.direction == 0 ? a : 1 - a;
          });
        break;
      case Family::BlindsV: columns([&](double u) { return std::fmod(u * p, 1.0); }); break;
      case Family::InterleavedRows:
        columns([](double u) { return u; });
        for (int x = 0; x < w; ++x) other_.push_back(moment(1 - u_[size_t(x)]));
        break;
      case Family::IrisRect:
      case Family::IrisDiamond:
      case Family::CrossOut:
        for (double& u : u_) u = std::abs(u - 0.5);
        break;
      case Family::CheckerAcross:
      case Family::CheckerDown:
        // Cells of one colour wipe during the first 60 %, the others during
        // the last 60 %, each across (or down) its cell: by the phase of the
        // pixel in two cells.
        for (int phase = 0; phase < 2 * p; ++phase) {
          const double f = double(phase % p) / p;
          table_.push_back(moment(phase < p ? 0.6 * f : 0.4 + 0.6 * f));
        }
        break;
      case Family::RandomBlocks:
      case Family::SpiralBlocks:
      case Family::SnakeBlocks: {
        // Each family its own pace, so that half way none shows exactly
        // half of its cells (which a wipe or another order could match).
        const int rows = (h + p - 1) / p;
        const std::vector<int> ranks = cellRanks(s_.family, cols_, rows, styleNumber);
        const double cells = double(std::max(1, cols_ * rows));
        const double pace = s_.family == Family::RandomBlocks ? 1.1 : s_.family == Family::SpiralBlocks ? 0.87 : 1.15;
        for (int rank : ranks) table_.push_back(moment(std::pow(rank / cells, pace)));
        break;
      }
      case Family::DiagonalStrips:
        for (int d = 0; d < p; ++d) {
          const double f = double(d) / p;
          table_.push_back(moment(s_.direction % 2 == 0 ? f : 1 - f));
        }
        break;
      case Family::CirclesGrid:
      case Family::DiamondsGrid:
      case Family::RectsGrid: {
        // Every cell alike: one tile. A pixel's offset from its cell's
        // centre, x + 0.5 - (x / p * p + p / 2.0), is exact, so it is the
        // offset of its place in the tile.
        tileW_ = std::min(p, w);
        const int tileH = std::min(p, h);
        for (int ty = 0; ty < tileH; ++ty)
          for (int tx = 0; tx < tileW_; ++tx) {
            const double dx = (tx + 0.5) - p / 2.0, dy = (ty + 0.5) - p / 2.0;
            double t;
            if (s_.family == Family::CirclesGrid)
              t = std::hypot(dx, dy) / (p * 0.7072);
            else if (s_.family == Family::DiamondsGrid)
              t = (std::abs(dx) + std::abs(dy)) / (p + 1.0);
            else
              t = std::max(std::abs(dx), std::abs(dy)) / (p / 2.0 + 0.5);
            table_.push_back(moment(t));
          }
        break;
      }
      case Family::WaveWipe:
        for (double u : u_) wave_.push_back(0.08 * (std::sin(u * kTau * 3) + 1) / 2);
        break;
      default: break;
    }
  }

  // line[x] for x in [from, to) of row y.
  void span(int y, int from, int to, quint16* line) const {
    const int h = h_, p = p_;
    const double v = (y + 0.5) / h;
    const double py = y + 0.5;
    auto fill = [&](double t) { std::fill(line + from, line + to, moment(t)); };
    auto copy = [&](const std::vector<quint16>& row) { std::copy(row.begin() + from, row.begin() + to, line + from); };
    auto each = [&](auto&& t) {
      for (int x = from; x < to; ++x) line[x] = moment(t(x));
    };
    switch (s_.family) {
      case Family::Wipe:
        switch (s_.direction) {
          case 0:
          case 1: copy(table_); break;
          case 2: fill(v); break;
          case 3: fill(1 - v); break;
          case 4: each([&](int x) { return (u_[size_t(x)] + v) / 2; }); break;
          case 5: each([&](int x) { return (1 - u_[size_t(x)] + v) / 2; }); break;
          case 6: each([&](int x) { return (u_[size_t(x)] + 1 - v) / 2; }); break;
          default: each([&](int x) { return (2 - u_[size_t(x)] - v) / 2; }); break;
        }
        break;
      case Family::BarnDoor:
        if (s_.direction < 2) {
          copy(table_);
        } else {
          const double b = std::abs(v - 0.5) * 2;
          fill(s_.direction == 2 ? b : 1 - b);
        }
        break;
      case Family::BlindsH: fill(std::fmod(v * p, 1.0)); break;
      case Family::BlindsV: copy(table_); break;
      case Family::CheckerAcross: {
        int phase = (from + ((y / p) % 2) * p) % (2 * p);
        for (int x = from; x < to; ++x) {
          line[x] = table_[size_t(phase)];
          if (++phase == 2 * p) phase = 0;
        }
        break;
      }
      case Family::CheckerDown: {
        const quint16 even = table_[size_t(y % (2 * p))], odd = table_[size_t((y + p) % (2 * p))];
        byCell(line, from, to, p, [&](int k) { return k % 2 == 0 ? even : odd; });
        break;
      }
      case Family::RandomBlocks:
      case Family::SpiralBlocks:
      case Family::SnakeBlocks: {
        const quint16* cells = table_.data() + size_t(y / p) * size_t(cols_);
        byCell(line, from, to, p, [&](int k) { return cells[k]; });
        break;
      }
      case Family::Dissolve: {
        // hash01(x / p, y / p, style) as a moment.
        const std::uint32_t row = mix(std::uint32_t(y / p) + 0x85EBCA77U * std::uint32_t(number_));
        byCell(line, from, to, p, [&](int k) { return hashMoment(mix(std::uint32_t(k) * 0x9E3779B1U ^ row)); });
        break;
      }
      case Family::IrisCircle: {
        const double dy = py - cy_;
        each([&](int x) {
          const double r = std::hypot(x + 0.5 - cx_, dy) / halfDiagonal_;
          return s_.direction == 0 ? r : 1 - r;
        });
        break;
      }
      case Family::IrisRect:
      case Family::IrisDiamond:
      case Family::CrossOut: {
        const double b = std::abs(v - 0.5);
        const bool out = s_.direction == 0;
        if (s_.family == Family::IrisRect)
          each([&](int x) {
            const double r = std::max(u_[size_t(x)], b) * 2;
            return out ? r : 1 - r;
          });
        else if (s_.family == Family::IrisDiamond)
          each([&](int x) {
            const double r = u_[size_t(x)] + b;
            return out ? r : 1 - r;
          });
        else
          each([&](int x) { return std::min(u_[size_t(x)], b) * 2; });
        break;
      }
      case Family::Clock: {
        // The hand starts quickly and slows down (half the time sweeps 127
        // degrees), so that no sweep ends half way where another begins.
        const double dy = py - cy_;
        for (int x = from; x < to; ++x) {
          const double f = clockAngle(x + 0.5 - cx_, dy) / kTau;
          line[x] = cbrtMoment(f * f);
        }
        break;
      }
      case Family::Fan: {
        const double dy = py - cy_;
        each([&](int x) { return std::sqrt(fanAngle(x + 0.5 - cx_, dy) / (kTau / 2)); });
        break;
      }
      case Family::RadialBlinds: {
        const double dy = py - cy_;
        each([&](int x) {
          // fmod(turns, 1.0), which is exact, for turns from 0 to p.
          const double turns = blindTurns(x + 0.5 - cx_, dy);
          return turns - double(std::int64_t(turns));
        });
        break;
      }
      case Family::DiagonalStrips: {
        // (x + y) % p, or (x - y + 4096 h) % p, one step per pixel.
        int d = ((s_.direction < 2 ? y : -y + h * 4096) + from) % p;
        for (int x = from; x < to; ++x) {
          line[x] = table_[size_t(d)];
          if (++d == p) d = 0;
        }
        break;
      }
      case Family::InterleavedRows: copy((y / p) % 2 == 0 ? table_ : other_); break;
      case Family::InterleavedColumns: {
        const quint16 even = moment(v), odd = moment(1 - v);
        byCell(line, from, to, p, [&](int k) { return k % 2 == 0 ? even : odd; });
        break;
      }
      case Family::CornerCircle: {
        const double dy = py - cornerY();
        each([&](int x) { return std::hypot(x + 0.5 - cornerX(), dy) / diagonal_; });
        break;
      }
      case Family::WaveWipe:
        if (s_.direction == 0) {
          const double wave = 0.08 * (std::sin(v * kTau * 3) + 1) / 2;
          each([&](int x) { return (u_[size_t(x)] + wave) / 1.08; });
        } else {
          each([&](int x) { return (v + wave_[size_t(x)]) / 1.08; });
        }
        break;
      case Family::CirclesGrid:
      case Family::DiamondsGrid:
      case Family::RectsGrid: {
        const quint16* tile = table_.data() + size_t(y % p) * size_t(tileW_);
        for (int x = from; x < to;) {
          const int end = std::min(to, (x / p + 1) * p);
          std::copy(tile + x % p, tile + x % p + (end - x), line + x);
          x = end;
        }
        break;
      }
      default: std::fill(line + from, line + to, quint16(0)); break;
    }
  }

  // A moment below which no pixel of the rectangle [x0, x1) x [y0, y1)
  // changes: 0 where the style's order is not one of places.
  quint16 lowest(int x0, int x1, int y0, int y1) const {
    // The pixels' centres span [left, right] x [top, bottom]; their offsets
    // from a point closest to it and farthest from it.
    const double left = x0 + 0.5, right = x1 - 0.5, top = y0 + 0.5, bottom = y1 - 0.5;
    auto nearest = [&](double ox, double oy) {
      return std::hypot(std::max({0.0, left - ox, ox - right}), std::max({0.0, top - oy, oy - bottom}));
    };
    auto farthest = [&](double ox, double oy) {
      return std::hypot(std::max(std::abs(left - ox), std::abs(right - ox)),
                        std::max(std::abs(top - oy), std::abs(bottom - oy)));
    };
    switch (s_.family) {
      case Family::IrisCircle:
        return momentBelow(s_.direction == 0 ? nearest(cx_, cy_) / halfDiagonal_
                                             : 1 - farthest(cx_, cy_) / halfDiagonal_);
      case Family::CornerCircle: return momentBelow(nearest(cornerX(), cornerY()) / diagonal_);
      case Family::Clock:
      case Family::Fan:
      case Family::RadialBlinds: {
        // Seen from the centre, a rectangle that does not hold it spans the
        // angles between those of its corners. One the starting ray crosses
        // (or comes near) spans more than half a turn, or has a corner near it.
        if (cx_ >= left - 1 && cx_ <= right + 1 && cy_ >= top - 1 && cy_ <= bottom + 1) return 0;
        double low = kTau, high = 0;
        for (double x : {left, right})
          for (double y : {top, bottom}) {
            const double a = s_.family == Family::Clock ? clockAngle(x - cx_, y - cy_)
                             : s_.family == Family::Fan ? sweepAngle(x - cx_, y - cy_, fanStart(), true)
                                                        : sweepAngle(x - cx_, y - cy_, 0, true);
            low = std::min(low, a);
            high = std::max(high, a);
          }
        if (low < 1e-6 || high > kTau - 1e-6 || high - low > kTau / 2) return 0;
        low -= 1e-9;
        if (s_.family == Family::Clock) return momentBelow(std::cbrt((low / kTau) * (low / kTau)));
        if (s_.family == Family::Fan) {
          // Its distance from the starting ray is least at one end of its span.
          const double nearer = std::min(low, kTau - (high + 1e-9));
          return momentBelow(std::sqrt(std::max(0.0, nearer) / (kTau / 2)));
        }
        // Radial blinds: no blade starts within it, or 0.
        const double from = low * p_ / kTau, to = (high + 1e-9) * p_ / kTau;
        if (std::floor(from) != std::floor(to)) return 0;
        return momentBelow(from - std::floor(from));
      }
      default: return 0;
    }
  }

 private:
  // The column table: moment(t(u)) for each column.
  template <typename T>
  void columns(T&& t) {
    table_.resize(u_.size());
    for (size_t x = 0; x < u_.size(); ++x) table_[x] = moment(t(u_[x]));
  }
  double clockAngle(double dx, double dy) const { return sweepAngle(dx, dy, s_.direction % 4, s_.direction < 4); }
  int fanStart() const { return s_.direction == 0 ? 0 : 2; }
  // Of a fan: the angle from the starting ray, either way round (0 .. pi).
  double fanAngle(double dx, double dy) const {
    const double a = sweepAngle(dx, dy, fanStart(), true);
    return a > kTau / 2 ? kTau - a : a;
  }
  double blindTurns(double dx, double dy) const { return sweepAngle(dx, dy, 0, true) * p_ / kTau; }
  double cornerX() const { return s_.direction % 2 == 0 ? 0 : w_; }
  double cornerY() const { return s_.direction < 2 ? 0 : h_; }

  const Style& s_;
  const int number_, w_, h_, p_;
  double cx_ = 0, cy_ = 0, halfDiagonal_ = 1, diagonal_ = 1;
  int cols_ = 1, tileW_ = 1;
  std::vector<double> u_;       // (x + 0.5) / w, or its distance from the middle
  std::vector<double> wave_;    // the wave's offset by column
  std::vector<quint16> table_;  // by column, phase, cell or tile
  std::vector<quint16> other_;  // a second column table
};

// Runs work(from, to) over the items [0, count), in bands shared by the
// calling thread and the pool's threads; returns when all are done. The
// calling thread takes bands too, so a busy pool only slows it down.
Q_GLOBAL_STATIC(QThreadPool, maskPool)

void shareWork(int count, qint64 pixels, const std::function<void(int, int)>& work) {
  const int threads = std::max(1, QThread::idealThreadCount());
  if (threads == 1 || pixels < (1 << 16) || count < 2) {
    work(0, count);
    return;
  }
  struct Shared {
    std::function<void(int, int)> work;
    int count = 0, band = 1, bands = 0;
    std::atomic<int> next{0};
    int done = 0;  // under mutex
    std::mutex mutex;
    std::condition_variable allDone;
    void run() {
      for (int b; (b = next.fetch_add(1)) < bands;) {
        work(b * band, std::min(count, (b + 1) * band));
        std::lock_guard lock(mutex);
        if (++done == bands) allDone.notify_all();
      }
    }
  };
  auto shared = std::make_shared<Shared>();
  shared->work = work;  // not called once every band is taken
  shared->count = count;
  shared->band = std::max(1, count / (threads * 4));
  shared->bands = (count + shared->band - 1) / shared->band;
  maskPool()->setMaxThreadCount(threads - 1);
  for (int i = 0; i < std::min(threads - 1, shared->bands - 1); ++i) maskPool()->start([shared] { shared->run(); });
  shared->run();
  std::unique_lock lock(shared->mutex);
  shared->allDone.wait(lock, [&] { return shared->done == shared->bands; });
}

// A style's mask at one size, made tile by tile as frames need it. Tiles not
// made yet read kNotMade, so a frame never shows one of their pixels new.
class Mask {
 public:
  Mask(int style, QSize size) : maker_(style, size.width(), size.height()), style_(style), size_(size) {
    const int w = size.width(), h = size.height();
    map_.assign(size_t(w) * size_t(h), kNotMade);
    across_ = (w + kTileSide - 1) / kTileSide;
    const int down = (h + kTileSide - 1) / kTileSide;
    for (int ty = 0; ty < down; ++ty)
      for (int tx = 0; tx < across_; ++tx)
        lowest_.push_back(maker_.lowest(tx * kTileSide, std::min(w, (tx + 1) * kTileSide), ty * kTileSide,
                                        std::min(h, (ty + 1) * kTileSide)));
    order_.resize(lowest_.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return lowest_[size_t(a)] < lowest_[size_t(b)]; });
  }

  bool is(int style, QSize size) const { return style == style_ && size == size_; }

  // Makes every tile that may hold a pixel changing before `limit`.
  const std::vector<quint16>& madeBelow(unsigned limit) {
    size_t end = made_;
    while (end < order_.size() && lowest_[size_t(order_[end])] < limit) ++end;
    if (end > made_) {
      const size_t first = made_;
      shareWork(int(end - first), qint64(end - first) * kTileSide * kTileSide, [&](int from, int to) {
        for (int i = from; i < to; ++i) makeTile(order_[first + size_t(i)]);
      });
      made_ = end;
    }
    return map_;
  }

 private:
  void makeTile(int tile) {
    const int w = size_.width(), h = size_.height();
    const int x0 = tile % across_ * kTileSide, y0 = tile / across_ * kTileSide;
    const int x1 = std::min(w, x0 + kTileSide), y1 = std::min(h, y0 + kTileSide);
    for (int y = y0; y < y1; ++y) maker_.span(y, x0, x1, map_.data() + size_t(y) * size_t(w));
  }

  const MaskMaker maker_;
  const int style_;
  const QSize size_;
  std::vector<quint16> map_;
  int across_ = 1;
  std::vector<quint16> lowest_;  // by tile
  std::vector<int> order_;       // tiles by their lowest moment
  size_t made_ = 0;              // order_[0, made_) are made
};

Mask& maskFor(int style, QSize size) {
  thread_local std::unique_ptr<Mask> cache;
  if (!cache || !cache->is(style, size)) {
    cache.reset();  // its memory first
    cache = std::make_unique<Mask>(style, size);
  }
  return *cache;
}

void renderMask(int style, const QImage& from, const QImage& to, double progress, QImage& out) {
  const QSize size = from.size();
  const unsigned limit = progress >= 1 ? 65535u : unsigned(std::floor(progress * 65535.0));
  const std::vector<quint16>& map = maskFor(style, size).madeBelow(limit);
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
