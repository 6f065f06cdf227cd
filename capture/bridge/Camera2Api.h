#pragma once
#include <memory>

#include "engine/device/JavaBridge.h"
#include "engine/scene/Component.h"

// A stand-alone check of the app's second Java camera class: opens it at start and logs the size of each frame it
// hands out. Nothing else in the game uses it.
class Camera2Api : public Component {
 public:
  // The second camera class, in its own package.
  static constexpr const char* kClassName = "com.vexbit.cameratest.Camera2API";

  // The Java class, or none before the start.
  std::unique_ptr<JavaClass> cameraApi;
  // The latest frame's bytes, or none.
  JavaBytes bytes;

  // Opens the class.
  void Start() override;
  // Keeps and logs the latest frame's bytes.
  void Update() override;
  // Lets the class handle go.
  void OnDestroy() override;
};
