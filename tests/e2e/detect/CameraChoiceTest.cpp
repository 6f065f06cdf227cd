// The `--camera` choice the program's runs share, and the simulated table camera it defaults to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CameraChoice.h"
#include "engine/log/Log.h"
#include "platform/files/PictureFileSource.h"
#include "platform/v4l2/V4l2FrameSource.h"

namespace {

TEST(CameraChoice, ParsesTheThreeKindsAndRefusesEverythingElse) {
  struct Good {
    const char* text;
    CameraChoice::Kind kind;
    const char* path;
  };
  const Good good[] = {
      {"simulated", CameraChoice::Kind::Simulated, ""},
      {"file:/tmp/table.png", CameraChoice::Kind::File, "/tmp/table.png"},
      {"file:pictures/my table.png", CameraChoice::Kind::File, "pictures/my table.png"},
      {"file:file:odd.png", CameraChoice::Kind::File, "file:odd.png"},
      {"/dev/video0", CameraChoice::Kind::Device, "/dev/video0"},
      {"/dev/video12", CameraChoice::Kind::Device, "/dev/video12"},
  };
  for (const Good& g : good) {
    std::string error;
    auto choice = CameraChoice::Parse(g.text, error);
    ASSERT_TRUE(choice.has_value()) << g.text << ": " << error;
    EXPECT_EQ(*choice, (CameraChoice{g.kind, g.path})) << g.text;
  }

  const char* bad[] = {"",          "Simulated",    "sim",          "simulated ", "file:",     "FILE:a.png",
                       "/dev/video", "/dev/videoX", "/dev/video-1", "/dev/video0 ", "/dev/sda", "webcam"};
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(CameraChoice::Parse(text, error).has_value()) << text;
    EXPECT_NE(error.find("file:PATH"), std::string::npos) << text << ": " << error;
  }
}

TEST(CameraChoice, MakesTheSourceOfEachKind) {
  LogSink::Clear();
  const std::string missing = ::testing::TempDir() + "vexbit_camera_missing.png";
  std::string error;
  auto simulated = CameraChoice::Parse(CameraChoice::kDefault, error)->MakeSource();
  auto file = CameraChoice::Parse("file:" + missing, error)->MakeSource();
  auto device = CameraChoice::Parse("/dev/video97", error)->MakeSource();

  EXPECT_NE(dynamic_cast<SimulatedTableSource*>(simulated.get()), nullptr);
  auto* picture = dynamic_cast<PictureFileSource*>(file.get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->path(), missing);
  EXPECT_TRUE(LogSink::Contains(missing)) << "a wrong picture path is logged as soon as the camera is chosen";
  auto* webcam = dynamic_cast<V4l2FrameSource*>(device.get());
  ASSERT_NE(webcam, nullptr);
  EXPECT_EQ(webcam->devicePath(), "/dev/video97");

  int w = 1280, h = 720;
  std::vector<uint8_t> rgba;
  EXPECT_FALSE(file->NextFrame(w, h, rgba));
  EXPECT_TRUE(simulated->NextFrame(w, h, rgba));
}

TEST(CameraChoice, TheOptionDefaultsToTheSimulatedTableAndRefusesBadValues) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string value;
  };
  const Case cases[] = {
      {{}, true, "simulated"},
      {{"--camera", "file:table.png"}, true, "file:table.png"},
      {{"--camera=/dev/video2"}, true, "/dev/video2"},
      {{"--camera", "webcam"}, false, ""},
      {{"--camera", "file:"}, false, ""},
  };
  for (const Case& c : cases) {
    CLI::App app;
    std::string value;
    AddCameraOption(app, value);
    std::vector<std::string> args(c.args.rbegin(), c.args.rend());
    if (c.ok) {
      EXPECT_NO_THROW(app.parse(args)) << (c.args.empty() ? "" : c.args.back());
      EXPECT_EQ(value, c.value);
    } else {
      try {
        app.parse(args);
        ADD_FAILURE() << c.args.back() << " was accepted";
      } catch (const CLI::ParseError& e) {
        EXPECT_NE(std::string(e.what()).find("file:PATH"), std::string::npos) << e.what();
      }
    }
  }
}

TEST(SimulatedTableSource, LayoutChangesWhileTheCameraRuns) {
  LogSink::Clear();
  SimulatedTableSource source("RR[");
  EXPECT_EQ(source.layout(), "R R [");

  struct Step {
    std::function<bool(SimulatedTableSource&)> act;
    bool ok;
    const char* layout;
  };
  const Step steps[] = {
      {[](SimulatedTableSource& s) { return s.AddStick('U'); }, true, "R R [ U"},
      {[](SimulatedTableSource& s) { return s.AddStick(']'); }, true, "R R [ U ]"},
      {[](SimulatedTableSource& s) { return s.AddStick('x'); }, false, "R R [ U ]"},
      {[](SimulatedTableSource& s) { return s.AddStick(' '); }, false, "R R [ U ]"},
      {[](SimulatedTableSource& s) { return s.RemoveLast(); }, true, "R R [ U"},
      {[](SimulatedTableSource& s) { return s.SetLayout("D  L\tU"); }, true, "D L U"},
      {[](SimulatedTableSource& s) { return s.SetLayout("D Q"); }, false, "D L U"},
      {[](SimulatedTableSource& s) { return s.RemoveLast() && s.RemoveLast() && s.RemoveLast(); }, true, ""},
      {[](SimulatedTableSource& s) { return s.RemoveLast(); }, false, ""},
      {[](SimulatedTableSource& s) { return s.AddStick('L'); }, true, "L"},
      {[](SimulatedTableSource& s) { s.Clear(); return true; }, true, ""},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(steps[i].act(source), steps[i].ok) << "step " << i;
    EXPECT_EQ(source.layout(), steps[i].layout) << "step " << i;
  }
  EXPECT_EQ(LogSink::Count("simulated table"), 3) << "each refused change says why";
}

TEST(SimulatedTableSource, RendersEachFrameAtTheAskedSizeWithFreshJitter) {
  SimulatedTableSource source("U R D");
  int w = 320, h = 180;
  std::vector<uint8_t> first, second, other;
  ASSERT_TRUE(source.NextFrame(w, h, first));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  EXPECT_EQ(first.size(), 320u * 180u * 4u);
  ASSERT_TRUE(source.NextFrame(w, h, second));
  EXPECT_NE(first, second) << "the sticks shake from frame to frame";
  EXPECT_EQ(source.frames(), 2);

  SimulatedTableSource again("U R D");
  ASSERT_TRUE(again.NextFrame(w, h, other));
  EXPECT_EQ(other, first) << "the same seed shoots the same first frame";

  LogSink::Clear();
  for (int asked : {0, -5, 8193}) {
    int aw = asked, ah = 180;
    std::vector<uint8_t> none;
    EXPECT_FALSE(source.NextFrame(aw, ah, none)) << asked;
  }
  EXPECT_EQ(LogSink::Count("simulated camera gives no frames"), 1) << "a wrong size is logged once, not every frame";
  EXPECT_EQ(source.frames(), 2);
}

}  // namespace
