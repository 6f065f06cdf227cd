#include "detector/OcvNativePlugin.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>

#include "detector/DetectorControl.h"
#include "detector/sticks/StickDetector.h"

namespace {

struct Script {
  std::vector<DetectorRecord> records;
  int32_t count = 0;
};

// What every caller shares: the scripts waiting for frames, the test pattern, the counts and device numbers, all
// guarded by lock and each taken for its own length only. The tuning values are atomic so that a setter never
// waits for a running analysis.
struct Detector {
  std::mutex lock;
  std::deque<Script> scripts;
  DetectorControl::OutputPattern pattern;
  int32_t width = 0;
  int32_t height = 0;
  int updates = 0;
  int refused = 0;
  std::vector<int32_t> cameraStates;
  // Frames are scripted once a test queues a detection list; until then the real detector reads them.
  bool scripted = false;
  std::atomic<float> sat{0};
  std::atomic<float> bri{0};
  std::atomic<float> val{0};
  // Counts the resets, so that each thread forgets results made before the last one.
  std::atomic<uint64_t> generation{0};
};

Detector& TheDetector() {
  static Detector* detector = new Detector;
  return *detector;
}

// What one caller's last frame gave, and the stick detector that read it. Each thread that analyses frames has its
// own: the bridge's worker and the engine-camera path's worker each read back their own frame's detections and a
// picture of their own frame's size, whatever the other analysed meanwhile, and neither waits for the other.
struct CallerResults {
  uint64_t generation = 0;
  Script current;
  DetectorControl::FrameTimes times;
  std::vector<uint32_t> picture;
  StickDetector sticks;
};

CallerResults& Mine() {
  thread_local CallerResults results;
  const uint64_t generation = TheDetector().generation.load();
  if (results.generation != generation) {
    results.generation = generation;
    results.current = Script{};
    results.times = {};
    results.picture.clear();
    results.picture.shrink_to_fit();
  }
  return results;
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int32_t CountOf(size_t n) {
  return static_cast<int32_t>(std::min<size_t>(n, static_cast<size_t>(std::numeric_limits<int32_t>::max())));
}

void Refuse(Detector& d, CallerResults& mine) {
  mine.current = Script{};
  mine.times = {};
  mine.picture.clear();
  std::lock_guard guard(d.lock);
  d.width = 0;
  d.height = 0;
  ++d.refused;
}

// Copies the frame into the caller's analysed picture, timed as part of making that picture. The frame is a byte
// buffer with no promise of alignment, so it is copied rather than read as words.
void CopyFrame(CallerResults& mine, const void* pixels, int32_t w, int32_t h) {
  const auto start = Clock::now();
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  mine.picture.resize(count);
  std::memcpy(mine.picture.data(), pixels, count * sizeof(uint32_t));
  mine.times.drawMs += Ms(Clock::now() - start);
}

// Finds the sticks of a frame into the caller's results, with the tuning last handed over.
void FindSticks(Detector& d, CallerResults& mine, const uint8_t* frame, int32_t w, int32_t h) {
  // A tuning value that was never handed over keeps the detector's own default.
  if (float v = d.sat.load(); v > 0) mine.sticks.SetSaturation(v);
  if (float v = d.bri.load(); v > 0) mine.sticks.SetBrightness(v);
  if (float v = d.val.load(); v > 0) mine.sticks.SetValue(v);
  const auto start = Clock::now();
  std::vector<StickRecord> found = mine.sticks.Detect(frame, w, h);
  mine.current.records.clear();
  for (const StickRecord& r : found) mine.current.records.push_back(DetectorRecord{r.label, r.direction, r.x, r.y});
  mine.current.count = CountOf(mine.current.records.size());
  mine.times.detectMs = Ms(Clock::now() - start);
}

// Detects the sticks of a frame, unless a test scripted them, and makes its analysed picture: the frame copied
// once with the outlines and marks drawn over it around the sticks, or what a test pattern makes of the frame.
void Analyse(Detector& d, CallerResults& mine, const void* pixels, int32_t w, int32_t h) {
  mine.times = {};
  DetectorControl::OutputPattern pattern;
  bool scripted = false;
  {
    std::lock_guard guard(d.lock);
    pattern = d.pattern;
    scripted = d.scripted;
    if (scripted) {
      if (d.scripts.empty()) {
        mine.current = Script{};
      } else {
        mine.current = d.scripts.front();
        if (d.scripts.size() > 1) d.scripts.pop_front();
      }
    }
  }
  // The detection reads the copy, which the copying has just brought to hand; a detection on a patterned frame
  // reads the pattern's picture, and nothing is drawn over it.
  CopyFrame(mine, pixels, w, h);
  auto* bytes = reinterpret_cast<uint8_t*>(mine.picture.data());
  if (pattern) {
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        uint32_t& px = mine.picture[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        px = pattern(x, y, px);
      }
    }
  }
  if (scripted) return;
  FindSticks(d, mine, bytes, w, h);
  if (pattern) return;
  const auto start = Clock::now();
  mine.sticks.DrawAnalysed(bytes, w, h, bytes);
  mine.times.drawMs += Ms(Clock::now() - start);
}

}  // namespace

extern "C" {

void setCameraState_ocv(int32_t state) {
  auto& d = TheDetector();
  std::lock_guard guard(d.lock);
  try {
    d.cameraStates.push_back(state);
  } catch (...) {
  }
}

void update_ocv(const void* pixels, int32_t w, int32_t h) {
  auto& d = TheDetector();
  CallerResults& mine = Mine();
  if (pixels == nullptr || w <= 0 || h <= 0 || w > DetectorControl::kMaxSide || h > DetectorControl::kMaxSide) {
    Refuse(d, mine);
    return;
  }
  // Nothing may escape through the C boundary: a failed allocation or pattern is a refused frame.
  try {
    Analyse(d, mine, pixels, w, h);
  } catch (...) {
    Refuse(d, mine);
    return;
  }
  std::lock_guard guard(d.lock);
  d.width = w;
  d.height = h;
  ++d.updates;
}

int32_t getNumAllObjects_ocv(void) { return Mine().current.count; }

void getAllObjects_ocv(int32_t* out4n) {
  if (out4n == nullptr) return;
  const Script& current = Mine().current;
  if (current.count <= 0) return;
  const size_t n = static_cast<size_t>(current.count);
  const size_t known = std::min(n, current.records.size());
  for (size_t i = 0; i < known; ++i) {
    const DetectorRecord& r = current.records[i];
    out4n[4 * i] = r.label;
    out4n[4 * i + 1] = r.direction;
    out4n[4 * i + 2] = r.x;
    out4n[4 * i + 3] = r.y;
  }
  std::fill(out4n + 4 * known, out4n + 4 * n, 0);
}

void getOutputImage_ocv(uint32_t* outWxH) {
  if (outWxH == nullptr) return;
  const std::vector<uint32_t>& picture = Mine().picture;
  if (!picture.empty()) std::memcpy(outWxH, picture.data(), picture.size() * sizeof(uint32_t));
}

void setSatValue(float value) { TheDetector().sat.store(value); }
void setBriValue(float value) { TheDetector().bri.store(value); }
void setValValue(float value) { TheDetector().val.store(value); }
float getSatValue(void) { return TheDetector().sat.load(); }
float getBriValue(void) { return TheDetector().bri.load(); }
float getValValue(void) { return TheDetector().val.load(); }

}  // extern "C"

namespace DetectorControl {

void QueueDetections(std::vector<DetectorRecord> records) {
  const int32_t count = CountOf(records.size());
  QueueDetectionsWithCount(std::move(records), count);
}

void QueueDetectionsWithCount(std::vector<DetectorRecord> records, int32_t count) {
  auto& d = TheDetector();
  std::lock_guard guard(d.lock);
  d.scripted = true;
  d.scripts.push_back(Script{std::move(records), count});
}

void SetOutputPattern(OutputPattern pattern) {
  auto& d = TheDetector();
  std::lock_guard guard(d.lock);
  d.pattern = std::move(pattern);
}

int32_t cameraState() {
  auto& d = TheDetector();
  std::lock_guard guard(d.lock);
  return d.cameraStates.empty() ? 0 : d.cameraStates.back();
}

std::vector<int32_t> cameraStates() {
  auto& d = TheDetector();
  std::lock_guard guard(d.lock);
  return d.cameraStates;
}

float satValue() { return getSatValue(); }
float briValue() { return getBriValue(); }
float valValue() { return getValValue(); }

int updateCount() {
  auto& d = TheDetector();
  std::lock_guard guard(d.lock);
  return d.updates;
}

int refusedUpdateCount() {
  auto& d = TheDetector();
  std::lock_guard guard(d.lock);
  return d.refused;
}

int32_t lastWidth() {
  auto& d = TheDetector();
  std::lock_guard guard(d.lock);
  return d.width;
}

int32_t lastHeight() {
  auto& d = TheDetector();
  std::lock_guard guard(d.lock);
  return d.height;
}

FrameTimes lastFrameTimes() { return Mine().times; }

void Reset() {
  auto& d = TheDetector();
  std::lock_guard guard(d.lock);
  d.scripts.clear();
  d.scripted = false;
  d.pattern = nullptr;
  d.width = 0;
  d.height = 0;
  d.updates = 0;
  d.refused = 0;
  d.cameraStates.clear();
  d.sat.store(0);
  d.bri.store(0);
  d.val.store(0);
  d.generation.fetch_add(1);
}

}  // namespace DetectorControl
