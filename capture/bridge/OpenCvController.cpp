/*
 * Runs one detection as a chain of four steps that alternate between the background worker and the
 * main thread. ParseTexture puts the inputs into a shared Cycle; the worker samples the slider
 * flag, the main thread copies the camera picture, the worker detects, and the main thread
 * publishes the results and calls the callback. Data passes between steps only through the Cycle,
 * and cycleInFlight_ keeps a second chain from starting until the last step clears it.
 */
#include "capture/bridge/OpenCvController.h"

#include <cstring>
#include <exception>
#include <string>

#include "capture/bridge/VexbitPluginBase.h"
#include "core/userdata/UserModel.h"
#include "detector/OcvNativePlugin.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/threads/BackgroundTask.h"
#include "engine/threads/Worker.h"

namespace {

// Everything one cycle carries from step to step; each step runs only after the previous one has ended, so no two
// threads touch it at once.
struct Cycle {
  // Tested again in each main-thread step that uses it, because the component may be destroyed
  // while the cycle runs.
  Ref<OpenCvController> owner;
  std::shared_ptr<WebCamTexture> camera;
  int32_t width = 0;
  int32_t height = 0;
  std::function<void()> exe;
  // Sampled once at the start, so a slider pressed or released later in the cycle does not change
  // its picture.
  bool sliderDown = false;
  std::shared_ptr<std::vector<Color32>> pixels;
  std::vector<FoundObject> found;
  // Stays none when the frame was skipped or the detection failed; the texture then keeps its
  // earlier content.
  std::optional<AnalyzedImage> picture;
};

// The worker half of a cycle: the detection of the frame copied on the main thread.
void Detect(Cycle& cycle) {
  const std::vector<Color32>& pixels = *cycle.pixels;
  const size_t needed = cycle.width > 0 && cycle.height > 0
                            ? static_cast<size_t>(cycle.width) * static_cast<size_t>(cycle.height)
                            : 0;
  if (needed == 0 || pixels.size() < needed) {
    // The detector would read past the end of a short frame; this cycle samples an empty one instead.
    LogWarning("OpenCvController: the frame holds " + std::to_string(pixels.size()) + " pixels, fewer than " +
               std::to_string(cycle.width) + "x" + std::to_string(cycle.height) + "; the detector skips it");
    return;
  }
  // The detector must run first, because the count, the records and the output picture read below
  // are those of its last run.
  update_ocv(pixels.data(), cycle.width, cycle.height);
  cycle.found =
      VexbitPluginBase::ReadFoundObjects(getNumAllObjects_ocv(), [](int32_t* dest) { getAllObjects_ocv(dest); });
  AnalyzedImage picture;
  picture.width = cycle.width;
  picture.height = cycle.height;
  picture.pixels.assign(needed, 0);
  // While the slider is held the picture stays all zeros, and those zeros still reach the texture.
  if (!cycle.sliderDown) getOutputImage_ocv(picture.pixels.data());
  cycle.picture = std::move(picture);
}

}  // namespace

int32_t OpenCvController::DeviceNumberForModel(const std::string& model) { return model == "LGE Nexus 5X" ? 3 : 0; }

void OpenCvController::Init() {
  const int32_t number = DeviceNumberForModel(SystemInfo::deviceModel());
  Log("set up camera" + std::to_string(number));
  setCameraState_ocv(number);
  Log("set up camera complete");
}

bool OpenCvController::ParseTexture(std::shared_ptr<WebCamTexture> webCamTexture, int32_t width, int32_t height,
                                    std::function<void()> exe) {
  // The flag is a plain bool that the last step clears on the main thread, so ParseTexture has to
  // be called there as well.
  if (cycleInFlight_) {
    LogWarning("OpenCvController: a detection cycle is still running; no second one starts");
    return false;
  }
  cycleInFlight_ = true;
  auto cycle = std::make_shared<Cycle>();
  cycle->owner = MakeRef(this);
  cycle->camera = std::move(webCamTexture);
  cycle->width = width;
  cycle->height = height;
  cycle->exe = std::move(exe);
  // The cycle and latestPixels share one buffer, so nothing else may write to it while the worker
  // detects. If the camera is not playing, the buffer still holds the previous frame and that one
  // is detected again.
  cycle->pixels = latestPixels ? latestPixels : std::make_shared<std::vector<Color32>>();
  latestPixels = cycle->pixels;

  std::vector<TaskStep> steps;
  steps.push_back({TaskThread::Worker, [cycle] { cycle->sliderDown = UserModel::isSliderPointerDown().Value(); }});
  steps.push_back({TaskThread::Main, [cycle] {
                     if (!cycle->owner) return;
                     if (cycle->camera && cycle->camera->isPlaying()) *cycle->pixels = cycle->camera->GetPixels32();
                   }});
  steps.push_back({TaskThread::Worker, [cycle] {
                     // A failure here must still end the cycle, or no cycle would ever start again.
                     try {
                       Detect(*cycle);
                     } catch (const std::exception& e) {
                       LogError(std::string("OpenCvController: the detection failed: ") + e.what());
                       // Dropping partial results makes a failed cycle publish an empty list
                       // rather than half of one.
                       cycle->found.clear();
                       cycle->picture.reset();
                     } catch (...) {
                       LogError("OpenCvController: the detection failed");
                       cycle->found.clear();
                       cycle->picture.reset();
                     }
                     // The pause comes before the results are published, so a cycle takes at least
                     // 100 ms and no more than about ten can finish per second.
                     SleepMs(kCycleSleepMs);
                   }});
  steps.push_back({TaskThread::Main, [cycle] {
                     OpenCvController* self = cycle->owner.get();
                     if (!self) return;
                     self->_foundObjects = std::move(cycle->found);
                     // A frame 100 pixels wide gets no texture, one of 101 does. Later changes of
                     // size are handled by CopyToTexture, which resizes the texture.
                     if (!self->_generatedCameraTexture && cycle->width > kMinTextureWidth) {
                       Log("_generatedCameraTexture" + std::to_string(cycle->width) + ":::" +
                           std::to_string(cycle->height));
                       self->_generatedCameraTexture = std::make_shared<Texture2D>(cycle->width, cycle->height);
                     }
                     if (self->_generatedCameraTexture && cycle->picture && cycle->width > kMinTextureWidth) {
                       VexbitPluginBase::CopyToTexture(*cycle->picture, *self->_generatedCameraTexture);
                     }
                     // The callback runs while cycleInFlight_ is still set, so a ParseTexture call
                     // made inside it is refused. Exceptions are caught here because one that
                     // escaped would skip the resets below and block further cycles.
                     try {
                       if (cycle->exe) cycle->exe();
                     } catch (const std::exception& e) {
                       LogError(std::string("OpenCvController: the end-of-cycle callback failed: ") + e.what());
                     } catch (...) {
                       LogError("OpenCvController: the end-of-cycle callback failed");
                     }
                     // The callback may have destroyed the scene object.
                     if (!cycle->owner) return;
                     self->perseEnd = true;
                     self->cycleInFlight_ = false;
                   }});
  BackgroundTask::Run(std::move(steps));
  return true;
}
