#include "platform/sdl/RgbaSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Pixels whose centres lie in [a, b).
// Far-off coordinates are held to a range an int can take; nothing that far is on a surface anyway.
inline int FirstPixel(float a) { return static_cast<int>(std::ceil(std::clamp(a, -1e8f, 1e8f) - 0.5f)); }

inline uint32_t Channel(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// dst + (src - dst) * a / 255 without a division.
inline uint8_t Mix(uint32_t dst, uint32_t src, uint32_t a) {
  return static_cast<uint8_t>((dst * (256 - a) + src * a) >> 8);
}

// A 0..255 alpha as the 0..256 weight Mix takes, so that full alpha replaces the pixel.
inline uint32_t WeightOf(uint32_t a) { return a + (a >> 7); }

// Mixes a colour into an opaque pixel with a weight from WeightOf.
inline void BlendOver(Color32& d, uint32_t r, uint32_t g, uint32_t b, uint32_t w) {
  d.r = Mix(d.r, r, w);
  d.g = Mix(d.g, g, w);
  d.b = Mix(d.b, b, w);
}

// Sets n pixels to one colour: a few a 32-bit word at a time, then copies of what is already set, each twice as
// long as the last, so that long runs go at the speed of a block copy.
inline void FillWords(Color32* dst, int n, Color32 color) {
  static_assert(sizeof(Color32) == sizeof(uint32_t));
  uint32_t word;
  std::memcpy(&word, &color, sizeof word);
  constexpr int kFirst = 16;
  const int first = std::min(n, kFirst);
  for (int i = 0; i < first; ++i) std::memcpy(static_cast<void*>(dst + i), &word, sizeof word);
  for (int done = first; done < n;) {
    const int more = std::min(done, n - done);
    std::memcpy(static_cast<void*>(dst + done), dst, sizeof(Color32) * static_cast<size_t>(more));
    done += more;
  }
}

// The row interval [lo, hi) of a shape, as pixel indices; false when the row misses the shape.
bool ShapeRow(const ClipShape& s, int y, int& lo, int& hi) {
  float yc = static_cast<float>(y) + 0.5f;
  if (s.kind == ClipShape::Kind::Rectangle) {
    if (yc < s.y0 || yc >= s.y1) return false;
    lo = FirstPixel(s.x0);
    hi = FirstPixel(s.x1);
    return lo < hi;
  }
  float rx = (s.x1 - s.x0) * 0.5f;
  float ry = (s.y1 - s.y0) * 0.5f;
  if (rx <= 0 || ry <= 0) return false;
  float dy = (yc - (s.y0 + ry)) / ry;
  if (dy <= -1 || dy >= 1) return false;
  float half = rx * std::sqrt(1 - dy * dy);
  float cx = s.x0 + rx;
  lo = FirstPixel(cx - half);
  hi = FirstPixel(cx + half);
  return lo < hi;
}

// Angle in degrees from direction a to direction b, counter-clockwise (y up), in [0, 360).
float CcwDegrees(Vector2 a, Vector2 b) {
  float d = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * 57.29578f;
  return d < 0 ? d + 360 : d;
}

// The x interval [lo, hi) where an affine coordinate c(x) = c0 + dc * x lies in [cMin, cMax].
bool AffineRange(float c0, float dc, float cMin, float cMax, float& lo, float& hi) {
  if (std::fabs(dc) < 1e-12f) {
    if (c0 < cMin || c0 > cMax) return false;
    return true;
  }
  float a = (cMin - c0) / dc;
  float b = (cMax - c0) / dc;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
  return lo < hi;
}

// The texture column and row a clamped u and v fall on.
inline int TexelColumn(float u, const QuadPaint& p) {
  return std::clamp(static_cast<int>((p.uv.x + u * p.uv.width) * p.texWidth), 0, p.texWidth - 1);
}
inline int TexelRow(float v, const QuadPaint& p) {
  return std::clamp(static_cast<int>((p.uv.y + v * p.uv.height) * p.texHeight), 0, p.texHeight - 1);
}

// The texture column of pixel x on a row whose u starts at u0 and changes by du a pixel.
inline int ColumnAt(float u0, float du, int x, const QuadPaint& p) {
  return TexelColumn(std::clamp(u0 + du * static_cast<float>(x), 0.0f, 0.99999f), p);
}

// Paints one pixel with a texel under the tint; plain means a white opaque tint.
inline void PaintTexel(Color32& d, Color32 t, bool plain, uint32_t tr, uint32_t tg, uint32_t tb, uint32_t ta) {
  if (plain) {
    // A white opaque tint leaves the texel as it is.
    if (t.a == 0) return;
    if (t.a == 255) {
      d = t;
      return;
    }
    BlendOver(d, t.r, t.g, t.b, WeightOf(t.a));
    return;
  }
  uint32_t a = (t.a * ta + 127) / 255;
  if (a == 0) return;
  BlendOver(d, (t.r * tr + 127) / 255, (t.g * tg + 127) / 255, (t.b * tb + 127) / 255, WeightOf(a));
}

inline bool PlainTint(uint32_t tr, uint32_t tg, uint32_t tb, uint32_t ta) {
  return tr == 255 && tg == 255 && tb == 255 && ta == 255;
}

// Paints the pixels [x0, x1) of a row with a tinted texture, u and v changing linearly along the row.
void PaintTexelSpan(Color32* row, int x0, int x1, float u0, float du, float v0, float dv, const QuadPaint& p,
                    uint32_t tr, uint32_t tg, uint32_t tb, uint32_t ta) {
  // A row that keeps one v reads one texture row throughout.
  const bool flatRow = dv == 0.0f;
  const Color32* texRow = nullptr;
  if (flatRow) {
    float v = std::clamp(v0 + dv * static_cast<float>(x0), 0.0f, 0.99999f);
    texRow = p.texels + static_cast<size_t>(TexelRow(v, p)) * p.texWidth;
  }
  const bool plain = PlainTint(tr, tg, tb, ta);
  for (int x = x0; x < x1; ++x) {
    const Color32* src = texRow;
    if (!flatRow) {
      float v = std::clamp(v0 + dv * static_cast<float>(x), 0.0f, 0.99999f);
      src = p.texels + static_cast<size_t>(TexelRow(v, p)) * p.texWidth;
    }
    PaintTexel(row[x], src[ColumnAt(u0, du, x, p)], plain, tr, tg, tb, ta);
  }
}

// Paints the pixels [x0, x1) of a row from one texture row, pixel x taking the texel in column
// columns[x - columnsX0].
void PaintColumnSpan(Color32* row, int x0, int x1, const int* columns, int columnsX0, const Color32* texRow,
                     uint32_t tr, uint32_t tg, uint32_t tb, uint32_t ta) {
  TexelRows::Paint(row + x0, x1 - x0, columns + (x0 - columnsX0), texRow, tr, tg, tb, ta);
}
}  // namespace

void TexelRows::Paint(Color32* dst, int n, const int* col, const Color32* texRow, uint32_t tr, uint32_t tg,
                      uint32_t tb, uint32_t ta) {
  const bool plain = PlainTint(tr, tg, tb, ta);
  if (!plain) {
    PaintEach(dst, n, col, texRow, tr, tg, tb, ta);
    return;
  }
  bool oneToOne = true;
  for (int i = 1; oneToOne && i < n; ++i) oneToOne = col[i] == col[0] + i;
  if (oneToOne && n > 0) {
    const Color32* src = texRow + col[0];
    int i = 0;
    while (i < n) {
      int end = i;
      while (end < n && src[end].a == 255) ++end;
      if (end > i) std::memcpy(static_cast<void*>(dst + i), src + i, sizeof(Color32) * static_cast<size_t>(end - i));
      i = end;
      for (; i < n && src[i].a != 255; ++i) PaintTexel(dst[i], src[i], true, tr, tg, tb, ta);
    }
    return;
  }
  // A scaled row, a block at a time: a block whose texels are all opaque is copied texel by texel with no test,
  // after one pass that only reads their alphas; any other block is painted pixel by pixel.
  constexpr int kBlock = 64;
  for (int start = 0; start < n; start += kBlock) {
    const int count = std::min(kBlock, n - start);
    const int* c = col + start;
    Color32* d = dst + start;
    uint32_t alphas = 255;
    for (int i = 0; i < count; ++i) alphas &= texRow[c[i]].a;
    if (alphas == 255) {
      for (int i = 0; i < count; ++i) d[i] = texRow[c[i]];
    } else {
      for (int i = 0; i < count; ++i) PaintTexel(d[i], texRow[c[i]], true, tr, tg, tb, ta);
    }
  }
}

void TexelRows::PaintEach(Color32* dst, int n, const int* col, const Color32* texRow, uint32_t tr, uint32_t tg,
                          uint32_t tb, uint32_t ta) {
  const bool plain = PlainTint(tr, tg, tb, ta);
  for (int i = 0; i < n; ++i) PaintTexel(dst[i], texRow[col[i]], plain, tr, tg, tb, ta);
}

void RgbaSurface::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 255));
  rowsToClear_.assign(static_cast<size_t>(height_), 0);
  pendingRows_ = 0;
  ResetClip();
}

const std::vector<Color32>& RgbaSurface::pixels() const {
  FinishClear();
  return pixels_;
}

Color32 RgbaSurface::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
  if (pendingRows_ > 0 && rowsToClear_[static_cast<size_t>(y)]) return clearColour_;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void RgbaSurface::Clear(Color32 color) {
  color.a = 255;
  if (pixels_.empty()) return;
  // Most of a frame's rows are covered whole by an opaque background first, which makes filling them wasted work.
  clearColour_ = color;
  std::fill(rowsToClear_.begin(), rowsToClear_.end(), uint8_t{1});
  pendingRows_ = height_;
}

Color32* RgbaSurface::Row(int y) {
  Color32* row = pixels_.data() + static_cast<size_t>(y) * width_;
  if (pendingRows_ > 0 && rowsToClear_[static_cast<size_t>(y)]) {
    FillWords(row, width_, clearColour_);
    rowsToClear_[static_cast<size_t>(y)] = 0;
    --pendingRows_;
  }
  return row;
}

void RgbaSurface::FinishClear() const {
  if (pendingRows_ == 0) return;
  // One row by hand, then copies of it.
  const Color32* filled = nullptr;
  for (int y = 0; y < height_; ++y) {
    if (!rowsToClear_[static_cast<size_t>(y)]) continue;
    Color32* row = pixels_.data() + static_cast<size_t>(y) * width_;
    if (filled) std::memcpy(static_cast<void*>(row), filled, sizeof(Color32) * static_cast<size_t>(width_));
    else FillWords(row, width_, clearColour_);
    filled = row;
    rowsToClear_[static_cast<size_t>(y)] = 0;
  }
  pendingRows_ = 0;
}

void RgbaSurface::SetViewport(int x0, int y0, int x1, int y1) {
  vx0_ = std::clamp(x0, 0, width_);
  vy0_ = std::clamp(y0, 0, height_);
  vx1_ = std::clamp(x1, vx0_, width_);
  vy1_ = std::clamp(y1, vy0_, height_);
  clips_.clear();
}

void RgbaSurface::ResetClip() { SetViewport(0, 0, width_, height_); }

void RgbaSurface::PushClip(const ClipShape& shape) { clips_.push_back(shape); }

void RgbaSurface::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void RgbaSurface::VisibleSpans(int y, int x0, int x1, std::vector<PixelSpan>& out) const {
  out.clear();
  if (y < vy0_ || y >= vy1_) return;
  x0 = std::max(x0, vx0_);
  x1 = std::min(x1, vx1_);
  if (x0 >= x1) return;
  out.push_back({x0, x1});
  for (const ClipShape& shape : clips_) {
    int lo = 0, hi = 0;
    bool hit = ShapeRow(shape, y, lo, hi);
    if (!shape.inverted) {
      if (!hit) {
        out.clear();
        return;
      }
      size_t kept = 0;
      for (PixelSpan s : out) {
        PixelSpan c{std::max(s.x0, lo), std::min(s.x1, hi)};
        if (c.x0 < c.x1) out[kept++] = c;
      }
      out.resize(kept);
    } else if (hit) {
      scratch_.clear();
      for (PixelSpan s : out) {
        if (lo > s.x0) scratch_.push_back({s.x0, std::min(s.x1, lo)});
        if (hi < s.x1) scratch_.push_back({std::max(s.x0, hi), s.x1});
      }
      out.swap(scratch_);
    }
    if (out.empty()) return;
  }
}

void RgbaSurface::BlendSpan(int y, int x0, int x1, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (x1 <= x0) return;
  if (a >= 255 && x0 <= 0 && x1 >= width_ && pendingRows_ > 0 && rowsToClear_[static_cast<size_t>(y)]) {
    // The whole row is about to be painted over: the clear it was owed would not show.
    rowsToClear_[static_cast<size_t>(y)] = 0;
    --pendingRows_;
  }
  Color32* row = Row(y);
  if (a >= 255) {
    FillWords(row + x0, x1 - x0, Color32(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
    return;
  }
  const uint32_t w = WeightOf(a);
  const uint32_t keep = 256 - w;
  // Two channels a multiply: every channel's d * keep + c * w stays below 65536, so the bytes at even and at odd
  // places mix side by side in 16-bit lanes with nothing carried between them, exactly as one at a time.
  const Color32 colour(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 0);
  uint32_t colourWord, alphaMask;
  std::memcpy(&colourWord, &colour, sizeof colourWord);
  const Color32 alphaOnly(0, 0, 0, 255);
  std::memcpy(&alphaMask, &alphaOnly, sizeof alphaMask);
  constexpr uint32_t kLanes = 0x00FF00FFu;
  const uint32_t evenW = (colourWord & kLanes) * w;
  const uint32_t oddW = ((colourWord >> 8) & kLanes) * w;
  for (int x = x0; x < x1; ++x) {
    uint32_t d;
    std::memcpy(&d, &row[x], sizeof d);
    const uint32_t even = (((d & kLanes) * keep + evenW) >> 8) & kLanes;
    const uint32_t odd = ((((d >> 8) & kLanes) * keep + oddW) >> 8) & kLanes;
    // The pixel keeps its own alpha.
    d = (d & alphaMask) | ((even | (odd << 8)) & ~alphaMask);
    std::memcpy(static_cast<void*>(&row[x]), &d, sizeof d);
  }
}

void RgbaSurface::FillRow(int y, int x0, int x1, Color color) {
  uint32_t a = Channel(color.a);
  if (a == 0) return;
  VisibleSpans(y, x0, x1, spans_);
  for (PixelSpan s : spans_) BlendSpan(y, s.x0, s.x1, Channel(color.r), Channel(color.g), Channel(color.b), a);
}

void RgbaSurface::FillPolygon(std::span<const Vector2> points, Color color) {
  if (points.size() < 3) return;
  uint32_t a = Channel(color.a);
  if (a == 0) return;
  uint32_t r = Channel(color.r), g = Channel(color.g), b = Channel(color.b);
  float minY = points[0].y, maxY = points[0].y;
  for (const Vector2& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int yStart = std::max(FirstPixel(minY), vy0_);
  int yEnd = std::min(FirstPixel(maxY), vy1_);
  size_t n = points.size();
  for (int y = yStart; y < yEnd; ++y) {
    float yc = static_cast<float>(y) + 0.5f;
    crossings_.clear();
    for (size_t i = 0; i < n; ++i) {
      Vector2 p = points[i];
      Vector2 q = points[(i + 1) % n];
      // Half-open in y, so a vertex shared by two edges counts once.
      if ((p.y <= yc && yc < q.y) || (q.y <= yc && yc < p.y)) crossings_.push_back(p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y));
    }
    std::sort(crossings_.begin(), crossings_.end());
    for (size_t i = 0; i + 1 < crossings_.size(); i += 2) {
      int x0 = FirstPixel(crossings_[i]);
      int x1 = FirstPixel(crossings_[i + 1]);
      if (x0 >= x1) continue;
      VisibleSpans(y, x0, x1, spans_);
      for (PixelSpan s : spans_) BlendSpan(y, s.x0, s.x1, r, g, b, a);
    }
  }
}

void RgbaSurface::DrawQuad(const Vector2 c[4], const QuadPaint& paint) {
  if (paint.tint.a <= 0) return;
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y)) return;
  const QuadFill& fill = paint.fill;
  if (fill.uMin >= fill.uMax || fill.vMin >= fill.vMax) return;
  if (fill.radial && fill.amount <= 0) return;
  Vector2 ex = c[3] - c[0];
  Vector2 ey = c[1] - c[0];
  float det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-6f) return;
  // u and v of a pixel centre change linearly along a row.
  float duX = ey.y / det, dvX = -ex.y / det;
  float duY = -ey.x / det, dvY = ex.x / det;

  float minY = c[0].y, maxY = c[0].y;
  for (int i = 1; i < 4; ++i) {
    minY = std::min(minY, c[i].y);
    maxY = std::max(maxY, c[i].y);
  }
  int yStart = std::max(FirstPixel(minY), vy0_);
  int yEnd = std::min(FirstPixel(maxY), vy1_);
  bool textured = paint.texels && paint.texWidth > 0 && paint.texHeight > 0;
  uint32_t tr = Channel(paint.tint.r), tg = Channel(paint.tint.g), tb = Channel(paint.tint.b);
  uint32_t ta = Channel(paint.tint.a);
  float amountDegrees = fill.amount * fill.sweepDegrees;

  // When u does not change down the quad and v not along a row, every row takes the same texture column at the
  // same x: the columns are worked out once, by the very sum the per-pixel path uses, for the quad's pixels.
  const bool sharedColumns = textured && !fill.radial && duY == 0.0f && dvX == 0.0f;
  int columnsX0 = 0, columnsX1 = 0;
  if (sharedColumns && yStart < yEnd) {
    float minX = c[0].x, maxX = c[0].x;
    for (int i = 1; i < 4; ++i) {
      minX = std::min(minX, c[i].x);
      maxX = std::max(maxX, c[i].x);
    }
    columnsX0 = std::max(vx0_, FirstPixel(minX) - 1);
    columnsX1 = std::min(vx1_, FirstPixel(maxX) + 1);
    if (columnsX0 < columnsX1) {
      const float yc = static_cast<float>(yStart) + 0.5f;
      const float u0 = (0.5f - c[0].x) * duX + (yc - c[0].y) * duY;
      columns_.resize(static_cast<size_t>(columnsX1 - columnsX0));
      for (int x = columnsX0; x < columnsX1; ++x) columns_[x - columnsX0] = ColumnAt(u0, duX, x, paint);
    }
  }

  for (int y = yStart; y < yEnd; ++y) {
    float yc = static_cast<float>(y) + 0.5f;
    // u, v at x = 0 of this row.
    float u0 = (0.5f - c[0].x) * duX + (yc - c[0].y) * duY;
    float v0 = (0.5f - c[0].x) * dvX + (yc - c[0].y) * dvY;
    float lo = -1e9f, hi = 1e9f;
    if (!AffineRange(u0, duX, fill.uMin, fill.uMax, lo, hi)) continue;
    if (!AffineRange(v0, dvX, fill.vMin, fill.vMax, lo, hi)) continue;
    lo = std::max(lo, static_cast<float>(vx0_) - 1);
    hi = std::min(hi, static_cast<float>(vx1_) + 1);
    int x0 = static_cast<int>(std::ceil(lo));
    int x1 = static_cast<int>(std::ceil(hi));
    if (x0 >= x1) continue;
    VisibleSpans(y, x0, x1, spans_);
    if (spans_.empty()) continue;
    if (!textured && !fill.radial) {
      for (PixelSpan s : spans_) BlendSpan(y, s.x0, s.x1, tr, tg, tb, ta);
      continue;
    }
    Color32* row = Row(y);
    for (PixelSpan s : spans_) {
      if (sharedColumns && s.x0 >= columnsX0 && s.x1 <= columnsX1) {
        float v = std::clamp(v0 + dvX * static_cast<float>(s.x0), 0.0f, 0.99999f);
        const Color32* texRow = paint.texels + static_cast<size_t>(TexelRow(v, paint)) * paint.texWidth;
        PaintColumnSpan(row, s.x0, s.x1, columns_.data(), columnsX0, texRow, tr, tg, tb, ta);
        continue;
      }
      if (textured && !fill.radial) {
        PaintTexelSpan(row, s.x0, s.x1, u0, duX, v0, dvX, paint, tr, tg, tb, ta);
        continue;
      }
      for (int x = s.x0; x < s.x1; ++x) {
        float u = std::clamp(u0 + duX * static_cast<float>(x), 0.0f, 0.99999f);
        float v = std::clamp(v0 + dvX * static_cast<float>(x), 0.0f, 0.99999f);
        if (fill.radial) {
          Vector2 d(u - fill.centre.x, v - fill.centre.y);
          float ccw = CcwDegrees(fill.start, d);
          float angle = fill.clockwise ? (ccw == 0 ? 0 : 360 - ccw) : ccw;
          if (angle > amountDegrees) continue;
        }
        uint32_t r = tr, g = tg, b = tb, a = ta;
        if (textured) {
          Color32 t = paint.texels[static_cast<size_t>(TexelRow(v, paint)) * paint.texWidth + TexelColumn(u, paint)];
          r = (t.r * tr + 127) / 255;
          g = (t.g * tg + 127) / 255;
          b = (t.b * tb + 127) / 255;
          a = (t.a * ta + 127) / 255;
          if (a == 0) continue;
        }
        BlendOver(row[x], r, g, b, WeightOf(a));
      }
    }
  }
}

void RgbaSurface::DrawAlphaMask(int x, int y, int width, int height, const uint8_t* alpha, int pitch, Color color) {
  if (!alpha || width <= 0 || height <= 0) return;
  uint32_t ca = Channel(color.a);
  if (ca == 0) return;
  uint32_t r = Channel(color.r), g = Channel(color.g), b = Channel(color.b);
  int yStart = std::max(y, vy0_);
  int yEnd = std::min(y + height, vy1_);
  for (int py = yStart; py < yEnd; ++py) {
    VisibleSpans(py, x, x + width, spans_);
    if (spans_.empty()) continue;
    const uint8_t* src = alpha + static_cast<size_t>(py - y) * pitch;
    Color32* row = Row(py);
    for (PixelSpan s : spans_) {
      for (int px = s.x0; px < s.x1; ++px) {
        uint32_t a = (src[px - x] * ca + 127) / 255;
        if (a == 0) continue;
        BlendOver(row[px], r, g, b, WeightOf(a));
      }
    }
  }
}
