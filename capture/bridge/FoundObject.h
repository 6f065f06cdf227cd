#pragma once
#include <cstdint>

#include "engine/math/Vector.h"

// One detection of a frame source: the detector's label number, its direction number and the piece's centre.
struct FoundObject {
  // The detector's label number, an index into the parser's label table.
  int32_t Type = 0;
  // The detector's direction number, an index into the parser's direction table.
  int32_t direction = 0;
  // The centre of the piece in camera-image pixels; x grows to the right.
  Vector2 centroid;
};
