#pragma once
#include <memory>

#include "engine/render/Material.h"

// Scene-wide drawing settings: the sky material, whose float "_Rotation" turns the sky in degrees.
class RenderSettings {
 public:
  // The sky material; never null (a material named "Skybox" with "_Rotation" 0 until the scene sets one).
  static const std::shared_ptr<Material>& skybox();
  // Sets the sky; null puts the default sky back.
  static void SetSkybox(std::shared_ptr<Material> sky);
  // Back to a fresh default sky.
  static void Reset();
};
