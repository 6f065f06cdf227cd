/*
 * Connects a test scene's controls and texts to one GameViewController. Start sets the stage and
 * subscribes to the controller's run state, step and interrupt, which flow back into the texts and
 * the log. The other methods are thin forwards that do nothing when the controller is missing.
 */
#include "devtools/GameDebugScript.h"

#include <string>

#include "core/channels/EnumCommon.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "gameplay/GameViewController.h"

void GameDebugScript::Start() {
  GameViewController* controller = gameViewController.get();
  if (!controller) {
    LogWarning("GameDebugScript: no game view controller");
    // Without a controller nothing is subscribed and the time scale stays untouched.
    return;
  }
  controller->SetStage(Stage::JUMP_2);
  // The callbacks capture this, so the subscriptions are tied to the component's lifetime and
  // cannot call into it once that ends.
  controller->CurrentState
      .Subscribe([this](const GameViewUtil::GameState& state) {
        if (Text* text = StateText.get()) text->SetText(std::string(EnumCommon::Name(state)));
      })
      .AddTo(lifetime());
  controller->CurrentSequence
      .Subscribe([this](const int& step) {
        if (Text* text = SeqenceText.get()) text->SetText("現在: " + std::to_string(step) + "\n");
        Log("main:" + std::to_string(step));
      })
      .AddTo(lifetime());
  controller->CurrentInterrupt.Subscribe([](const int& step) { Log("button:" + std::to_string(step)); })
      .AddTo(lifetime());
  // The field is read only here, so changing timescale later does not alter the running scene.
  Time::SetTimeScale(timescale);
  controller->SetVolume(1);
}

void GameDebugScript::RotateStage() {
  if (GameViewController* controller = gameViewController.get()) controller->RotateAround(2, Ease::InOutExpo);
}

void GameDebugScript::ChangeStage() {
  // Reads stage at the moment of the call, so a value changed while the scene runs takes effect on
  // the next call.
  if (GameViewController* controller = gameViewController.get())
    controller->SetStageAnimate(stage, true, 1, Ease::InCubic, Ease::OutCubic, {});
}

void GameDebugScript::Build() {
  GameViewController* controller = gameViewController.get();
  if (!controller) return;
  // The program is handed over on each call before Build, so edits to vexbits since the last run
  // are taken along.
  controller->SetVexbits(vexbits);
  controller->Build();
}

void GameDebugScript::Reset() {
  if (GameViewController* controller = gameViewController.get()) controller->Reset();
}

void GameDebugScript::PauseStart() {
  if (GameViewController* controller = gameViewController.get()) controller->PauseStart();
}

void GameDebugScript::PauseEnd() {
  if (GameViewController* controller = gameViewController.get()) controller->PauseEnd();
}

void GameDebugScript::OnClickA() {
  if (GameViewController* controller = gameViewController.get())
    controller->InterruptActions(vexbitsButtonA, "A", [] { Log("CallbackA"); });
}

void GameDebugScript::OnClickB() {
  if (GameViewController* controller = gameViewController.get())
    controller->InterruptActions(vexbitsButtonB, "B", [] { Log("CallbackB"); });
}
