#pragma once
#include <string>

#include "engine/scene/Component.h"

class GameObject;

namespace Game {

class ZubController;

// The child figure on the goal tile ("KID"): it keeps turning to watch the character, cries until the goal is
// reached and cheers when the game view says the character has arrived.
class KidLookZubzub : public Component {
 public:
  // The character it watches, found when the figure is switched on.
  Ref<ZubController> zub;
  // The crying and the happy face or pose.
  GameObject* KidCryModel = nullptr;
  GameObject* KidHappyModel = nullptr;
  // Id of the figure's waits, held and ended with the game's other tweens.
  std::string animid = "GameAnim";

  // Finds the character and starts crying.
  void OnEnable() override;
  // Turns towards the character unless it stands on the goal tile.
  void Update() override;

  // The cheer after the goal, timed by how the character arrived.
  void goalAnimation(bool isSkate, bool isJumpGoal);
  // Shows the happy model and hides the crying one (true), or the reverse.
  void happyFace(bool isHappy);

 private:
  // Sets the figure's animator flag "IS_GOAL_M".
  void SetGoalFlag();
};

}  // namespace Game
