/*
 * Formats four profiler byte counters as two lines of used and whole kilobytes with a percentage.
 * Start takes the Text from the same object, and Update rewrites it only while the debug flag is
 * set, so the last read-out stays when the flag goes off.
 */
#include "devtools/ShowMemory.h"

#include <cstdio>

#include "core/flow/ApplicationGlobal.h"
#include "engine/device/Profiler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace {

// Part of whole in percent; the profiler's counters may be 0, which gives 0.
double Percent(int64_t part, int64_t whole) {
  return whole == 0 ? 0.0 : static_cast<double>(part) * 100.0 / static_cast<double>(whole);
}

}  // namespace

std::string ShowMemory::Format(int64_t monoUsed, int64_t monoHeap, int64_t totalAllocated, int64_t totalReserved) {
  char buffer[256];
  // The shift by 10 rounds down to whole kilobytes, so 1535 bytes show as 1. The percentages use
  // the unrounded bytes: 512 of 2048 gives 25.0%.
  std::snprintf(buffer, sizeof buffer, "mono:%lld/%lld kb(%.1f%%)\ntotal:%lld/%lld kb(%.1f%%)\n",
                static_cast<long long>(monoUsed >> 10), static_cast<long long>(monoHeap >> 10),
                Percent(monoUsed, monoHeap), static_cast<long long>(totalAllocated >> 10),
                static_cast<long long>(totalReserved >> 10), Percent(totalAllocated, totalReserved));
  return buffer;
}

void ShowMemory::Start() { text = MakeRef(GetComponent<Text>()); }

void ShowMemory::Update() {
  if (!ApplicationGlobal::IsDebug) return;
  Text* target = text.get();
  if (!target) return;
  target->SetText(Format(Profiler::managedUsedSize(), Profiler::managedHeapSize(), Profiler::totalAllocatedMemory(),
                         Profiler::totalReservedMemory()));
}
