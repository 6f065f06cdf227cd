#include "platform/sim/SimulatedTable.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// A cheap, well-mixed hash of a pixel's place, for grain and noise that cost no random draw per pixel.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  return h ^ (h >> 15);
}

// A slow wave across one side of the table: two sines of random phase, together within +-amplitude.
std::vector<float> SlowWave(int n, float amplitude, Random& random) {
  const float p1 = random.Range(0, 6.28f), p2 = random.Range(0, 6.28f);
  const float f1 = random.Range(1.0f, 2.0f) * 6.28f / float(std::max(n, 1));
  const float f2 = random.Range(2.5f, 4.0f) * 6.28f / float(std::max(n, 1));
  std::vector<float> wave(size_t(std::max(n, 0)));
  for (int i = 0; i < n; ++i) wave[size_t(i)] = amplitude * (0.65f * std::sin(f1 * i + p1) + 0.35f * std::sin(f2 * i + p2));
  return wave;
}

// A box of pixels, inclusive bounds.
struct Box {
  int x0, y0, x1, y1;
};

// Blurs the boxes of the picture with a Gaussian of the given deviation, in two passes; outside the boxes the
// picture is smooth enough that a blur would not change it. Overlapping boxes are merged first, so no pixel is
// blurred twice.
void BlurBoxes(std::vector<Colour>& surface, int w, int h, std::vector<Box> boxes, float sigma) {
  const int radius = int(std::ceil(3 * sigma));
  if (radius < 1) return;
  std::vector<float> kernel(size_t(2 * radius + 1));
  float total = 0;
  for (int i = -radius; i <= radius; ++i) total += kernel[size_t(i + radius)] = std::exp(-0.5f * i * i / (sigma * sigma));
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

float SmoothStep(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Rounds to the nearest level; the picture is written once a pixel, so this stays clear of lround.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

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

  Colour At(float x, float y) const {
    switch (kind) {
      case TableLighting::WarmLamp: {
        const float dx = (x - lampX) / lampReach;
        const float dy = (y - lampY) / lampReach;
        const float fall = 1.08f - 0.6f * (dx * dx + dy * dy);
        return {1.07f * fall, 0.90f * fall, 0.62f * fall};
      }
      case TableLighting::HalfShadow: {
        const float d = x * edgeNx + y * edgeNy - edgeOffset;
        const float f = 1.0f - 0.55f * SmoothStep(-8.0f, 8.0f, d);
        return {f, f, f * 1.03f};
      }
      case TableLighting::HalfLight:
        return {0.5f, 0.5f, 0.5f};
      case TableLighting::Neutral:
      case TableLighting::Noise:
        break;
    }
    return {1, 1, 1};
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

// Paints a stick or piece with four samples a pixel for smooth edges; shade gives each sample's colour (or false
// for a sample off the piece) from its place along and across the piece's axis.
template <typename Shade>
void Paint(std::vector<Colour>& surface, int w, int h, float cx, float cy, float degrees, float reach, Shade shade,
           std::vector<Box>& boxes) {
  static constexpr std::array<std::array<float, 2>, 4> kSamples{{{-0.25f, -0.25f}, {0.25f, -0.25f},
                                                                 {-0.25f, 0.25f}, {0.25f, 0.25f}}};
  const float ux = std::cos(degrees * kDegrees);
  const float uy = -std::sin(degrees * kDegrees);
  const int x0 = std::max(0, int(std::floor(cx - reach)));
  const int x1 = std::min(w - 1, int(std::ceil(cx + reach)));
  const int y0 = std::max(0, int(std::floor(cy - reach)));
  const int y1 = std::min(h - 1, int(std::ceil(cy + reach)));
  if (x0 > x1 || y0 > y1) return;
  boxes.push_back({x0, y0, x1, y1});
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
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

  // The table first: its colour, a slow unevenness of about ten levels and a fine grain.
  const Colour base = SurfaceColour(surface);
  const std::vector<float> across = SlowWave(width, 2.5f, random);
  const std::vector<float> down = SlowWave(height, 2.5f, random);
  const uint32_t grainSeed = uint32_t(random.Next());
  std::vector<Colour> table(w * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float grain = float(Hash(uint32_t(x), uint32_t(y), grainSeed) >> 29) - 3.5f;
      const float v = across[size_t(x)] + down[size_t(y)] + grain;
      table[size_t(y) * w + size_t(x)] = {base.r + v, base.g + v, base.b + v * 0.9f};
    }

  std::vector<Box> boxes;
  if (contactShadow) {
    // Darkest right under the stick's edge, fading out over about half its width.
    for (const PlacedStick& s : sticks) {
      const float soft = 0.6f * s.width;
      auto shade = [&](float along, float acrossAxis, Colour& c) {
        const float da = std::max(std::abs(along) - s.length / 2, 0.0f);
        const float dc = std::max(std::abs(acrossAxis) - s.width / 2, 0.0f);
        const float d = std::sqrt(da * da + dc * dc);
        if (d >= soft) return false;
        const float f = 1.0f - 0.3f * (1.0f - d / soft);
        c = {f, f, f};
        return true;
      };
      const float reach = s.length / 2 + s.width;
      const float ux = std::cos(s.axisDegrees * kDegrees), uy = -std::sin(s.axisDegrees * kDegrees);
      const int x0 = std::max(0, int(std::floor(s.x - reach))), x1 = std::min(width - 1, int(std::ceil(s.x + reach)));
      const int y0 = std::max(0, int(std::floor(s.y - reach))), y1 = std::min(height - 1, int(std::ceil(s.y + reach)));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const float dx = x + 0.5f - s.x, dy = y + 0.5f - s.y;
          Colour f;
          if (!shade(dx * ux + dy * uy, -dx * uy + dy * ux, f)) continue;
          Colour& p = table[size_t(y) * w + size_t(x)];
          p.r *= f.r, p.g *= f.g, p.b *= f.b;
        }
    }
  }

  // Each stick rounded across like a real stick, its coat dark towards the tip.
  for (const PlacedStick& s : sticks) {
    const float coatStart = s.length / 2 - s.coatShare * s.length;
    auto shade = [&](float along, float acrossAxis, Colour& c) {
      if (std::abs(along) > s.length / 2 || std::abs(acrossAxis) > s.width / 2) return false;
      const float q = 2 * acrossAxis / s.width;
      const float round = 1.0f - 0.22f * q * q;
      const Colour& k = along > coatStart ? kCoat : kHandle;
      c = {k.r * round, k.g * round, k.b * round};
      return true;
    };
    Paint(table, width, height, s.x, s.y, s.axisDegrees, s.length / 2 + s.width, shade, boxes);
  }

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
  for (const Piece& piece : pieces) {
    auto shade = [&](float along, float acrossAxis, Colour& c) {
      if (piece.round ? along * along + acrossAxis * acrossAxis > piece.length * piece.length / 4
                      : std::abs(along) > piece.length / 2 || std::abs(acrossAxis) > piece.width / 2)
        return false;
      c = piece.colour;
      return true;
    };
    Paint(table, width, height, piece.x, piece.y, piece.degrees, piece.length, shade, boxes);
  }

  if (blurSigma > 0) BlurBoxes(table, width, height, boxes, blurSigma * float(height) / 720.0f);

  // Then the camera: the light on the table, vignetting, the colour cast and sensor noise.
  static const std::array<float, 1024> kNormal = [] {
    std::array<float, 1024> values{};
    Random r(12345);
    for (float& v : values) v = r.Normal();
    return values;
  }();
  const float noise = std::max(noiseSigma, 0.0f) + (lighting == TableLighting::Noise ? 10.0f : 0.0f);
  const uint32_t noiseSeed = uint32_t(random.Next());
  const Colour tint = cast == ColourCast::Warm ? Colour{1.10f, 1.0f, 0.90f}
                      : cast == ColourCast::Cool ? Colour{0.90f, 1.0f, 1.10f}
                                                 : Colour{1, 1, 1};
  const float cx = width * 0.5f, cy = height * 0.5f;
  const float corner2 = cx * cx + cy * cy;
  const float fade = 1.0f - std::clamp(cornerLight, 0.0f, 1.0f);
  out.width = width;
  out.height = height;
  out.rgba.resize(w * size_t(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Colour& p = table[size_t(y) * w + size_t(x)];
      Colour l = light.At(x + 0.5f, y + 0.5f);
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float v = 1.0f - fade * (dx * dx + dy * dy) / corner2;
      l = {l.r * v * tint.r, l.g * v * tint.g, l.b * v * tint.b};
      uint8_t* o = &out.rgba[(size_t(y) * w + size_t(x)) * 4];
      if (noise > 0) {
        const uint32_t hsh = Hash(uint32_t(x), uint32_t(y), noiseSeed);
        o[0] = ToByte(p.r * l.r + noise * kNormal[hsh & 1023]);
        o[1] = ToByte(p.g * l.g + noise * kNormal[(hsh >> 11) & 1023]);
        o[2] = ToByte(p.b * l.b + noise * kNormal[(hsh >> 22) & 1023]);
      } else {
        o[0] = ToByte(p.r * l.r);
        o[1] = ToByte(p.g * l.g);
        o[2] = ToByte(p.b * l.b);
      }
      o[3] = 255;
    }
  if (placed) *placed = std::move(sticks);
  return true;
}
