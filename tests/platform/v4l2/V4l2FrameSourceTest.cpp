#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "platform/v4l2/V4l2FrameSource.h"
#include "support/TempFolder.h"

namespace {

using Layout = V4l2FrameSource::PixelLayout;

TEST(V4l2FrameSource, ADeviceThatIsMissingOrNotACameraGivesOneLogLineAndNoFrames) {
  const TempFolder folder("vexbit-v4l2");
  ASSERT_FALSE(folder.path().empty());
  const std::string notACamera = folder / "not-a-camera";
  std::ofstream(notACamera) << "plain bytes";
  for (const std::string& path : {std::string("/dev/video-vexbit-missing"), std::string("/dev/null"), notACamera}) {
    SCOPED_TRACE(path);
    LogSink::Clear();
    V4l2FrameSource source(path);
    int w = 640, h = 480;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(source.NextFrame(w, h, rgba));
    EXPECT_FALSE(source.NextFrame(w, h, rgba));
    EXPECT_TRUE(rgba.empty());
    EXPECT_TRUE(source.failed());
    EXPECT_FALSE(source.isOpen());
    EXPECT_EQ(LogSink::Count(path), 1) << "the failure is reported once";
    EXPECT_TRUE(LogSink::Contains("gives no frames"));
  }
}

TEST(V4l2FrameSource, ConvertsEachDeviceLayoutToRgba) {
  struct Case {
    const char* name;
    Layout layout;
    std::vector<uint8_t> bytes;
    int w;
    int h;
    size_t bytesPerLine;
    std::vector<uint8_t> expected;
  };
  const std::vector<Case> cases = {
      {"YUYV black and white", Layout::YUYV, {16, 128, 235, 128}, 2, 1, 4, {0, 0, 0, 255, 255, 255, 255, 255}},
      {"YUYV red", Layout::YUYV, {81, 90, 81, 240}, 2, 1, 4, {255, 0, 0, 255, 255, 0, 0, 255}},
      {"UYVY black and white", Layout::UYVY, {128, 16, 128, 235}, 2, 1, 4, {0, 0, 0, 255, 255, 255, 255, 255}},
      {"RGB24", Layout::RGB24, {1, 2, 3, 4, 5, 6}, 2, 1, 6, {1, 2, 3, 255, 4, 5, 6, 255}},
      {"BGR24", Layout::BGR24, {1, 2, 3, 4, 5, 6}, 2, 1, 6, {3, 2, 1, 255, 6, 5, 4, 255}},
      {"BGRA32", Layout::BGRA32, {1, 2, 3, 9}, 1, 1, 4, {3, 2, 1, 9}},
      {"RGBA32", Layout::RGBA32, {1, 2, 3, 9}, 1, 1, 4, {1, 2, 3, 9}},
      {"padded rows", Layout::RGB24, {1, 2, 3, 0, 0, 4, 5, 6}, 1, 2, 5, {1, 2, 3, 255, 4, 5, 6, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(V4l2FrameSource::ConvertToRgba(c.layout, c.bytes.data(), c.bytes.size(), c.w, c.h, c.bytesPerLine,
                                               rgba));
    ASSERT_EQ(rgba.size(), c.expected.size());
    for (size_t i = 0; i < rgba.size(); ++i) EXPECT_NEAR(rgba[i], c.expected[i], 2) << "byte " << i;
  }
}

TEST(V4l2FrameSource, RefusesPicturesTheBytesDoNotFill) {
  const std::vector<uint8_t> bytes(4 * 3 * 2 - 1, 100);
  std::vector<uint8_t> rgba;
  EXPECT_FALSE(V4l2FrameSource::ConvertToRgba(Layout::YUYV, bytes.data(), bytes.size(), 4, 3, 8, rgba));
  EXPECT_FALSE(V4l2FrameSource::ConvertToRgba(Layout::RGB24, bytes.data(), bytes.size(), 4, 2, 16, rgba))
      << "row padding counts for every row but the last";
  EXPECT_FALSE(V4l2FrameSource::ConvertToRgba(Layout::YUYV, bytes.data(), bytes.size(), 3, 1, 6, rgba))
      << "two pixels share their colour in YUYV, so an odd width cannot be read";
  EXPECT_FALSE(V4l2FrameSource::ConvertToRgba(Layout::RGB24, nullptr, 0, 2, 2, 6, rgba));
  EXPECT_FALSE(V4l2FrameSource::ConvertToRgba(Layout::RGB24, bytes.data(), bytes.size(), 0, 2, 6, rgba));
  EXPECT_TRUE(rgba.empty());
}

}  // namespace
