#pragma once
#include "core/flow/BaseState.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Ref.h"

class BaseButton;
class GameObject;
class Map;
class OpenSnackOverlay;
class RectTransform;

// The stage-select screen: the stage map with a button back to the title, one to the learning-level window and
// one to the cannot-read help, and its own music. Its entry reports only once the map's icons have come in.
class StageSelectState : public BaseState {
 public:
  // The backdrops (set in the scene).
  Ref<GameObject> background;
  Ref<GameObject> stageBg;
  // The map's scrolled content (set in the scene).
  Ref<RectTransform> scrollContent;
  // The screen's three buttons (set in the scene).
  Ref<BaseButton> titleButton;
  Ref<BaseButton> learnigLevelButton;
  Ref<BaseButton> cannotReadButton;
  // The screen's small overlay; held only (set in the scene).
  Ref<OpenSnackOverlay> openSnackOverlay;
  // The map under the screen's root, found by Init.
  Ref<Map> map;

  // Finds and sets up the map, hides the title and learning-level buttons and wires the three buttons.
  void Init(const StateOptions& options) override;
  // Shows the screen, brings the buttons in, runs the map's entry and plays the music.
  void OnEnter(const StateOptions& options) override;
  // Hides the screen, after a fade to black when the switch goes to the ending.
  void OnExit(const StateOptions& options) override;
  // Shows the settings button and the backdrops.
  void ShowContent() override;
  // Hides the game view, the settings button and the backdrops, then frees memory.
  void HideContent() override;

  // The map's entry: scroll back to the start, refresh every icon and the titles, enable the course rows, scroll
  // to the stage last shown, refresh the counters and pop the icons in, reporting the entry once they are in.
  void EnterAnimation();

 private:
  void EnableCourseRows();
  void ShowWindow(const char* key, bool closeOnCancel);
  void FinishExit();

  CompositeDisposable subscriptions_;
};
