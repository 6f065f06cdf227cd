#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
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

// Painting a row from a texture row a block at a time gives exactly what painting it one pixel at a time gives,
// over textures all opaque, with scattered translucent and clear texels, and at the scales and tints drawn.
TEST(RgbaSurface, PaintingATexelRowByBlocksMatchesPaintingItPixelByPixel) {
  std::mt19937 random(7);
  auto pixel = [&random](uint8_t alpha) {
    return Color32(static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                   alpha);
  };
  constexpr int kTexWidth = 1280;
  struct Texture {
    std::string name;
    int translucentEvery;  // 0: all opaque
  };
  struct Columns {
    std::string name;
    double step;  // texture columns a pixel; negative reads the row backwards
  };
  struct Tint {
    std::string name;
    uint32_t r, g, b, a;
  };
  const std::vector<Texture> textures = {{"opaque", 0}, {"one texel in 97 translucent", 97}, {"every third", 3}};
  const std::vector<Columns> columns = {{"one to one", 1.0}, {"shrunk", 1.406}, {"grown", 0.37}, {"backwards", -1.4}};
  const std::vector<Tint> tints = {{"white", 255, 255, 255, 255}, {"tinted", 255, 128, 0, 255},
                                   {"half faded", 255, 255, 255, 128}};
  for (const Texture& t : textures) {
    std::vector<Color32> texRow(kTexWidth);
    for (int i = 0; i < kTexWidth; ++i) {
      const bool translucent = t.translucentEvery > 0 && i % t.translucentEvery == 0;
      texRow[static_cast<size_t>(i)] = pixel(translucent ? static_cast<uint8_t>(i % 2 ? 0 : random() % 255) : 255);
    }
    for (const Columns& c : columns) {
      for (const Tint& tint : tints) {
        SCOPED_TRACE(t.name + ", " + c.name + ", " + tint.name);
        // Lengths around the block size as well as a whole screen row.
        for (int n : {0, 1, 63, 64, 65, 910}) {
          std::vector<int> cols(static_cast<size_t>(n));
          for (int i = 0; i < n; ++i) {
            const double at = c.step >= 0 ? i * c.step : (kTexWidth - 1) + i * c.step;
            cols[static_cast<size_t>(i)] = std::clamp(static_cast<int>(at), 0, kTexWidth - 1);
          }
          std::vector<Color32> background(static_cast<size_t>(n));
          for (Color32& p : background) p = pixel(255);
          std::vector<Color32> byBlocks = background, byPixels = background;
          TexelRows::Paint(byBlocks.data(), n, cols.data(), texRow.data(), tint.r, tint.g, tint.b, tint.a);
          TexelRows::PaintEach(byPixels.data(), n, cols.data(), texRow.data(), tint.r, tint.g, tint.b, tint.a);
          EXPECT_EQ(byBlocks, byPixels) << n << " pixels";
        }
      }
    }
  }
}

// A cleared surface fills its rows only as they are drawn on, and skips the rows an opaque fill covers whole; the
// picture is the same as when every row is filled at the clear, whatever is drawn over it and however it is read.
TEST(RgbaSurface, AClearCarriedOutRowByRowGivesTheSamePictureAsAClearAtOnce) {
  const std::vector<Color32> texels = {kRed, kHalfWhite, kGreen, kClearBlue};
  using Draw = std::function<void(RgbaSurface&)>;
  auto quad = [](float x0, float y0, float x1, float y1, Color tint, const std::vector<Color32>* tex) {
    return [=](RgbaSurface& s) {
      QuadPaint paint;
      paint.tint = tint;
      if (tex) {
        paint.texels = tex->data();
        paint.texWidth = 2;
        paint.texHeight = 2;
      }
      const Vector2 corners[4] = {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
      s.DrawQuad(corners, paint);
    };
  };
  struct Case {
    std::string name;
    std::vector<Draw> draws;
  };
  const std::vector<Case> cases = {
      {"nothing drawn", {}},
      {"an opaque fill over the whole surface", {quad(0, 0, 12, 6, Color(0, 0, 1, 1), nullptr)}},
      {"an opaque fill over some whole rows", {quad(-2, 1, 14, 3, Color(1, 1, 0, 1), nullptr)}},
      {"an opaque fill over part of each row", {quad(1, 0, 11, 6, Color(1, 0, 0, 1), nullptr)}},
      {"a translucent fill over the whole surface", {quad(0, 0, 12, 6, Color(1, 1, 1, 0.5f), nullptr)}},
      {"a texture with clear and translucent texels", {quad(0, 0, 12, 6, Color::white(), &texels)}},
      {"a whole-row fill, then a translucent one over it",
       {quad(0, 0, 12, 4, Color(0, 1, 0, 1), nullptr), quad(0, 2, 12, 6, Color(1, 0, 0, 0.25f), nullptr)}},
      {"a row mask and a polygon",
       {[](RgbaSurface& s) {
          const uint8_t alpha[6] = {0, 60, 255, 128, 255, 10};
          s.DrawAlphaMask(3, 2, 3, 2, alpha, 3, Color(1, 1, 1, 1));
          const Vector2 triangle[3] = {{0, 0}, {12, 1}, {2, 6}};
          s.FillPolygon(triangle, Color(0.2f, 0.4f, 0.6f, 0.7f));
        }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RgbaSurface rowByRow, atOnce;
    for (RgbaSurface* s : {&rowByRow, &atOnce}) {
      s->Resize(12, 6);
      s->DrawQuad(std::array<Vector2, 4>{Vector2{0, 6}, {0, 0}, {12, 0}, {12, 6}}.data(), QuadPaint{});
      s->Clear(kGrey);
    }
    // Reading the pixels carries out the clear on every row.
    ASSERT_EQ(atOnce.pixels(), std::vector<Color32>(12 * 6, kGrey));
    EXPECT_EQ(rowByRow.At(5, 3), kGrey);
    for (const Draw& draw : c.draws) {
      draw(rowByRow);
      draw(atOnce);
    }
    EXPECT_EQ(rowByRow.pixels(), atOnce.pixels());
  }
}

}  // namespace
