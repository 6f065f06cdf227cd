/*
 * Counts collection requests in a function-local static and frees nothing.
 */
#include "engine/media/GC.h"

namespace {
int& Count() {
  static int count = 0;
  return count;
}
}  // namespace

void GC::Collect() { ++Count(); }
int GC::collectCount() { return Count(); }
void GC::Reset() { Count() = 0; }
