/*
 * Paints a scene from back to front: sky, light, clouds, three ranges, hills and trees, each layer
 * covering part of the one before. The lower part is then either land or a mirror image computed
 * from the finished rows above it, and snow, grain and vignette go over the whole. Random choices
 * come from one generator handed to the helpers, so an added, dropped or moved draw changes
 * everything after it. Heights are y values growing downward: a smaller number is a higher ridge.
 */
#include "landscape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The palette of a season (and of its time of day).
struct Palette {
  // paletteOf fills the fields by position, so a new or moved field means changing every season
  // there.
  QColor skyTop, skyHorizon;
  QColor light;           // sun or moon
  bool night;
  QColor farHills, nearHills, ground;
  QColor water;
  // Needs at least one colour, as drawTree picks by the remainder of a division by its size.
  std::vector<QColor> foliage;
  QColor trunk;
  bool snow;              // snow on the ground and the peaks, snow falling
};

Palette paletteOf(Season season, std::mt19937& rng) {
  // Drawn before the switch, so each season uses up exactly one number. It picks between two
  // skies.
  const bool alt = rng() % 2;
  switch (season) {
    case Season::Spring:
      return {alt ? QColor(120, 170, 225) : QColor(150, 190, 235), QColor(225, 235, 240), QColor(255, 250, 225), false,
              QColor(140, 165, 185), QColor(105, 160, 90), QColor(120, 175, 80), QColor(90, 140, 180),
              {QColor(250, 190, 210), QColor(245, 160, 190), QColor(255, 225, 235), QColor(235, 130, 170)},
              QColor(90, 65, 55), false};
    case Season::Summer:
      return {QColor(40, 110, 200), alt ? QColor(150, 205, 235) : QColor(185, 220, 240), QColor(255, 250, 200), false,
              QColor(95, 135, 150), QColor(55, 120, 55), QColor(70, 140, 50), QColor(30, 110, 160),
              {QColor(40, 110, 40), QColor(60, 135, 45), QColor(30, 90, 35), QColor(80, 150, 60)},
              QColor(80, 60, 40), false};
    case Season::Autumn:
      return {alt ? QColor(70, 70, 140) : QColor(90, 110, 170), QColor(250, 170, 100), QColor(255, 210, 140), false,
              QColor(125, 95, 120), QColor(150, 90, 45), QColor(160, 120, 60), QColor(70, 80, 120),
              {QColor(215, 90, 30), QColor(235, 150, 40), QColor(190, 50, 30), QColor(245, 195, 70)},
              QColor(70, 45, 35), false};
    case Season::Winter:
      // In winter the same choice sets the dark sky and the night flag, so the two agree.
      return {alt ? QColor(10, 20, 55) : QColor(120, 140, 165), alt ? QColor(60, 80, 130) : QColor(215, 222, 230),
              QColor(245, 245, 255), alt, QColor(150, 165, 185), QColor(200, 210, 225), QColor(235, 240, 248),
              QColor(80, 100, 130), {QColor(235, 240, 250), QColor(210, 220, 235)}, QColor(60, 55, 60), true};
  }
  return {};
}

// A ridge line across the width: midpoint displacement from two ends.
std::vector<double> ridge(int width, double base, double roughness, std::mt19937& rng) {
  // A power of two lets every halving land on a whole index: width 640 works on 1024 steps.
  int n = 1;
  while (n < width) n *= 2;
  std::vector<double> h(size_t(n) + 1, base);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  h[0] = base + u(rng) * roughness;
  h[size_t(n)] = base + u(rng) * roughness;
  double amp = roughness;
  for (int step = n; step > 1; step /= 2) {
    // Both neighbours were set by wider passes, so each midpoint starts from their average and is
    // then moved at random.
    for (int i = step / 2; i < n; i += step)
      h[size_t(i)] = (h[size_t(i - step / 2)] + h[size_t(i + step / 2)]) / 2 + u(rng) * amp;
    // Smaller steps move less, 1, 0.62, 0.38 of the roughness and so on; a larger factor gives a
    // more jagged line.
    amp *= 0.62;
  }
  // One point more than the width, because callers read index w as well.
  h.resize(size_t(width) + 1);
  return h;
}

// t = 0 gives a and 1 gives b; values outside are clamped, and the channels are cut to whole
// numbers.
QColor mix(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                int(a.blue() + (b.blue() - a.blue()) * t));
}

// Closes the ridge down to the bottom row, one point per pixel column. The line must not be empty.
void fillBelow(QPainter& g, const std::vector<double>& line, int bottom, const QBrush& brush) {
  QPainterPath path;
  path.moveTo(0, bottom);
  for (size_t x = 0; x < line.size(); ++x) path.lineTo(double(x), line[x]);
  path.lineTo(double(line.size() - 1), bottom);
  path.closeSubpath();
  g.fillPath(path, brush);
}

void drawTree(QPainter& g, double x, double ground, double height, const Palette& p, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  g.setPen(QPen(p.trunk, std::max(1.0, height / 18), Qt::SolidLine, Qt::RoundCap));
  // The trunk ends inside the crown, which is centred at 0.72 of the height and reaches down to
  // about 0.38.
  const double top = ground - height * 0.55;
  g.drawLine(QPointF(x, ground), QPointF(x, top));
  // A few branches.
  for (int b = 0; b < 3; ++b) {
    const double by = ground - height * (0.25 + 0.1 * b);
    // Branches go left, right, left.
    const double dir = (b % 2 ? 1 : -1) * height * (0.15 + 0.1 * u(rng));
    g.drawLine(QPointF(x, by), QPointF(x + dir, by - height * 0.2));
  }
  // Without snow the test stops early and draws no number.
  if (p.snow && u(rng) < 0.5) return;  // a bare winter tree
  // The crown: many small blobs of the season's colours.
  g.setPen(Qt::NoPen);
  const double radius = height * 0.42;
  const int blobs = int(60 + height);
  for (int i = 0; i < blobs; ++i) {
    const double a = u(rng) * 2 * M_PI;
    // The square root spreads the blobs evenly over the disc; a plain random radius would crowd
    // them in the middle.
    const double r = std::sqrt(u(rng)) * radius;
    const QPointF c(x + std::cos(a) * r * 1.1, ground - height * 0.72 + std::sin(a) * r * 0.8);
    QColor colour = p.foliage[size_t(rng() % p.foliage.size())];
    // Factors run from 85 to 119, and those below 100 darken the colour.
    colour = colour.lighter(int(85 + u(rng) * 35));
    g.setBrush(colour);
    const double s = height * (0.03 + 0.05 * u(rng));
    g.drawEllipse(c, s, s);
  }
}

}  // namespace

QImage drawLandscape(QSize size, Season season, unsigned seed) {
  // The season is mixed in, so one seed gives different scenes in different seasons. The unsigned
  // arithmetic may wrap.
  std::mt19937 rng(seed * 2654435761u + unsigned(season) * 97u + 1u);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const Palette p = paletteOf(season, rng);
  const int w = size.width(), h = size.height();
  // Summer has water every time and skips the draw; the other seasons have it in about 45 of 100
  // scenes.
  const bool withWater = season == Season::Summer || u(rng) < 0.45;
  const double horizon = h * (0.52 + 0.1 * u(rng));
  const int scene = withWater ? int(horizon) : h;  // what the water mirrors

  QImage img(w, h, QImage::Format_RGB32);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);

  // Sky.
  QLinearGradient sky(0, 0, 0, horizon);
  sky.setColorAt(0, p.skyTop);
  sky.setColorAt(1, p.skyHorizon);
  g.fillRect(QRectF(0, 0, w, horizon + 2), sky);
  if (p.night) {  // stars
    g.setPen(Qt::NoPen);
    for (int i = 0; i < w / 4; ++i) {
      g.setBrush(QColor(255, 255, 255, int(80 + 175 * u(rng))));
      // The product of two random numbers is mostly small, so large stars are rare.
      const double s = 0.4 + 1.2 * u(rng) * u(rng);
      g.drawEllipse(QPointF(u(rng) * w, u(rng) * horizon * 0.8), s, s);
    }
  }

  // Sun or moon with its glow.
  const QPointF light(w * (0.15 + 0.7 * u(rng)), horizon * (0.2 + 0.45 * u(rng)));
  // Taken from the shorter side: a day scene of 800 by 600 gets a disc of radius 33 and a glow of
  // 231.
  const double disc = std::min(w, h) * (p.night ? 0.045 : 0.055);
  QRadialGradient glow(light, disc * 7);
  QColor glowColour = p.light;
  glowColour.setAlpha(p.night ? 70 : 140);
  glow.setColorAt(0, glowColour);
  // The same colour at zero alpha, so the glow fades out without an edge.
  glowColour.setAlpha(0);
  glow.setColorAt(1, glowColour);
  g.setPen(Qt::NoPen);
  g.setBrush(glow);
  g.drawEllipse(light, disc * 7, disc * 7);
  g.setBrush(p.light);
  g.drawEllipse(light, disc, disc);
  if (p.night) {  // the moon's shadow side
    // A disc in the sky's colour, moved up and to the right, leaves a crescent at the lower left.
    g.setBrush(p.skyTop);
    g.drawEllipse(light + QPointF(disc * 0.45, -disc * 0.2), disc * 0.9, disc * 0.9);
  }

  // Clouds: soft clusters.
  const int clouds = p.night ? 1 : int(2 + 4 * u(rng));
  for (int c = 0; c < clouds; ++c) {
    const QPointF centre(u(rng) * w, horizon * (0.1 + 0.5 * u(rng)));
    const double span = w * (0.08 + 0.12 * u(rng));
    for (int i = 0; i < 26; ++i) {
      QColor white = season == Season::Autumn ? QColor(255, 215, 190) : QColor(255, 255, 255);
      // Each ellipse is faint; the cloud gets its body where many overlap.
      white.setAlpha(int(25 + 35 * u(rng)));
      g.setBrush(white);
      const double rx = span * (0.25 + 0.35 * u(rng)), ry = rx * 0.45;
      g.drawEllipse(centre + QPointF((u(rng) - 0.5) * span * 1.6, (u(rng) - 0.5) * span * 0.3), rx, ry);
    }
  }

  // Mountain ranges, far to near, paler with distance.
  const int ranges = 3;
  for (int r = 0; r < ranges; ++r) {
    // Divides by ranges - 1, so there must be at least two ranges.
    const double depth = double(r) / (ranges - 1);  // 0 far .. 1 near
    const double base = horizon - h * (0.17 - 0.10 * depth) * (0.8 + 0.4 * u(rng));
    std::vector<double> line = ridge(w, base, h * (0.24 - 0.15 * depth), rng);
    const QColor colour = mix(p.skyHorizon, p.farHills, 0.45 + 0.45 * depth);
    // The smallest y is the highest peak.
    const double top = *std::min_element(line.begin(), line.end());
    QLinearGradient shade(0, top, 0, horizon);
    shade.setColorAt(0, colour.lighter(110));
    shade.setColorAt(1, colour.darker(115));
    fillBelow(g, line, int(horizon) + 2, shade);
    // Light from the left: slopes facing it brighter, the others in shadow,
    // from the slope averaged over a stretch of the ridge.
    const int span = std::max(2, w / 30);
    for (int x = 0; x < w; ++x) {
      const int a0 = std::max(0, x - span), a1 = std::min(w, x + span);
      const double slope = (line[size_t(a1)] - line[size_t(a0)]) / double(a1 - a0);
      // A slope of 0.5 gives alpha 35; from about 0.71 on it stays at 50.
      const int alpha = int(std::min(50.0, std::abs(slope) * 70));
      // A negative slope means the ridge climbs to the right, so that face looks left, to the
      // light.
      const QColor side = slope < 0 ? QColor(255, 250, 235, alpha) : QColor(10, 15, 45, alpha);
      const double fall = h * 0.15;  // the lit or shaded face
      QLinearGradient face(0, line[size_t(x)], 0, line[size_t(x)] + fall);
      face.setColorAt(0, side);
      face.setColorAt(1, QColor(side.red(), side.green(), side.blue(), 0));
      g.fillRect(QRectF(x, line[size_t(x)], 1, fall), face);
    }
    if (p.snow && r < 2) {  // snow on the peaks, following the ridge
      // With the peak at 100 and the base at 200 the snow reaches down to about 155; columns whose
      // ridge lies below that edge get none.
      const double snowLine = top + (base - top) * 0.55;
      std::vector<double> edge = ridge(w, snowLine, h * 0.012, rng);
      for (int x = 0; x < w; ++x) {
        const double y0 = line[size_t(x)], y1 = edge[size_t(x)];
        if (y1 > y0) g.fillRect(QRectF(x, y0, 1, y1 - y0), QColor(246, 248, 252, 230));
      }
    }
  }

  // Land in front: rolling hills down to the horizon (or the whole bottom).
  std::vector<double> hills = ridge(w, horizon - h * 0.04, h * 0.035, rng);
  QLinearGradient land(0, horizon - h * 0.08, 0, h);
  land.setColorAt(0, p.nearHills);
  land.setColorAt(1, p.ground.darker(125));
  // With water the land stops at the shore, and the rows below are filled by the mirror loop.
  fillBelow(g, hills, withWater ? int(horizon) + 1 : h, land);
  if (!withWater) {
    std::vector<double> meadow = ridge(w, horizon + h * 0.12, h * 0.04, rng);
    QLinearGradient front(0, horizon, 0, h);
    front.setColorAt(0, p.ground);
    front.setColorAt(1, p.ground.darker(140));
    fillBelow(g, meadow, h, front);
    // Grass or snow texture.
    for (int i = 0; i < w * 2; ++i) {
      // The square root puts more strokes towards the bottom, so the texture thickens in front.
      const double x = u(rng) * w, y = horizon + (h - horizon) * std::sqrt(u(rng));
      QColor c = p.ground.lighter(int(80 + 50 * u(rng)));
      c.setAlpha(110);
      g.setPen(QPen(c, 1));
      g.drawLine(QPointF(x, y), QPointF(x + (u(rng) - 0.5) * 2, y - 2 - 4 * u(rng)));
    }
  }

  // Trees standing on the hills, larger in front.
  g.setPen(Qt::NoPen);
  const int trees = int(3 + 6 * u(rng));
  for (int t = 0; t < trees; ++t) {
    const double x = u(rng) * w;
    // With water a tree's foot is held at or above the horizon, so it does not stand in the lake;
    // otherwise it lies 10 to 70 percent of the way down the land.
    const double ground =
        withWater ? std::min(hills[size_t(std::clamp(int(x), 0, w))] + h * 0.02, horizon)
                  : horizon + (h - horizon) * (0.1 + 0.6 * u(rng));
    // On land the size follows the foot: 0.142 of the height at the far limit, 0.274 at the near
    // one.
    const double size = withWater ? h * (0.06 + 0.06 * u(rng)) : h * (0.12 + 0.22 * (ground - horizon) / (h - horizon));
    drawTree(g, x, ground, size, p, rng);
  }
  // The loops below write pixels directly, so the painter must be finished first. Trees are
  // already in, which is why they are mirrored.
  g.end();

  // Water: the scene above, mirrored, darker and bluer, rippled.
  if (withWater) {
    const QImage above = img.copy(0, 0, w, scene);
    for (int y = scene; y < h; ++y) {
      const double d = double(y - scene) / std::max(1, h - scene);  // 0 at the shore
      // Rows sway sideways by up to 1.5 pixels at the shore and nearly 6.5 at the bottom; the seed
      // shifts the wave.
      const int shift = int(std::sin(y * 0.45 + seed) * (1.5 + 5 * d));
      // With the shore at 330, row 330 shows row 329 and row 340 shows row 319.
      const int src = std::clamp(2 * scene - y - 1, 0, scene - 1);
      const QRgb* in = reinterpret_cast<const QRgb*>(above.constScanLine(src));
      QRgb* out = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < w; ++x) {
        const QRgb c = in[std::clamp(x + shift, 0, w - 1)];
        // The mirrored scene keeps 0.8 of its colour at the shore and falls towards 0.55; the
        // water colour makes up the rest.
        const double k = 0.55 + 0.25 * (1 - d);
        out[x] = qRgb(int(qRed(c) * k + p.water.red() * (1 - k)), int(qGreen(c) * k + p.water.green() * (1 - k)),
                      int(qBlue(c) * k + p.water.blue() * (1 - k)));
      }
    }
  }

  // Falling snow, then grain and a soft vignette, as a camera would leave them.
  if (p.snow) {
    QPainter s(&img);
    s.setRenderHint(QPainter::Antialiasing);
    s.setPen(Qt::NoPen);
    // 800 by 600 gives 533 flakes. They come after the water, so they fall in front of it and are
    // not mirrored.
    for (int i = 0; i < w * h / 900; ++i) {
      s.setBrush(QColor(255, 255, 255, int(120 + 120 * u(rng))));
      const double r = 0.6 + 2.0 * u(rng) * u(rng);
      s.drawEllipse(QPointF(u(rng) * w, u(rng) * h), r, r);
    }
  }
  std::uniform_int_distribution<int> grain(-5, 5);
  const double cx = w / 2.0, cy = h / 2.0, far = std::hypot(cx, cy);
  for (int y = 0; y < h; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      // 1 at the centre, about 0.94 halfway out and 0.72 in the corners.
      const double v = 1.0 - 0.28 * std::pow(std::hypot(x - cx, y - cy) / far, 2.2);
      // One value for all three channels, so the grain changes brightness and hardly the hue.
      const int n = grain(rng);
      // qRgb keeps the low 8 bits of a channel, so without the clamp 255 + 4 would turn into 3, a
      // dark speck in a white area.
      line[x] = qRgb(std::clamp(int(qRed(line[x]) * v) + n, 0, 255), std::clamp(int(qGreen(line[x]) * v) + n, 0, 255),
                     std::clamp(int(qBlue(line[x]) * v) + n, 0, 255));
    }
  }
  return img;
}
