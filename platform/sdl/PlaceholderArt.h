#pragma once
#include <cstdint>
#include <string_view>

#include "engine/math/Color.h"

// The look of art the scene names but has no pixels for: flat colours from one soft palette, chosen by name so a
// picture keeps its colour from run to run.
class PlaceholderArt {
 public:
  // A stable 32-bit hash of a name (FNV-1a).
  static uint32_t Hash(std::string_view name);
  // The palette colour of a name; the empty name has a neutral grey.
  static Color ColorFor(std::string_view name);
  // A colour a shade darker, for outlines.
  static Color Darker(Color c, float factor = 0.7f);
  // Black or white, whichever reads better on the colour.
  static Color LabelColorOn(Color background);
};
