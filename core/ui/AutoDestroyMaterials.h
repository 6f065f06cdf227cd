#pragma once
#include "engine/scene/Component.h"

// Frees the material copies of a model with it: a root instance spreads itself to every renderer and particle
// system below it, and each instance destroys its renderer's own copies when it is destroyed.
class AutoDestroyMaterials : public Component {
 public:
  // True for an instance placed in the scene; the copies it spreads are not roots.
  bool IsRoot = true;

  // A root instance gives every renderer and particle system below it a non-root instance.
  void Start() override;
  // Destroys the own material copies of the object's renderer.
  void OnDestroy() override;
};
