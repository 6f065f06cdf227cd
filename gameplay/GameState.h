#pragma once
#include "core/flow/BaseState.h"
#include "engine/scene/Ref.h"

class CommandPanelTab;
class GameObject;
class HintContent;
class PreviewUI;
class StageName;
class WebCamController;

// The game screen registered with the state machine: it hands its scene parts to the stage's flow once and runs
// that flow's entry and exit.
class GameState : public BaseState {
 public:
  // The camera controller (set in the scene).
  Ref<WebCamController> webCamController;
  // The in-game menu button (set in the scene).
  Ref<BaseButton> backToTopButton;
  // The three command columns with their buttons and shot bar (set in the scene).
  Ref<CommandPanelTab> commandPanel;
  // An optional backdrop shown with the screen.
  Ref<GameObject> background;
  // The content of the hint window (set in the scene).
  Ref<HintContent> hintContent;
  // The stage preview pager (set in the scene).
  Ref<PreviewUI> previewUI;
  // The stage-number label beside the columns (set in the scene).
  Ref<StageName> stageName;

  void Init(const StateOptions& options) override;
  void OnEnter(const StateOptions& options) override;
  void OnExit(const StateOptions& options) override;
  void ShowContent() override;
  void HideContent() override;

 private:
  // The exit once the ending's black, when due, is in.
  void FinishExit(const StateOptions& options);
};
