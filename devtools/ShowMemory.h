#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Text;

// The profiler's memory counters on a text, every frame while the debug flag is set.
class ShowMemory : public Component {
 public:
  // The text on the same object, taken when the component starts.
  Ref<Text> text;

  // The read-out for the managed heap's used and whole size and the total allocated and reserved memory, in bytes;
  // a whole size of 0 shows 0.0 percent.
  static std::string Format(int64_t monoUsed, int64_t monoHeap, int64_t totalAllocated, int64_t totalReserved);

  void Start() override;
  void Update() override;
};
