/*
 * Simulates a camera picture whose size, update rate and pixels follow the engine's clocks.
 * Settings shared by all pictures sit behind one mutex, while each picture keeps its own play
 * state and pixel cache without a lock. Play notes the frame and the time: Ready uses the frame to
 * decide when the real size appears, and didUpdateThisFrame uses the time to find new pictures.
 * GetPixels32 fetches from the frame source outside the lock and keeps the result.
 */
#include "engine/device/WebCamTexture.h"

#include <cstring>
#include <mutex>
#include <type_traits>

#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"

namespace {

struct Settings {
  std::mutex lock;
  std::vector<WebCamDevice> devices{{"Stand-in camera", false}};
  int startupFrames = 2;
  int deliveredW = 0;
  int deliveredH = 0;
  // While this is null, GetPixels32 falls back to the pattern below, one object shared by all
  // pictures.
  std::shared_ptr<CameraFrameSource> source;
  std::shared_ptr<CameraFrameSource> pattern = std::make_shared<TestPatternSource>();
};

Settings& TheSettings() {
  static Settings* settings = new Settings;
  return *settings;
}

// Which of a picture's rate ticks have passed by the given time since it started playing.
int64_t RateTicks(int64_t sincePlay, int fps) { return sincePlay * fps / kTicksPerSecond; }

}  // namespace

std::vector<WebCamDevice> WebCamTexture::devices() {
  auto& s = TheSettings();
  std::lock_guard guard(s.lock);
  return s.devices;
}

void WebCamTexture::SetDevices(std::vector<WebCamDevice> devices) {
  auto& s = TheSettings();
  std::lock_guard guard(s.lock);
  s.devices = std::move(devices);
}

void WebCamTexture::SetStartupFrames(int frames) {
  auto& s = TheSettings();
  std::lock_guard guard(s.lock);
  s.startupFrames = frames < 0 ? 0 : frames;
}

void WebCamTexture::SetDeliveredSize(int w, int h) {
  auto& s = TheSettings();
  std::lock_guard guard(s.lock);
  s.deliveredW = w > 0 ? w : 0;
  s.deliveredH = h > 0 ? h : 0;
}

void WebCamTexture::SetFrameSource(std::shared_ptr<CameraFrameSource> source) {
  auto& s = TheSettings();
  std::lock_guard guard(s.lock);
  s.source = std::move(source);
}

void WebCamTexture::Reset() {
  auto& s = TheSettings();
  std::lock_guard guard(s.lock);
  s.devices = {{"Stand-in camera", false}};
  s.startupFrames = 2;
  s.deliveredW = 0;
  s.deliveredH = 0;
  s.source = nullptr;
  s.pattern = std::make_shared<TestPatternSource>();
}

WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFPS)
    : deviceName_(std::move(deviceName)),
      requestedWidth_(requestedWidth > 0 ? requestedWidth : 640),
      requestedHeight_(requestedHeight > 0 ? requestedHeight : 480),
      requestedFPS_(requestedFPS) {}

void WebCamTexture::Play() {
  if (playing_) return;
  auto list = devices();
  bool found = false;
  // An empty name matches any device but needs at least one, so list.front() below is never
  // reached with an empty list.
  for (const auto& d : list) found = found || deviceName_.empty() || d.name == deviceName_;
  if (!found) {
    LogWarning(list.empty() ? std::string("WebCamTexture: no camera device")
                            : "WebCamTexture: no camera device named \"" + deviceName_ + "\"");
    return;
  }
  // The name is kept, so a later Play looks for this same device even if the list has changed.
  if (deviceName_.empty()) deviceName_ = list.front().name;
  const auto& clock = GameClock::Instance();
  // Only the first Play sets the start frame, so a resume does not go through the startup again;
  // the rate's start time below is set anew.
  if (!everPlayed_) firstPlayFrame_ = clock.frame;
  everPlayed_ = true;
  playing_ = true;
  playStartTicks_ = clock.unscaledTicks;
}

void WebCamTexture::Pause() { playing_ = false; }

void WebCamTexture::Stop() { playing_ = false; }

bool WebCamTexture::Ready() const {
  if (!everPlayed_) return false;
  auto& s = TheSettings();
  int startup;
  {
    std::lock_guard guard(s.lock);
    startup = s.startupFrames;
  }
  // With 2 startup frames and a first Play in frame 10, frames 10 and 11 are unready and frame 12
  // is ready. Pausing does not stop this count.
  return GameClock::Instance().frame - firstPlayFrame_ >= startup;
}

int WebCamTexture::width() const {
  if (!Ready()) return kUnreadySize;
  auto& s = TheSettings();
  std::lock_guard guard(s.lock);
  // Each side falls back by itself: a delivered size of 800 x 0 with 640 x 480 asked for gives 800
  // x 480.
  return s.deliveredW > 0 ? s.deliveredW : requestedWidth_;
}

int WebCamTexture::height() const {
  if (!Ready()) return kUnreadySize;
  auto& s = TheSettings();
  std::lock_guard guard(s.lock);
  return s.deliveredH > 0 ? s.deliveredH : requestedHeight_;
}

bool WebCamTexture::didUpdateThisFrame() const {
  if (!playing_ || !Ready()) return false;
  const auto& clock = GameClock::Instance();
  // With no rate limit, or a frame at least as long as the picture interval, each frame in which
  // time moved brings a picture.
  if (requestedFPS_ <= 0 || requestedFPS_ * clock.unscaledDeltaTicks >= kTicksPerSecond) {
    return clock.unscaledDeltaTicks > 0;
  }
  // At 30 pictures a second, a frame from 20 to 40 ms after Play takes the tick count from 0 to 1,
  // so a picture arrives; from 40 to 60 ms it stays at 1 and none does.
  const int64_t now = clock.unscaledTicks - playStartTicks_;
  const int64_t before = now - clock.unscaledDeltaTicks;
  return RateTicks(now, requestedFPS_) > RateTicks(before, requestedFPS_);
}

static_assert(std::is_trivially_copyable_v<Color32> && sizeof(Color32) == 4, "a pixel is its four RGBA bytes");

std::vector<Color32> WebCamTexture::GetPixels32() {
  const int w = width();
  const int h = height();
  const int64_t frame = GameClock::Instance().frame;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  // A paused camera keeps showing its last picture; a playing one takes a new picture once a frame.
  if ((playing_ && cachedFrame_ != frame) || pixels_.size() != count) {
    // This reference keeps the source alive during the fetch even if the settings switch to
    // another one.
    std::shared_ptr<CameraFrameSource> source;
    {
      auto& s = TheSettings();
      std::lock_guard guard(s.lock);
      source = s.source ? s.source : s.pattern;
    }
    int fw = w, fh = h;
    std::vector<uint8_t> rgba;
    // A picture of another size or byte count is not used: the last one stays, or opaque black
    // fills the buffer when the pixel count changed.
    if (source->NextFrame(fw, fh, rgba) && fw == w && fh == h && rgba.size() == count * 4) {
      // The pixels are RGBA bytes already: one copy, not a pixel at a time.
      if (pixels_.size() != count) pixels_.resize(count);
      std::memcpy(static_cast<void*>(pixels_.data()), rgba.data(), count * sizeof(Color32));
    } else if (pixels_.size() != count) {
      pixels_.assign(count, Color32(0, 0, 0, 255));
    }
    // Set after a failed fetch too, so the source is not asked again in this frame.
    cachedFrame_ = frame;
  }
  return pixels_;
}
