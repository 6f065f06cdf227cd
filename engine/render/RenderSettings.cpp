/*
 * Keeps the sky in one function-local static, built on first use.
 */
#include "engine/render/RenderSettings.h"

namespace {
std::shared_ptr<Material> DefaultSky() {
  auto sky = std::make_shared<Material>("Skybox", "Skybox/Cubemap");
  sky->SetFloat("_Rotation", 0);
  return sky;
}

std::shared_ptr<Material>& Sky() {
  static std::shared_ptr<Material> sky = DefaultSky();
  return sky;
}
}  // namespace

// Refers to the slot itself, so a kept reference shows the sky set later.
const std::shared_ptr<Material>& RenderSettings::skybox() { return Sky(); }

void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) { Sky() = sky ? std::move(sky) : DefaultSky(); }

void RenderSettings::Reset() { Sky() = DefaultSky(); }
