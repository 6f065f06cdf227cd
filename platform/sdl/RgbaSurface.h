#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

// A run of pixels on one row, from x0 up to but not including x1.
struct PixelSpan {
  int x0 = 0;
  int x1 = 0;
};

// A shape that limits drawing, in surface pixels (origin top-left, y down).
struct ClipShape {
  // The outline: an axis-aligned rectangle or a circle.
  enum class Kind { Rectangle, Circle };
  Kind kind = Kind::Rectangle;
  // The rectangle's corners, or the circle's bounding box.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Inverted: drawing shows only outside the shape.
  bool inverted = false;
};

// A filled image covers only part of its rectangle: linear limits and, for radial fills, a swept angle.
struct QuadFill {
  // Limits in the quad's own coordinates (0..1 from the lower-left corner).
  float uMin = 0, uMax = 1, vMin = 0, vMax = 1;
  // Radial fill: a share of the sweep around a centre, measured from a start direction.
  bool radial = false;
  Vector2 centre{0.5f, 0.5f};
  Vector2 start{0, -1};
  float sweepDegrees = 360;
  bool clockwise = true;
  float amount = 1;
};

// What a quad is painted with: a tint (alpha included) over a texture's pixels, or the tint alone.
struct QuadPaint {
  Color tint = Color::white();
  // Texture pixels row by row from the bottom-left corner; null paints the tint alone.
  const Color32* texels = nullptr;
  int texWidth = 0;
  int texHeight = 0;
  // The part of the texture shown, in UV units.
  Rect uv{0, 0, 1, 1};
  QuadFill fill;
};

// Painting a run of pixels from one texture row, for the textured quads that read every row at the same columns.
namespace TexelRows {
// Paints dst[0, n) under the tint, pixel i taking texRow[columns[i]]: an opaque texel under a white opaque tint
// replaces the pixel, a translucent one blends over it, and a tint multiplies the texel first. Runs of opaque texels
// under a white opaque tint are copied whole.
void Paint(Color32* dst, int n, const int* columns, const Color32* texRow, uint32_t tr, uint32_t tg, uint32_t tb,
           uint32_t ta);
// The same, one pixel at a time: the rule Paint keeps to.
void PaintEach(Color32* dst, int n, const int* columns, const Color32* texRow, uint32_t tr, uint32_t tg, uint32_t tb,
               uint32_t ta);
}  // namespace TexelRows

// The picture the software renderer draws into: width x height RGBA pixels, top row first, always opaque, with a
// viewport rectangle and a stack of clip shapes (masks) that every primitive respects.
class RgbaSurface {
 public:
  // Sets the size; the pixels become black and the clip is reset.
  void Resize(int width, int height);
  // Size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels, top row first.
  const std::vector<Color32>& pixels() const;
  // One pixel (x right, y down from the top-left corner); outside reads transparent black.
  Color32 At(int x, int y) const;
  // Fills the whole surface, ignoring the clip. A row is filled when it is first drawn on or read, and not at all
  // when the first drawing on it covers it whole with an opaque colour.
  void Clear(Color32 color);
  // Fills the rows still owed the clear colour now, as the end of a frame's drawing.
  void FinishClear() const;

  // Limits drawing to a rectangle of pixels (clamped to the surface) and drops every clip shape.
  void SetViewport(int x0, int y0, int x1, int y1);
  // The whole surface again, no clip shapes.
  void ResetClip();
  // Adds a shape every later primitive is clipped by, until the matching PopClip.
  void PushClip(const ClipShape& shape);
  // Drops the shape pushed last.
  void PopClip();
  // The visible parts of the pixels [x0, x1) on row y under the viewport and the clip shapes.
  void VisibleSpans(int y, int x0, int x1, std::vector<PixelSpan>& out) const;

  // Blends a row of pixels with one colour; the clip applies.
  void FillRow(int y, int x0, int x1, Color color);
  // Fills a polygon (any simple outline, even-odd rule) with one colour, sampling at pixel centres.
  void FillPolygon(std::span<const Vector2> points, Color color);
  // Paints a parallelogram given by its lower-left, upper-left, upper-right and lower-right corners.
  void DrawQuad(const Vector2 corners[4], const QuadPaint& paint);
  // Blends a coverage mask (one byte a pixel, rows from the top) in one colour with its top-left at (x, y).
  void DrawAlphaMask(int x, int y, int width, int height, const uint8_t* alpha, int pitch, Color color);

 private:
  void BlendSpan(int y, int x0, int x1, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
  // Row y ready to be drawn on: filled with the clear colour first if a clear is still owed to it.
  Color32* Row(int y);

  int width_ = 0;
  int height_ = 0;
  // Mutable for the clear owed to rows not yet drawn on, which a read carries out.
  mutable std::vector<Color32> pixels_;
  // One flag a row: the row still has to be filled with clearColour_; pendingRows_ counts them.
  mutable std::vector<uint8_t> rowsToClear_;
  mutable int pendingRows_ = 0;
  Color32 clearColour_;
  int vx0_ = 0, vy0_ = 0, vx1_ = 0, vy1_ = 0;
  std::vector<ClipShape> clips_;
  mutable std::vector<PixelSpan> scratch_;
  std::vector<PixelSpan> spans_;
  std::vector<float> crossings_;
  // The texture column of each pixel of the quad being drawn, when all its rows share them.
  std::vector<int> columns_;
};
