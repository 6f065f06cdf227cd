#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

// The kind of a light.
enum class LightType { Directional, Point, Spot };

// A light on its object's pose; directional lights shine along the object's forward.
class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
};
