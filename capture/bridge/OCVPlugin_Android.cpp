/*
 * Carries frames from the Java camera to the detector and brings the analysed picture back to a
 * texture. Each frame message makes OnCameraUpdate store bytes and size under
 * mCameraInputBufferLock; the worker that StartCamera launches picks them up in WorkerCycle and
 * passes them to RunDetector, which works under mPluginLock. Update later copies the finished
 * picture out under that second lock. No method here holds both locks at once, so a long detection
 * does not hold up incoming frames.
 */
#include "capture/bridge/OCVPlugin_Android.h"

#include <algorithm>
#include <cctype>

#include "detector/OcvNativePlugin.h"
#include "engine/device/JavaFakes.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace {
std::string Upper(std::string text) {
  // The parameter is unsigned char because toupper is undefined for negative values, which a plain
  // char may hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}
}  // namespace

// This must happen here and not only in the base destructor: WorkerCycle uses members of this
// class, which are gone by the time the base destructor runs. Taking the link's gate also waits
// for a cycle in progress.
OCVPlugin_Android::~OCVPlugin_Android() { DisownWorkers(); }

void OCVPlugin_Android::Init() { firstPlay = true; }

VexbitPluginBase::DeviceType OCVPlugin_Android::DeviceTypeForModel(const std::string& model) {
  if (model == "LGE Nexus 5X") return DeviceType::ANDROID_5x;
  if (model == "asus ASUS_Z01RD") return DeviceType::ANDROID_ZENPHONE;
  return DeviceType::ANDROID;
}

float OCVPlugin_Android::SatValueForModel(const std::string& model) {
  const std::string upper = Upper(model);
  return upper.find("SAMSUNG") != std::string::npos || upper.find("HUAWEI") != std::string::npos ? 60.0f : 90.0f;
}

void OCVPlugin_Android::StartCamera() {
  Log("Start Camera.");
  deviceType = DeviceTypeForModel(SystemInfo::deviceModel());
  setCameraState_ocv(static_cast<int32_t>(deviceType));
  // StopCamera keeps this handle, so a restart reuses it.
  if (!mAndroidCameraAPI) mAndroidCameraAPI = std::make_unique<JavaClass>(kCameraClassName);
  {
    JavaClass player(JavaFakes::kPlayerClass);
    JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
    mAndroidCameraAPI->CallStatic("open", activity, mRequiredCameraWidth, mRequiredCameraHeight);
    activity.Release();
    player.Release();
  }
  mAndroidCameraAPI->CallStatic("setCallbackObjectName", gameObject() ? gameObject()->name() : std::string());
  if (!mThread) {
    Log("mAndroidCameraAPI ThreadStart");
    StartWorker();
  }
  firstPlay = false;
}

void OCVPlugin_Android::StopCamera() {
  if (mAndroidCameraAPI) mAndroidCameraAPI->CallStatic("close");
  ThreadCleanUp();
}

void OCVPlugin_Android::OnCameraUpdate(const std::string& /*message*/) {
  LockGuard<Mutex> guard(mCameraInputBufferLock);
  // Cleared first, so a message that brings no bytes leaves no frame and the worker idles instead
  // of detecting the old one again.
  mReceivedBytes = nullptr;
  if (!mAndroidCameraAPI) return;
  mReceivedBytes = mAndroidCameraAPI->CallStatic<JavaBytes>("getYUVBytes");
  if (!mReceivedBytes) return;
  const int32_t width = mAndroidCameraAPI->CallStatic<int32_t>("getCameraWidth");
  const int32_t height = mAndroidCameraAPI->CallStatic<int32_t>("getCameraHeight");
  // A reported width of 0 keeps the previous size.
  if (width != 0) {
    mCameraWidth = width;
    mCameraHeight = height;
  }
}

void OCVPlugin_Android::OnSliderChanged(float value) {
  if (mAndroidCameraAPI) mAndroidCameraAPI->CallStatic("setISO", value);
}

int32_t OCVPlugin_Android::GetNumFoundObjectsFromPlugin() { return getNumAllObjects_ocv(); }

void OCVPlugin_Android::GetFoundObjectsFromPlugin(int32_t* dest) { getAllObjects_ocv(dest); }

void OCVPlugin_Android::GetAnalyzedImageFromPlugin(uint32_t* dest) { getOutputImage_ocv(dest); }

void OCVPlugin_Android::Wake() {
  RegisterMessage("OnCameraUpdate", [this](const std::any& arg) {
    // The pointer form of any_cast gives null for another type instead of throwing, so such a
    // message counts as empty text.
    const auto* text = std::any_cast<std::string>(&arg);
    OnCameraUpdate(text ? *text : std::string());
  });
}

void OCVPlugin_Android::Update() {
  CheckCvSliderValue();
  const std::string model = SystemInfo::deviceModel();
  setSatValue(SatValueForModel(model));
  setBriValue(110.0f);
  setValValue(40.0f);
  Log("SystemInfo.deviceModel" + model);
  {
    LockGuard<RecursiveMutex> guard(mPluginLock);
    GetResultImage(mTex);
  }
  ShowTexture();
}

void OCVPlugin_Android::OnDestroy() { StopCamera(); }

void OCVPlugin_Android::WorkerCycle() {
  JavaBytes frame;
  int32_t width = 0;
  int32_t height = 0;
  {
    LockGuard<Mutex> guard(mCameraInputBufferLock);
    // Frame and size are taken under one lock so that they belong together.
    frame = mReceivedBytes;
    width = mCameraWidth;
    height = mCameraHeight;
  }
  if (!frame || width <= 0) return;
  // The detector reads w x h pixels of 4 bytes; a frame that holds fewer would make it read past the end.
  const size_t needed = height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 0;
  // At 1280x720 a frame needs 3,686,400 bytes; a height of 0 makes needed 0 and is refused too.
  if (needed == 0 || frame->size() < needed) {
    if (!badFrameReported_) {
      LogWarning("OCVPlugin_Android: a camera frame of " + std::to_string(frame->size()) + " bytes does not fill " +
                 std::to_string(width) + "x" + std::to_string(height) + " pixels; the detector skips it");
    }
    badFrameReported_ = true;
    return;
  }
  // A good frame re-arms the warning for the next bad run.
  badFrameReported_ = false;
  RunDetector(frame->data(), width, height);
}
