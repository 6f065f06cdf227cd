#pragma once
#include <memory>
#include <vector>

#include "capture/bridge/VexbitPluginBase.h"
#include "engine/device/WebCamTexture.h"
#include "engine/math/Color.h"

// The detector bridge of an editor or desktop build, on the engine's web camera.
class OCVPlugin_Eitor : public VexbitPluginBase {
 public:
  // The size asked of the web camera it opens.
  static constexpr int kWebcamWidth = 1920;
  static constexpr int kWebcamHeight = 1080;

  OCVPlugin_Eitor() = default;
  // Keeps any worker still running from reaching the bridge once it is gone.
  ~OCVPlugin_Eitor() override;

  // The engine's web-camera picture, or none.
  std::shared_ptr<WebCamTexture> mWebcam;
  // The latest frame, mCameraWidth x mCameraHeight pixels of 32-bit RGBA, or none. Guarded by mPluginLock, which
  // here is the lock of the frame and of the detector at once.
  std::shared_ptr<const std::vector<Color32>> cameraInputData;

  // Marks the first start to come and plays; the first start only opens the camera and stops again.
  void Init();
  // Plays the web camera, opening one when there is none, and starts the worker from the second start on.
  void StartCamera() override;
  // Stops the web camera and ends the worker.
  void StopCamera() override;
  // Only logs the value: the web camera has no sensitivity.
  void OnSliderChanged(float value) override;
  // The detector library's count, records and analysed picture of its last run.
  int32_t GetNumFoundObjectsFromPlugin() override;
  void GetFoundObjectsFromPlugin(int32_t* dest) override;
  void GetAnalyzedImageFromPlugin(uint32_t* dest) override;

  // The device the bridge opens from a list: the second when there are two or more, else the first; -1 for none.
  static int PickDevice(const std::vector<WebCamDevice>& devices);

  // Takes the web camera's new picture and shows the analysed one.
  void Update() override;
  // Stops the camera with the scene.
  void OnDestroy() override;

 protected:
  // Detects on the latest frame, all under the one lock.
  void WorkerCycle() override;
};
