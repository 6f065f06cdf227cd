#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/RgbaSurface.h"

namespace {

const Color32 kRed(255, 0, 0), kGreen(0, 255, 0), kBlack(0, 0, 0);
const Color32 kHalfWhite(255, 255, 255, 128), kClearBlue(0, 0, 255, 0);
const Color32 kGrey(128, 128, 128);

// Axis-aligned textured quads two rows high over a black 8 x 4 surface, at the scales and turns the screen uses:
// each pixel must take the nearest texel and blend it as the per-pixel rule does.
TEST(RgbaSurface, AxisAlignedTexturedQuadsTakeTheNearestTexelAtEveryScale) {
  // One texture row: opaque red and green, white at half alpha, fully transparent blue.
  const std::vector<Color32> texels = {kRed, kGreen, kHalfWhite, kClearBlue};
  struct Case {
    std::string name;
    float left, right;  // x of the texture's first and last column edge
    Color tint;
    int viewportX0, viewportX1;
    std::vector<Color32> row;  // the 8 pixels of each of the two drawn rows
  };
  const Color32 b = kBlack;
  const std::vector<Case> cases = {
      {"one to one", 0, 4, Color::white(), 0, 8, {kRed, kGreen, kGrey, b, b, b, b, b}},
      {"twice as large", 0, 8, Color::white(), 0, 8, {kRed, kRed, kGreen, kGreen, kGrey, kGrey, b, b}},
      {"turned over left to right", 4, 0, Color::white(), 0, 8, {b, kGrey, kGreen, kRed, b, b, b, b}},
      {"half as large", 0, 2, Color::white(), 0, 8, {kGreen, b, b, b, b, b, b, b}},
      {"shifted and clipped by the viewport", 1, 5, Color::white(), 2, 4, {b, b, kGreen, kGrey, b, b, b, b}},
      {"tinted", 0, 4, Color(1, 0.5f, 0, 1), 0, 8, {kRed, Color32(0, 128, 0), Color32(128, 64, 0), b, b, b, b, b}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RgbaSurface surface;
    surface.Resize(8, 4);
    surface.SetViewport(c.viewportX0, 0, c.viewportX1, 4);
    QuadPaint paint;
    paint.tint = c.tint;
    paint.texels = texels.data();
    paint.texWidth = 4;
    paint.texHeight = 1;
    // Lower-left, upper-left, upper-right, lower-right, y down the surface.
    const Vector2 corners[4] = {{c.left, 2}, {c.left, 0}, {c.right, 0}, {c.right, 2}};
    surface.DrawQuad(corners, paint);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) {
        const Color32 want = y < 2 ? c.row[static_cast<size_t>(x)] : kBlack;
        EXPECT_EQ(surface.At(x, y), want) << "pixel " << x << ", " << y;
      }
    }
  }
}

// A picture whose rows are stored top first is drawn with its lower edge at the top, as the camera picture is.
TEST(RgbaSurface, AQuadTurnedUpsideDownReadsTheTextureRowsTheOtherWay) {
  // Bottom row red, top row green.
  const std::vector<Color32> texels = {kRed, kRed, kGreen, kGreen};
  for (bool upsideDown : {false, true}) {
    SCOPED_TRACE(upsideDown ? "upside down" : "upright");
    RgbaSurface surface;
    surface.Resize(2, 2);
    QuadPaint paint;
    paint.texels = texels.data();
    paint.texWidth = 2;
    paint.texHeight = 2;
    const float bottom = upsideDown ? 0.0f : 2.0f, top = upsideDown ? 2.0f : 0.0f;
    const Vector2 corners[4] = {{0, bottom}, {0, top}, {2, top}, {2, bottom}};
    surface.DrawQuad(corners, paint);
    EXPECT_EQ(surface.At(1, 0), upsideDown ? kRed : kGreen);
    EXPECT_EQ(surface.At(1, 1), upsideDown ? kGreen : kRed);
  }
}

}  // namespace
