#pragma once
#include <functional>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

class RectTransform;

// The spotlight of the stage-complete and retry windows: a square mask that shrinks onto a point while the dim
// picture it masks stays still on screen. A scene singleton reached through instance().
class FaceFocusMaskEffect : public Component {
 public:
  // The size the mask opens at, in canvas units.
  static constexpr float kReadySize = 3200;

  // The registered spotlight, or null before one wakes and after it is destroyed.
  static FaceFocusMaskEffect* instance();

  // The mask's rectangle, always a square (set in the scene).
  Ref<RectTransform> maskTransform;
  // The picture under the mask, moved opposite to the mask (set in the scene).
  Ref<RectTransform> imageTransform;

  // Switches the mask on at its full size.
  void Ready();
  // Centres the mask on point (canvas units from the centre) and shrinks it to destMaskSize after startDelay.
  void ScaleTo(Vector2 pointFromCenter, int destMaskSize, float duration, float startDelay,
               std::function<void()> callback = {});
  // Closes the mask to nothing, then switches it off at its former size.
  void ScaleToZero(float duration, std::function<void()> callback = {});

  void Wake() override;
  void OnDestroy() override;

 private:
  Tween tween_;
};
