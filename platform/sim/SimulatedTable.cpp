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

constexpr Colour kTable{226, 222, 211};
constexpr Colour kCoat{90, 50, 25};
constexpr Colour kHandle{225, 185, 130};

float SmoothStep(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l)); }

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
  const float spacing = width / std::max(n, 1.0f);
  const float length = std::min(0.62f * spacing, 0.36f * height);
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
    stick.x = spacing * (float(i) + 0.5f) + random.Range(-positionJitter, positionJitter) * spacing;
    stick.y = height * 0.5f + random.Range(-positionJitter, positionJitter) * 0.5f * spacing;
    sticks.push_back(stick);
  }
  return true;
}

bool SimulatedTable::Render(std::string_view layout, Picture& out, std::string& error,
                            std::vector<PlacedStick>* placed) const {
  std::vector<PlacedStick> sticks;
  if (!Place(layout, sticks, error)) return false;
  Random random(seed ^ 0xA5A5F00Du);
  const Light light(lighting, width, height, random);

  // The table first, with a faint grain so it is not one flat colour.
  std::vector<Colour> surface(size_t(width) * height);
  const float grainPhase = random.Range(0, 6.28f);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float grain = 3.0f * std::sin(y * 0.045f + 2.0f * std::sin(x * 0.004f + grainPhase));
      surface[size_t(y) * width + x] = {kTable.r + grain, kTable.g + grain, kTable.b + grain * 0.8f};
    }

  // Each stick with four samples a pixel for smooth edges, rounded across like a real stick, and its coat dark
  // towards the tip.
  static constexpr std::array<std::array<float, 2>, 4> kSamples{{{-0.25f, -0.25f}, {0.25f, -0.25f},
                                                                 {-0.25f, 0.25f}, {0.25f, 0.25f}}};
  for (const PlacedStick& s : sticks) {
    const float ux = std::cos(s.axisDegrees * kDegrees);
    const float uy = -std::sin(s.axisDegrees * kDegrees);
    const float reach = s.length / 2 + s.width;
    const int x0 = std::max(0, int(std::floor(s.x - reach)));
    const int x1 = std::min(width - 1, int(std::ceil(s.x + reach)));
    const int y0 = std::max(0, int(std::floor(s.y - reach)));
    const int y1 = std::min(height - 1, int(std::ceil(s.y + reach)));
    const float coatStart = s.length / 2 - s.coatShare * s.length;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        Colour sum{0, 0, 0};
        int covered = 0;
        for (const auto& sample : kSamples) {
          const float dx = x + 0.5f + sample[0] - s.x;
          const float dy = y + 0.5f + sample[1] - s.y;
          const float along = dx * ux + dy * uy;
          const float across = -dx * uy + dy * ux;
          if (std::abs(along) > s.length / 2 || std::abs(across) > s.width / 2) continue;
          const float round = 1.0f - 0.22f * std::pow(2 * across / s.width, 2.0f);
          const Colour& c = along > coatStart ? kCoat : kHandle;
          sum.r += c.r * round;
          sum.g += c.g * round;
          sum.b += c.b * round;
          ++covered;
        }
        if (covered == 0) continue;
        Colour& p = surface[size_t(y) * width + x];
        const float share = covered / 4.0f;
        p.r = p.r * (1 - share) + sum.r / 4;
        p.g = p.g * (1 - share) + sum.g / 4;
        p.b = p.b * (1 - share) + sum.b / 4;
      }
  }

  out.width = width;
  out.height = height;
  out.rgba.resize(size_t(width) * height * 4);
  const float noise = lighting == TableLighting::Noise ? 10.0f : 0.0f;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Colour& p = surface[size_t(y) * width + x];
      const Colour l = light.At(x + 0.5f, y + 0.5f);
      uint8_t* o = &out.rgba[(size_t(y) * width + x) * 4];
      if (noise > 0) {
        o[0] = ToByte(p.r * l.r + noise * random.Normal());
        o[1] = ToByte(p.g * l.g + noise * random.Normal());
        o[2] = ToByte(p.b * l.b + noise * random.Normal());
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
