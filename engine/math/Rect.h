/*
 * Describes a rectangle by its minimum corner and size, deriving the far edges and centre on each
 * call, so changing x or y moves it without resizing.
 */
#pragma once
#include "engine/math/Vector.h"

// An axis-aligned rectangle: corner (x, y) at its minimum, then width and height.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr bool operator==(const Rect&) const = default;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // Minimum edges are inside and maximum edges outside, so a point on the border of two adjoining
  // rectangles belongs to one only. Zero or negative sizes contain nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  // t is not clamped.
  static constexpr Rect Lerp(Rect a, Rect b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.width + (b.width - a.width) * t,
            a.height + (b.height - a.height) * t};
  }
};
