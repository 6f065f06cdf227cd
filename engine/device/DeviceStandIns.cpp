#include "engine/device/DeviceStandIns.h"

#include "engine/device/Analytics.h"
#include "engine/device/Camera2API.h"
#include "engine/device/DeviceMessages.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaFakes.h"
#include "engine/device/Permission.h"
#include "engine/device/Profiler.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/Urls.h"
#include "engine/device/WebCamTexture.h"

namespace DeviceStandIns {

void Reset() {
  SystemInfo::Reset();
  Permission::Reset();
  JavaFakes::Reset();
  Camera2API::Reset();
  // After the camera, so that the bridge registers the camera class under its default package.
  JavaBridge::Reset();
  DeviceMessages::Reset();
  WebCamTexture::Reset();
  Urls::Reset();
  Analytics::Reset();
  Profiler::Reset();
}

}  // namespace DeviceStandIns
