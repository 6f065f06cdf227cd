#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/bridge/FoundObject.h"
#include "engine/device/WebCamTexture.h"
#include "engine/math/Color.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Component.h"

// The engine-camera detector path: runs the detector on the engine's web-camera picture, one cycle at a time,
// moving between the main thread and the background-task helper's worker.
class OpenCvController : public Component {
 public:
  // Pause of the worker in each cycle, in milliseconds.
  static constexpr int kCycleSleepMs = 100;
  // A frame must be wider than this to get a texture.
  static constexpr int kMinTextureWidth = 100;

  // The last cycle's detections ordered left to right; none before the first cycle.
  std::optional<std::vector<FoundObject>> _foundObjects;
  // Texture of the analysed picture; made in the first cycle whose frame is wider than 100 pixels.
  std::shared_ptr<Texture2D> _generatedCameraTexture;
  // The last frame read from the web camera.
  std::shared_ptr<std::vector<Color32>> latestPixels = std::make_shared<std::vector<Color32>>();
  // True when a new cycle may start; the camera controller clears and sets it.
  bool perseEnd = true;

  // Picks the device number by the device model and hands it to the detector.
  void Init();
  // Starts one detection cycle on the background-task helper; exe runs on the main thread at its end. Refused, and
  // false, while a cycle is in flight: two cycles never run at once.
  bool ParseTexture(std::shared_ptr<WebCamTexture> webCamTexture, int32_t width, int32_t height,
                    std::function<void()> exe);
  // True from the start of a cycle until its last main-thread step has run.
  bool cycleInFlight() const { return cycleInFlight_; }

  // The last cycle's detections.
  const std::optional<std::vector<FoundObject>>& getFoundObjects() const { return _foundObjects; }
  // The analysed picture's texture, or none.
  const std::shared_ptr<Texture2D>& generatedCameraTexture() const { return _generatedCameraTexture; }

  // The device number that a device-model string gives on this path.
  static int32_t DeviceNumberForModel(const std::string& model);

 private:
  bool cycleInFlight_ = false;
};
