#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/CameraFrameSource.h"
#include "engine/math/Color.h"

// A camera device as the platform lists it.
struct WebCamDevice {
  std::string name;
  bool isFrontFacing = false;
};

// The stand-in web-camera picture. It reports 16 x 16 until a few frames after its first Play, then its size; it
// updates at the frame rate it asked for, and its pixels come from the frame source. Main thread only; it follows
// the engine's clocks.
class WebCamTexture {
 public:
  // The size reported before the camera has started delivering.
  static constexpr int kUnreadySize = 16;

  // The camera devices (one stand-in camera unless set; the list may be empty).
  static std::vector<WebCamDevice> devices();
  static void SetDevices(std::vector<WebCamDevice> devices);
  // How many frames after the first Play the real size appears (2 unless set).
  static void SetStartupFrames(int frames);
  // The size the camera delivers (0 x 0: the size asked for).
  static void SetDeliveredSize(int w, int h);
  // Where the pixels come from (nullptr: a test pattern).
  static void SetFrameSource(std::shared_ptr<CameraFrameSource> source);
  // Back to one stand-in camera, the defaults above and the test pattern.
  static void Reset();

  // A picture of the named device (empty: the first one) at the asked size and frame rate.
  explicit WebCamTexture(std::string deviceName = "", int requestedWidth = 640, int requestedHeight = 480,
                         int requestedFPS = 30);

  // Starts or resumes delivery; a device that is not in the list gives a warning and nothing plays.
  void Play();
  // Pause and Stop both end delivery; the last picture stays readable.
  void Pause();
  void Stop();
  // True between a successful Play and the next Pause or Stop.
  bool isPlaying() const { return playing_; }

  // The picture's size: 16 x 16 until the camera has started delivering.
  int width() const;
  int height() const;
  // True in a frame in which a new picture arrived, at the asked rate while playing.
  bool didUpdateThisFrame() const;
  // The current picture, width() x height() pixels in the frame source's row order.
  std::vector<Color32> GetPixels32();

  // The device it plays and what it asked for.
  const std::string& deviceName() const { return deviceName_; }
  int requestedWidth() const { return requestedWidth_; }
  int requestedHeight() const { return requestedHeight_; }
  int requestedFPS() const { return requestedFPS_; }

 private:
  bool Ready() const;

  std::string deviceName_;
  int requestedWidth_;
  int requestedHeight_;
  int requestedFPS_;
  bool playing_ = false;
  bool everPlayed_ = false;
  int64_t firstPlayFrame_ = 0;
  int64_t playStartTicks_ = 0;
  int64_t cachedFrame_ = -1;
  std::vector<Color32> pixels_;
};
