/*
 * Holds four independent memory counters that give back whatever was last set, with no check that
 * they agree with each other.
 */
#include "engine/device/Profiler.h"

#include <atomic>

namespace {

// Being int64_t, it makes the products below 64-bit; 24 * kMb is 25165824.
constexpr int64_t kMb = 1024 * 1024;
constexpr int64_t kUsed = 24 * kMb;
constexpr int64_t kHeap = 32 * kMb;
constexpr int64_t kAllocated = 96 * kMb;
constexpr int64_t kReserved = 128 * kMb;

// Each counter is atomic only by itself, so a reader running beside Reset may see some restored
// and others not yet.
std::atomic<int64_t> used{kUsed};
std::atomic<int64_t> heap{kHeap};
std::atomic<int64_t> allocated{kAllocated};
std::atomic<int64_t> reserved{kReserved};

}  // namespace

namespace Profiler {

int64_t managedUsedSize() { return used.load(); }
int64_t managedHeapSize() { return heap.load(); }
int64_t totalAllocatedMemory() { return allocated.load(); }
int64_t totalReservedMemory() { return reserved.load(); }

void SetManagedUsedSize(int64_t bytes) { used.store(bytes); }
void SetManagedHeapSize(int64_t bytes) { heap.store(bytes); }
void SetTotalAllocatedMemory(int64_t bytes) { allocated.store(bytes); }
void SetTotalReservedMemory(int64_t bytes) { reserved.store(bytes); }

void Reset() {
  used.store(kUsed);
  heap.store(kHeap);
  allocated.store(kAllocated);
  reserved.store(kReserved);
}

}  // namespace Profiler
