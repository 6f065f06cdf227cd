// The `--camera` choice the program's runs share, and the simulated table camera it defaults to.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CameraChoice.h"
#include "engine/log/Log.h"
#include "platform/files/PictureFileSource.h"
#include "platform/v4l2/V4l2FrameSource.h"

namespace {

// Checks how text picks a camera and how the simulated one behaves while it runs. A text goes
// through CameraChoice::Parse, the parsed choice builds its frame source with MakeSource, and
// AddCameraOption offers the same values on a command line. The later tests change a running
// simulated source and compare its frames with those of a newly built one. Log messages gather in
// the shared LogSink, so a test that searches or counts them clears it first.
TEST(CameraChoice, ParsesTheThreeKindsAndRefusesEverythingElse) {
  struct Good {
    const char* text;
    CameraChoice::Kind kind;
    const char* path;
  };
  // Only the first "file:" is taken off, so "file:file:odd.png" leaves the path "file:odd.png",
  // and spaces inside a path stay. A device keeps its whole text as its path, while the simulated
  // camera has an empty one.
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
    // The next check dereferences the optional, which is undefined when it is empty, so a refused
    // text has to end the test here.
    ASSERT_TRUE(choice.has_value()) << g.text << ": " << error;
    EXPECT_EQ(*choice, (CameraChoice{g.kind, g.path})) << g.text;
  }

  // Most of these are one slip away from a good value: wrong case, a trailing space, no path after
  // the colon, or a device number that is absent or not made of digits.
  const char* bad[] = {"",          "Simulated",    "sim",          "simulated ", "file:",     "FILE:a.png",
                       "/dev/video", "/dev/videoX", "/dev/video-1", "/dev/video0 ", "/dev/sda", "webcam"};
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(CameraChoice::Parse(text, error).has_value()) << text;
    // The message has to show the file:PATH form whatever the mistake was, even for a bad device
    // path; the option test below looks for the same text.
    EXPECT_NE(error.find("file:PATH"), std::string::npos) << text << ": " << error;
  }
}

TEST(CameraChoice, MakesTheSourceOfEachKind) {
  LogSink::Clear();
  // Nothing may exist at this path: both the logged complaint and the refused frame further down
  // depend on the picture being absent.
  const std::string missing = ::testing::TempDir() + "vexbit_camera_missing.png";
  std::string error;
  // The parsed choices are dereferenced unchecked here, so these texts must stay ones that Parse
  // accepts.
  auto simulated = CameraChoice::Parse(CameraChoice::kDefault, error)->MakeSource();
  auto file = CameraChoice::Parse("file:" + missing, error)->MakeSource();
  // Only the type and path of this source are checked and no frame is asked of it, so the test
  // needs no such device on the machine.
  auto device = CameraChoice::Parse("/dev/video97", error)->MakeSource();

  EXPECT_NE(dynamic_cast<SimulatedTableSource*>(simulated.get()), nullptr);
  auto* picture = dynamic_cast<PictureFileSource*>(file.get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->path(), missing);
  // No frame has been requested yet, so the message can only come from parsing the choice or
  // making the source.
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
  // With no arguments the value still becomes "simulated" although the string starts empty, so the
  // default comes from AddCameraOption. The value is accepted both as a separate argument and
  // after an equals sign.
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
    // CLI11 takes a vector of arguments from its back, so they are handed over reversed:
    // "--camera", "webcam" goes in as "webcam", "--camera".
    std::vector<std::string> args(c.args.rbegin(), c.args.rend());
    if (c.ok) {
      // Calling back() on an empty vector is undefined, hence the guard for the case without
      // arguments.
      EXPECT_NO_THROW(app.parse(args)) << (c.args.empty() ? "" : c.args.back());
      EXPECT_EQ(value, c.value);
    } else {
      try {
        app.parse(args);
        // Reached only when parse returned without throwing; the refused cases all have arguments,
        // so back() needs no guard here.
        ADD_FAILURE() << c.args.back() << " was accepted";
      } catch (const CLI::ParseError& e) {
        EXPECT_NE(std::string(e.what()).find("file:PATH"), std::string::npos) << e.what();
      }
    }
  }
}

TEST(SimulatedTableSource, LayoutChangesWhileTheCameraRuns) {
  LogSink::Clear();
  // The layout may be given without spaces, but it is reported with one space between sticks.
  SimulatedTableSource source("RR[");
  EXPECT_EQ(source.layout(), "R R [");

  struct Step {
    std::function<bool(SimulatedTableSource&)> act;
    bool ok;
    const char* layout;
  };
  // The steps share one source, so each expected layout builds on the steps before it and their
  // order matters. A refused step must leave the layout as it was: after "D L U", the refused "D
  // Q" still reads "D L U". The chained removals stop at the first refusal, so a true result means
  // that all three sticks were taken off.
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

// The frame a new source of this layout and lighting gives after as many frames as the one under test.
std::vector<uint8_t> FreshFrame(const char* layout, TableLighting lighting, int64_t frames, int w, int h) {
  SimulatedTableSource fresh(layout);
  fresh.table.lighting = lighting;
  std::vector<uint8_t> rgba;
  // The count is a zero-based frame index, so the loop runs once more than its value: 0 draws one
  // frame and 5 draws six. The last one drawn is returned.
  for (int64_t i = 0; i <= frames; ++i) EXPECT_TRUE(fresh.NextFrame(w, h, rgba));
  return rgba;
}

// A frame is taken to depend on layout, lighting, size and frame index. Equality with a fresh
// source that never saw the old table therefore shows that no outdated shot was reused.
TEST(SimulatedTableSource, ShakesFromFrameToFrameAndRedrawsAsSoonAsTheTableChanges) {
  SimulatedTableSource source("U R D");
  int w = 320, h = 180;
  std::vector<uint8_t> first, second, frame;
  ASSERT_TRUE(source.NextFrame(w, h, first));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  EXPECT_EQ(first.size(), 320u * 180u * 4u);
  ASSERT_TRUE(source.NextFrame(w, h, second));
  EXPECT_NE(first, second) << "the sticks shake from frame to frame";
  EXPECT_EQ(FreshFrame("U R D", TableLighting::Neutral, 0, w, h), first) << "a seed shoots the same table";

  // Drawn shots are kept, so each change below must show in the very next frame.
  for (int i = 0; i < SimulatedTableSource::kShakes; ++i) ASSERT_TRUE(source.NextFrame(w, h, frame));
  source.AddStick('L');
  // Read before the call, since this is the index of the frame about to be drawn; read afterwards,
  // FreshFrame would draw one frame too many.
  int64_t index = source.frames();
  ASSERT_TRUE(source.NextFrame(w, h, frame));
  EXPECT_EQ(frame, FreshFrame("U R D L", TableLighting::Neutral, index, w, h)) << "a stick laid down";
  source.table.lighting = TableLighting::HalfLight;
  index = source.frames();
  ASSERT_TRUE(source.NextFrame(w, h, frame));
  EXPECT_EQ(frame, FreshFrame("U R D L", TableLighting::HalfLight, index, w, h)) << "the light changed";
  int smallW = 160, smallH = 90;
  ASSERT_TRUE(source.NextFrame(smallW, smallH, frame));
  EXPECT_EQ(frame.size(), 160u * 90u * 4u) << "the camera asked for another size";

  LogSink::Clear();
  const int64_t given = source.frames();
  // Zero, a negative number and 8193 are all refused as widths, while the height stays good so
  // that only the width can be the cause.
  for (int asked : {0, -5, 8193}) {
    int aw = asked, ah = 180;
    std::vector<uint8_t> none;
    EXPECT_FALSE(source.NextFrame(aw, ah, none)) << asked;
  }
  EXPECT_EQ(LogSink::Count("simulated camera gives no frames"), 1) << "a wrong size is logged once, not every frame";
  // Refused calls must not advance the frame index.
  EXPECT_EQ(source.frames(), given);
}

}  // namespace
