#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// Holds a camera reference set in the scene; it does nothing with it.
class TempMoviePlay : public Component {
 public:
  // The camera set in the scene.
  Ref<Camera> targetCamera;
};
