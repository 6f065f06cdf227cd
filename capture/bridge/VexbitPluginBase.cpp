#include "capture/bridge/VexbitPluginBase.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/flow/GameReset.h"
#include "core/userdata/UserModel.h"
#include "detector/DetectorControl.h"
#include "detector/OcvNativePlugin.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"

static_assert(sizeof(Color32) == sizeof(uint32_t), "an analysed pixel is one 32-bit RGBA value");

namespace {
// The bridges drive the detector, so its scripted frames and recorded calls go back to launch with the game.
[[maybe_unused]] const bool kReset = GameReset::Register("DetectorControl", [] { DetectorControl::Reset(); });
}  // namespace

VexbitPluginBase::~VexbitPluginBase() { DisownWorkers(); }

void VexbitPluginBase::Play() {
  Log("VexbitPluginBase::Play()");
  if (isPlaying) return;
  isPlaying = true;
  StartCamera();
}

void VexbitPluginBase::Resume() {
  Log("VexbitPluginBase::Resume()");
  if (isPlaying) return;
  isPlaying = true;
  StartCamera();
}

void VexbitPluginBase::Stop() {
  Log("VexbitPluginBase::Stop()");
  if (!isPlaying) return;
  isPlaying = false;
  StopCamera();
}

void VexbitPluginBase::Pause() {
  if (!isPlaying) return;
  Log("paused");
  isPlaying = false;
  StopCamera();
}

void VexbitPluginBase::ThreadCleanUp() {
  if (!mThread) return;
  mThread->RequestStop();
  if (!mThread->WaitFor(kWorkerJoinMs)) {
    // The worker sees the stop request at its next check and ends there; the link keeps it away from this object
    // should the bridge go first.
    LogWarning("the detector worker did not end within " + std::to_string(kWorkerJoinMs) +
               " ms; it ends on its own");
    mThread->Detach();
  }
  mThread.reset();
  Log("Plugin Thread Killed.");
}

void VexbitPluginBase::GetResults(std::optional<std::vector<FoundObject>>& list) {
  LockGuard<RecursiveMutex> guard(mPluginLock);
  const int32_t n = GetNumFoundObjectsFromPlugin();
  // The list is finished before it replaces the published one, so a reader never sees it half built.
  list = ReadFoundObjects(n, [this](int32_t* dest) { GetFoundObjectsFromPlugin(dest); });
}

std::optional<AnalyzedImage> VexbitPluginBase::GetAnalyzedImage(int32_t width, int32_t height,
                                                                std::vector<uint32_t> storage) {
  LockGuard<RecursiveMutex> guard(mPluginLock);
  if (width <= 0 || height <= 0) return std::nullopt;
  AnalyzedImage image;
  image.width = width;
  image.height = height;
  // The detector fills the buffer in place; growing it zeroes only what is new.
  image.pixels = std::move(storage);
  image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  GetAnalyzedImageFromPlugin(image.pixels.data());
  return image;
}

void VexbitPluginBase::GetResultImage(std::shared_ptr<Texture2D>& texture) {
  LockGuard<RecursiveMutex> guard(mPluginLock);
  if (!texture && mCameraWidth > 0) texture = std::make_shared<Texture2D>(mCameraWidth, mCameraHeight);
  if (texture && mResultImageBuffer) CopyToTexture(*mResultImageBuffer, *texture, PictureRowsTopFirst());
}

void VexbitPluginBase::CheckCvSliderValue() {
  const float value = static_cast<float>(UserModel::cvParam()) / 50.0f - 1.0f;
  if (value == mSliderValue) return;
  mSliderValue = value;
  OnSliderChanged(value);
}

std::optional<std::vector<FoundObject>> VexbitPluginBase::GetFoundObjects() {
  LockGuard<RecursiveMutex> guard(mPluginLock);
  return foundObjects;
}

std::vector<FoundObject> VexbitPluginBase::ReadFoundObjects(int32_t n, const std::function<void(int32_t*)>& fill) {
  std::vector<FoundObject> list;
  if (n <= 0) return list;
  if (n > kMaxFoundObjects) {
    // The detector writes 4 x n integers, so a count this far out cannot be read safely at all.
    LogError("the detector reported " + std::to_string(n) + " detections, more than " +
             std::to_string(kMaxFoundObjects) + "; the frame reads as empty");
    return list;
  }
  std::vector<int32_t> records(static_cast<size_t>(n) * 4, 0);
  fill(records.data());
  list.reserve(static_cast<size_t>(n));
  for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
    FoundObject object;
    object.Type = records[4 * k];
    object.direction = records[4 * k + 1];
    object.centroid = Vector2(static_cast<float>(records[4 * k + 2]), static_cast<float>(records[4 * k + 3]));
    list.push_back(object);
  }
  SortByCentreX(list);
  return list;
}

void VexbitPluginBase::SortByCentreX(std::vector<FoundObject>& list) {
  // Whole numbers wide enough for any centre, so that far-apart values compare without overflow.
  std::sort(list.begin(), list.end(), [](const FoundObject& a, const FoundObject& b) {
    return static_cast<int64_t>(a.centroid.x) < static_cast<int64_t>(b.centroid.x);
  });
}

void VexbitPluginBase::CopyToTexture(const AnalyzedImage& image, Texture2D& texture, bool topRowFirst) {
  if (image.width <= 0 || image.height <= 0) return;
  const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  if (image.pixels.size() < count) return;
  // The camera may change its frame size while it runs; the texture follows the picture it shows.
  if (texture.width() != image.width || texture.height() != image.height) {
    texture.Resize(image.width, image.height);
  }
  texture.LoadRawTextureData(image.pixels.data(), count * sizeof(uint32_t), topRowFirst);
  texture.Apply();
}

void VexbitPluginBase::RunDetector(const void* pixels, int32_t width, int32_t height) {
  LockGuard<RecursiveMutex> guard(mPluginLock);
  update_ocv(pixels, width, height);
  GetResults(foundObjects);
  // The picture it replaces lends its storage: the main thread copies a picture out under this lock and never
  // keeps it.
  std::vector<uint32_t> storage;
  if (mResultImageBuffer) storage = std::move(mResultImageBuffer->pixels);
  mResultImageBuffer = GetAnalyzedImage(width, height, std::move(storage));
}

bool VexbitPluginBase::StartWorker() {
  if (mThread) return false;
  mThread = std::make_unique<Worker>();
  std::shared_ptr<WorkerLink> link = link_;
  mThread->Start([this, link](StopToken stop) {
    while (!stop.stopRequested()) {
      {
        LockGuard<Mutex> gate(link->gate);
        if (link->ownerGone || stop.stopRequested()) return;
        WorkerCycle();
      }
      SleepMs(kWorkerSleepMs);
    }
  });
  return true;
}

void VexbitPluginBase::ShowTexture() {
  if (!mTex || !gameObject()) return;
  if (auto* picture = GetComponent<RawImage>()) picture->SetTexture(mTex);
}

void VexbitPluginBase::DisownWorkers() {
  LockGuard<Mutex> gate(link_->gate);
  link_->ownerGone = true;
}
