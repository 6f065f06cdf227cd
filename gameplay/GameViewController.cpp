/*
 * Runs one stage play by steering three parts: the stage builder, the character executor and the
 * stage camera. Start subscribes to the executor and the camera and republishes their values as
 * this object's own properties. A play goes from SetStage or Reset through Build to the executor's
 * status, which OnStatus copies; a goal adds the star check, a wait and a close-up before
 * SUCCESS_2. Pausing is shared state between this object, the executor and the camera, and is kept
 * equal in all of them by PauseStart and PauseEnd.
 */
#include "gameplay/GameViewController.h"

#include <utility>

#include "core/audio/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "gameplay/KidLookZubzub.h"
#include "gameplay/StageEditor.h"
#include "gameplay/StageViewCamera.h"
#include "gameplay/ZubController.h"

namespace {

using State = GameViewUtil::GameState;

// The paging slide moves the camera this far to either side.
constexpr float kPageShift = 25;

}  // namespace

void GameViewController::SetIsCanRotateCam(bool on) {
  isCanRotateCam = on;
  if (stageCamera) stageCamera->SetIsCanRotateCam(on);
}

void GameViewController::Start() {
  if (Game::AudioManager* audio = Game::AudioManager::Instance()) {
    audio->Volume = 1;
    audio->Pitch = 1;
  }
  CurrentState.SetValue(State::WAITING);
  // Missing any of the three leaves the view without subscriptions, so nothing of a run would be
  // published.
  if (!zub || !stageCamera || !stageEditor) {
    LogError("game view \"" + gameObject()->name() + "\" lacks its character, stage camera or stage builder");
    return;
  }
  Ref<GameViewController> self = MakeRef(this);
  zub->Status.Subscribe([self](State s) {
       if (self) self->OnStatus(s);
     })
      .AddTo(lifetime());
  zub->SeqForUI_Main.Subscribe([self](int i) {
       if (self) self->CurrentSequence.SetValue(i);
     })
      .AddTo(lifetime());
  zub->SeqForUI_Button.Subscribe([self](int i) {
       if (self) self->CurrentInterrupt.SetValue(i);
     })
      .AddTo(lifetime());
  // The executor names a button program when it starts running, so a queued program never takes over the name
  // while the one before it is still lighting its own column.
  zub->ButtonNameForUI.Subscribe([self](const std::string& name) {
       if (self && !name.empty()) self->CurrentInterruptName = name;
     })
      .AddTo(lifetime());
  stageCamera->IsPausing.Subscribe([self](bool pausing) {
       if (self) self->OnCameraPausing(pausing);
     })
      .AddTo(lifetime());
  stageCamera->IsTouchStage.Subscribe([self](bool touching) {
       if (self) self->IsTouchStage.SetValue(touching);
     })
      .AddTo(lifetime());
}

// Reads the entry pose from the builder, so the field must be generated before this is called; the
// pose is set before Reset so that the reset can use it. The callers check the pointers.
void GameViewController::ResetZubOnStage() {
  zub->StartPos = stageEditor->GetEntryPos();
  zub->StartRot = stageEditor->GetEntryRotate();
  zub->Reset();
}

void GameViewController::SetStage(Stage stageName) {
  if (!zub || !stageCamera || !stageEditor) {
    LogError("game view cannot set a stage up without its character, stage camera and stage builder");
    return;
  }
  // Clears a pause left from the previous play, which would otherwise hold the executor on the new
  // stage.
  PauseEnd();
  CurrentStage = stageName;
  stageEditor->generateField(stageName);
  ResetZubOnStage();
  stageCamera->ResetPosition();
  UpdateCameraPosition();
}

void GameViewController::UpdateCameraPosition() {
  if (stageCamera && stageEditor) stageCamera->UpdatePosition(stageEditor->boundaryPos);
}

// Clears the run but keeps CurrentStage, which the closing SetStage builds again. That call also
// resets the character a second time, now on the entry pose of the fresh field.
void GameViewController::Reset() {
  CurrentState.SetValue(State::WAITING);
  if (zub) zub->Reset();
  CurrentCode.clear();
  CurrentACode.clear();
  CurrentBCode.clear();
  CurrentStar.SetValue(false);
  if (stageCamera) {
    stageCamera->ResetPosition();
    stageCamera->IsCanPause = false;
  }
  SetStage(CurrentStage);
}

void GameViewController::Build() {
  // A run starts only from WAITING, so a finished or failed run needs Reset before the next one.
  if (CurrentState.Value() != State::WAITING) {
    LogWarning("# Please GameViewController.Reset()");
    return;
  }
  if (!zub || !stageCamera) {
    LogError("game view cannot start a run without its character and stage camera");
    return;
  }
  PauseEnd();
  stageCamera->IsCanPause = true;
  zub->Build(CurrentCode);
}

void GameViewController::InterruptActions(const Vexbits& vexbits, const std::string& name,
                                          std::function<void()> callback) {
  // Without a character the program is dropped and the callback never runs.
  if (!zub) return;
  // With nothing booked this program runs next; otherwise the name is published when it starts running.
  if (zub->isButtonBooking == 0) CurrentInterruptName = name;
  zub->ButtonActions(
      vexbits,
      [callback = std::move(callback)] {
        if (callback) callback();
      },
      name);
}

// Holds the run in the executor, the camera tweens and the published flag together. It does
// nothing in FAIL or SUCCESS_3, but still works during SUCCESS_1 and SUCCESS_2.
void GameViewController::PauseStart() {
  const State s = CurrentState.Value();
  if (s == State::FAIL || s == State::SUCCESS_3) return;
  IsPausing.SetValue(true);
  if (zub) zub->SetIsPause(true);
  tw::Pause(Game::StageViewCamera::kCameraAnimId);
  // Raising the camera's flag comes back through OnCameraPausing while a run plays; testing the
  // value first keeps the two from calling each other endlessly.
  if (stageCamera && !stageCamera->IsPausing.Value()) stageCamera->IsPausing.SetValue(true);
}

// Has no state test, unlike PauseStart, so SetStage, Build and a failure can call it to clear any
// pause.
void GameViewController::PauseEnd() {
  IsPausing.SetValue(false);
  if (zub) zub->SetIsPause(false);
  tw::Play(Game::StageViewCamera::kCameraAnimId);
  if (stageCamera && stageCamera->IsPausing.Value()) stageCamera->IsPausing.SetValue(false);
}

void GameViewController::OnCameraPausing(bool pausing) {
  // Outside PLAYING the camera's flag is ignored, so the changes that PauseStart and PauseEnd make
  // to it have no further effect here.
  if (CurrentState.Value() != State::PLAYING) return;
  if (pausing) {
    PauseStart();
  } else {
    PauseEnd();
  }
}

void GameViewController::OnStatus(State s) {
  // The new state is stored before the follow-up, so PauseEnd on a failure already sees FAIL and
  // OnCameraPausing stays out of it.
  CurrentState.SetValue(s);
  if (s == State::SUCCESS_1) {
    SuccessSequence();
  } else if (s == State::FAIL) {
    PauseEnd();
  }
}

void GameViewController::SuccessSequence() {
  GameObject* kid = GameObject::Find("KID");
  auto* figure = kid ? kid->GetComponent<Game::KidLookZubzub>() : nullptr;
  if (figure) {
    figure->goalAnimation(zub->GetIsSkate(), zub->IsJumpGoal);
  } else {
    LogWarning("the goal was reached but there is no goal figure \"KID\" to cheer");
  }
  // Cleared only after the goal figure has used it, so that the next goal does not inherit this
  // one's jump.
  zub->IsJumpGoal = false;
  // The star is judged before the wait below, so its value is settled by the time SUCCESS_2 is
  // published.
  CurrentStar.SetValue(checker.IsGet(CurrentStage, CurrentCode, CurrentACode, CurrentBCode, zub->CheckMainSequence(),
                                     zub->IsButtonAPressed, zub->IsButtonBPressed, zub->zubzubStarActions,
                                     AdditionalCodeLoadCount));
  Ref<GameViewController> self = MakeRef(this);
  // A sequence without steps serves as a timer: 4 when the character skates, otherwise 2. The
  // close-up follows, and its callback publishes SUCCESS_2; if the view, camera or character is
  // gone by then, the state stays where it was.
  tw::Sequence()
      .SetId(kGameAnimId)
      .SetDelay(zub->GetIsSkate() ? 4.0f : 2.0f)
      .OnComplete([self] {
        if (!self || !self->stageCamera || !self->zub) return;
        self->stageCamera->LookAtAnimation(self->zub->transform(), 2, [self] {
          if (self) self->CurrentState.SetValue(State::SUCCESS_2);
        });
      });
}

Disposable GameViewController::RotateAround(float duration, Ease ease, std::function<void()> callback) {
  if (!stageCamera) return {};
  stageCamera->SetCameraPanningValue(0);
  // An empty callback is replaced by one that does nothing, so the camera receives something
  // callable.
  return stageCamera->RotateAround(duration, ease, callback ? std::move(callback) : [] {});
}

// Drives the panning through a getter and a setter instead of a fixed start value. The life token
// ties the tween to this game object, and the setter checks the camera at every step.
void GameViewController::TweenPanning(std::function<float()> from, float end, float duration, Ease ease,
                                      std::function<void()> then) {
  Ref<GameViewController> self = MakeRef(this);
  tw::Value<float>(std::move(from),
                   [self](float v) {
                     if (self && self->stageCamera) self->stageCamera->SetCameraPanningValue(v);
                   },
                   end, duration)
      .SetEase(ease)
      .SetTarget(gameObject()->lifeToken())
      .OnComplete(std::move(then));
}

// Splits the slide into two halves and swaps the stage between them. For the next stage, the
// panning goes from its current value to 25, the new field is built, and the panning then jumps to
// -25 and runs to 0; for the previous stage the signs are reversed. The callback runs after the
// second half, and not at all if a part is missing at the start.
void GameViewController::SetStageAnimate(Stage stageName, bool isNext, float duration, Ease exitEase,
                                         Ease enterEase, std::function<void()> callback) {
  if (!zub || !stageCamera || !stageEditor) return;
  PauseEnd();
  CurrentStage = stageName;
  const float dir = isNext ? 1.0f : -1.0f;
  Ref<GameViewController> self = MakeRef(this);
  auto panning = [self] { return self && self->stageCamera ? self->stageCamera->CameraPanning() : 0.0f; };
  auto enter = [self, stageName, dir, duration, enterEase, callback = std::move(callback)] {
    if (!self) return;
    self->stageEditor->generateField(stageName);
    self->ResetZubOnStage();
    Game::StageViewCamera* cam = self->stageCamera;
    // Frames the new stage with boundary points asked for the camera's present position, where
    // UpdateCameraPosition uses the stored ones.
    cam->UpdatePosition(self->stageEditor->GetBoundaryPos(cam->transform()->position()));
    self->TweenPanning([dir] { return -dir * kPageShift; }, 0, duration / 2, enterEase, callback);
  };
  TweenPanning(panning, dir * kPageShift, duration / 2, exitEase, std::move(enter));
}

void GameViewController::SetCameraPanning(float screenMoveX) {
  if (stageCamera) stageCamera->SetCameraPanning(screenMoveX);
}

void GameViewController::ResetCameraPanning(float duration, Ease ease, std::function<void()> callback) {
  // Without a stage camera there is no tween, so the callback is not called either.
  if (!stageCamera) return;
  Ref<GameViewController> self = MakeRef(this);
  TweenPanning([self] { return self && self->stageCamera ? self->stageCamera->CameraPanning() : 0.0f; }, 0,
               duration, ease, std::move(callback));
}

Vector3 GameViewController::ToScreen(Vector3 world) const {
  // Zero stands for "no camera", yet it is also a possible pixel position, so callers cannot tell
  // the two apart.
  if (!stageCamera || !stageCamera->MainCam) return Vector3::zero();
  Vector3 screen = stageCamera->MainCam->WorldToScreenPoint(world);
  screen.z = 0;
  return screen;
}

Vector3 GameViewController::GetZubzubPosition() const {
  return zub ? ToScreen(zub->transform()->position()) : Vector3::zero();
}

Vector3 GameViewController::GetKidPosition() const {
  GameObject* kid = GameObject::Find("KID");
  if (!kid) {
    LogWarning("there is no goal figure \"KID\" on the stage");
    return Vector3::zero();
  }
  return ToScreen(kid->transform()->position());
}

void GameViewController::SetVolume(float volume) {
  if (Game::AudioManager* audio = Game::AudioManager::Instance()) audio->Volume = volume;
}
