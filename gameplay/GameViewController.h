#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "engine/math/Vector.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "gameplay/StarChecker.h"

namespace Game {
class StageEditor;
class StageViewCamera;
class ZubController;
}  // namespace Game

// The 3D game view as one model of a stage play: builds and resets the stage, starts a run and the A/B button
// programs, pauses and resumes, pans the camera for the preview, plays the goal sequence and publishes the run.
class GameViewController : public Component {
 public:
  using Stage = GameViewUtil::Stage;
  using State = GameViewUtil::GameState;
  using Vexbits = std::vector<GameViewUtil::Vexbit>;

  // Id of the game's tween group: the success sequence's wait belongs to it.
  static constexpr const char* kGameAnimId = "GameAnim";

  // The stage on the view.
  Stage CurrentStage = Stage::SEQUENCE_1;
  // Main program of the coming run.
  Vexbits CurrentCode;
  // The A and B button programs.
  Vexbits CurrentACode, CurrentBCode;
  // Run state: a copy of the executor's state, plus SUCCESS_2 at the end of the goal sequence.
  ReactiveProperty<State> CurrentState{State::WAITING};
  // The bonus star was earned in this run.
  ReactiveProperty<bool> CurrentStar{false};
  // Index of the running main-program piece; -1 for none.
  ReactiveProperty<int> CurrentSequence{0};
  // Index of the running button-program piece; -1 for none.
  ReactiveProperty<int> CurrentInterrupt{0};
  // The run is paused.
  ReactiveProperty<bool> IsPausing{false};
  // The stage is being touched.
  ReactiveProperty<bool> IsTouchStage{false};
  // "A" or "B": the button program whose steps CurrentInterrupt reports.
  std::string CurrentInterruptName;
  // Plus shots taken for the current program.
  int AdditionalCodeLoadCount = 0;
  // The stage camera.
  Game::StageViewCamera* stageCamera = nullptr;
  // The stage builder.
  Game::StageEditor* stageEditor = nullptr;
  // The character executor.
  Game::ZubController* zub = nullptr;
  // Swipe rotation of the camera allowed.
  bool isCanRotateCam = false;
  // The bonus-star rules.
  StarChecker checker;

  // Swipe rotation of the camera; setting it also sets the stage camera's switch.
  bool IsCanRotateCam() const { return isCanRotateCam; }
  void SetIsCanRotateCam(bool on);

  // Effect sound levels and the subscriptions that publish the run.
  void Start() override;

  // Builds a stage and puts the character and the camera to its start.
  void SetStage(Stage stageName);
  // Frames the camera on the stage's boundary points.
  void UpdateCameraPosition();
  // Back to WAITING with empty programs, and the current stage rebuilt.
  void Reset();
  // Starts a run of CurrentCode; refused with a warning outside WAITING.
  void Build();
  // Set the main, A and B programs.
  void SetVexbits(const Vexbits& codes) { CurrentCode = codes; }
  void SetAVexbits(const Vexbits& codes) { CurrentACode = codes; }
  void SetBVexbits(const Vexbits& codes) { CurrentBCode = codes; }
  // Hands a button program ("A" or "B") to the executor; callback runs when that program has finished.
  void InterruptActions(const Vexbits& vexbits, const std::string& name, std::function<void()> callback);
  // Pauses the run, its tweens and the camera's close-up; ignored after a failure.
  void PauseStart();
  // Resumes everything PauseStart holds.
  void PauseEnd();
  // The camera's start orbit, from the centre; disposing the handle stops it without calling back.
  Disposable RotateAround(float duration, Ease ease, std::function<void()> callback = {});
  // The preview's paging: the old stage slides out to one side and the new one comes in from the other.
  void SetStageAnimate(Stage stageName, bool isNext, float duration, Ease exitEase, Ease enterEase,
                       std::function<void()> callback);
  // Pans by a horizontal screen movement in pixels.
  void SetCameraPanning(float screenMoveX);
  // Tweens the panning back to the centre, then calls back.
  void ResetCameraPanning(float duration, Ease ease, std::function<void()> callback);
  // The character's screen position in pixels, z 0.
  Vector3 GetZubzubPosition() const;
  // The goal figure's screen position in pixels, z 0; zero when there is none.
  Vector3 GetKidPosition() const;
  // Sets the in-game effect volume.
  void SetVolume(float volume);

 private:
  // Follows the executor's run state.
  void OnStatus(State s);
  // The goal figure, the bonus star and the close-up after the goal.
  void SuccessSequence();
  // Follows the camera's tap-pause flag while a run plays.
  void OnCameraPausing(bool pausing);
  // Puts the character on the builder's start pose and resets it.
  void ResetZubOnStage();
  // A tween of the camera panning from what `from` reads when it starts to `end`.
  void TweenPanning(std::function<float()> from, float end, float duration, Ease ease, std::function<void()> then);
  // Screen pixels of a world point through the stage camera.
  Vector3 ToScreen(Vector3 world) const;
};
