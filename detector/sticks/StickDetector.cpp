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
// The search runs on a picture about this wide; larger frames are shrunk by a whole factor first.
constexpr int kSearchWidth = 320;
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

// A blob of the search mask: its bounds, inclusive, and its pixel count.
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

// Search mask values: a sure stick pixel, and one that only joins a blob.
constexpr uint8_t kStrong = 255;
constexpr uint8_t kWeak = 128;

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
  double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  std::array<int, kShadeBins> shadeN{};
  std::array<double, kShadeBins> shadeX{};
  std::array<double, kShadeBins> shadeY{};

  void Add(int x, int y, int shade) {
    n += 1;
    sx += x;
    sy += y;
    sxx += double(x) * x;
    syy += double(y) * y;
    sxy += double(x) * y;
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
  cv::Mat scale;   // per search pixel and channel, the balancing factor in 1/256
  cv::Mat mask;
  cv::Mat labels;
  cv::Mat kernel;
  int kernelSize = 0;
  std::vector<Blob> blobs;
  std::vector<int> stack;
  std::vector<uint8_t> member;
  std::vector<int> cellOfColumn;
  std::vector<StickShape> shapes;
  std::array<uint16_t, 256> balance{};
  // The balancing factors of the table at each brightness, per channel.
  std::array<std::array<uint16_t, 3>, 256> atLevel{};
  // Per brightness (the sum of the three channels) of the sampled pixels: their channel sums and their count.
  std::array<std::array<int, 4>, 3 * 255 + 1> brightness{};

  Impl() {
    // A nearly black table cannot be balanced; its factor is capped so noise does not turn into colour.
    for (int t = 0; t < 256; ++t) balance[t] = static_cast<uint16_t>((kBalancedTable << 8) / std::max(t, 24));
  }

  void Run(const uint8_t* rgba, int w, int h, const Thresholds& t);
  void FindBlobs();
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
  const int shrink = std::clamp(w / kSearchWidth, 1, kMaxShrink);
  const int sw = w / shrink;
  const int sh = h / shrink;
  if (sw < 16 || sh < 16) return;

  const cv::Mat frame(h, w, CV_8UC4, const_cast<uint8_t*>(rgba));
  // At a whole factor the linear shrink averages the middle two by two pixels of each block: enough against
  // sensor noise, and many times cheaper than averaging whole blocks.
  if (shrink > 1)
    cv::resize(frame(cv::Rect(0, 0, sw * shrink, sh * shrink)), small, cv::Size(sw, sh), 0, 0, cv::INTER_LINEAR);
  else
    small = frame;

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

  // Pixels of stick colours by hue and saturation alone, which a change of brightness leaves as they are, become
  // holes, and the table's brightness around them fills them in by a closing, which fills every hole narrower than
  // its kernel and keeps shadow edges sharp. The table's colour is the frame's table colour at that brightness: a
  // closing of each channel on its own would mix channels of different pixels into colours the table has nowhere,
  // and an average of the colours around would take on the colour of anything lying there. A hole too broad to
  // fill keeps no brightness.
  level.create(sh, sw, CV_8UC2);
  for (int y = 0; y < sh; ++y) {
    const uint8_t* p = small.ptr<uint8_t>(y);
    uint8_t* l = level.ptr<uint8_t>(y);
    for (int x = 0; x < sw; ++x, p += 4, l += 2) {
      const int keep = 1 - IsStick(Balanced(p[0], global[0]), Balanced(p[1], global[1]), Balanced(p[2], global[2]),
                                   t.saturation / 2, 0);
      const uint8_t on = uint8_t(-keep);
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
  // The table colour at each brightness, in the frame's own proportions of the channels.
  const int tableSum = std::max(tableColour[0] + tableColour[1] + tableColour[2], 3);
  for (int v = 0; v < 256; ++v)
    for (size_t c = 0; c < 3; ++c)
      atLevel[size_t(v)][c] = balance[size_t(std::min(tableColour[c] * v * 3 / tableSum, 255))];

  // A thin handle under noise may drop below the saturation here and there, and a dark coat's green below its
  // blue, and cut a stick in two; pixels a little less saturated or off the hue join a blob that reaches them but
  // never start one.
  scale.create(sh, sw, CV_16UC3);
  mask.create(sh, sw, CV_8UC1);
  for (int y = 0; y < sh; ++y) {
    const uint8_t* p = small.ptr<uint8_t>(y);
    const uint8_t* l = tableLevel.ptr<uint8_t>(y);
    uint16_t* s = scale.ptr<uint16_t>(y);
    uint8_t* m = mask.ptr<uint8_t>(y);
    for (int x = 0; x < sw; ++x, p += 4, l += 2, s += 3) {
      // Inside a piece too broad for the closing there is no table to see; the frame's table colour stands in.
      const uint16_t* f = l[1] != 0 ? atLevel[l[0]].data() : global;
      s[0] = f[0], s[1] = f[1], s[2] = f[2];
      const int r = Balanced(p[0], s[0]);
      const int g = Balanced(p[1], s[1]);
      const int b = Balanced(p[2], s[2]);
      const int strong = IsStick(r, g, b, t.saturation, t.value);
      const int joins = IsStick(r, g, b, t.joinSaturation, t.value, kJoinSlack);
      m[x] = uint8_t(strong * (kStrong - kWeak) + joins * kWeak);
    }
  }

  FindBlobs();
  // A stick of a full row of twelve still covers about fifty search pixels; smaller specks are noise.
  const int minArea = std::max(8, sw * sh / 4000);
  for (size_t b = 0; b < blobs.size(); ++b)
    if (blobs[b].area >= minArea) Measure(rgba, w, h, shrink, int(b) + 1, t);
}

// Labels the 8-connected blobs of the mask. The mask is nearly empty, so a flood fill from each unlabelled pixel
// costs little more than one pass over it.
void StickDetector::Impl::FindBlobs() {
  const int sw = mask.cols;
  const int sh = mask.rows;
  labels.create(sh, sw, CV_32S);
  labels.setTo(0);
  blobs.clear();
  int* lab = labels.ptr<int>(0);
  const uint8_t* msk = mask.ptr<uint8_t>(0);
  for (int start = 0; start < sw * sh; ++start) {
    if (msk[start] != kStrong || lab[start] != 0) continue;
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
          if (msk[j] != 0 && lab[j] == 0) {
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
  // The last search cell also covers the few columns and rows that the whole-factor shrink left over.
  const int x1 = gx1 == sw ? w : gx1 * shrink;
  const int y1 = gy1 == sh ? h : gy1 * shrink;
  cellOfColumn.resize(size_t(x1 - x0));
  for (int x = x0; x < x1; ++x) cellOfColumn[size_t(x - x0)] = std::min(x / shrink, sw - 1) - gx0;

  Moments m;
  // The balanced colour of the whole blob, every pixel of it counted whether it passes as a stick's or not.
  std::array<int64_t, 4> colour{};
  for (int y = y0; y < y1; ++y) {
    const int cy = std::min(y / shrink, sh - 1);
    const uint8_t* memberRow = member.data() + size_t(cy - gy0) * gw;
    const uint16_t* scaleRow = scale.ptr<uint16_t>(cy);
    const uint8_t* p = rgba + (size_t(y) * w + x0) * 4;
    for (int x = x0; x < x1; ++x, p += 4) {
      const int cell = cellOfColumn[size_t(x - x0)];
      if (!memberRow[cell]) continue;
      const uint16_t* s = scaleRow + size_t(cell + gx0) * 3;
      const int r = Balanced(p[0], s[0]);
      const int g = Balanced(p[1], s[1]);
      const int b = Balanced(p[2], s[2]);
      // Green and blue tell the coat from the handle best: the coat has about a quarter of the handle's, while
      // light and shadow change all three channels alike.
      colour[0] += r, colour[1] += g, colour[2] += b, colour[3] += 1;
      if (IsStick(r, g, b, t.joinSaturation, t.value, kJoinSlack))
        m.Add(x - x0, y - y0, std::min((g + b) >> 1, kShadeBins - 1));
    }
  }
  if (m.n < 2.0 * shrink * shrink * 8) return;

  const double mx = m.sx / m.n;
  const double my = m.sy / m.n;
  const double cxx = m.sxx / m.n - mx * mx;
  const double cyy = m.syy / m.n - my * my;
  const double cxy = m.sxy / m.n - mx * my;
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
  const double fill = m.n / (shape.length * shape.width);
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
    const double n = m.shadeN[size_t(i)];
    if (i < split) {
      coatN += n, coatX += m.shadeX[size_t(i)], coatY += m.shadeY[size_t(i)], coatShade += n * i;
    } else {
      handleN += n, handleX += m.shadeX[size_t(i)], handleY += m.shadeY[size_t(i)], handleShade += n * i;
    }
  }
  // The coat covers most of the length towards the tip, so its centre lies between the stick's centre and the tip
  // and the handle's centre on the other side.
  if (coatN >= 0.25 * m.n && handleN >= 0.06 * m.n && coatShade / coatN < 0.6 * (handleShade / handleN)) {
    const double along = (coatX / coatN - handleX / handleN) * shape.ux + (coatY / coatN - handleY / handleN) * shape.uy;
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
