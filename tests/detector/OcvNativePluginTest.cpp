/*
 * Drives the `_ocv` entry points and the tuning setters with scripted results, and checks what
 * they report and exactly how much they write. A test queues detections through DetectorControl,
 * passes a frame to update_ocv, then reads the count, the records and the picture into buffers
 * prefilled with a marker value. Both sides share DetectorControl's static state, so the fixture
 * resets it around each test. The count must be read before the records, because it sizes the
 * buffer that getAllObjects_ocv fills.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdint>
#include <thread>
#include <vector>

#include "detector/DetectorControl.h"
#include "detector/OcvNativePlugin.h"

namespace {

// A marker unlike any scripted value and unlike zero, since the detector pads missing records with
// zeros and those must count as written.
constexpr int32_t kUnwritten = 0x5A5A5A5A;
constexpr uint32_t kUnwrittenPixel = 0xA5A5A5A5u;

class Detector : public ::testing::Test {
 protected:
  // Scripts, counters and results outlive a test, so they are cleared here as well as afterwards,
  // whatever ran before in the same process.
  void SetUp() override { DetectorControl::Reset(); }
  void TearDown() override { DetectorControl::Reset(); }

  // A frame of exactly w x h x 4 bytes, so that a read past its end shows under the address sanitizer.
  static std::vector<uint8_t> Frame(int32_t w, int32_t h, uint8_t seed = 1) {
    // Each side is widened before multiplying, so the product is not computed in 32 bits.
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Bytes count up from the seed and wrap at 256, so frames with different seeds differ from
    // their first byte: seed 9 starts 9, 10, 11 and seed 50 starts 50, 51, 52.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(seed + i);
    return bytes;
  }
  // The records the detector writes, read into a buffer with room to spare to catch writes past 4n.
  static std::vector<int32_t> Records(size_t spare = 8) {
    int32_t n = getNumAllObjects_ocv();
    // A negative count is taken as 0, leaving only the spare cells; a count of 2 gives 2 * 4 + 8 =
    // 16 cells, of which the last 8 must keep the marker.
    std::vector<int32_t> out(static_cast<size_t>(n > 0 ? n : 0) * 4 + spare, kUnwritten);
    getAllObjects_ocv(out.data());
    return out;
  }
};

TEST_F(Detector, BeforeTheFirstFrameNothingIsReportedOrWritten) {
  EXPECT_EQ(getNumAllObjects_ocv(), 0);
  std::vector<int32_t> records(8, kUnwritten);
  getAllObjects_ocv(records.data());
  EXPECT_EQ(records, std::vector<int32_t>(8, kUnwritten));
  std::vector<uint32_t> picture(16, kUnwrittenPixel);
  getOutputImage_ocv(picture.data());
  EXPECT_EQ(picture, std::vector<uint32_t>(16, kUnwrittenPixel));
  EXPECT_EQ(DetectorControl::lastWidth(), 0);
}

TEST_F(Detector, EachFrameTakesTheNextScriptAndTheLastRepeats) {
  DetectorControl::QueueDetections({{0, 1, 10, 20}, {7, 3, 30, 40}});
  DetectorControl::QueueDetections({{0, 2, 5, 6}});
  auto frame = Frame(4, 3);
  update_ocv(frame.data(), 4, 3);
  ASSERT_EQ(getNumAllObjects_ocv(), 2);
  auto first = Records();
  EXPECT_EQ(std::vector<int32_t>(first.begin(), first.begin() + 8), (std::vector<int32_t>{0, 1, 10, 20, 7, 3, 30, 40}));
  EXPECT_EQ(first[8], kUnwritten);
  // The results stay those of the frame until the next one.
  EXPECT_EQ(Records(), first);
  // One script is left for three frames: the first round takes it and the other two repeat it.
  // With the frame before the loop that makes the 4 updates counted at the end.
  for (int i = 0; i < 3; ++i) {
    update_ocv(frame.data(), 4, 3);
    ASSERT_EQ(getNumAllObjects_ocv(), 1) << i;
    auto next = Records();
    EXPECT_EQ(std::vector<int32_t>(next.begin(), next.begin() + 4), (std::vector<int32_t>{0, 2, 5, 6})) << i;
    EXPECT_EQ(next[4], kUnwritten) << i;
  }
  EXPECT_EQ(DetectorControl::updateCount(), 4);
}

TEST_F(Detector, NoScriptMeansNoDetections) {
  auto frame = Frame(2, 2);
  update_ocv(frame.data(), 2, 2);
  EXPECT_EQ(getNumAllObjects_ocv(), 0);
  EXPECT_EQ(Records(4), std::vector<int32_t>(4, kUnwritten));
}

// A reported count that disagrees with the records: exactly 4n integers are written, the missing ones as zeros,
// and a count of 0 or below writes nothing.
TEST_F(Detector, CountFarLargerThanTheRecordsWritesExactlyFourN) {
  // Each update takes one script, so the first frame reports 1000 and the second -5.
  DetectorControl::QueueDetectionsWithCount({{1, 2, 3, 4}}, 1000);
  DetectorControl::QueueDetectionsWithCount({{1, 2, 3, 4}}, -5);
  auto frame = Frame(2, 2);
  update_ocv(frame.data(), 2, 2);
  ASSERT_EQ(getNumAllObjects_ocv(), 1000);
  auto out = Records();
  ASSERT_EQ(out.size(), 4008u);
  EXPECT_EQ(std::vector<int32_t>(out.begin(), out.begin() + 4), (std::vector<int32_t>{1, 2, 3, 4}));
  // 1000 records are 4000 integers; the single real record fills 4, which leaves 3996 zeros before
  // the 8 spare cells.
  EXPECT_EQ(std::count(out.begin() + 4, out.begin() + 4000, 0), 3996);
  EXPECT_EQ(std::count(out.begin() + 4000, out.end(), kUnwritten), 8);

  update_ocv(frame.data(), 2, 2);
  EXPECT_EQ(getNumAllObjects_ocv(), -5);
  std::vector<int32_t> none(8, kUnwritten);
  getAllObjects_ocv(none.data());
  EXPECT_EQ(none, std::vector<int32_t>(8, kUnwritten));
  // With a count below zero there is nothing to write, so a null buffer must not be touched.
  getAllObjects_ocv(nullptr);
}

TEST_F(Detector, AnalysedPictureIsExactlyTheLastFramesSize) {
  // The larger frame goes first: if its 20 pixels were still held, the copy would run past the 6
  // expected and into the 4 marker cells.
  auto big = Frame(5, 4, 9);
  update_ocv(big.data(), 5, 4);
  auto small = Frame(3, 2, 50);
  update_ocv(small.data(), 3, 2);
  std::vector<uint32_t> picture(3 * 2 + 4, kUnwrittenPixel);
  getOutputImage_ocv(picture.data());
  std::vector<uint32_t> expected(6);
  std::memcpy(expected.data(), small.data(), small.size());
  EXPECT_EQ(std::vector<uint32_t>(picture.begin(), picture.begin() + 6), expected);
  EXPECT_EQ(std::vector<uint32_t>(picture.begin() + 6, picture.end()), std::vector<uint32_t>(4, kUnwrittenPixel));
  EXPECT_EQ(DetectorControl::lastWidth(), 3);
  EXPECT_EQ(DetectorControl::lastHeight(), 2);
  getOutputImage_ocv(nullptr);
}

TEST_F(Detector, OutputPatternShapesTheAnalysedPicture) {
  // The value encodes the position, so swapped axes would show: x = 2, y = 1 gives 12, the last
  // pixel in row order.
  DetectorControl::SetOutputPattern([](int32_t x, int32_t y, uint32_t) { return static_cast<uint32_t>(y * 10 + x); });
  auto frame = Frame(3, 2);
  update_ocv(frame.data(), 3, 2);
  std::vector<uint32_t> picture(6);
  getOutputImage_ocv(picture.data());
  EXPECT_EQ(picture, (std::vector<uint32_t>{0, 1, 2, 10, 11, 12}));
}

// A call without a usable frame analyses nothing: no detections, no picture, and the scripts wait for a real frame.
TEST_F(Detector, NullPixelsAndBadSizesAreNoFrame) {
  auto frame = Frame(4, 4);
  struct Case {
    const char* what;
    const void* pixels;
    int32_t w, h;
  };
  // Apart from the null case the pointer is valid, so only the size can cause the refusal. Two
  // most negative sides multiply to a positive number, so checking the product alone would let
  // them through.
  const Case cases[] = {
      {"null pixels", nullptr, 4, 4},
      {"zero width", frame.data(), 0, 4},
      {"zero height", frame.data(), 4, 0},
      {"negative width", frame.data(), -4, 4},
      {"negative height", frame.data(), 4, -1},
      {"both most negative", frame.data(), INT32_MIN, INT32_MIN},
      {"wider than the limit", frame.data(), DetectorControl::kMaxSide + 1, 1},
      {"taller than the limit", frame.data(), 1, INT32_MAX},
  };
  for (const auto& c : cases) {
    // Starting over for each case keeps the refused count at exactly 1 and the script order the
    // same.
    DetectorControl::Reset();
    DetectorControl::QueueDetections({{0, 0, 1, 1}});
    DetectorControl::QueueDetections({{0, 0, 2, 2}, {0, 0, 3, 3}});
    // A good frame first leaves one detection and a picture behind, so stale results would show
    // after the refused call.
    update_ocv(frame.data(), 4, 4);
    ASSERT_EQ(getNumAllObjects_ocv(), 1) << c.what;
    update_ocv(c.pixels, c.w, c.h);
    EXPECT_EQ(getNumAllObjects_ocv(), 0) << c.what;
    EXPECT_EQ(Records(4), std::vector<int32_t>(4, kUnwritten)) << c.what;
    std::vector<uint32_t> picture(16, kUnwrittenPixel);
    getOutputImage_ocv(picture.data());
    EXPECT_EQ(picture, std::vector<uint32_t>(16, kUnwrittenPixel)) << c.what;
    EXPECT_EQ(DetectorControl::lastWidth(), 0) << c.what;
    EXPECT_EQ(DetectorControl::refusedUpdateCount(), 1) << c.what;
    update_ocv(frame.data(), 4, 4);
    EXPECT_EQ(getNumAllObjects_ocv(), 2) << c.what;
  }
}

TEST_F(Detector, DeviceNumbersAndTuningValuesReadBack) {
  setCameraState_ocv(3);
  setCameraState_ocv(0);
  EXPECT_EQ(DetectorControl::cameraStates(), (std::vector<int32_t>{3, 0}));
  EXPECT_EQ(DetectorControl::cameraState(), 0);
  // Three different values, so a setter storing into another's place would be noticed.
  setSatValue(60);
  setBriValue(110);
  setValValue(40);
  EXPECT_EQ(getSatValue(), 60.0f);
  EXPECT_EQ(getBriValue(), 110.0f);
  EXPECT_EQ(getValValue(), 40.0f);
  EXPECT_EQ(DetectorControl::satValue(), 60.0f);
}

// Tuning setters from the main thread while a worker analyses frames, as the bridge does.
TEST_F(Detector, ThreadTuningDuringUpdatesOnAWorker) {
  DetectorControl::QueueDetections({{0, 1, 2, 3}});
  std::atomic<bool> stop{false};
  std::atomic<int> frames{0};
  std::thread worker([&] {
    auto frame = Frame(64, 48);
    // Room for one record is enough because the only script holds one and repeats for every frame.
    std::vector<int32_t> out(4);
    std::vector<uint32_t> picture(64 * 48);
    while (!stop.load()) {
      update_ocv(frame.data(), 64, 48);
      if (getNumAllObjects_ocv() > 0) getAllObjects_ocv(out.data());
      getOutputImage_ocv(picture.data());
      frames.fetch_add(1);
    }
  });
  // The loop ends only once both conditions fail: at least 2000 rounds are done and the worker has
  // finished at least 10 frames, so the calls overlap even if the thread starts late.
  for (int i = 0; i < 2000 || frames.load() < 10; ++i) {
    setSatValue(static_cast<float>(i % 2 ? 60 : 90));
    setBriValue(110);
    setValValue(40);
    (void)getSatValue();
  }
  stop = true;
  // Joining first means no update is still running, so the two frame counts compared below can no
  // longer change.
  worker.join();
  // The loop leaves 60 or 90 depending on whether its last round was odd, so a known value is set
  // before reading back.
  setSatValue(90);
  EXPECT_EQ(getSatValue(), 90.0f);
  EXPECT_EQ(getBriValue(), 110.0f);
  EXPECT_EQ(DetectorControl::updateCount(), frames.load());
}

}  // namespace
