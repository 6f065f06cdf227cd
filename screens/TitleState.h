#pragma once
#include "core/flow/BaseState.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Ref.h"
#include "screens/BackdropState.h"

class GameObject;
class Image;
class UserCameraOverlay;

// The title: the logo and the start button, which leads to the intro until it has been watched and to the map
// after that. Three quick taps on the logo offer to open every stage.
class TitleState : public BackdropState {
 public:
  // Seconds of the logo's and the start button's common show and hide.
  static constexpr float kShowSeconds = 0.15f;
  // Seconds the start button's show waits after the logo's.
  static constexpr float kStartButtonDelay = 0.1f;
  // Seconds after a logo tap within which the next one still counts.
  static constexpr float kTapWindowSeconds = 0.5f;
  // Logo taps beyond this many open the unlock confirm.
  static constexpr int kTapsBeforeConfirm = 2;

  // The logo, an image with a button (set in the scene).
  Ref<Image> logo;
  // The start button (set in the scene).
  Ref<BaseButton> gameStartButton;
  // The camera-permission overlay checked at each entry (set in the scene).
  Ref<UserCameraOverlay> userCameraOverlay;
  // The logo's button, taken at registration.
  Ref<BaseButton> titleButton;
  // Logo taps counted towards the unlock confirm.
  int clickCount = 0;

  // Registration: the base, then the start button and the logo taps.
  void Init(const StateOptions& options) override;
  // Forgets the stage handed over, reports the entry at once, shows the title and plays its music.
  void OnEnter(const StateOptions& options) override;
  // Hides the logo and the start button; reports the exit when they are gone.
  void OnExit(const StateOptions& options) override;
  // The base, then shows the settings button.
  void ShowContent() override;
  // The base, then hides the settings button.
  void HideContent() override;
  // Starts the logo tap count again.
  void WaitReset();
  // Opens the unlock confirm; a yes opens every stage.
  void ShowDialog();
  // Cancels the pending count reset with the screen.
  void OnDestroy() override;

 private:
  void OnStart();
  void OnLogoTap();

  CompositeDisposable subscriptions_;
  Disposable waitReset_;
};
