#pragma once
#include <cstdint>

// The stand-in profiler's memory counters, in bytes. They are settable stand-in values and may be 0.
namespace Profiler {
// The managed heap: the part in use and its whole size.
int64_t managedUsedSize();
int64_t managedHeapSize();
// Memory allocated and reserved by the whole program.
int64_t totalAllocatedMemory();
int64_t totalReservedMemory();

void SetManagedUsedSize(int64_t bytes);
void SetManagedHeapSize(int64_t bytes);
void SetTotalAllocatedMemory(int64_t bytes);
void SetTotalReservedMemory(int64_t bytes);

// Back to the stand-in values.
void Reset();
}  // namespace Profiler
