#pragma once
#include <functional>

#include "core/channels/GameViewUtil.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

class GameObject;
class RectTransform;
class StarText;

// The caption of a stage's bonus-star rule: the rule while the star is missing, the "won" caption once it is saved.
class StarUI : public Component {
 public:
  // The "won" caption and the rule caption, each an image with a StarText (set in the scene).
  Ref<GameObject> complete;
  Ref<GameObject> txt;
  // Found when the component wakes.
  StarText* starText = nullptr;
  RectTransform* textRect = nullptr;
  StarText* starTextComplete = nullptr;
  RectTransform* completeRect = nullptr;

  // Does nothing.
  void Init();
  // Shows the caption that fits the stage's saved star.
  void UpdateUI(GameViewUtil::Stage stage);
  // Shows the caption of the stage in play, fading in over duration after delay.
  void ShowUI(float delay, float duration);
  // Fades the caption out after delay.
  void HideUI(float delay);
  // Fades both images in over duration after delay, from their present alpha; the callback is not used.
  void ShowText(float delay, float duration, std::function<void()> callback = {});
  // Fades both images out in 0.3 s; the callback is not used.
  void HideText(std::function<void()> callback = {});

  void Wake() override;
  void OnDestroy() override;

 private:
  Disposable showTimer_;
  Disposable hideTimer_;
  Tween txtTween_;
  Tween completeTween_;
};
