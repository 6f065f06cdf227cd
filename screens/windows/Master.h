#pragma once
#include <string>

#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class BaseButton;
class GameObject;

// The certificate for all stars: an overlay whose two papers alternate every second until its skip button.
class Master : public Component {
 public:
  // The backdrop, the content and the two papers (set in the scene).
  Ref<GameObject> bg1;
  Ref<GameObject> contnet;
  Ref<GameObject> paper1;
  Ref<GameObject> paper2;
  // Closes the certificate (set in the scene).
  Ref<BaseButton> skipButton;
  // "Show" while shown, "Hide" once closed; empty before the first showing.
  ReactiveProperty<std::string> state{std::string()};
  // Which paper the animation shows: paper2 when set.
  bool bgOn = false;
  // The paper animation's periodic timer.
  Disposable timerDisposable;
  // The subscription of whoever watches state.
  Disposable visibleDisposable;

  // Switches the overlay on and pops it in after delay, starting the papers.
  void Show(float delay);
  // Stops the papers, reports "Hide" and switches the overlay off.
  void Hide();

  void Start() override;
  void OnDestroy() override;

 private:
  void FlipPaper();
};
