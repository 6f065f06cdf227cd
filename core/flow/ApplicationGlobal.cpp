/*
 * Holds process-wide settings as static values and answers device questions from the system's
 * description. The launch values appear both at the definitions and in Reset, so a change to one
 * must be made to the other. Reset is registered with GameReset and runs with the other resets.
 * The permission check goes from CheckPermission to Check, which asks Android through Java
 * objects, and the answer ends as a shown or hidden overlay.
 */
#include "core/flow/ApplicationGlobal.h"

#include "core/flow/GameReset.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaFakes.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/Log.h"

namespace {
// The Android support library's answer for a granted permission.
constexpr int64_t kPermissionGranted = 0;

// Nothing reads this constant; it exists because its initialiser performs the registration.
[[maybe_unused]] const bool kReset = GameReset::Register("ApplicationGlobal", [] { ApplicationGlobal::Reset(); });
}  // namespace

std::string ApplicationGlobal::androidVersion = "1.0.1";
std::string ApplicationGlobal::iOSVersion = "1.0.1";
bool ApplicationGlobal::IsDebug = false;
bool ApplicationGlobal::useDeepLearningPlugin = false;
bool ApplicationGlobal::autoCommandMode = false;
GameViewUtil::Stage ApplicationGlobal::tempStage = GameViewUtil::Stage::SEQUENCE_1;
bool ApplicationGlobal::nowTutorial = false;
std::map<GameViewUtil::SnackType, bool> ApplicationGlobal::selectedSnackMap = InitialSnackMap();
ReactivePropertyEvent<StateModel::ApplicationGlobal> ApplicationGlobal::eventObserver;
std::string ApplicationGlobal::KELMO_URL = kKelmoUrl;
std::string ApplicationGlobal::KELMO_POLICY = kKelmoPolicy;

// Serves both the launch value and Reset, so the two cannot differ. The three courses have entries
// although their values are false.
std::map<GameViewUtil::SnackType, bool> ApplicationGlobal::InitialSnackMap() {
  using SnackType = GameViewUtil::SnackType;
  return {{SnackType::SEQUENCE, false}, {SnackType::LOOP, false}, {SnackType::IF, false}};
}

bool ApplicationGlobal::IsNORVANE() { return SystemInfo::operatingSystem().find("5.0.1") != std::string::npos; }

bool ApplicationGlobal::Is5X() { return SystemInfo::deviceModel().find("Nexus 5X") != std::string::npos; }

void ApplicationGlobal::CheckPermission(CameraPermissionOverlay* userCameraOverlay) {
  if (!userCameraOverlay) {
    LogWarning("ApplicationGlobal: no camera-permission overlay to update");
    return;
  }
  if (!JavaBridge::available()) {
    Log("ApplicationGlobal: the camera permission cannot be checked without the Java bridge");
    return;
  }
  // The variant is chosen before the overlay is shown or hidden, whatever the answer turns out to
  // be.
  userCameraOverlay->IsAndroid();
  if (Check(kCameraPermission)) {
    userCameraOverlay->Hide();
  } else {
    userCameraOverlay->Show();
  }
}

bool ApplicationGlobal::Check(const std::string& permission) {
  JavaClass player(JavaFakes::kPlayerClass);
  JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
  bool granted = false;
  // Without a current activity there is nothing to ask with, so the result stays false.
  if (!activity.IsNull()) {
    JavaClass compat("android.support.v4.content.ContextCompat");
    // Read as a plain value: a missing class or method must not pass for the answer 0, "granted".
    JavaValue answer = compat.CallStatic<JavaValue>("checkSelfPermission", activity, permission);
    // No integer in the answer counts as not granted: 0 gives true, while -1 or an empty result
    // gives false.
    auto code = answer.AsInt();
    granted = code && *code == kPermissionGranted;
    compat.Release();
  }
  activity.Release();
  player.Release();
  return granted;
}

void ApplicationGlobal::SelectSnack(GameViewUtil::SnackType snackType, bool selected) {
  // Written before the dispatch, so a subscriber that reads the map sees the new value. A course
  // without an entry gains one here, even when selected is false.
  selectedSnackMap[snackType] = selected;
  eventObserver.Dispatch(StateModel::ApplicationGlobal::SELECT_SNACK);
}

void ApplicationGlobal::Reset() {
  androidVersion = "1.0.1";
  iOSVersion = "1.0.1";
  IsDebug = false;
  useDeepLearningPlugin = false;
  autoCommandMode = false;
  tempStage = GameViewUtil::Stage::SEQUENCE_1;
  nowTutorial = false;
  selectedSnackMap = InitialSnackMap();
  KELMO_URL = kKelmoUrl;
  KELMO_POLICY = kKelmoPolicy;
}
