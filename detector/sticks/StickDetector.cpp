#include "detector/sticks/StickDetector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// The table's colour is balanced to this grey, so the tuning values read the same under any light.
constexpr int kBalancedTable = 230;
// The search runs on a picture about this wide or this high, whichever shrinks the frame more (sticks are sized by
// the picture's height, so a 4:3 frame shrinks as far as a 16:9 one of its height); larger frames are shrunk by a
// whole factor first.
constexpr int kSearchWidth = 320;
constexpr int kSearchHeight = 180;
constexpr int kMaxShrink = 8;
// The coat/handle split is read from the sum of green and blue, halved, in this many steps.
constexpr int kShadeBins = 256;
// The brightness value at which each stick is split at its own divide between coat and handle.
constexpr float kOwnSplit = 110.0f;
// Hue window of the stick colours, in degrees: the coat sits near 23, the handle near 35.
constexpr int kHueLow = 4;
constexpr int kHueHigh = 52;
// How far, in levels, noise may push a pixel's green below its blue and still let it join a stick.
constexpr int kJoinSlack = 12;

// What the detector keeps of a found blob to draw the analysed picture.
struct StickShape {
  double cx = 0, cy = 0;  // centre, picture pixels
  double ux = 1, uy = 0;  // unit long axis, picture coordinates, towards the tip when tipKnown
  double length = 0, width = 0;
  bool tipKnown = false;
  int32_t label = STICK_LABEL_UNKNOWN;
  int32_t direction = STICK_DIRECTION_UNKNOWN;
};

// A blob of stick pixels in the search picture: its bounds, inclusive, and its pixel count.
struct Blob {
  int x0, y0, x1, y1;
  int area;
};

struct Thresholds {
  int saturation;
  // The least saturation of a pixel that joins a stick found already; a thin handle under noise, or a light one on
  // a coloured table, drops below the full saturation here and there.
  int joinSaturation;
  // The brightness tuning as a share of the stick's own split, in 1/256.
  int split;
  int value;
};

// A channel times its balancing factor in 1/256. A handle lighter than the table goes past white here, and stays
// there: cut at white, its colours would run together.
inline int Balanced(int channel, int factor) { return (channel * factor) >> 8; }

// True (1) for a balanced pixel of the stick colours; they are orange-brown, so red is the largest channel and blue
// the smallest. The tests are combined without branches: on a noisy frame they would be mispredicted half the time.
// slack lets noise push green below blue by that many levels, for pixels that only join a stick found already.
inline int IsStick(int r, int g, int b, int saturation, int value, int slack = 0) {
  const int span = r - b;
  const int hue = (g - b) * 60;
  return int(r >= g) & int(g + slack >= b) & int(r >= value) & int(span * 255 >= saturation * r) &
         int(hue + slack * 60 >= kHueLow * span) & int(hue <= kHueHigh * span);
}

// Sums of one blob's pixels, relative to its region's corner, and per shade the count and position sums, so the
// coat can be split from the handle once the stick's own shades are known.
struct Moments {
  int64_t n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  std::array<int, kShadeBins> shadeN{};
  std::array<int64_t, kShadeBins> shadeX{};
  std::array<int64_t, kShadeBins> shadeY{};

  void Add(int x, int y, int shade) {
    n += 1;
    sx += x;
    sy += y;
    sxx += int64_t(x) * x;
    syy += int64_t(y) * y;
    sxy += int64_t(x) * y;
    shadeN[size_t(shade)] += 1;
    shadeX[size_t(shade)] += x;
    shadeY[size_t(shade)] += y;
  }
};

// The shade that best splits a stick into a dark and a light part (the one that keeps the two parts' shades
// closest together, after Otsu): the pixels below it are the dark part.
int SplitShade(const std::array<int, kShadeBins>& counts) {
  double total = 0, sum = 0;
  for (int i = 0; i < kShadeBins; ++i) {
    total += counts[size_t(i)];
    sum += double(i) * counts[size_t(i)];
  }
  double below = 0, belowSum = 0, best = -1;
  int split = 0;
  for (int i = 0; i < kShadeBins; ++i) {
    below += counts[size_t(i)];
    belowSum += double(i) * counts[size_t(i)];
    const double above = total - below;
    if (below == 0 || above == 0) continue;
    const double d = belowSum / below - (sum - belowSum) / above;
    const double between = below * above * d * d;
    if (between > best) {
      best = between;
      split = i + 1;
    }
  }
  return split;
}

int RoundToInt(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

}  // namespace

int32_t StickDirectionOf(double axisDegrees, bool tipKnown) {
  double a = std::fmod(axisDegrees, 360.0);
  if (a < 0) a += 360.0;
  const double axis = std::fmod(a, 180.0);
  if (axis <= 22.5 || axis >= 157.5) {
    if (!tipKnown) return STICK_DIRECTION_HORIZONTAL;
    return (a < 90.0 || a > 270.0) ? STICK_DIRECTION_RIGHT : STICK_DIRECTION_LEFT;
  }
  if (axis >= 67.5 && axis <= 112.5) {
    if (!tipKnown) return STICK_DIRECTION_VERTICAL;
    return a < 180.0 ? STICK_DIRECTION_TOP : STICK_DIRECTION_BOTTOM;
  }
  return axis < 90.0 ? STICK_DIRECTION_SLANT_RIGHT : STICK_DIRECTION_SLANT_LEFT;
}

struct StickDetector::Impl {
  cv::Mat small;   // the shrunk search picture
  cv::Mat level;   // the search picture's brightness with the stick colours cut out, and whether it is table
  cv::Mat tableLevel;  // the table's own brightness at each search pixel, and whether it could be filled in
  cv::Mat colourClass;  // per search pixel: 1 for a colour that joins a stick, 3 for one that also starts one
  cv::Mat balancedRed;  // per search pixel, its red balanced by the frame's table colour
  cv::Mat labels;
  cv::Mat kernel;
  int kernelSize = 0;
  std::vector<Blob> blobs;
  std::vector<int> stack;
  std::vector<uint8_t> member;
  std::vector<StickShape> shapes;
  std::array<uint16_t, 256> balance{};
  // The balancing factors of the table at each brightness, per channel; at 0, where no table could be seen, the
  // frame's table colour's.
  std::array<std::array<uint16_t, 3>, 256> atLevel{};
  // Per brightness (the sum of the three channels) of the sampled pixels: their channel sums and their count.
  std::array<std::array<int, 4>, 3 * 255 + 1> brightness{};

  Impl() {
    // A nearly black table cannot be balanced; its factor is capped so noise does not turn into colour.
    for (int t = 0; t < 256; ++t) balance[t] = static_cast<uint16_t>((kBalancedTable << 8) / std::max(t, 24));
  }

  void Run(const uint8_t* rgba, int w, int h, const Thresholds& t);
  void FindBlobs(int frameLevel, int least);
  void Measure(const uint8_t* rgba, int w, int h, int shrink, int component, const Thresholds& t);
};

StickDetector::StickDetector() : impl_(std::make_unique<Impl>()) {}
StickDetector::~StickDetector() = default;

void StickDetector::SetSaturation(float v) { saturation_.store(v); }
void StickDetector::SetBrightness(float v) { brightness_.store(v); }
void StickDetector::SetValue(float v) { value_.store(v); }
float StickDetector::saturation() const { return saturation_.load(); }
float StickDetector::brightness() const { return brightness_.load(); }
float StickDetector::value() const { return value_.load(); }

std::vector<StickRecord> StickDetector::Detect(const uint8_t* rgba, int w, int h) {
  impl_->shapes.clear();
  if (rgba == nullptr || w <= 0 || h <= 0) return {};
  // The setters may run on another thread during a detection; one frame uses one reading of them.
  const float split = std::clamp(brightness_.load(), 0.0f, 255.0f) / kOwnSplit;
  const int saturation = RoundToInt(saturation_.load());
  const Thresholds t{saturation, saturation * 3 / 4, static_cast<int>(std::lround(split * 256)),
                     RoundToInt(value_.load())};
  impl_->Run(rgba, w, h, t);
  std::vector<StickRecord> records;
  records.reserve(impl_->shapes.size());
  for (const StickShape& s : impl_->shapes)
    records.push_back({s.label, s.direction, static_cast<int32_t>(std::lround(s.cx)),
                       static_cast<int32_t>(std::lround(s.cy))});
  return records;
}

void StickDetector::Impl::Run(const uint8_t* rgba, int w, int h, const Thresholds& t) {
  const int shrink = std::clamp(int(std::lround(std::max(double(w) / kSearchWidth, double(h) / kSearchHeight))), 1,
                                kMaxShrink);
  const int sw = w / shrink;
  const int sh = h / shrink;
  if (sw < 16 || sh < 16) return;

  const cv::Mat frame(h, w, CV_8UC4, const_cast<uint8_t*>(rgba));
  // Each search pixel is the mean of the middle two by two pixels of its block (at an odd factor, of the middle one
  // and those right of and below it): enough against sensor noise, and many times cheaper than the whole block.
  if (shrink > 1) {
    small.create(sh, sw, CV_8UC4);
    const int a = (shrink - 1) / 2;
    for (int y = 0; y < sh; ++y) {
      const uint8_t* top = rgba + (size_t(y * shrink + a) * size_t(w) + size_t(a)) * 4;
      const uint8_t* bottom = top + size_t(w) * 4;
      uint8_t* o = small.ptr<uint8_t>(y);
      for (int x = 0; x < sw; ++x, top += 4 * shrink, bottom += 4 * shrink, o += 4)
        for (int c = 0; c < 4; ++c) o[c] = uint8_t((top[c] + top[c + 4] + bottom[c] + bottom[c + 4] + 2) >> 2);
    }
  } else {
    small = frame;
  }

  // The frame's overall table colour: the colour of the commonest brightness. Sticks cover far less than half of
  // any frame; a shadow may cover about half, and then a median of each channel on its own would mix the shadow's
  // channels with the light's into a colour the table has nowhere, while the commonest brightness is one side's.
  // Every other pixel of every other row is plenty.
  std::array<int, 3> tableColour{};
  {
    constexpr int kSums = 3 * 255 + 1;
    std::array<std::array<int, 4>, kSums>& bins = brightness;
    for (auto& bin : bins) bin = {0, 0, 0, 0};
    for (int y = 0; y < sh; y += 2) {
      const uint8_t* p = small.ptr<uint8_t>(y);
      for (int x = 0; x < sw; x += 2, p += 8) {
        std::array<int, 4>& bin = bins[size_t(p[0] + p[1] + p[2])];
        bin[0] += p[0], bin[1] += p[1], bin[2] += p[2], bin[3] += 1;
      }
    }
    // The commonest brightness within a window of about ten levels a channel, so grain and noise do not split it.
    constexpr int kWindow = 15;
    int count = 0, best = -1, bestAt = 0;
    for (int i = 0; i < kSums; ++i) {
      count += bins[size_t(i)][3];
      if (i >= 2 * kWindow + 1) count -= bins[size_t(i - 2 * kWindow - 1)][3];
      if (count > best) best = count, bestAt = i - kWindow;
    }
    std::array<long, 4> sum{};
    for (int i = std::max(0, bestAt - kWindow); i <= std::min(kSums - 1, bestAt + kWindow); ++i)
      for (size_t c = 0; c < 4; ++c) sum[c] += bins[size_t(i)][c];
    for (size_t c = 0; c < 3; ++c) tableColour[c] = sum[3] > 0 ? int(sum[c] / sum[3]) : 0;
  }
  const uint16_t global[3] = {balance[size_t(tableColour[0])], balance[size_t(tableColour[1])],
                              balance[size_t(tableColour[2])]};

  // Hue and saturation do not change when the light on a pixel grows or falls, so every colour test but the least
  // brightness reads the pixel balanced by the frame's table colour; only that test needs the table's brightness
  // around the pixel. Pixels of stick colours become holes in the brightness, and the table around them fills
  // them in by a closing, which fills every hole narrower than its kernel and keeps shadow edges sharp. (A closing
  // of each channel on its own would mix channels of different pixels into colours the table has nowhere, and an
  // average of the colours around would take on the colour of anything lying there.) A hole too broad to fill
  // keeps no brightness.
  level.create(sh, sw, CV_8UC2);
  colourClass.create(sh, sw, CV_8UC1);
  balancedRed.create(sh, sw, CV_16UC1);
  // The loops store bytes, which may alias anything; what they read is held in plain local values.
  const int holeSaturation = t.saturation / 2, saturation = t.saturation, joinSaturation = t.joinSaturation;
  const int red0 = global[0], green0 = global[1], blue0 = global[2];
  for (int y = 0; y < sh; ++y) {
    const uint8_t* p = small.ptr<uint8_t>(y);
    uint8_t* l = level.ptr<uint8_t>(y);
    uint8_t* c = colourClass.ptr<uint8_t>(y);
    uint16_t* red = balancedRed.ptr<uint16_t>(y);
    for (int x = 0; x < sw; ++x, p += 4, l += 2) {
      const int r = Balanced(p[0], red0);
      const int g = Balanced(p[1], green0);
      const int b = Balanced(p[2], blue0);
      const int span = r - b;
      const int hue = (g - b) * 60;
      const int saturated = span * 255;
      const int hueHigh = int(r >= g) & int(hue <= kHueHigh * span);
      const int stickHue = hueHigh & int(g >= b) & int(hue >= kHueLow * span);
      const int hole = stickHue & int(saturated >= holeSaturation * r);
      const int strong = stickHue & int(saturated >= saturation * r);
      // A thin handle under noise may drop below the saturation here and there, and a dark coat's green below
      // its blue, and cut a stick in two: pixels a little less saturated or off the hue join a stick, but never
      // start one.
      const int joins = hueHigh & int(g + kJoinSlack >= b) & int(hue + kJoinSlack * 60 >= kHueLow * span) &
                        int(saturated >= joinSaturation * r);
      c[x] = uint8_t(strong << 1 | joins);
      red[x] = uint16_t(std::min(r, 65535));
      const uint8_t on = uint8_t(hole - 1);
      // The mean of the three channels, near enough, and never 0 where there is table.
      l[0] = uint8_t(std::max(((p[0] + p[1] + p[2]) * 85) >> 8, 1) & on);
      l[1] = on;
    }
  }
  const int k = std::max(5, sw / 20) | 1;
  if (k != kernelSize) {
    kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(k, k));
    kernelSize = k;
  }
  cv::morphologyEx(level, tableLevel, cv::MORPH_CLOSE, kernel);
  // The table colour at each brightness, in the frame's own proportions of the channels, for the measuring.
  const int tableSum = std::max(tableColour[0] + tableColour[1] + tableColour[2], 3);
  for (int v = 0; v < 256; ++v)
    for (size_t c = 0; c < 3; ++c)
      atLevel[size_t(v)][c] = balance[size_t(std::min(tableColour[c] * v * 3 / tableSum, 255))];
  for (size_t c = 0; c < 3; ++c) atLevel[0][c] = global[c];

  FindBlobs(tableSum, t.value);
  // A stick of a full row of twelve still covers about fifty search pixels; smaller specks are noise.
  const int minArea = std::max(8, sw * sh / 4000);
  for (size_t b = 0; b < blobs.size(); ++b)
    if (blobs[b].area >= minArea) Measure(rgba, w, h, shrink, int(b) + 1, t);
}

// Labels the 8-connected blobs of stick pixels: a blob starts at a sure stick pixel and takes in every sure or
// joining one it touches. Only the few pixels of a stick colour have their brightness tested: balanced by the
// table around it, a pixel's red is its red balanced by the frame's table times the frame's table brightness over
// the brightness around it (inside a piece too broad for the closing there is no table to see, and the frame's
// table stands in). Stick pixels are few, so a flood fill from each unlabelled one costs little more than one
// pass over the picture.
void StickDetector::Impl::FindBlobs(int frameLevel, int least) {
  const int sw = colourClass.cols;
  const int sh = colourClass.rows;
  labels.create(sh, sw, CV_32S);
  labels.setTo(0);
  blobs.clear();
  int* lab = labels.ptr<int>(0);
  const uint8_t* cls = colourClass.ptr<uint8_t>(0);
  const uint8_t* around = tableLevel.ptr<uint8_t>(0);
  const uint16_t* red = balancedRed.ptr<uint16_t>(0);
  // 2 for a sure stick pixel, 1 for a joining one, 0 for none.
  auto kind = [&](int i) {
    if (cls[i] == 0) return 0;
    const int table = around[2 * i + 1] != 0 ? 3 * around[2 * i] : frameLevel;
    if (red[i] * frameLevel < least * table) return 0;
    return cls[i] & 2 ? 2 : 1;
  };
  for (int start = 0; start < sw * sh; ++start) {
    if (cls[start] < 2 || lab[start] != 0 || kind(start) != 2) continue;
    const int id = int(blobs.size()) + 1;
    Blob blob{start % sw, start / sw, start % sw, start / sw, 0};
    stack.clear();
    stack.push_back(start);
    lab[start] = id;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      const int x = i % sw;
      const int y = i / sw;
      ++blob.area;
      blob.x0 = std::min(blob.x0, x);
      blob.x1 = std::max(blob.x1, x);
      blob.y0 = std::min(blob.y0, y);
      blob.y1 = std::max(blob.y1, y);
      for (int ny = std::max(0, y - 1); ny <= std::min(sh - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(sw - 1, x + 1); ++nx) {
          const int j = ny * sw + nx;
          if (lab[j] == 0 && kind(j) != 0) {
            lab[j] = id;
            stack.push_back(j);
          }
        }
    }
    blobs.push_back(blob);
  }
}

// Measures one blob on the full picture: the search picture finds where it lies, the full pixels give its shape.
void StickDetector::Impl::Measure(const uint8_t* rgba, int w, int h, int shrink, int component,
                                  const Thresholds& t) {
  const int sw = labels.cols;
  const int sh = labels.rows;
  const Blob& blob = blobs[size_t(component) - 1];
  const int gx0 = std::max(0, blob.x0 - 1);
  const int gy0 = std::max(0, blob.y0 - 1);
  const int gx1 = std::min(sw, blob.x1 + 2);
  const int gy1 = std::min(sh, blob.y1 + 2);
  const int gw = gx1 - gx0;
  const int gh = gy1 - gy0;

  // The blob's search pixels grown by one, so the full pixels on its rim that the shrinking blurred away count too.
  member.assign(size_t(gw) * gh, 0);
  for (int y = gy0; y < gy1; ++y) {
    const int* row = labels.ptr<int>(y);
    for (int x = gx0; x < gx1; ++x) {
      if (row[x] != component) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int mx = x + dx - gx0;
          const int my = y + dy - gy0;
          if (mx >= 0 && my >= 0 && mx < gw && my < gh) member[size_t(my) * gw + mx] = 1;
        }
    }
  }

  const int x0 = gx0 * shrink;
  const int y0 = gy0 * shrink;

  Moments m;
  // The balanced colour of the whole blob, every pixel of it counted whether it passes as a stick's or not.
  std::array<int64_t, 4> colour{};
  const int joinSaturation = t.joinSaturation, least = t.value;
  // Cell by cell, each with the balance of the table around it; the last search cell of a row or column also
  // covers the few pixels that the whole-factor shrink left over.
  for (int cy = gy0; cy < gy1; ++cy) {
    const uint8_t* memberRow = member.data() + size_t(cy - gy0) * gw;
    const uint8_t* levelRow = tableLevel.ptr<uint8_t>(cy);
    const int ya = cy * shrink, yb = cy == sh - 1 ? h : ya + shrink;
    for (int cx = gx0; cx < gx1; ++cx) {
      if (!memberRow[cx - gx0]) continue;
      const uint8_t* around = levelRow + size_t(cx) * 2;
      const uint16_t* s = atLevel[around[1] != 0 ? around[0] : 0].data();
      const int fr = s[0], fg = s[1], fb = s[2];
      const int xa = cx * shrink, xb = cx == sw - 1 ? w : xa + shrink;
      for (int y = ya; y < yb; ++y) {
        const uint8_t* p = rgba + (size_t(y) * size_t(w) + size_t(xa)) * 4;
        for (int x = xa; x < xb; ++x, p += 4) {
          const int r = Balanced(p[0], fr);
          const int g = Balanced(p[1], fg);
          const int b = Balanced(p[2], fb);
          colour[0] += r, colour[1] += g, colour[2] += b, colour[3] += 1;
          // Green and blue tell the coat from the handle best: the coat has about a quarter of the handle's,
          // while light and shadow change all three channels alike.
          if (IsStick(r, g, b, joinSaturation, least, kJoinSlack))
            m.Add(x - x0, y - y0, std::min((g + b) >> 1, kShadeBins - 1));
        }
      }
    }
  }
  if (m.n < 2 * shrink * shrink * 8) return;

  const double n = double(m.n);
  const double mx = double(m.sx) / n;
  const double my = double(m.sy) / n;
  const double cxx = double(m.sxx) / n - mx * mx;
  const double cyy = double(m.syy) / n - my * my;
  const double cxy = double(m.sxy) / n - mx * my;
  const double half = (cxx + cyy) / 2;
  const double root = std::sqrt((cxx - cyy) * (cxx - cyy) / 4 + cxy * cxy);
  const double major = half + root;
  const double minor = std::max(half - root, 1.0 / 12);
  const double theta = 0.5 * std::atan2(2 * cxy, cxx - cyy);

  StickShape shape;
  shape.cx = x0 + mx;
  shape.cy = y0 + my;
  shape.ux = std::cos(theta);
  shape.uy = std::sin(theta);
  // A filled rectangle of length L has a variance of L * L / 12 along its side.
  shape.length = std::sqrt(12 * major);
  shape.width = std::sqrt(12 * minor);
  const double aspect = shape.length / shape.width;
  const double fill = n / (shape.length * shape.width);
  // Noise lends a piece of another colour stick-coloured pixels here and there, but its mean keeps its colour.
  const bool stickColoured = IsStick(int(colour[0] / colour[3]), int(colour[1] / colour[3]),
                                     int(colour[2] / colour[3]), t.joinSaturation / 2, 0);
  if (!stickColoured || aspect < 3.5 || aspect > 16 || fill < 0.45 || fill > 1.35) {
    shapes.push_back(shape);
    return;
  }

  // Each stick is split at its own divide between dark and light, whatever the table and the light make of its
  // colours; a stick of one colour has no divide worth the name, so its two parts must differ plainly in shade.
  const int own = SplitShade(m.shadeN);
  const int split = std::min(kShadeBins, (own * t.split + 128) >> 8);
  double coatN = 0, coatX = 0, coatY = 0, coatShade = 0;
  double handleN = 0, handleX = 0, handleY = 0, handleShade = 0;
  for (int i = 0; i < kShadeBins; ++i) {
    const double count = m.shadeN[size_t(i)];
    const double x = double(m.shadeX[size_t(i)]), y = double(m.shadeY[size_t(i)]);
    if (i < split) {
      coatN += count, coatX += x, coatY += y, coatShade += count * i;
    } else {
      handleN += count, handleX += x, handleY += y, handleShade += count * i;
    }
  }
  // The coat covers most of the length towards the tip, so its centre lies between the stick's centre and the tip
  // and the handle's centre on the other side.
  if (coatN >= 0.25 * n && handleN >= 0.06 * n && coatShade / coatN < 0.6 * (handleShade / handleN)) {
    const double along =
        (coatX / coatN - handleX / handleN) * shape.ux + (coatY / coatN - handleY / handleN) * shape.uy;
    if (std::abs(along) >= 0.2 * shape.length) {
      shape.tipKnown = true;
      if (along < 0) {
        shape.ux = -shape.ux;
        shape.uy = -shape.uy;
      }
    }
  }
  shape.label = STICK_LABEL_TRINDLE;
  shape.direction =
      StickDirectionOf(std::atan2(-shape.uy, shape.ux) * 180.0 / std::numbers::pi, shape.tipKnown);
  shapes.push_back(shape);
}

namespace {

struct Rgba {
  uint8_t r, g, b, a;
};

// Draws a straight line thick pixels wide into a w x h RGBA picture, clipped to it: a square of the thickness at
// every pixel step along the line is enough for outlines and marks, and touches only the pixels it colours.
void DrawLine(uint8_t* out, int w, int h, double x0, double y0, double x1, double y1, int thick, Rgba c) {
  const double steps = std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)));
  if (!(steps < 1e5)) return;
  const int n = std::max(1, int(steps));
  const int lo = thick / 2;
  for (int i = 0; i <= n; ++i) {
    const double f = double(i) / n;
    const int cx = int(std::lround(x0 + (x1 - x0) * f)) - lo;
    const int cy = int(std::lround(y0 + (y1 - y0) * f)) - lo;
    const int xa = std::max(cx, 0), xb = std::min(cx + thick, w);
    const int ya = std::max(cy, 0), yb = std::min(cy + thick, h);
    for (int y = ya; y < yb; ++y) {
      uint8_t* p = out + (size_t(y) * size_t(w) + size_t(xa)) * 4;
      for (int x = xa; x < xb; ++x, p += 4) std::memcpy(p, &c, 4);
    }
  }
}

}  // namespace

void StickDetector::DrawAnalysed(const uint8_t* rgba, int w, int h, uint8_t* outRgba) const {
  if (rgba == nullptr || outRgba == nullptr || w <= 0 || h <= 0) return;
  // Drawing over the frame in place is allowed.
  if (outRgba != rgba) std::memcpy(outRgba, rgba, size_t(w) * size_t(h) * 4);
  const int thick = std::max(2, h / 360);
  constexpr Rgba kOutline{40, 220, 60, 255};
  constexpr Rgba kUnknown{235, 40, 40, 255};
  constexpr Rgba kMarker{255, 230, 0, 255};
  for (const StickShape& s : impl_->shapes) {
    const bool stick = s.label == STICK_LABEL_TRINDLE;
    const double ax = s.ux * s.length / 2, ay = s.uy * s.length / 2;
    const double cx = -s.uy * s.width / 2, cy = s.ux * s.width / 2;
    const double px[4] = {s.cx + ax + cx, s.cx + ax - cx, s.cx - ax - cx, s.cx - ax + cx};
    const double py[4] = {s.cy + ay + cy, s.cy + ay - cy, s.cy - ay - cy, s.cy - ay + cy};
    for (int i = 0; i < 4; ++i)
      DrawLine(outRgba, w, h, px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4], thick, stick ? kOutline : kUnknown);
    if (!stick) continue;
    // The mark runs along the stick; a known tip gets an arrow head.
    const double tipX = s.cx + ax * 0.9, tipY = s.cy + ay * 0.9;
    DrawLine(outRgba, w, h, s.cx - ax * 0.7, s.cy - ay * 0.7, tipX, tipY, thick, kMarker);
    if (s.tipKnown) {
      const double head = 0.3 * s.length / 2;
      for (const double side : {1.0, -1.0})
        DrawLine(outRgba, w, h, tipX, tipY, tipX - (s.ux - side * s.uy * 0.7) * head,
                 tipY - (s.uy + side * s.ux * 0.7) * head, thick, kMarker);
    }
  }
}
