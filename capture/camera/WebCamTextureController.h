#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/device/WebCamTexture.h"
#include "engine/scene/Component.h"

// Wraps the engine's web-camera picture for the engine-camera detector path: picks and opens the device, plays,
// pauses and stops it, and tells when the picture has reported its real size.
class WebCamTextureController : public Component {
 public:
  // The picture is set up once it reports a width above this.
  static constexpr int kUnreadyWidth = 16;
  // The frame rate asked of the camera.
  static constexpr int kRequestedFps = 12;
  // The devices an editor build prefers, in order.
  static inline const std::vector<std::string> kEditorDeviceNames = {"BUFFALO BSW50KM02 USB Camera", "USB_Camera #3",
                                                                     "USB_Camera"};

  // The engine's web-camera picture; none until a device is set up.
  std::shared_ptr<WebCamTexture> _webCamTexture;
  // A camera device exists.
  bool _isEnableCam = false;
  // The picture has reported a real size.
  bool _isCamtextureSetup = false;
  // That size.
  int _width = 0;
  int _height = 0;
  // True while the picture is paused or stopped.
  bool _isPause = false;

  // The web-camera picture, or null without a device.
  const std::shared_ptr<WebCamTexture>& webCamTexture() const { return _webCamTexture; }
  // True while the picture is paused or stopped.
  bool isPause() const { return _isPause; }

  // Lists the devices, picks one and creates its picture, played once and paused again; nothing without a device.
  void SetUpWebCamera();
  // Plays the picture.
  void Play();
  // Plays the picture again after a pause.
  void Resume();
  // Pauses the picture.
  void Pause();
  // Stops the picture.
  void Stop();
  // Answers whether a device exists once the picture has set up; false until then, and in the frame it sets up.
  bool isCamReady();

  // The device a build opens from a list: the first one; in an editor build the first preferred name in the list,
  // else the last device. Empty for an empty list.
  static std::string PickDevice(const std::vector<WebCamDevice>& devices, bool editor);
};
