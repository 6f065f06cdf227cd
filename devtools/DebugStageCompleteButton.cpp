/*
 * Links the button on its own object to DebugComplete, finding the game view at each press;
 * without a button it only logs a warning.
 */
#include "devtools/DebugStageCompleteButton.h"

#include "core/ui/BaseButton.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "gameplay/MainGameView.h"

void DebugStageCompleteButton::Start() {
  BaseButton* button = GetComponent<BaseButton>();
  if (!button) {
    LogWarning("DebugStageCompleteButton: " + gameObject()->name() + " has no button to press");
    return;
  }
  button->onClick.Subscribe([] { MainGameView::Instance().DebugComplete(); }).AddTo(lifetime());
}
