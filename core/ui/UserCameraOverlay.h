#pragma once
#include "core/flow/ApplicationGlobal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GameObject;

// The overlay that asks the player to allow the camera; the permission check shows it while the permission is
// missing. It is its own scene object, with one content variant per platform.
class UserCameraOverlay : public Component, public CameraPermissionOverlay {
 public:
  // The Android and iOS variants of the overlay's content (set in the scene).
  Ref<GameObject> userCameraAndroid;
  Ref<GameObject> userCameraIOS;

  // Keeps the Android variant by deactivating the iOS one.
  void IsAndroid() override;
  // Keeps the iOS variant by deactivating the Android one.
  void IsIOS();
  // Activates the overlay's object.
  void Show() override;
  // Deactivates the overlay's object.
  void Hide() override;
};
