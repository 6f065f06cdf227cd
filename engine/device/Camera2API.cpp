/*
 * Plays the Java camera class with one shared, mutex-guarded state. The functions registered in
 * FakeClass serve the game's calls, while Tick pulls a frame from the source, stores it and queues
 * a message to the callback object. The game then fetches the bytes and size through the bridge.
 * The lock is never held while a frame is made or the bridge is called.
 */
#include "engine/device/Camera2API.h"

#include <mutex>

#include "engine/device/DeviceMessages.h"
#include "engine/log/Log.h"
#include "engine/threads/MainThread.h"

namespace {

struct State {
  std::mutex lock;
  std::string package = Camera2API::kDefaultPackage;
  std::shared_ptr<CameraFrameSource> source;
  std::shared_ptr<CameraFrameSource> pattern = std::make_shared<TestPatternSource>();
  // Only the reported size waits for this count; the bytes can be read from the first frame on.
  int sizeDelay = 1;
  bool open = false;
  int opens = 0;
  int closes = 0;
  int requestedW = 0;
  int requestedH = 0;
  std::string callbackObject;
  std::vector<float> iso;
  JavaBytes latest;
  int latestW = 0;
  int latestH = 0;
  int frames = 0;
};

State& TheState() {
  static State* state = new State;
  return *state;
}

JavaValue Open(const JavaArgs& args) {
  auto& s = TheState();
  int w = Camera2API::kDefaultWidth;
  int h = Camera2API::kDefaultHeight;
  // The size sits in the second and third arguments, and both must be positive integers. One bad
  // value discards both, so 640 by 0 opens at 1280 by 720.
  if (args.size() >= 3) {
    auto aw = args[1].AsInt();
    auto ah = args[2].AsInt();
    if (aw && ah && *aw > 0 && *ah > 0) {
      w = static_cast<int>(*aw);
      h = static_cast<int>(*ah);
    } else {
      LogWarning("Camera2API: open with an unusable size, taking " + std::to_string(w) + "x" + std::to_string(h));
    }
  }
  std::lock_guard guard(s.lock);
  s.open = true;
  // Counts each call, even when the camera is already open.
  ++s.opens;
  s.requestedW = w;
  s.requestedH = h;
  return {};
}

JavaValue SetCallbackObjectName(const JavaArgs& args) {
  auto& s = TheState();
  auto name = args.empty() ? std::nullopt : args[0].AsString();
  if (!name) {
    LogWarning("Camera2API: setCallbackObjectName without a name");
    return {};
  }
  std::lock_guard guard(s.lock);
  s.callbackObject = *name;
  return {};
}

JavaValue GetYUVBytes(const JavaArgs&) {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  // Holds no bytes until the first frame has been stored.
  return JavaValue(s.latest);
}

// The caller must hold the lock. With a delay of 3 the size reads 0 after frames one and two and
// is real from the third.
bool SizeKnown(const State& s) { return s.latest && s.frames >= s.sizeDelay; }

JavaValue GetCameraWidth(const JavaArgs&) {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return static_cast<int32_t>(SizeKnown(s) ? s.latestW : 0);
}

JavaValue GetCameraHeight(const JavaArgs&) {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return static_cast<int32_t>(SizeKnown(s) ? s.latestH : 0);
}

JavaValue SetISO(const JavaArgs& args) {
  auto& s = TheState();
  auto v = args.empty() ? std::nullopt : args[0].AsNumber();
  if (!v) {
    LogWarning("Camera2API: setISO without a number");
    return {};
  }
  std::lock_guard guard(s.lock);
  s.iso.push_back(static_cast<float>(*v));
  return {};
}

JavaValue Close(const JavaArgs&) {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  // Closing a closed camera is not counted. The last frame and its size stay readable after the
  // close.
  if (s.open) ++s.closes;
  s.open = false;
  return {};
}

}  // namespace

void Camera2API::SetPackage(const std::string& package) {
  // The old name must be read before the package changes, or its entry could not be removed.
  // className takes the lock itself, so it has to be called outside the block below; the mutex is
  // not recursive.
  std::string old = className();
  {
    auto& s = TheState();
    std::lock_guard guard(s.lock);
    s.package = package;
  }
  JavaBridge::Unregister(old);
  JavaBridge::Register(className(), FakeClass());
}

std::string Camera2API::className() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  // An empty package gives the bare class name without a leading dot.
  return s.package.empty() ? std::string("Camera2API") : s.package + ".Camera2API";
}

JavaFakeClass Camera2API::FakeClass() {
  JavaFakeClass fake;
  fake.methods["open"] = Open;
  fake.methods["setCallbackObjectName"] = SetCallbackObjectName;
  fake.methods["getYUVBytes"] = GetYUVBytes;
  fake.methods["getCameraWidth"] = GetCameraWidth;
  fake.methods["getCameraHeight"] = GetCameraHeight;
  fake.methods["setISO"] = SetISO;
  fake.methods["close"] = Close;
  return fake;
}

void Camera2API::SetFrameSource(std::shared_ptr<CameraFrameSource> source) {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  s.source = std::move(source);
}

void Camera2API::SetSizeDelayFrames(int frames) {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  s.sizeDelay = frames < 0 ? 0 : frames;
}

void Camera2API::Tick() {
  auto& s = TheState();
  std::shared_ptr<CameraFrameSource> source;
  int w, h;
  {
    std::lock_guard guard(s.lock);
    if (!s.open) return;
    // Holding a shared pointer keeps the source alive if SetFrameSource replaces it while the
    // frame is being made.
    source = s.source ? s.source : s.pattern;
    w = s.requestedW;
    h = s.requestedH;
  }
  // Each frame is a buffer that never changes: a reader on another thread may still hold the previous one.
  std::shared_ptr<const std::vector<uint8_t>> frame = source->NextSharedFrame(w, h);
  if (!frame) return;
  // The source may have changed w and h, so the check uses the size it returned. At 4 bytes a
  // pixel, 1280 by 720 needs 3686400 bytes; a mismatch keeps the previous frame.
  if (w <= 0 || h <= 0 || frame->size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
    LogWarning("Camera2API: the frame source gave a frame whose size does not match its pixels; frame dropped");
    return;
  }
  std::string target;
  {
    std::lock_guard guard(s.lock);
    s.latest = std::move(frame);
    s.latestW = w;
    s.latestH = h;
    ++s.frames;
    target = s.callbackObject;
  }
  // Without a callback object the frame is still stored and counted; only the message is left out.
  if (target.empty()) return;
  // The name is captured by value because the queued task outlives this call.
  MainThread::Post([target] { DeviceMessages::Send(target, "OnCameraUpdate", ""); });
}

bool Camera2API::isOpen() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return s.open;
}

int Camera2API::openCount() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return s.opens;
}

int Camera2API::closeCount() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return s.closes;
}

int Camera2API::requestedWidth() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return s.requestedW;
}

int Camera2API::requestedHeight() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return s.requestedH;
}

std::string Camera2API::callbackObjectName() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return s.callbackObject;
}

std::vector<float> Camera2API::isoValues() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return s.iso;
}

int Camera2API::framesDelivered() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return s.frames;
}

void Camera2API::Reset() {
  // Read before the package is reset, so that a class registered under another package can be
  // found and removed.
  std::string old = className();
  {
    auto& s = TheState();
    std::lock_guard guard(s.lock);
    s.package = kDefaultPackage;
    s.source = nullptr;
    // A new pattern starts its frame number over, so the pictures after a reset repeat exactly.
    s.pattern = std::make_shared<TestPatternSource>();
    s.sizeDelay = 1;
    s.open = false;
    s.opens = 0;
    s.closes = 0;
    s.requestedW = 0;
    s.requestedH = 0;
    s.callbackObject.clear();
    s.iso.clear();
    s.latest = nullptr;
    s.latestW = 0;
    s.latestH = 0;
    s.frames = 0;
  }
  // When the name is unchanged, Register below simply overwrites the entry, so there is nothing to
  // remove.
  if (old != className()) JavaBridge::Unregister(old);
  JavaBridge::Register(className(), FakeClass());
}
