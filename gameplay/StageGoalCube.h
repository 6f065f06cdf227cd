#pragma once
#include "core/channels/GameViewUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

class GameViewController;

namespace Game {

// Sits on the goal tile and puts the child figure "KID" on it while the tile is in use: the boy on the even stages
// up to MIXED_3, the girl on every other stage.
class StageGoalCube : public Component {
 public:
  // The two child figure templates.
  Prefab kid_girl;
  Prefab kid_boy;
  // The figure made for the current build.
  Ref<GameObject> kidCopy;
  // The game view, found when the tile is switched on.
  GameViewController* gameViewController = nullptr;

  // Makes the figure for the stage being built.
  void OnEnable() override;
  // Removes the figure.
  void OnDisable() override;

  // True for the stages whose figure is the boy.
  static bool IsBoyStage(GameViewUtil::Stage stage);
};

}  // namespace Game
