#pragma once
#include <mutex>

// A lock shared between the main thread and a worker.
using Mutex = std::mutex;
// A lock its holder may take again, as the detector lock is.
using RecursiveMutex = std::recursive_mutex;
// Holds a lock for the rest of a scope.
template <typename M>
using LockGuard = std::lock_guard<M>;
