#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>

#include "core/channels/ReactivePropertyEvent.h"
#include "core/flow/StateModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class BaseButton;
class GameObject;
class GameViewController;
class ModalWindow;

// The keys and boxed values a screen change carries ("force", "stage", "clickPos").
using StateOptionMap = std::map<std::string, std::any>;
// Screen-entry options as they travel through a change: one shared dictionary, or none (null).
using StateOptions = std::shared_ptr<const StateOptionMap>;

// Makes the options of one screen change.
inline StateOptions MakeStateOptions(StateOptionMap options) {
  return std::make_shared<const StateOptionMap>(std::move(options));
}

// Base of every screen: the shared parts a screen may show or hide, and the channel on which it reports that its
// exit or entry has finished. The state machine registers screens and orders their exits and entries.
class BaseState : public Component {
 public:
  // Paths of the shared parts that Init looks up when the scene leaves them unset.
  static constexpr const char* kGameViewPath = "Views/3D/_GameView";
  static constexpr const char* kSettingButtonPath = "Views/2D/Overlay/Common/SettingButton";
  static constexpr const char* kTimeButtonPath = "Views/2D/MenuOverlay/MenuOverlay/TimeButton";
  static constexpr const char* kHintButtonPath = "Views/2D/MenuOverlay/MenuOverlay/HintButton";

  // The screen's own 2D root object.
  Ref<GameObject> root2d;
  // The 3D game view's controller, shared by all screens.
  Ref<GameViewController> gameViewController;
  // The modal window manager.
  Ref<ModalWindow> modalWindow;
  // Shared buttons that every screen may show or hide.
  Ref<BaseButton> settingButton;
  Ref<BaseButton> timeButton;
  Ref<BaseButton> hintButton;
  // The name of the screen's state, set at registration and used in log lines.
  std::string id;
  // Reports ExitComplete and EnterComplete to the state machine.
  ReactivePropertyEvent<StateModel::Transition> eventObserver;

  // Registration: hides the 2D root and finds and hides the shared parts the scene left unset.
  virtual void Init(const StateOptions& options);
  // Entry of the screen; reports EnterComplete when it has finished (the base at once).
  virtual void OnEnter(const StateOptions& options);
  // Exit of the screen; reports ExitComplete when it has finished (the base at once).
  virtual void OnExit(const StateOptions& options);
  // Shows the screen's content again after a window covered it; the base does nothing.
  virtual void ShowContent();
  // Hides the screen's content; the base deactivates the game view.
  virtual void HideContent();

  // Reports that the entry has finished.
  void CompleteEnter();
  // Reports that the exit has finished.
  void CompleteExit();

 private:
  static Ref<BaseButton> FindButton(const char* path);
};
