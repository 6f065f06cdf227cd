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

// Share of the pixels in the columns from x0 up to x1 (not included) whose colour passes holds(r, g, b).
template <typename Holds>
double ShareOfColumnsWhere(const Picture& p, int x0, int x1, Holds holds) {
  size_t passing = 0;
  size_t counted = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = x0 < 0 ? 0 : x0; x < x1 && x < p.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
      passing += holds(p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]) ? 1 : 0;
      ++counted;
    }
  return counted == 0 ? 0.0 : static_cast<double>(passing) / static_cast<double>(counted);
}
