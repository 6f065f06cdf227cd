#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GameObject;

// The tutorials' full-screen touch guard: a scene singleton whose child "Image" swallows every touch while shown.
class TempRootGuard : public Component {
 public:
  // The registered guard, or null before one wakes and after it is destroyed.
  static TempRootGuard* Instance();

  // The child object named "Image", taken when the guard wakes.
  Ref<GameObject> image;

  // Shows the guard image, so touches cannot reach what lies below.
  void ShowTutorialGuard();
  // Hides the guard image.
  void HideTutorialGuard();

  // Registers the guard and takes its child "Image".
  void Wake() override;
  // Unregisters the guard.
  void OnDestroy() override;
};
