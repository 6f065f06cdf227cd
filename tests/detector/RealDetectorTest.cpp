#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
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

// Two callers on their own threads, as the plug-in bridge's worker and the engine-camera path's worker, analyse
// frames of different sizes at once: each reads back its own frame's detections and a picture of its own size,
// into buffers sized for its own frame, whatever the other analysed in between.
TEST(RealDetector, ThreadsEachReadBackTheirOwnFrame) {
  DetectorControl::Reset();
  SimulatedTable table;
  table.width = 640;
  table.height = 360;
  Picture sticks;
  std::string error;
  ASSERT_TRUE(table.Render("R [ U ] L", sticks, error)) << error;
  const Picture empty = Picture::Filled(1280, 720, 226, 222, 211);

  struct Caller {
    const Picture* frame;
    size_t expected;
    int mismatches = 0;
  };
  Caller callers[] = {{&sticks, 5}, {&empty, 0}};
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (Caller& caller : callers)
    threads.emplace_back([&caller, &ready] {
      const Picture& frame = *caller.frame;
      ready.fetch_add(1);
      while (ready.load() < 2) std::this_thread::yield();
      for (int i = 0; i < 40; ++i) {
        update_ocv(frame.rgba.data(), frame.width, frame.height);
        const int32_t n = getNumAllObjects_ocv();
        std::vector<int32_t> records(size_t(std::max(n, 0)) * 4);
        if (n > 0) getAllObjects_ocv(records.data());
        std::vector<uint32_t> picture(size_t(frame.width) * size_t(frame.height));
        getOutputImage_ocv(picture.data());
        const bool ownPicture =
            caller.expected > 0 || std::memcmp(picture.data(), frame.rgba.data(), frame.rgba.size()) == 0;
        caller.mismatches += (size_t(std::max(n, 0)) != caller.expected) + !ownPicture;
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(callers[0].mismatches, 0) << "the table with sticks";
  EXPECT_EQ(callers[1].mismatches, 0) << "the empty table";
  DetectorControl::Reset();
}

// Frames with nothing to find, of any shape up to the detector's limit, read as empty through the entry points,
// and their analysed picture is the frame itself.
TEST(RealDetector, FramesWithoutSticksReadAsEmptyAtAnySize) {
  DetectorControl::Reset();
  struct Case {
    const char* name;
    Picture frame;
  };
  const Case cases[] = {
      {"black", Picture::Filled(1280, 720, 0, 0, 0)},
      {"white", Picture::Filled(1280, 720, 255, 255, 255)},
      {"one stick colour", Picture::Filled(1920, 1080, 90, 50, 25)},
      {"one pixel wide", Picture::Filled(1, 1080, 225, 185, 130)},
      {"one pixel high", Picture::Filled(1920, 1, 90, 50, 25)},
      {"at the limit", Picture::Filled(DetectorControl::kMaxSide, 2, 90, 50, 25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    update_ocv(c.frame.rgba.data(), c.frame.width, c.frame.height);
    EXPECT_EQ(getNumAllObjects_ocv(), 0);
    std::vector<uint32_t> analysed(size_t(c.frame.width) * size_t(c.frame.height));
    getOutputImage_ocv(analysed.data());
    EXPECT_EQ(std::memcmp(analysed.data(), c.frame.rgba.data(), c.frame.rgba.size()), 0);
  }
  EXPECT_EQ(DetectorControl::refusedUpdateCount(), 0);
  DetectorControl::Reset();
}
