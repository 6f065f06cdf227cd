/*
 * Answers questions about the device from one record of settable values guarded by a mutex. Each
 * getter and setter passes a pointer to a field of the record to the Get or Set template, which
 * takes the lock, so the locking is written once. The record is filled on first use, with system
 * memory measured from the host.
 */
#include "engine/device/SystemInfo.h"

#include <unistd.h>

#include <mutex>

namespace {

struct Info {
  std::string operatingSystem;
  std::string deviceModel;
  std::string deviceName;
  std::string graphicsDeviceName;
  std::string graphicsDeviceVendor;
  std::string processorType;
  int graphicsMemorySize = 0;
  int systemMemorySize = 0;
};

// Multiplies in 64 bits before dividing: 2097152 pages of 4096 bytes give 8192 MB. The result is 0
// when sysconf fails, which it reports as -1.
int HostMemoryMb() {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

Info Defaults() {
  Info i;
  i.operatingSystem = "Linux (stand-in)";
  i.deviceModel = "Desktop stand-in";
  i.deviceName = "vexbit desktop";
  i.graphicsDeviceName = "Stand-in renderer";
  i.graphicsDeviceVendor = "vexbit";
  i.processorType = "Stand-in processor";
  i.graphicsMemorySize = 1024;
  i.systemMemorySize = HostMemoryMb();
  return i;
}

struct State {
  std::mutex lock;
  Info info = Defaults();
};

// Created on first use and never deleted, so code that runs during program exit can still reach
// it.
State& TheState() {
  static State* state = new State;
  return *state;
}

// Returns a copy made while the lock is held; a reference would let a string be read while another
// thread replaces it.
template <typename T>
T Get(T Info::*field) {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return s.info.*field;
}

// T is deduced from both arguments, so the value must have exactly the field's type.
template <typename T>
void Set(T Info::*field, T v) {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  s.info.*field = std::move(v);
}

}  // namespace

std::string SystemInfo::operatingSystem() { return Get(&Info::operatingSystem); }
std::string SystemInfo::deviceModel() { return Get(&Info::deviceModel); }
std::string SystemInfo::deviceName() { return Get(&Info::deviceName); }
std::string SystemInfo::graphicsDeviceName() { return Get(&Info::graphicsDeviceName); }
std::string SystemInfo::graphicsDeviceVendor() { return Get(&Info::graphicsDeviceVendor); }
std::string SystemInfo::processorType() { return Get(&Info::processorType); }
int SystemInfo::graphicsMemorySize() { return Get(&Info::graphicsMemorySize); }
int SystemInfo::systemMemorySize() { return Get(&Info::systemMemorySize); }

void SystemInfo::SetOperatingSystem(std::string v) { Set(&Info::operatingSystem, std::move(v)); }
void SystemInfo::SetDeviceModel(std::string v) { Set(&Info::deviceModel, std::move(v)); }
void SystemInfo::SetDeviceName(std::string v) { Set(&Info::deviceName, std::move(v)); }
void SystemInfo::SetGraphicsDeviceName(std::string v) { Set(&Info::graphicsDeviceName, std::move(v)); }
void SystemInfo::SetGraphicsDeviceVendor(std::string v) { Set(&Info::graphicsDeviceVendor, std::move(v)); }
void SystemInfo::SetProcessorType(std::string v) { Set(&Info::processorType, std::move(v)); }
void SystemInfo::SetGraphicsMemorySize(int megabytes) { Set(&Info::graphicsMemorySize, megabytes); }
void SystemInfo::SetSystemMemorySize(int megabytes) { Set(&Info::systemMemorySize, megabytes); }

void SystemInfo::Reset() {
  // Built before the lock is taken, so the host query does not hold up readers.
  Info fresh = Defaults();
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  s.info = std::move(fresh);
}
