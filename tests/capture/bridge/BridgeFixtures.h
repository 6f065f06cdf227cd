#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "capture/bridge/FoundObject.h"
#include "detector/DetectorControl.h"
#include "engine/device/CameraFrameSource.h"
#include "engine/math/Color.h"
#include "engine/media/Texture2D.h"

// A camera picture of a chosen size whose pixels tell where they are: red and green are x and y, blue a tag.
class MarkedFrameSource : public CameraFrameSource {
 public:
  int width = 64;
  int height = 48;
  uint8_t tag = 7;

  bool NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) override {
    w = width;
    h = height;
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        p[0] = static_cast<uint8_t>(x);
        p[1] = static_cast<uint8_t>(y);
        p[2] = tag;
        p[3] = 255;
      }
    }
    return true;
  }
};

// The analysed picture the scripted detector draws for a marked frame: every colour byte inverted, so that a test
// tells the analysed picture from the camera frame.
inline void DrawInvertedPictures() {
  DetectorControl::SetOutputPattern([](int32_t, int32_t, uint32_t input) { return ~input | 0xFF000000u; });
}

// What the inverted picture holds at (x, y) of a marked frame with the given tag.
inline Color32 InvertedMark(int x, int y, uint8_t tag) {
  return Color32(static_cast<uint8_t>(255 - x), static_cast<uint8_t>(255 - y), static_cast<uint8_t>(255 - tag), 255);
}

// Checks a texture's size and a few of its pixels against the inverted picture of a marked frame.
// topRowFirst: the picture's row y is the texture's row h - 1 - y, as the plug-in camera's pictures are turned over.
inline void ExpectInvertedMarks(const Texture2D& texture, int w, int h, uint8_t tag, bool topRowFirst = false) {
  ASSERT_EQ(texture.width(), w);
  ASSERT_EQ(texture.height(), h);
  const auto& pixels = texture.pixels();
  for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{w / 2, h / 2}, std::pair{w - 1, h - 1}}) {
    const int row = topRowFirst ? h - 1 - y : y;
    EXPECT_EQ(pixels[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)],
              InvertedMark(x, y, tag))
        << "pixel " << x << "," << y;
  }
}

// A detection for a scripted frame.
inline DetectorRecord Rec(int32_t label, int32_t direction, int32_t x, int32_t y) { return {label, direction, x, y}; }

// The detections a bridge published, as records, for comparing with scripts.
inline std::vector<DetectorRecord> AsRecords(const std::vector<FoundObject>& list) {
  std::vector<DetectorRecord> out;
  for (const auto& o : list) {
    out.push_back({o.Type, o.direction, static_cast<int32_t>(o.centroid.x), static_cast<int32_t>(o.centroid.y)});
  }
  return out;
}
