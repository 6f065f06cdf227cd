/*
 * Polls a Java camera class after Start has opened it; an Update that gets no frame leaves the
 * last bytes in place.
 */
#include "capture/bridge/Camera2Api.h"

#include <string>

#include "engine/log/Log.h"

void Camera2Api::Start() {
  cameraApi = std::make_unique<JavaClass>(kClassName);
  cameraApi->CallStatic("open");
}

void Camera2Api::Update() {
  if (!cameraApi) return;
  JavaBytes latest = cameraApi->CallStatic<JavaBytes>("getYUVBytes");
  if (!latest) return;
  bytes = std::move(latest);
  Log("RESULT: " + std::to_string(bytes->size()));
}

void Camera2Api::OnDestroy() {
  if (cameraApi) cameraApi->Release();
}
