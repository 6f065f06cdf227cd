/*
 * Checks the pixel storage of textures and the sprites cut from them. Most tests fill a texture
 * with a pattern that encodes each pixel's own coordinates, so a misplaced or overwritten pixel
 * shows up in a comparison. Refused input is checked twice: through the logged message and through
 * the contents staying as they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"

namespace {

// Pixels are laid out row by row, index y * w + x. Alpha 200 sets them apart from the all-zero
// pixels of a new texture.
std::vector<Color32> Pattern(int w, int h) {
  std::vector<Color32> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.emplace_back(static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x * y), 200);
  return px;
}

class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override { LogSink::Clear(); }
};

TEST_F(TextureTest, PixelsRoundTripRowByRowFromTheBottomLeft) {
  Texture2D tex(5, 3);
  EXPECT_EQ(tex.format(), TextureFormat::RGBA32);
  EXPECT_EQ(tex.GetPixels32(), std::vector<Color32>(15, Color32(0, 0, 0, 0)));

  std::vector<Color32> px = Pattern(5, 3);
  tex.SetPixels32(px);
  EXPECT_EQ(tex.GetPixels32(), px);
  EXPECT_EQ(tex.GetPixel32(4, 2), Color32(4, 2, 8, 200));
  EXPECT_EQ(tex.GetPixel32(1, 0), px[1]);
  // With rows of 5 pixels, (0, 1) is index 5; likewise (2, 1) below is index 1 * 5 + 2 = 7.
  EXPECT_EQ(tex.GetPixel32(0, 1), px[5]);

  tex.SetPixel32(2, 1, Color32(9, 9, 9, 9));
  EXPECT_EQ(tex.pixels()[7], Color32(9, 9, 9, 9));
  EXPECT_EQ(tex.applyCount(), 0);
  tex.Apply();
  tex.Apply();
  // Writing pixels leaves the counter alone, and each Apply adds one even when nothing changed in
  // between.
  EXPECT_EQ(tex.applyCount(), 2);
}

TEST_F(TextureTest, PixelAccessOutsideTheTextureTouchesNothing) {
  Texture2D tex(4, 4);
  tex.SetPixels32(Pattern(4, 4));
  // Each axis needs its own check: in a 4 wide texture (4, 0) would otherwise compute index 4,
  // which is the valid pixel (0, 1).
  const int outside[][2] = {{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {100, 100}};
  for (auto [x, y] : outside) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    tex.SetPixel32(x, y, Color32(1, 1, 1, 1));
    EXPECT_EQ(tex.GetPixel32(x, y), Color32(0, 0, 0, 0));
  }
  EXPECT_EQ(tex.GetPixels32(), Pattern(4, 4));
}

TEST_F(TextureTest, TooFewPixelsAreRefusedAndExtraOnesIgnored) {
  Texture2D tex(3, 2);
  tex.SetPixels32(Pattern(3, 2));
  // Four pixels cannot fill six, so the whole write is refused rather than done in part.
  tex.SetPixels32(Pattern(2, 2));
  EXPECT_TRUE(LogSink::Contains("4 pixels for a 3 x 2 texture; nothing written"));
  EXPECT_EQ(tex.GetPixels32(), Pattern(3, 2));

  // A larger camera frame handed to a small texture fills it from the start of the buffer.
  std::vector<Color32> big = Pattern(4, 4);
  // The buffer is copied straight through, not cropped as an image: pixel (0, 1) receives big[3],
  // which was (3, 0) in the larger frame.
  tex.SetPixels32(big);
  EXPECT_EQ(tex.GetPixels32(), std::vector<Color32>(big.begin(), big.begin() + 6));
}

TEST_F(TextureTest, SizesAreNeverNegativeAndResizeClears) {
  // Each side is clamped by itself, so the height stays 5 while the texture holds no pixels.
  Texture2D empty(-2, 5);
  EXPECT_EQ(empty.width(), 0);
  EXPECT_EQ(empty.height(), 5);
  EXPECT_TRUE(empty.GetPixels32().empty());
  EXPECT_TRUE(LogSink::Contains("negative size"));

  Texture2D tex(2, 2);
  tex.SetPixels32(Pattern(2, 2));
  // A refused resize keeps both size and pixels, unlike the constructor, which clamps.
  EXPECT_FALSE(tex.Resize(-1, 3));
  EXPECT_EQ(tex.GetPixels32(), Pattern(2, 2));
  EXPECT_TRUE(tex.Resize(3, 1));
  EXPECT_EQ(tex.width(), 3);
  EXPECT_EQ(tex.height(), 1);
  EXPECT_EQ(tex.GetPixels32(), std::vector<Color32>(3, Color32(0, 0, 0, 0)));
}

TEST_F(TextureTest, ASpriteOfTheWholeTextureHasItsSize) {
  auto tex = std::make_shared<Texture2D>(900, 80);
  tex->SetName("SEQUENCE_1_comp");
  auto sprite = Sprite::Create(tex, Rect(0, 0, 900, 80), Vector2(0, 0));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture(), tex);
  EXPECT_EQ(sprite->rect().size(), Vector2(900, 80));
  EXPECT_EQ(sprite->pivot(), Vector2(0, 0));
  EXPECT_EQ(sprite->name(), "SEQUENCE_1_comp");
}

TEST_F(TextureTest, ASpriteOutsideItsTextureOrWithoutOneIsNull) {
  auto tex = std::make_shared<Texture2D>(10, 10);
  // The third rectangle starts inside but ends at 5 + 6 = 11, one past the edge; the last has a
  // negative width.
  const Rect bad[] = {Rect(0, 0, 11, 10), Rect(-1, 0, 5, 5), Rect(5, 5, 6, 1), Rect(0, 0, -1, 3)};
  for (Rect r : bad) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << "," << r.width << "," << r.height);
    LogSink::Clear();
    EXPECT_EQ(Sprite::Create(tex, r, Vector2(0.5f, 0.5f)), nullptr);
    EXPECT_TRUE(LogSink::Contains("lies outside the 10 x 10 texture"));
  }
  EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1), Vector2()), nullptr);
  EXPECT_TRUE(LogSink::Contains("Sprite.Create: no texture"));
  // Ending exactly on the edge is allowed: 2 + 8 and 3 + 7 are both 10.
  EXPECT_TRUE(Sprite::Create(tex, Rect(2, 3, 8, 7), Vector2()));
}

}  // namespace
