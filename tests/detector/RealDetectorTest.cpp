#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "detector/DetectorControl.h"
#include "detector/OcvNativePlugin.h"
#include "platform/sim/SimulatedTable.h"

namespace {
std::vector<DetectorRecord> ReadRecords() {
  int32_t n = getNumAllObjects_ocv();
  std::vector<int32_t> raw(static_cast<size_t>(std::max(n, 0)) * 4);
  getAllObjects_ocv(raw.data());
  std::vector<DetectorRecord> out;
  for (int32_t i = 0; i < n; ++i)
    out.push_back({raw[4 * i], raw[4 * i + 1], raw[4 * i + 2], raw[4 * i + 3]});
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  return out;
}
}  // namespace

// Without a script the entry points read frames with the stick detector and hand back its analysed picture.
TEST(RealDetector, EntryPointsReadASimulatedTableUntilATestScriptsThem) {
  DetectorControl::Reset();
  setSatValue(90);
  setBriValue(110);
  setValValue(40);
  SimulatedTable table;
  Picture frame;
  std::string error;
  ASSERT_TRUE(table.Render("R [ U ] L", frame, error)) << error;

  update_ocv(frame.rgba.data(), frame.width, frame.height);
  std::vector<int32_t> directions;
  for (const auto& r : ReadRecords()) {
    EXPECT_EQ(r.label, 0);
    directions.push_back(r.direction);
  }
  EXPECT_EQ(directions, (std::vector<int32_t>{1, 7, 0, 6, 3}));
  std::vector<uint32_t> analysed(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
  getOutputImage_ocv(analysed.data());
  EXPECT_NE(std::memcmp(analysed.data(), frame.rgba.data(), analysed.size() * 4), 0) << "sticks are outlined";

  DetectorControl::QueueDetections({{0, 2, 10, 20}});
  update_ocv(frame.rgba.data(), frame.width, frame.height);
  EXPECT_EQ(ReadRecords(), (std::vector<DetectorRecord>{{0, 2, 10, 20}}));
  DetectorControl::Reset();
}
