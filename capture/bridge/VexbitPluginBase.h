#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "capture/bridge/FoundObject.h"
#include "engine/math/Color.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/threads/Mutex.h"
#include "engine/threads/Worker.h"

// One analysed picture of the detector, at the size of the frame it was made from: one 32-bit value a pixel, its
// bytes R, G, B, A in memory, as the detector writes them.
struct AnalyzedImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

// The detector bridge: starts and stops a camera, runs the detector on a worker thread, publishes the detections
// ordered left to right and shows the analysed picture in its own scene object's picture.
class VexbitPluginBase : public Component {
 public:
  // The device number handed to the detector.
  enum class DeviceType { EDITOR = 0, IOS = 1, ANDROID = 2, ANDROID_5x = 3, ANDROID_ZENPHONE = 4 };

  // Pause of the worker between two detections, in milliseconds.
  static constexpr int kWorkerSleepMs = 33;
  // How long ThreadCleanUp waits for the worker to end, in milliseconds.
  static constexpr int kWorkerJoinMs = 5000;
  // The most detections a frame may report; a larger count is a detector fault and reads as none.
  static constexpr int32_t kMaxFoundObjects = 1024;

  VexbitPluginBase() = default;
  // Keeps any worker still running from reaching the bridge once it is gone.
  ~VexbitPluginBase() override;

  // The camera has been started and not stopped since.
  bool isPlaying = false;
  // Set by the variants' initialisation, cleared by the first camera start.
  bool firstPlay = false;
  // The last sensitivity value handed on.
  float mSliderValue = 0;
  // The device number handed to the detector.
  DeviceType deviceType = DeviceType::EDITOR;
  // Texture of the analysed picture; made on first use.
  std::shared_ptr<Texture2D> mTex;
  // Size in pixels of the camera frames; 0 until known.
  int32_t mCameraWidth = 0;
  int32_t mCameraHeight = 0;
  // The published result list, ordered left to right; none before the first detector run. Detector lock.
  std::optional<std::vector<FoundObject>> foundObjects;
  // The last analysed picture, or none. Detector lock.
  std::optional<AnalyzedImage> mResultImageBuffer;
  // The worker thread, or none.
  std::unique_ptr<Worker> mThread;

  // Starts the camera of this variant.
  virtual void StartCamera() {}
  // Stops the camera of this variant.
  virtual void StopCamera() {}
  // Hands a new sensitivity value (-1 to 1) on to the camera.
  virtual void OnSliderChanged(float /*value*/) {}
  // The number of detections of the last detector run.
  virtual int32_t GetNumFoundObjectsFromPlugin() { return 0; }
  // Fills 4 x n integers with the last run's records.
  virtual void GetFoundObjectsFromPlugin(int32_t* /*dest*/) {}
  // Fills the last run's analysed picture, one 32-bit RGBA value a pixel at the analysed frame's size.
  virtual void GetAnalyzedImageFromPlugin(uint32_t* /*dest*/) {}
  // True when the camera's frames, and so the analysed pictures, come top row first (the plug-in camera's bytes);
  // the engine's own camera picture counts its rows from the bottom like any texture.
  virtual bool PictureRowsTopFirst() const { return false; }

  // Starts the camera unless it plays already.
  void Play();
  // The same as Play, for a camera coming back from a pause.
  void Resume();
  // Stops the camera if it plays.
  void Stop();
  // Stops the camera if it plays, as a pause.
  void Pause();
  // Asks the worker to stop, waits up to 5 s for it and forgets it.
  void ThreadCleanUp();
  // Worker, detector lock: builds the new result list from the last detector run and publishes it into list.
  void GetResults(std::optional<std::vector<FoundObject>>& list);
  // Worker, detector lock: a new picture of width x height filled by the detector; none for a size of 0. It may be
  // made in the storage of a picture no longer needed, which saves a large allocation each frame; a picture made
  // in fresh storage starts out transparent black.
  std::optional<AnalyzedImage> GetAnalyzedImage(int32_t width, int32_t height, std::vector<uint32_t> storage = {});
  // Main thread: makes the texture at the camera size if needed and copies the last analysed picture into it.
  void GetResultImage(std::shared_ptr<Texture2D>& texture);
  // Hands the user's sensitivity on when it changed.
  void CheckCvSliderValue();
  // The camera controller's read of the result list: a copy taken under the detector lock.
  std::optional<std::vector<FoundObject>> GetFoundObjects();

  // Turns n detector records, filled by fill, into a list ordered by centre x; a count of 0 or below, or above
  // kMaxFoundObjects, gives an empty list and never calls fill.
  static std::vector<FoundObject> ReadFoundObjects(int32_t n, const std::function<void(int32_t*)>& fill);
  // Orders a list by centre x, ascending, comparing the x values cut to whole numbers.
  static void SortByCentreX(std::vector<FoundObject>& list);
  // Copies a picture into a texture and uploads it, re-making the texture at the picture's size when they differ;
  // a picture stored top row first is turned over, since a texture counts its rows from the bottom. The copy goes
  // a row at a time at most, never a pixel at a time.
  static void CopyToTexture(const AnalyzedImage& image, Texture2D& texture, bool topRowFirst = false);

 protected:
  // One pass of the worker loop, without its sleep.
  virtual void WorkerCycle() {}
  // Worker, under the detector lock: analyses one frame and keeps its results and picture.
  void RunDetector(const void* pixels, int32_t width, int32_t height);
  // Starts a worker running WorkerCycle every 33 ms; false when one exists.
  bool StartWorker();
  // Shows the texture in the picture of this component's scene object.
  void ShowTexture();
  // Ensures no worker, running or forgotten, calls into this object any more; waits for a cycle in progress.
  void DisownWorkers();

  // The detector lock: the detector calls of a cycle, the published list and the analysed picture.
  RecursiveMutex mPluginLock;

 private:
  // Shared with every worker this bridge started, so that a forgotten worker can outlive the bridge safely.
  struct WorkerLink {
    Mutex gate;
    bool ownerGone = false;
  };
  std::shared_ptr<WorkerLink> link_ = std::make_shared<WorkerLink>();
};
