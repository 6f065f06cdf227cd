#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "capture/camera/CameraFixture.h"
#include "detector/DetectorControl.h"
#include "engine/device/Camera2API.h"
#include "engine/device/CameraFrameSource.h"
#include "engine/ui/RawImage.h"
#include "platform/sim/SimulatedTable.h"

namespace {

// Camera frames of a still simulated table at the size the camera asks for. The table is drawn once, at the first
// frame: drawing is the slow part of a case.
class TableFrameSource : public CameraFrameSource {
 public:
  SimulatedTable table;
  std::string layout;

  bool NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) override {
    if (!picture_.valid() || picture_.width != w || picture_.height != h) {
      SimulatedTable shot = table;
      shot.width = w;
      shot.height = h;
      std::string error;
      if (!shot.Render(layout, picture_, error)) {
        ADD_FAILURE() << error;
        return false;
      }
    }
    w = picture_.width;
    h = picture_.height;
    rgba = picture_.rgba;
    return true;
  }

 private:
  Picture picture_;
};

// The program a layout stands for: its letters, one space between them.
std::string Spaced(std::string_view layout) {
  std::string out;
  for (char c : layout) {
    if (c == ' ') continue;
    if (!out.empty()) out.push_back(' ');
    out.push_back(c);
  }
  return out;
}

// Rows of 1 to 12 sticks with every direction and loops the parser keeps whole.
const std::vector<std::string> kLayouts = {
    "U",
    "R D",
    "[ L ]",
    "D [ R ]",
    "L U [ D ]",
    "[ R U ] L D",
    "U [ L D ] R R",
    "R R D [ U L ] D",
    "[ D ] L [ U R ] D",
    "R D [ L L U ] R [ D ]",
    "U U [ R D L ] D [ R ] L",
    "[ R R U ] D L [ D ] U L R",
};

const TableLighting kLightings[] = {TableLighting::Neutral, TableLighting::WarmLamp, TableLighting::HalfShadow,
                                    TableLighting::HalfLight, TableLighting::Noise};

// Turns of the whole row, each at least 5 degrees inside the 22.5-degree borders once the jitter is added.
constexpr float kAngleOffsets[] = {-12, 0, 12};

// Long frames keep each case to three frames.
constexpr float kFrameSeconds = 2.0f;

// Each row is read under two lightings, so every lighting meets short and long rows; every case has its own seed.
TEST_F(CameraScene, TheRealDetectorReadsSimulatedTablesIntoTheirPrograms) {
  int index = 0;
  for (size_t row = 0; row < kLayouts.size(); ++row) {
    const std::string& layout = kLayouts[row];
    for (TableLighting lighting : {kLightings[row % 5], kLightings[(row + 2) % 5]}) {
      const uint32_t seed = 11 + 37 * static_cast<uint32_t>(index);
      const float offset = kAngleOffsets[index % 3];
      ++index;
      SCOPED_TRACE("\"" + layout + "\" under " + TableLightingName(lighting) + ", seed " + std::to_string(seed) +
                   ", turned " + std::to_string(static_cast<int>(offset)));
      Fresh();
      auto source = std::make_shared<TableFrameSource>();
      source->table.lighting = lighting;
      source->table.seed = seed;
      source->table.angleOffsetDegrees = offset;
      source->table.angleJitterDegrees = 4;
      source->layout = layout;
      Camera2API::SetFrameSource(source);
      Build();
      StartShot();
      // Frames of 2 s, each followed by one detection of the frame that came in: the first frame brings the camera
      // picture, the next ones are sampled, and the 1.5 s window closes at the second sample.
      for (int frame = 0; frame < 6; ++frame) {
        engine_->RunFrame(kFrameSeconds);
        if (ParseEnds() > 0) break;
        gate_->RunCycles(1);
      }
      EXPECT_EQ(DetectorControl::refusedUpdateCount(), 0);
      EXPECT_EQ(ParsedPrograms(), std::vector<std::string>{Spaced(layout)});
      // The panel shows the analysed picture, not the camera frame.
      ASSERT_NE(bridge_->mTex, nullptr);
      EXPECT_EQ(controller_->scalableQuad->image->texture(), bridge_->mTex);
      // Stopping the camera ends the worker now, before it could analyse more frames while the engine goes.
      controller_->Hide();
    }
  }
}

}  // namespace
