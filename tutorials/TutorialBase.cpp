#include "tutorials/TutorialBase.h"

#include "capture/panel/CommandPanelTab.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/overlays/Effect.h"
#include "engine/log/Log.h"
#include "gameplay/MainGameView.h"

TutorialBase::TutorialBase(MainGameView* view) : mainGameView(view) {}

void TutorialBase::StartTutorialSequence() {
  ApplicationGlobal::nowTutorial = true;
  decisionCount = 0;
}

void TutorialBase::RestartEndOfTutorial() { currentZubSequence = 0; }

void TutorialBase::Reset() {
  Log(">>>> reset tutorial!!!");
  ApplicationGlobal::nowTutorial = false;
  if (Effect* effect = Effect::instance()) effect->HideTransparentOverlay();
  if (!mainGameView) return;
  if (CommandPanelTab* panel = mainGameView->commandPanelTab.get()) {
    panel->ShowRemoveButton();
    panel->HideRemoveButtonAttn();
  }
}
