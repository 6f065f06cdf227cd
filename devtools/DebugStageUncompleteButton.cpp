/*
 * Links the button on its own object to DebugUncomplete, finding the game view at each press;
 * without a button it only logs a warning.
 */
#include "devtools/DebugStageUncompleteButton.h"

#include "core/ui/BaseButton.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "gameplay/MainGameView.h"

void DebugStageUncompleteButton::Start() {
  BaseButton* button = GetComponent<BaseButton>();
  if (!button) {
    LogWarning("DebugStageUncompleteButton: " + gameObject()->name() + " has no button to press");
    return;
  }
  button->onClick.Subscribe([] { MainGameView::Instance().DebugUncomplete(); }).AddTo(lifetime());
}
