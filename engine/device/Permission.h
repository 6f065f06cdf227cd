#pragma once

// The stand-in for the platform's permission state; read only by the fake permission check.
namespace Permission {
// Grants or refuses the camera permission (granted unless set).
void SetCameraGranted(bool granted);
bool cameraGranted();
// Back to granted.
void Reset();
}  // namespace Permission
