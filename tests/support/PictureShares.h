#pragma once
#include <cstddef>

#include "platform/sim/Picture.h"

// Share of the pixels that differ from the top-left one: 0 for a picture of one flat colour.
inline double ShareUnlikeTheCorner(const Picture& p) {
  size_t unlike = 0;
  for (size_t i = 0; i < p.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (p.rgba[i + c] != p.rgba[c]) {
        ++unlike;
        break;
      }
  return static_cast<double>(unlike) / static_cast<double>(p.width * p.height);
}

// Share of the pixels that differ between two pictures of one size.
inline double ShareChanged(const Picture& a, const Picture& b) {
  size_t changed = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (a.rgba[i + c] != b.rgba[i + c]) {
        ++changed;
        break;
      }
  return static_cast<double>(changed) / static_cast<double>(a.width * a.height);
}
