#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/device/CameraFrameSource.h"
#include "engine/device/JavaBridge.h"

// The stand-in of the Java camera plug-in, reached through the Java bridge as "<package>.Camera2API". While open it
// takes a frame from its source each engine frame and sends "OnCameraUpdate" to the named scene object through the
// main-thread queue. Main thread only.
class Camera2API {
 public:
  // The Java package the class is registered under unless set.
  static constexpr const char* kDefaultPackage = "com.vexbit.camera";
  // The size asked for when open() comes without one.
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  // Moves the fake class to another Java package.
  static void SetPackage(const std::string& package);
  // The full Java class name, package included.
  static std::string className();
  // The fake's static methods, as the bridge registers them.
  static JavaFakeClass FakeClass();

  // Where frames come from (nullptr: a test pattern at the opened size).
  static void SetFrameSource(std::shared_ptr<CameraFrameSource> source);
  // getCameraWidth and getCameraHeight answer 0 until this many frames have come (1 unless set; 0: at once).
  static void SetSizeDelayFrames(int frames);
  // The per-frame step the integrator calls: while open, takes a frame and queues its message.
  static void Tick();

  // What the game did with the camera.
  static bool isOpen();
  static int openCount();
  static int closeCount();
  static int requestedWidth();
  static int requestedHeight();
  static std::string callbackObjectName();
  static std::vector<float> isoValues();
  static int framesDelivered();

  // Closed, default package, source and delay, nothing recorded.
  static void Reset();
};
