#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "platform/files/PictureFileSource.h"
#include "platform/sim/Picture.h"

namespace {

// A path in the temporary folder that no other test process uses at the same time.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name)).string();
}

TEST(PictureFileSource, ServesThePictureAtItsOwnSizeEveryFrame) {
  Picture picture = Picture::Filled(5, 3, 10, 20, 30);
  picture.rgba[0] = 200;
  const std::string path = TempPath("vexbit-picture-source.png");
  std::string error;
  ASSERT_TRUE(Picture::SavePng(path, picture, error)) << error;
  PictureFileSource source(path);
  for (int frame = 0; frame < 2; ++frame) {
    int w = 1280, h = 720;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(source.NextFrame(w, h, rgba));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(rgba, picture.rgba);
  }
  EXPECT_EQ(source.frames(), 2);
  EXPECT_TRUE(source.error().empty());
  std::filesystem::remove(path);
}

TEST(PictureFileSource, AMissingOrUnreadableFileGivesOneLogLineAndNoFrames) {
  const std::string garbage = TempPath("vexbit-not-a-picture.png");
  std::ofstream(garbage) << "not a png at all";
  for (const std::string& path : {TempPath("vexbit-no-such-picture.png"), garbage,
                                  std::filesystem::temp_directory_path().string()}) {
    SCOPED_TRACE(path);
    LogSink::Clear();
    PictureFileSource source(path);
    int w = 64, h = 48;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(source.NextFrame(w, h, rgba));
    EXPECT_FALSE(source.NextFrame(w, h, rgba));
    EXPECT_FALSE(source.Load());
    EXPECT_TRUE(rgba.empty());
    EXPECT_EQ(source.frames(), 0);
    EXPECT_EQ(LogSink::Count(path), 1);
    EXPECT_FALSE(source.error().empty());
  }
  std::filesystem::remove(garbage);
}

}  // namespace
