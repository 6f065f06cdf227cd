/*
 * Stores the box shape and reports each change through ShapeChanged, dropping size signs.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

void BoxCollider::SetCenter(Vector3 c) {
  center_ = c;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 s) {
  size_ = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  ShapeChanged();
}
