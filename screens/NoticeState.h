#pragma once
#include "core/flow/BaseState.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Ref.h"
#include "screens/BackdropState.h"

class GameObject;
class Image;

// The notice shown once at launch: it leaves for the title after 2 s or at the first tap.
class NoticeState : public BackdropState {
 public:
  // Seconds the notice stays when nobody taps it.
  static constexpr float kShowSeconds = 2;
  // Seconds of the title image's common show.
  static constexpr float kTitleShowSeconds = 0.15f;
  // Seconds of the fade out before the title.
  static constexpr float kFadeOutSeconds = 0.14f;

  // The notice's picture (set in the scene).
  Ref<Image> title;
  // The whole notice: a button that takes the tap and a canvas group that fades it (set in the scene).
  Ref<GameObject> container;
  // The pending 2 s timer; empty once it fired or was cancelled.
  Disposable timer;

  // Registration: the base, then a tap on the container leaves for the title.
  void Init(const StateOptions& options) override;
  // Reports the entry at once, shows the notice and starts the 2 s timer.
  void OnEnter(const StateOptions& options) override;
  // Cancels the timer, hides the notice, then reports the exit.
  void OnExit(const StateOptions& options) override;
  // Cancels the timer, fades the notice out, then switches to the title.
  void ToNext();
  // The timer dies with the screen.
  void OnDestroy() override;

 private:
  Disposable tapSubscription_;
};
