/*
 * Checks the image source that serves one picture file as a stream of frames. Good files must come
 * back unchanged on each call, while bad ones must fail quietly, leaving the buffer empty and an
 * error text set.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "platform/files/PictureFileSource.h"
#include "platform/sim/Picture.h"
#include "support/TempFolder.h"

namespace {

TEST(PictureFileSource, ServesThePictureAtItsOwnSizeEveryFrame) {
  Picture picture = Picture::Filled(5, 3, 10, 20, 30);
  // One differing byte in the first pixel makes a flipped or shifted picture detectable, which a
  // plain fill would hide.
  picture.rgba[0] = 200;
  const TempFolder folder("vexbit-picture-source");
  ASSERT_FALSE(folder.path().empty());
  const std::string path = folder / "picture.png";
  std::string error;
  ASSERT_TRUE(Picture::SavePng(path, picture, error)) << error;
  PictureFileSource source(path);
  for (int frame = 0; frame < 2; ++frame) {
    // The size passed in is only a request: the source overwrites it with the file's own.
    int w = 1280, h = 720;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(source.NextFrame(w, h, rgba));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(rgba, picture.rgba);
  }
  EXPECT_EQ(source.frames(), 2);
  EXPECT_TRUE(source.error().empty());
}

TEST(PictureFileSource, AMissingOrUnreadableFileGivesOneLogLineAndNoFrames) {
  const TempFolder folder("vexbit-picture-source");
  ASSERT_FALSE(folder.path().empty());
  const std::string garbage = folder / "not-a-picture.png";
  std::ofstream(garbage) << "not a png at all";
  for (const std::string& path : {folder / "no-such-picture.png", garbage, folder.path()}) {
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
    // Three failed calls may log the path just once, so a failure is remembered rather than
    // reported on every frame.
    EXPECT_EQ(LogSink::Count(path), 1);
    EXPECT_FALSE(source.error().empty());
  }
}

}  // namespace
