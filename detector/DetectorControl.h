#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// One detection as the detector reports it, in camera-image pixels.
struct DetectorRecord {
  int32_t label = 0;
  int32_t direction = 0;
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const DetectorRecord&) const = default;
};

// Scripts the detector for tests and reads back what its callers handed it.
namespace DetectorControl {
// Queues the detections of one future frame; each analysed frame takes the next list, and the last one repeats.
// From the first queued list until Reset, frames are scripted instead of read by the stick detector.
void QueueDetections(std::vector<DetectorRecord> records);
// Like QueueDetections, but the frame reports count detections whatever the records hold: records beyond the list
// read as zeros, and a count of 0 or below means none.
void QueueDetectionsWithCount(std::vector<DetectorRecord> records, int32_t count);
// Makes the analysed picture from each input pixel and its place (nullptr: the picture is the frame itself).
using OutputPattern = std::function<uint32_t(int32_t x, int32_t y, uint32_t input)>;
void SetOutputPattern(OutputPattern pattern);
// The last device number handed over, and every one in order.
int32_t cameraState();
std::vector<int32_t> cameraStates();
// The tuning values last set.
float satValue();
float briValue();
float valValue();
// How many frames were analysed, and how many calls were refused as no frame.
int updateCount();
int refusedUpdateCount();
// The size of the last analysed frame; 0 x 0 before the first one and after a refused call.
int32_t lastWidth();
int32_t lastHeight();
// How long the calling thread's last frame took, in milliseconds: finding the sticks, and making the analysed
// picture (the one copy of the frame and the outlines and marks drawn over it). Both 0 for a refused frame.
struct FrameTimes {
  double detectMs = 0;
  double drawMs = 0;
};
FrameTimes lastFrameTimes();
// The largest side the detector accepts; a larger frame is refused as no frame.
inline constexpr int32_t kMaxSide = 8192;
// Forgets scripts, tuning, counts and every thread's results (each thread's at its next call).
void Reset();
}  // namespace DetectorControl
