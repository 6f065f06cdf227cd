#include "platform/sim/SimulatedTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace {

constexpr int kMaxSide = 8192;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// A small generator of our own, so a seed renders the same table with every standard library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * float(Next() >> 40) / float(1u << 24); }
  // Roughly normal, mean 0 and deviation 1: the sum of four uniforms is close enough for sensor noise.
  float Normal() {
    float sum = 0;
    for (int i = 0; i < 4; ++i) sum += Range(-1.0f, 1.0f);
    return sum * 0.8660254f;
  }

 private:
  uint64_t state_;
};

struct Colour {
  float r, g, b;
};

constexpr Colour kCoat{90, 50, 25};
constexpr Colour kHandle{225, 185, 130};
constexpr Colour kCap{45, 95, 205};
constexpr Colour kEraser{205, 45, 50};

Colour SurfaceColour(TableSurface surface) {
  switch (surface) {
    case TableSurface::WhitePaper: return {226, 222, 211};
    case TableSurface::MidGrey: return {175, 178, 182};
    case TableSurface::BlueMat: return {168, 196, 222};
    case TableSurface::GreenMat: return {172, 206, 170};
  }
  return {226, 222, 211};
}

// A slow wave across one side of the table: two sines of random phase, together within +-amplitude.
std::vector<float> SlowWave(int n, float amplitude, Random& random) {
  const float p1 = random.Range(0, 6.28f), p2 = random.Range(0, 6.28f);
  const float f1 = random.Range(1.0f, 2.0f) * 6.28f / float(std::max(n, 1));
  const float f2 = random.Range(2.5f, 4.0f) * 6.28f / float(std::max(n, 1));
  std::vector<float> wave(size_t(std::max(n, 0)));
  for (int i = 0; i < n; ++i)
    wave[size_t(i)] = amplitude * (0.65f * std::sin(f1 * i + p1) + 0.35f * std::sin(f2 * i + p2));
  return wave;
}

// A box of pixels, inclusive bounds.
struct Box {
  int x0, y0, x1, y1;
};

// How far a Gaussian of the given deviation reaches, in whole pixels.
int BlurRadius(float sigma) { return sigma > 0 ? int(std::ceil(3 * sigma)) : 0; }

// Blurs the boxes of the picture with a Gaussian of the given deviation, in two passes; outside the boxes the
// picture is smooth enough that a blur would not change it. Overlapping boxes are merged first, so no pixel is
// blurred twice.
void BlurBoxes(Colour* surface, int w, int h, std::vector<Box> boxes, float sigma) {
  const int radius = BlurRadius(sigma);
  if (radius < 1) return;
  std::vector<float> kernel(size_t(2 * radius + 1));
  float total = 0;
  for (int i = -radius; i <= radius; ++i)
    total += kernel[size_t(i + radius)] = std::exp(-0.5f * i * i / (sigma * sigma));
  for (float& k : kernel) k /= total;
  for (Box& b : boxes) b = {std::max(0, b.x0 - radius), std::max(0, b.y0 - radius), std::min(w - 1, b.x1 + radius),
                            std::min(h - 1, b.y1 + radius)};
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size() && !merged; ++i)
      for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
        Box& a = boxes[i];
        const Box& b = boxes[j];
        if (a.x0 > b.x1 || b.x0 > a.x1 || a.y0 > b.y1 || b.y0 > a.y1) continue;
        a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
        boxes.erase(boxes.begin() + std::ptrdiff_t(j));
        merged = true;
      }
  }
  std::vector<Colour> pass;
  for (const Box& b : boxes) {
    const int bw = b.x1 - b.x0 + 1, bh = b.y1 - b.y0 + 1;
    pass.assign(size_t(bw) * size_t(bh), Colour{0, 0, 0});
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x) {
        Colour sum{0, 0, 0};
        for (int i = -radius; i <= radius; ++i) {
          const Colour& c = surface[size_t(y) * size_t(w) + size_t(std::clamp(x + i, 0, w - 1))];
          const float k = kernel[size_t(i + radius)];
          sum.r += k * c.r, sum.g += k * c.g, sum.b += k * c.b;
        }
        pass[size_t(y - b.y0) * size_t(bw) + size_t(x - b.x0)] = sum;
      }
    // The second pass reads the first pass inside the box and the unblurred picture beyond it.
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x) {
        Colour sum{0, 0, 0};
        for (int i = -radius; i <= radius; ++i) {
          const int yy = std::clamp(y + i, 0, h - 1);
          const Colour& c = yy >= b.y0 && yy <= b.y1 ? pass[size_t(yy - b.y0) * size_t(bw) + size_t(x - b.x0)]
                                                     : surface[size_t(yy) * size_t(w) + size_t(x)];
          const float k = kernel[size_t(i + radius)];
          sum.r += k * c.r, sum.g += k * c.g, sum.b += k * c.b;
        }
        surface[size_t(y) * size_t(w) + size_t(x)] = sum;
      }
  }
}

// Rounds to the nearest level, clamped in whole numbers so that the writing loop has no branches.
uint8_t ToByte(float v) {
  const int i = int(std::max(v, -1.0f) + 0.5f);
  return uint8_t(i < 0 ? 0 : i > 255 ? 255 : i);
}

// Roughly normal values, mean 0 and deviation 1, for grain and sensor noise: a row reads them on from a place of
// its own, which costs far less than a random draw per pixel. A row starts within the first kNormalCount values and
// reads at most three a pixel, so the values run on far enough for the widest picture.
constexpr size_t kNormalCount = size_t(1) << 16;
const std::vector<float>& Normals() {
  static const std::vector<float> values = [] {
    std::vector<float> v(kNormalCount + 3 * size_t(kMaxSide) + 3);
    Random r(12345);
    for (float& x : v) x = r.Normal();
    return v;
  }();
  return values;
}

// Where each row starts in the normal values.
std::vector<uint32_t> RowStarts(int rows, Random& random) {
  std::vector<uint32_t> starts(size_t(std::max(rows, 0)));
  for (uint32_t& s : starts) s = uint32_t(random.Next() >> 48);
  return starts;
}

// The light falling on the table at each point, per channel.
struct Light {
  TableLighting kind = TableLighting::Neutral;
  float lampX = 0, lampY = 0, lampReach = 1;
  float edgeNx = 1, edgeNy = 0, edgeOffset = 0;

  Light(TableLighting lighting, int w, int h, Random& random) : kind(lighting) {
    lampX = random.Range(0.1f, 0.9f) * w;
    lampY = random.Range(-0.2f, 0.3f) * h;
    lampReach = float(w + h);
    // The shadow's edge runs steeply through the middle, so it cuts the row of sticks in two.
    const float angle = random.Range(60.0f, 120.0f) * kDegrees;
    const float side = random.Range(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
    edgeNx = side * std::sin(angle);
    edgeNy = side * -std::cos(angle);
    edgeOffset = edgeNx * (w * random.Range(0.4f, 0.6f)) + edgeNy * (h * 0.5f);
  }

  // The light of every pixel of row y, per channel, times the vignetting of the row (vignette: the column's part
  // and the row's, which add up to the share of the centre's light) and the colour cast.
  void Row(int y, const std::vector<float>& vignette, float rowVignette, Colour tint, Colour* out) const {
    const float py = y + 0.5f;
    const int w = int(vignette.size());
    const float* const v = vignette.data();
    switch (kind) {
      case TableLighting::WarmLamp: {
        const float dy = (py - lampY) / lampReach;
        for (int x = 0; x < w; ++x) {
          const float dx = (x + 0.5f - lampX) / lampReach;
          const float fall = (1.08f - 0.6f * (dx * dx + dy * dy)) * (rowVignette + v[x]);
          out[x] = {1.07f * fall * tint.r, 0.90f * fall * tint.g, 0.62f * fall * tint.b};
        }
        return;
      }
      case TableLighting::HalfShadow:
        for (int x = 0; x < w; ++x) {
          const float d = (x + 0.5f) * edgeNx + py * edgeNy - edgeOffset;
          const float t = std::min(std::max((d + 8.0f) / 16.0f, 0.0f), 1.0f);
          const float f = (1.0f - 0.55f * t * t * (3 - 2 * t)) * (rowVignette + v[x]);
          out[x] = {f * tint.r, f * tint.g, f * 1.03f * tint.b};
        }
        return;
      case TableLighting::HalfLight:
      case TableLighting::Neutral:
      case TableLighting::Noise: {
        const float level = kind == TableLighting::HalfLight ? 0.5f : 1.0f;
        for (int x = 0; x < w; ++x) {
          const float f = level * (rowVignette + v[x]);
          out[x] = {f * tint.r, f * tint.g, f * tint.b};
        }
        return;
      }
    }
  }
};

}  // namespace

const char* TableLightingName(TableLighting lighting) {
  switch (lighting) {
    case TableLighting::Neutral: return "Neutral";
    case TableLighting::WarmLamp: return "WarmLamp";
    case TableLighting::HalfShadow: return "HalfShadow";
    case TableLighting::HalfLight: return "HalfLight";
    case TableLighting::Noise: return "Noise";
  }
  return "Unknown";
}

const char* TableSurfaceName(TableSurface surface) {
  switch (surface) {
    case TableSurface::WhitePaper: return "WhitePaper";
    case TableSurface::MidGrey: return "MidGrey";
    case TableSurface::BlueMat: return "BlueMat";
    case TableSurface::GreenMat: return "GreenMat";
  }
  return "Unknown";
}

bool SimulatedTable::Place(std::string_view layout, std::vector<PlacedStick>& sticks, std::string& error) const {
  sticks.clear();
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    error = "simulated table: size " + std::to_string(width) + " x " + std::to_string(height) +
            " is not a picture size (1 to " + std::to_string(kMaxSide) + " a side)";
    return false;
  }
  std::string letters;
  for (size_t i = 0; i < layout.size(); ++i) {
    const char c = layout[i];
    if (c == ' ' || c == '\t') continue;
    if (c != 'U' && c != 'R' && c != 'D' && c != 'L' && c != '[' && c != ']') {
      error = std::string("simulated table: unknown stick letter '") + c + "' at column " + std::to_string(i + 1) +
              " (use U R D L [ ])";
      return false;
    }
    letters.push_back(c);
  }
  Random random(seed);
  const float n = float(letters.size());
  const bool close = gapShare > 0;
  float spacing = width / std::max(n, 1.0f);
  float length = stickLengthShare > 0 ? stickLengthShare * height : std::min(0.62f * spacing, 0.36f * height);
  float firstX = spacing * 0.5f;
  if (close) {
    // Sticks at most 5% longer than asked and lying along the row still keep the gap between them.
    spacing = length * 1.05f * (1 + gapShare);
    firstX = width * 0.5f - spacing * (n - 1) / 2;
    if (!letters.empty() && firstX < length * 0.6f) {
      error = "simulated table: a row of " + std::to_string(letters.size()) + " sticks with gaps of " +
              std::to_string(gapShare) + " of their length does not fit " + std::to_string(width) + " pixels";
      return false;
    }
  }
  for (size_t i = 0; i < letters.size(); ++i) {
    PlacedStick stick;
    stick.letter = letters[i];
    float base = 0;
    switch (stick.letter) {
      case 'R': base = 0; break;
      case 'U': base = 90; break;
      case 'L': base = 180; break;
      case 'D': base = 270; break;
      // Slanted sticks may point either way along their slant.
      case '[': base = random.Range(0, 1) < 0.5f ? 45 : 225; break;
      case ']': base = random.Range(0, 1) < 0.5f ? 135 : 315; break;
    }
    stick.axisDegrees = base + angleOffsetDegrees + random.Range(-angleJitterDegrees, angleJitterDegrees);
    stick.length = length * random.Range(0.95f, 1.05f);
    stick.width = stick.length / random.Range(6.3f, 7.7f);
    stick.coatShare = random.Range(0.66f, 0.74f);
    const float sideways = random.Range(-positionJitter, positionJitter);
    stick.x = firstX + spacing * float(i) + (close ? 0.0f : sideways * spacing);
    stick.y = height * 0.5f + random.Range(-positionJitter, positionJitter) * 0.5f * spacing;
    sticks.push_back(stick);
  }
  return true;
}

namespace {

// A piece that is no stick: a disc, or a turned rectangle of length by width.
struct Piece {
  Colour colour;
  float x, y;
  float length, width;
  float degrees;
  bool round;
};

// The pixels a turned rectangle of the given half length and half width covers, with pad pixels more on each side,
// clipped to the picture; empty (x0 > x1 or y0 > y1) when it lies wholly outside.
Box Bounds(float cx, float cy, float degrees, float halfLength, float halfWidth, float pad, int w, int h) {
  const float c = std::abs(std::cos(degrees * kDegrees)), s = std::abs(std::sin(degrees * kDegrees));
  const float hx = c * halfLength + s * halfWidth + pad, hy = s * halfLength + c * halfWidth + pad;
  return {std::max(0, int(std::floor(cx - hx))), std::max(0, int(std::floor(cy - hy))),
          std::min(w - 1, int(std::ceil(cx + hx))), std::min(h - 1, int(std::ceil(cy + hy)))};
}

// Paints a stick or piece over its box with four samples a pixel for smooth edges; shade gives each sample's colour
// (or false for a sample off the piece) from its place along and across the piece's axis.
template <typename Shade>
void Paint(Colour* surface, int w, const Box& box, float cx, float cy, float degrees, Shade shade) {
  static constexpr std::array<std::array<float, 2>, 4> kSamples{{{-0.25f, -0.25f}, {0.25f, -0.25f},
                                                                 {-0.25f, 0.25f}, {0.25f, 0.25f}}};
  const float ux = std::cos(degrees * kDegrees);
  const float uy = -std::sin(degrees * kDegrees);
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      Colour sum{0, 0, 0};
      int covered = 0;
      for (const auto& sample : kSamples) {
        const float dx = x + 0.5f + sample[0] - cx;
        const float dy = y + 0.5f + sample[1] - cy;
        Colour c;
        if (!shade(dx * ux + dy * uy, -dx * uy + dy * ux, c)) continue;
        sum.r += c.r, sum.g += c.g, sum.b += c.b;
        ++covered;
      }
      if (covered == 0) continue;
      Colour& p = surface[size_t(y) * size_t(w) + size_t(x)];
      const float share = covered / 4.0f;
      p.r = p.r * (1 - share) + sum.r / 4;
      p.g = p.g * (1 - share) + sum.g / 4;
      p.b = p.b * (1 - share) + sum.b / 4;
    }
}

}  // namespace

bool SimulatedTable::Render(std::string_view layout, Picture& out, std::string& error,
                            std::vector<PlacedStick>* placed) const {
  std::vector<PlacedStick> sticks;
  if (!Place(layout, sticks, error)) return false;
  Random random(seed ^ 0xA5A5F00Du);
  const Light light(lighting, width, height, random);
  const size_t w = size_t(width);

  // The table: its colour, a slow unevenness of about ten levels and a fine grain.
  const Colour base = SurfaceColour(surface);
  const std::vector<float> across = SlowWave(width, 2.5f, random);
  const std::vector<float> down = SlowWave(height, 2.5f, random);
  const std::vector<float>& normals = Normals();
  const std::vector<uint32_t> grainStarts = RowStarts(height, random);
  const std::vector<uint32_t> noiseStarts = RowStarts(height, random);
  // The loops below store bytes, which may alias anything; what they read is held in plain pointers and values.
  auto tableAt = [base, acrossAt = across.data(), downAt = down.data(), grainAt = grainStarts.data(),
                  normalAt = normals.data()](int x, int y) {
    const float v = acrossAt[x] + downAt[y] + 2.3f * normalAt[grainAt[y] + uint32_t(x)];
    return Colour{base.r + v, base.g + v, base.b + v * 0.9f};
  };

  // The other things lie above or below the row, clear of the sticks.
  std::vector<Piece> pieces;
  const float rowY = height * 0.5f;
  if (blueCap) {
    const float side = random.Range(0, 1) < 0.5f ? -1.0f : 1.0f;
    pieces.push_back({kCap, random.Range(0.15f, 0.85f) * width, rowY + side * 0.3f * height, 0.09f * height,
                      0.09f * height, 0, true});
  }
  if (redEraser) {
    const float side = random.Range(0, 1) < 0.5f ? -1.0f : 1.0f;
    pieces.push_back({kEraser, random.Range(0.15f, 0.85f) * width, rowY + side * 0.3f * height, 0.09f * height,
                      0.05f * height, random.Range(0, 180), false});
  }

  // What each stick (with its shadow) and each piece covers.
  std::vector<Box> stickBoxes, boxes;
  for (const PlacedStick& s : sticks) {
    const float shadow = contactShadow ? 0.6f * s.width : 0.0f;
    stickBoxes.push_back(Bounds(s.x, s.y, s.axisDegrees, s.length / 2, s.width / 2, shadow + 1, width, height));
  }
  boxes = stickBoxes;
  for (const Piece& piece : pieces)
    boxes.push_back(Bounds(piece.x, piece.y, piece.degrees, piece.length / 2, piece.width / 2, 1, width, height));

  // Only the rows' stretches that the boxes and the blur around them reach are kept as colours before the camera's
  // pass; everywhere else the table is made on the way out, which saves most of the memory traffic of a large
  // picture.
  const float sigma = blurSigma * float(height) / 720.0f;
  const int margin = 2 * BlurRadius(sigma) + 1;
  std::vector<int> spanFrom(size_t(height), width), spanTo(size_t(height), -1);
  for (const Box& b : boxes) {
    if (b.x0 > b.x1) continue;
    for (int row = std::max(0, b.y0 - margin); row <= std::min(height - 1, b.y1 + margin); ++row) {
      spanFrom[size_t(row)] = std::min(spanFrom[size_t(row)], std::max(0, b.x0 - margin));
      spanTo[size_t(row)] = std::max(spanTo[size_t(row)], std::min(width - 1, b.x1 + margin));
    }
  }
  // Left uninitialised: only the spans are ever written and read.
  const std::unique_ptr<Colour[]> table(new Colour[w * size_t(height)]);
  for (int y = 0; y < height; ++y)
    for (int x = spanFrom[size_t(y)]; x <= spanTo[size_t(y)]; ++x) table[size_t(y) * w + size_t(x)] = tableAt(x, y);

  if (contactShadow) {
    // Darkest right under the stick's edge, fading out over about half its width.
    for (size_t i = 0; i < sticks.size(); ++i) {
      const PlacedStick& s = sticks[i];
      const Box& b = stickBoxes[i];
      const float soft = 0.6f * s.width;
      const float ux = std::cos(s.axisDegrees * kDegrees), uy = -std::sin(s.axisDegrees * kDegrees);
      for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
          const float dx = x + 0.5f - s.x, dy = y + 0.5f - s.y;
          const float da = std::max(std::abs(dx * ux + dy * uy) - s.length / 2, 0.0f);
          const float dc = std::max(std::abs(-dx * uy + dy * ux) - s.width / 2, 0.0f);
          const float d = std::sqrt(da * da + dc * dc);
          if (d >= soft) continue;
          const float f = 1.0f - 0.3f * (1.0f - d / soft);
          Colour& p = table[size_t(y) * w + size_t(x)];
          p.r *= f, p.g *= f, p.b *= f;
        }
    }
  }

  // Each stick rounded across like a real stick, its coat dark towards the tip.
  for (size_t i = 0; i < sticks.size(); ++i) {
    const PlacedStick& s = sticks[i];
    const float coatStart = s.length / 2 - s.coatShare * s.length;
    auto shade = [&](float along, float acrossAxis, Colour& c) {
      if (std::abs(along) > s.length / 2 || std::abs(acrossAxis) > s.width / 2) return false;
      const float q = 2 * acrossAxis / s.width;
      const float round = 1.0f - 0.22f * q * q;
      const Colour& k = along > coatStart ? kCoat : kHandle;
      c = {k.r * round, k.g * round, k.b * round};
      return true;
    };
    Paint(table.get(), width, stickBoxes[i], s.x, s.y, s.axisDegrees, shade);
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    auto shade = [&](float along, float acrossAxis, Colour& c) {
      if (piece.round ? along * along + acrossAxis * acrossAxis > piece.length * piece.length / 4
                      : std::abs(along) > piece.length / 2 || std::abs(acrossAxis) > piece.width / 2)
        return false;
      c = piece.colour;
      return true;
    };
    Paint(table.get(), width, boxes[sticks.size() + i], piece.x, piece.y, piece.degrees, shade);
  }

  boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const Box& b) { return b.x0 > b.x1 || b.y0 > b.y1; }),
              boxes.end());
  if (sigma > 0) BlurBoxes(table.get(), width, height, boxes, sigma);

  // Then the camera: the light on the table, vignetting, the colour cast and sensor noise.
  const float noise = std::max(noiseSigma, 0.0f) + (lighting == TableLighting::Noise ? 10.0f : 0.0f);
  const Colour tint = cast == ColourCast::Warm ? Colour{1.10f, 1.0f, 0.90f}
                      : cast == ColourCast::Cool ? Colour{0.90f, 1.0f, 1.10f}
                                                 : Colour{1, 1, 1};
  const float cx = width * 0.5f, cy = height * 0.5f;
  const float corner2 = cx * cx + cy * cy;
  const float fade = 1.0f - std::clamp(cornerLight, 0.0f, 1.0f);
  std::vector<float> vignette(w);
  for (int x = 0; x < width; ++x) {
    const float dx = x + 0.5f - cx;
    vignette[size_t(x)] = -fade * dx * dx / corner2;
  }
  std::vector<Colour> lightRow(w);
  out.width = width;
  out.height = height;
  out.rgba.resize(w * size_t(height) * 4);
  for (int y = 0; y < height; ++y) {
    const float dy = y + 0.5f - cy;
    light.Row(y, vignette, 1.0f - fade * dy * dy / corner2, tint, lightRow.data());
    const Colour* row = &table[size_t(y) * w];
    uint8_t* const o = &out.rgba[size_t(y) * w * 4];
    const Colour* const l = lightRow.data();
    // Each channel reads the normal values from its own place in the row's run.
    const float* const n = &normals[noiseStarts[size_t(y)]];
    auto expose = [o, l, n, noise](int x0, int x1, auto colourAt) {
      for (int x = x0; x < x1; ++x) {
        const Colour p = colourAt(x);
        // Written as one four-byte store.
        const uint8_t bytes[4] = {ToByte(p.r * l[x].r + noise * n[3 * x]), ToByte(p.g * l[x].g + noise * n[3 * x + 1]),
                                  ToByte(p.b * l[x].b + noise * n[3 * x + 2]), 255};
        std::memcpy(o + size_t(x) * 4, bytes, 4);
      }
    };
    auto made = [&tableAt, y](int x) { return tableAt(x, y); };
    const int from = std::min(spanFrom[size_t(y)], width), to = std::max(spanTo[size_t(y)] + 1, from);
    expose(0, from, made);
    expose(from, to, [row](int x) { return row[x]; });
    expose(to, width, made);
  }
  if (placed) *placed = std::move(sticks);
  return true;
}
