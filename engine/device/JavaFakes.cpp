/*
 * Builds the table of fake Java classes that answers the game's static calls and field reads. The
 * permission check reads the Permission state and the memory answer reads an atomic counter at the
 * moment of the call, so a setting changed after BuiltIns still shows in the next call.
 */
#include "engine/device/JavaFakes.h"

#include <atomic>

#include "engine/device/Camera2API.h"
#include "engine/device/Permission.h"
#include "engine/log/Log.h"

namespace {

constexpr int64_t kDefaultUsedMemoryKb = 65536;
std::atomic<int64_t> usedKb{kDefaultUsedMemoryKb};

// A missing or null activity, or a permission that is not a string, logs a warning and gives -1,
// the same answer as a refusal.
JavaValue CheckSelfPermission(const JavaArgs& args) {
  const JavaObject activity = args.size() >= 1 ? args[0].AsObject() : JavaObject();
  const auto permission = args.size() >= 2 ? args[1].AsString() : std::nullopt;
  if (activity.IsNull() || !permission) {
    LogWarning("JavaBridge: checkSelfPermission needs an activity and a permission name");
    return int32_t{-1};
  }
  const bool granted = *permission == JavaFakes::kCameraPermission && Permission::cameraGranted();
  return int32_t{granted ? 0 : -1};
}

}  // namespace

namespace JavaFakes {

void SetUsedMemoryKb(int64_t kilobytes) { usedKb.store(kilobytes); }
int64_t usedMemoryKb() { return usedKb.load(); }

std::map<std::string, JavaFakeClass> BuiltIns() {
  std::map<std::string, JavaFakeClass> classes;
  classes[kPlayerClass].fields["currentActivity"] = [] {
    return JavaValue(JavaObject::Make(kActivityClass, "VexbitActivity"));
  };
  classes[kContextCompatClass].methods["checkSelfPermission"] = CheckSelfPermission;
  classes[kMemoryCheckerClass].methods["getUsedMemorySize"] = [](const JavaArgs&) {
    return JavaValue(usedKb.load());
  };
  classes[Camera2API::className()] = Camera2API::FakeClass();
  return classes;
}

void Reset() { usedKb.store(kDefaultUsedMemoryKb); }

}  // namespace JavaFakes
