/*
 * Fills the overlay's texts from a cached table of device facts and a running frame count. Wake
 * registers the overlay and sets its visibility, Start writes the device list and zeroes the frame
 * counter, and Update then averages the frame rate over real time. Texts that are not set are
 * skipped.
 */
#include "devtools/DebugInfo.h"

#include <cstdio>

#include "core/flow/ApplicationGlobal.h"
#include "core/flow/GameReset.h"
#include "engine/device/SystemInfo.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

Ref<DebugInfo>& Registered() {
  static Ref<DebugInfo> info;
  return info;
}
[[maybe_unused]] const bool kReset = GameReset::Register("DebugInfo", [] { Registered() = nullptr; });

// A number as the frame-rate text shows it: up to seven significant digits, no trailing zeros.
std::string FpsNumber(float fps) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(fps));
  return buffer;
}

}  // namespace

DebugInfo* DebugInfo::Instance() { return Registered().get(); }

void DebugInfo::Wake() {
  Registered() = MakeRef(this);
  // The flag is read only here, so a later change does not show or hide the overlay; alpha 0
  // leaves Update running.
  if (auto* group = GetComponent<CanvasGroup>()) group->SetAlpha(ApplicationGlobal::IsDebug ? 1.0f : 0.0f);
}

void DebugInfo::OnDestroy() {
  // The check keeps a newer overlay registered when an older one is destroyed after it.
  if (Registered().get() == this) Registered() = nullptr;
}

const std::map<std::string, std::string>& DebugInfo::SysInfo() {
  if (m_dicSysInfo.empty()) {
    m_dicSysInfo = {
        {"operatingSystem", SystemInfo::operatingSystem()},
        {"deviceModel", SystemInfo::deviceModel()},
        {"deviceName", SystemInfo::deviceName()},
        {"graphicsDeviceName", SystemInfo::graphicsDeviceName()},
        {"graphicsDeviceVendor", SystemInfo::graphicsDeviceVendor()},
        {"processorType", SystemInfo::processorType()},
        {"graphicsMemorySize", std::to_string(SystemInfo::graphicsMemorySize())},
        {"systemMemorySize", std::to_string(SystemInfo::systemMemorySize())},
    };
  }
  return m_dicSysInfo;
}

void DebugInfo::Start() {
  frameCount = 0;
  prevTime = Time::unscaledTime();
  std::string text;
  const auto& info = SysInfo();
  // The map sorts by key, so infoKeys sets the order shown; at() throws on a key that SysInfo does
  // not fill, so both lists must match.
  for (const char* key : infoKeys) text += std::string(key) + ": <b>" + info.at(key) + "</b>\n";
  if (Text* target = tf.get()) target->SetText(text);
}

void DebugInfo::Update() {
  ++frameCount;
  const float now = Time::unscaledTime();
  const float elapsed = now - prevTime;
  if (elapsed < kFpsInterval) return;
  // Dividing by the measured time, not the interval, keeps late frames honest: 30 frames in 0.6 s
  // give "FPS: 50".
  if (Text* target = fpsTf.get()) target->SetText("FPS: " + FpsNumber(static_cast<float>(frameCount) / elapsed));
  frameCount = 0;
  prevTime = now;
}

void DebugInfo::SetOtherText(const std::string& value) {
  if (Text* target = otherLog.get()) target->SetText(value);
}

std::string DebugInfo::GetDeviceModel() {
  const auto& info = SysInfo();
  auto found = info.find("deviceModel");
  return found == info.end() ? std::string() : found->second;
}
