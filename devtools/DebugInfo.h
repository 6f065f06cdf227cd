#pragma once
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Text;

// The developers' information overlay: the device's system information, the frame rate and a free text line. It
// always runs, but shows only with the debug flag.
class DebugInfo : public Component {
 public:
  // The system-information keys, in the order the overlay lists them.
  static constexpr const char* infoKeys[] = {"operatingSystem",    "deviceModel",          "deviceName",
                                             "graphicsDeviceName", "graphicsDeviceVendor", "processorType",
                                             "graphicsMemorySize", "systemMemorySize"};
  // How much real time the frame rate is averaged over, in seconds.
  static constexpr float kFpsInterval = 0.5f;

  // The registered overlay, or null before one wakes and after it is destroyed.
  static DebugInfo* Instance();

  // The system-information, frame-rate and free texts (set in the scene).
  Ref<Text> tf;
  Ref<Text> fpsTf;
  Ref<Text> otherLog;
  // Frames counted since the last frame-rate update, and the real time of that update.
  int frameCount = 0;
  float prevTime = 0;

  // Writes value into the free text.
  void SetOtherText(const std::string& value);
  // The device model of the system information, or an empty text.
  std::string GetDeviceModel();

  void Wake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The system information by key, filled on first use.
  const std::map<std::string, std::string>& SysInfo();

  std::map<std::string, std::string> m_dicSysInfo;
};
