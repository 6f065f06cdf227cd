#pragma once
#include <map>
#include <string>

#include "core/channels/GameViewUtil.h"
#include "core/channels/ReactivePropertyEvent.h"
#include "core/flow/StateModel.h"

// What the camera-permission check drives: the overlay that asks the player to allow the camera. The overlay
// component implements it.
class CameraPermissionOverlay {
 public:
  virtual ~CameraPermissionOverlay() = default;
  // Switches the overlay to its Android variant, hiding the iOS one.
  virtual void IsAndroid() = 0;
  // Shows the overlay.
  virtual void Show() = 0;
  // Hides the overlay.
  virtual void Hide() = 0;
};

// Settings that belong to the process rather than to a screen: version, build switches, the stage handed between
// screens, device checks, web addresses and the camera-permission check. Nothing here is saved.
class ApplicationGlobal {
  static std::map<GameViewUtil::SnackType, bool> InitialSnackMap();

 public:
  ApplicationGlobal() = delete;

  // Launch values of the two web addresses.
  static constexpr const char* kKelmoUrl = "https://www.vexbit.example/kelmo/";
  static constexpr const char* kKelmoPolicy = "https://www.vexbit.example/kelmo/privacy/";
  // The permission the camera needs.
  static constexpr const char* kCameraPermission = "android.permission.CAMERA";

  // Application version, written into the user model at start-up and shown by the version label.
  static std::string androidVersion;
  // The iOS build's version; nothing reads it.
  static std::string iOSVersion;
  // The debug flag: keeps the log on and switches on the developer tools; a build setting.
  static bool IsDebug;
  // Detector switch: when on, the camera stays idle; every launch starts with it off.
  static bool useDeepLearningPlugin;
  // Automatic-command mode of the camera controller.
  static bool autoCommandMode;
  // The stage handed between screens.
  static GameViewUtil::Stage tempStage;
  // A tutorial script is running.
  static bool nowTutorial;
  // Courses shown on the map: every course with an entry is enabled there, whatever its value.
  static std::map<GameViewUtil::SnackType, bool> selectedSnackMap;
  // Carries SELECT_SNACK.
  static ReactivePropertyEvent<StateModel::ApplicationGlobal> eventObserver;
  // Address of the maker's campaign page, opened by the settings window.
  static std::string KELMO_URL;
  // Address of the maker's privacy policy, opened by the settings window.
  static std::string KELMO_POLICY;

  // True when the device's operating-system string contains "5.0.1"; such devices take the engine-camera path.
  static bool IsNORVANE();
  // True when the device model string contains "Nexus 5X". Read each time, so a changed device description counts.
  static bool Is5X();

  // Asks for the camera permission's state and shows the overlay when it is missing, hides it when granted. Without
  // a Java bridge the check is not available and the overlay is left as it is.
  static void CheckPermission(CameraPermissionOverlay* userCameraOverlay);
  // True when the Android permission is granted; false when it is refused or cannot be asked for.
  static bool Check(const std::string& permission);
  // Sets the course's entry in selectedSnackMap and dispatches SELECT_SNACK.
  static void SelectSnack(GameViewUtil::SnackType snackType, bool selected);

  // Puts every value back to its launch value (the channel and its subscribers stay).
  static void Reset();
};
