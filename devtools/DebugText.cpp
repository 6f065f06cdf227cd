/*
 * Polls the memory-checker Java class about once a second and writes its count to the Text on the
 * same object. Start publishes the component in a static slot that Instance reads, and OnDestroy
 * empties it.
 */
#include "devtools/DebugText.h"

#include <cstdint>

#include "core/flow/GameReset.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaFakes.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace {

Ref<DebugText>& Registered() {
  static Ref<DebugText> text;
  return text;
}
[[maybe_unused]] const bool kReset = GameReset::Register("DebugText", [] { Registered() = nullptr; });

}  // namespace

DebugText* DebugText::Instance() { return Registered().get(); }

std::string DebugText::Format(int64_t kilobytes) {
  // Integer division drops the remainder, so 2047 reads as 1MB and 2047KB.
  return std::to_string(kilobytes / 1024) + "MB \n" + std::to_string(kilobytes) + "KB  ";
}

void DebugText::Start() {
  Registered() = MakeRef(this);
  tf = MakeRef(GetComponent<Text>());
}

void DebugText::OnDestroy() {
  // A later instance may have taken the slot, so only its current holder clears it.
  if (Registered().get() == this) Registered() = nullptr;
}

void DebugText::Update() {
  timeDiff += Time::deltaTime();
  if (timeDiff <= kInterval) return;
  timeDiff = 0;
  JavaClass checker(JavaFakes::kMemoryCheckerClass);
  if (checker.IsNull()) return;
  const auto used = checker.CallStatic<int64_t>("getUsedMemorySize");
  checker.Release();
  SetText(Format(used));
}

void DebugText::SetText(const std::string& text) {
  if (Text* target = tf.get()) target->SetText(text);
}
