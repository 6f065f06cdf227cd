#pragma once
#include <string>

#include "engine/scene/Component.h"

// Gives the image of its object a picture from the resources, by default only while the object is enabled.
class AsyncLoadImage : public Component {
 public:
  // The picture's path below basePath (set in the scene).
  std::string resoucePath;
  // Load on enable and unload on disable.
  bool autoLoadOnEnable = true;
  // The folder the picture paths start from.
  std::string basePath = "Texture/State/";

  // Loads basePath + resoucePath into the image when it has no picture.
  void LoadImage();

  // Loads the picture when autoLoadOnEnable is set.
  void OnEnable() override;
  // Takes the picture off when autoLoadOnEnable is set.
  void OnDisable() override;
};
