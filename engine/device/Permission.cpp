/*
 * Keeps the camera permission as one atomic flag that starts, and resets to, granted.
 */
#include "engine/device/Permission.h"

#include <atomic>

namespace {
std::atomic<bool> granted{true};
}

namespace Permission {
void SetCameraGranted(bool on) { granted.store(on); }
bool cameraGranted() { return granted.load(); }
void Reset() { granted.store(true); }
}  // namespace Permission
