#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "capture/bridge/VexbitPluginBase.h"
#include "engine/device/JavaBridge.h"
#include "engine/threads/Mutex.h"

// The detector bridge over the Java camera plug-in Camera2API: frames come in by the message "OnCameraUpdate".
class OCVPlugin_Android : public VexbitPluginBase {
 public:
  // The Java class of the camera plug-in.
  static constexpr const char* kCameraClassName = "com.vexbit.camera.Camera2API";

  OCVPlugin_Android() = default;
  // Keeps any worker still running from reaching the bridge once it is gone.
  ~OCVPlugin_Android() override;

  // Handle of the Java camera class; none until the camera is first started.
  std::unique_ptr<JavaClass> mAndroidCameraAPI;
  // The latest camera frame as the plug-in delivered it, or none. Frame-buffer lock.
  JavaBytes mReceivedBytes;
  // The frame-buffer lock: the latest frame and its size.
  Mutex mCameraInputBufferLock;
  // The size asked of the camera.
  int32_t mRequiredCameraWidth = 1280;
  int32_t mRequiredCameraHeight = 720;

  // Marks the first start to come; the camera controller calls it once when it chooses this variant.
  void Init();
  // Picks the device number, opens the Java camera and starts the worker.
  void StartCamera() override;
  // Closes the Java camera and ends the worker.
  void StopCamera() override;
  // The plug-in's per-frame message: takes the latest frame and its size.
  void OnCameraUpdate(const std::string& message);
  // Hands the sensitivity to the camera once it has been opened.
  void OnSliderChanged(float value) override;
  // The detector library's count, records and analysed picture of its last run.
  int32_t GetNumFoundObjectsFromPlugin() override;
  void GetFoundObjectsFromPlugin(int32_t* dest) override;
  void GetAnalyzedImageFromPlugin(uint32_t* dest) override;
  bool PictureRowsTopFirst() const override { return true; }

  // The device number that a device-model string gives, compared exactly.
  static DeviceType DeviceTypeForModel(const std::string& model);
  // The saturation tuning value for a device-model string.
  static float SatValueForModel(const std::string& model);

  // Registers the handler of the plug-in's frame message.
  void Wake() override;
  // The main-thread step: sensitivity, tuning, and the analysed picture into the texture.
  void Update() override;
  // Closes the camera with the scene.
  void OnDestroy() override;

 protected:
  // Takes the latest frame under the frame-buffer lock, then detects on it under the detector lock.
  void WorkerCycle() override;

 private:
  // True after a frame was refused, so that a run of bad frames is reported once.
  bool badFrameReported_ = false;
};
