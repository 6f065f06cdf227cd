/*
 * Shows and hides the permission overlay by object activation; the platform calls can only
 * deactivate a variant, and skip an empty reference.
 */
#include "core/ui/UserCameraOverlay.h"

#include "engine/scene/GameObject.h"

void UserCameraOverlay::IsAndroid() {
  if (GameObject* ios = userCameraIOS.get()) ios->SetActive(false);
}

void UserCameraOverlay::IsIOS() {
  if (GameObject* android = userCameraAndroid.get()) android->SetActive(false);
}

void UserCameraOverlay::Show() { gameObject()->SetActive(true); }

void UserCameraOverlay::Hide() { gameObject()->SetActive(false); }
