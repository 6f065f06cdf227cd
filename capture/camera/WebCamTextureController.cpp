/*
 * Opens one camera device and tracks two separate things: whether the picture has reported its
 * real size, and whether it is paused. SetUpWebCamera has to run first; without a device, Play,
 * Pause and Stop only move the pause flag and isCamReady stays false.
 */
#include "capture/camera/WebCamTextureController.h"

#include <algorithm>

#include "engine/device/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"

std::string WebCamTextureController::PickDevice(const std::vector<WebCamDevice>& devices, bool editor) {
  if (devices.empty()) return {};
  if (!editor) return devices.front().name;
  // The order of preference wins over the order of the list: with "USB_Camera" listed before
  // "USB_Camera #3", the second is picked.
  for (const std::string& wanted : kEditorDeviceNames) {
    const bool listed =
        std::any_of(devices.begin(), devices.end(), [&](const WebCamDevice& d) { return d.name == wanted; });
    if (listed) return wanted;
  }
  return devices.back().name;
}

void WebCamTextureController::SetUpWebCamera() {
  const std::vector<WebCamDevice> devices = WebCamTexture::devices();
  std::string listing = std::to_string(devices.size()) + ":::";
  for (const WebCamDevice& device : devices) listing += "\n" + device.name;
  Log(listing);
  if (devices.empty()) {
    Log("WebCamTextureController: no camera device; the camera picture stays off");
    return;
  }
  _isEnableCam = true;
  const std::string name = PickDevice(devices, Application::isEditor());
  // Both requests have the same 16:9 shape, 960 x 540 and 1280 x 720.
  const bool smallCamera = SystemInfo::deviceModel().find("HUAWEI 503HW") != std::string::npos;
  _webCamTexture = std::make_shared<WebCamTexture>(name, smallCamera ? 960 : 1280, smallCamera ? 540 : 720,
                                                   kRequestedFps);
  Play();
  Pause();
}

void WebCamTextureController::Play() {
  if (_webCamTexture) _webCamTexture->Play();
  _isPause = false;
}

void WebCamTextureController::Resume() { Play(); }

void WebCamTextureController::Pause() {
  if (_webCamTexture) _webCamTexture->Pause();
  _isPause = true;
}

void WebCamTextureController::Stop() {
  if (_webCamTexture) _webCamTexture->Stop();
  _isPause = true;
}

bool WebCamTextureController::isCamReady() {
  // The size is recorded once, so a later change of the picture's size does not reach _width and
  // _height.
  if (_isCamtextureSetup) return _isEnableCam;
  // Without a device there is no picture to ask; the camera is simply never ready.
  if (_webCamTexture && _webCamTexture->width() > kUnreadyWidth) {
    _width = _webCamTexture->width();
    _height = _webCamTexture->height();
    _isCamtextureSetup = true;
  }
  return false;
}
