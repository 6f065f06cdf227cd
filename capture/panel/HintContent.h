#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GameObject;
class RectTransform;

// The content of the hint window: shows the picture that explains the sensitivity slider and takes its height.
class HintContent : public Component {
 public:
  // The picture that explains the sensitivity slider, and a further hint picture (set in the scene).
  Ref<GameObject> sliderImage;
  Ref<GameObject> hintImage;
  // Its own rectangle, taken when it is first shown.
  RectTransform* rect = nullptr;

  // Puts the panel at the top of its anchor, shows only the slider picture and takes that picture's height.
  void ShowContent();
};
