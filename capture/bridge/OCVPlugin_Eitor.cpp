/*
 * Feeds web-camera pictures to the detector and shows what it returns. Init plays once, which
 * opens the camera and stops it again; a later Play or Resume starts the worker. From then on
 * Update stores each new picture, WorkerCycle detects on it, and an Update that follows shows the
 * result. Both sides meet under mPluginLock, so Update may wait for a running detection.
 */
#include "capture/bridge/OCVPlugin_Eitor.h"

#include "core/flow/ApplicationGlobal.h"
#include "detector/OcvNativePlugin.h"
#include "engine/log/Log.h"

// Done before this class's members go, since the worker's cycle reads cameraInputData.
OCVPlugin_Eitor::~OCVPlugin_Eitor() { DisownWorkers(); }

void OCVPlugin_Eitor::Init() {
  firstPlay = true;
  Play();
}

int OCVPlugin_Eitor::PickDevice(const std::vector<WebCamDevice>& devices) {
  if (devices.empty()) return -1;
  return devices.size() >= 2 ? 1 : 0;
}

void OCVPlugin_Eitor::StartCamera() {
  Log("!!!!! StartCamera");
  deviceType = DeviceType::EDITOR;
  setCameraState_ocv(static_cast<int32_t>(DeviceType::EDITOR));
  if (mWebcam) {
    mWebcam->Play();
  } else {
    const std::vector<WebCamDevice> devices = WebCamTexture::devices();
    for (const auto& device : devices) Log("List: " + device.name);
    const int pick = PickDevice(devices);
    // With no device mWebcam stays empty, so the next start searches the list again.
    if (pick < 0) {
      LogWarning("OCVPlugin_Eitor: no camera device; the detector gets no frames");
    } else {
      const std::string& name = devices[static_cast<size_t>(pick)].name;
      mWebcam = std::make_shared<WebCamTexture>(name, kWebcamWidth, kWebcamHeight);
      mWebcam->Play();
      Log("Webcam: " + name);
    }
  }
  // This test must come before firstPlay is cleared, or the first start would launch a worker too.
  // Play has already set isPlaying, so the Stop below takes effect and leaves it false for the
  // next Play.
  if (!mThread && !firstPlay) StartWorker();
  if (firstPlay) {
    firstPlay = false;
    Stop();
  }
}

void OCVPlugin_Eitor::StopCamera() {
  if (mWebcam) mWebcam->Stop();
  ThreadCleanUp();
}

void OCVPlugin_Eitor::OnSliderChanged(float value) { Log("Slider Value Changed:: " + ToText(value)); }

int32_t OCVPlugin_Eitor::GetNumFoundObjectsFromPlugin() { return getNumAllObjects_ocv(); }

void OCVPlugin_Eitor::GetFoundObjectsFromPlugin(int32_t* dest) { getAllObjects_ocv(dest); }

void OCVPlugin_Eitor::GetAnalyzedImageFromPlugin(uint32_t* dest) { getOutputImage_ocv(dest); }

void OCVPlugin_Eitor::Update() {
  // Slider changes also wait for a new camera picture, because this return comes before the check.
  if (ApplicationGlobal::useDeepLearningPlugin || !mWebcam || !mWebcam->didUpdateThisFrame() || !isPlaying) return;
  CheckCvSliderValue();
  const int32_t width = mWebcam->width();
  const int32_t height = mWebcam->height();
  if (width != 0) {
    // The pixels are read before the lock is taken, so the worker is held up only for the swap.
    auto pixels = std::make_shared<const std::vector<Color32>>(mWebcam->GetPixels32());
    LockGuard<RecursiveMutex> guard(mPluginLock);
    mCameraWidth = width;
    mCameraHeight = height;
    cameraInputData = std::move(pixels);
  }
  {
    LockGuard<RecursiveMutex> guard(mPluginLock);
    GetResultImage(mTex);
  }
  ShowTexture();
}

void OCVPlugin_Eitor::OnDestroy() { StopCamera(); }

void OCVPlugin_Eitor::WorkerCycle() {
  // Held for the whole detection, so Update cannot replace the pixels being read. RunDetector
  // takes the same lock again, which works only because it is recursive.
  LockGuard<RecursiveMutex> guard(mPluginLock);
  if (!cameraInputData || mCameraWidth <= 0 || mCameraHeight <= 0) return;
  // Pixels and size were stored together; a short picture would make the detector read past its end.
  const size_t needed = static_cast<size_t>(mCameraWidth) * static_cast<size_t>(mCameraHeight);
  if (cameraInputData->size() < needed) return;
  RunDetector(cameraInputData->data(), mCameraWidth, mCameraHeight);
}
