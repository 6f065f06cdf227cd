#pragma once
#include <string>

// The device's description as the game reads it. The strings are fixed stand-in values, never read from the host,
// so that no host string can switch the game onto the path of a particular device; tests and the program may set them.
class SystemInfo {
 public:
  static std::string operatingSystem();
  static std::string deviceModel();
  static std::string deviceName();
  static std::string graphicsDeviceName();
  static std::string graphicsDeviceVendor();
  static std::string processorType();
  // Graphics and system memory in megabytes; the system memory is the host's.
  static int graphicsMemorySize();
  static int systemMemorySize();

  static void SetOperatingSystem(std::string v);
  static void SetDeviceModel(std::string v);
  static void SetDeviceName(std::string v);
  static void SetGraphicsDeviceName(std::string v);
  static void SetGraphicsDeviceVendor(std::string v);
  static void SetProcessorType(std::string v);
  static void SetGraphicsMemorySize(int megabytes);
  static void SetSystemMemorySize(int megabytes);

  // Back to the stand-in values.
  static void Reset();
};
