#pragma once
#include <functional>
#include <string>

#include "core/channels/GameViewUtil.h"
#include "engine/render/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "gameplay/ZubzubSmokeController.h"

namespace Game {

// Plays the moves the character executor decides: tweens of the character, its model's animator, sounds, smoke
// and the goal, failure and cannot-move poses. Every operation with a callback calls it once, when it has ended.
class ZubAnimateManager : public Component {
 public:
  // A completion callback.
  using Callback = std::function<void()>;

  // The character rides the skateboard.
  bool IsSkate = false;
  // The current copy of the character model, named "model".
  Ref<GameObject> zubModel;
  // The character model.
  Prefab modelTemplate;
  // Effect shown after a goal, hidden otherwise.
  GameObject* goalParticles = nullptr;
  // Effect put on the character when it cannot move; each copy ends itself.
  Prefab sweatParticles;
  // The smoke maker.
  ZubzubSmokeController* smokeSpawn = nullptr;
  // The model's animator.
  Animator* zubAnimator = nullptr;
  // Distance between neighbouring cells.
  float stepSize = 2;
  // Height of one level.
  float stairHeight = 1;
  // Seconds for a walk of one cell.
  float walkSpeed = 0.8f;
  // Seconds for one cell on the skateboard.
  float skateSpeed = 0.65f;
  // Seconds for a turn.
  float turnSpeed = 0.25f;
  // Id of every tween and wait of this component.
  std::string animid = "GameAnim";
  // The direction the character faces.
  GameViewUtil::ZubzubAction currentDirection = GameViewUtil::ZubzubAction::LOOK_SOUTH;

  // A fresh model whenever the character is switched on.
  void OnEnable() override;
  // Takes the model's animator once more.
  void Start() override;

  // The opening look towards the viewer.
  void FirstAction(Callback callback);
  // One cell forward on the same level.
  void Walk(Callback callback);
  // Turns to face a direction; calls back at once when it already faces it.
  void Look(GameViewUtil::ZubzubAction dir, Callback callback);
  // A jump from a jump tile, forwardSize cells ahead and upSize levels down (negative: up).
  void Jump(Callback callback, int forwardSize, int upSize);
  // A fall of upSize levels to the next cell.
  void Down(Callback callback, int forwardSize, int upSize);
  // The last walk onto the goal.
  void GoalAnimation(Callback callback);
  // The jump from a jump tile onto the goal.
  void JumpGoalAnimation(Callback callback, int forwardSize, int upSize);
  // The fall onto the goal.
  void DownGoalAnimation(Callback callback, int forwardSize, int upSize);
  // Gets on or off the skateboard.
  void SetIsRideSkate(bool isSkate, Callback callback);
  // The bump of a move that cannot be made.
  void CannotAnimation(Callback callback);
  // The failure pose and sound.
  void FailAnimation();
  // Stops or restarts the model's animator.
  void Pause(bool isPause);
  // Ends every move and wait of the game and puts a fresh model in place.
  void Reset();
  // Replaces the model and reads the facing from the character's yaw.
  void Idle();

  // Lowers the model onto a pressed spring, or puts it back level at once.
  void SetSpringDown(bool isDown);
  // True when the cell forwordNum ahead is a jump tile, whose spring then goes down after delay seconds.
  bool DownJumpbox(float delay, int forwordNum);
  // True when the cell forwordNum ahead is a jump tile, whose spring then comes up after 0.25 s.
  bool UpJumpbox(int forwordNum);
  // Calls function after delay seconds, as a wait of the game's tween group.
  void delayfunc(float delay, Callback function);

 private:
  // The target of a jump or fall from the current position.
  Vector3 LandingOf(int forwardSize, int upSize) const;
  // The jump trigger with the take-off sound and smoke, on the board or on foot, that jumps and falls start with.
  void TakeOff();
  // Shows the goal effect 1.5 s after a goal move.
  void ShowGoalParticlesLater();
  void SetTrigger(const char* name);
  void SetBool(const char* name, bool value);
};

}  // namespace Game
