/*
 * Gives the goal tile its child figure for as long as the tile is switched on. OnEnable reads the
 * stage from the game view once and creates the matching figure, and OnDisable destroys it, so a
 * pooled tile gets a new figure on its next use. The game view's CurrentStage therefore has to be
 * set before the tile is switched on.
 */
#include "gameplay/StageGoalCube.h"

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameViewController.h"

namespace Game {

// The upper limit matters as much as the parity: MIXED_3 is number 26 and gives the boy, while
// MIXED_5 is number 28, also even, but lies above the limit and gives the girl. Negative values
// are ruled out first, because an even negative number would pass the remainder test.
bool StageGoalCube::IsBoyStage(GameViewUtil::Stage stage) {
  const auto value = static_cast<int32_t>(stage);
  return value >= 0 && value <= static_cast<int32_t>(GameViewUtil::Stage::MIXED_3) && value % 2 == 0;
}

void StageGoalCube::OnEnable() {
  // Looked up by name on each switch-on, so the name of the scene object must stay as written
  // here. A missing object and an object without the controller end in the same fallback.
  GameObject* view = GameObject::Find("_GameView");
  gameViewController = view ? view->GetComponent<GameViewController>() : nullptr;
  if (!gameViewController) {
    LogWarning("goal tile finds no game view on \"_GameView\"; the figure follows the first stage");
  }
  // Without a game view the stage is the one numbered 0, which is even and so leads to the boy.
  const GameViewUtil::Stage stage = gameViewController ? gameViewController->CurrentStage : GameViewUtil::Stage{};
  const Prefab& figure = IsBoyStage(stage) ? kid_boy : kid_girl;
  // The figure becomes a child of the tile. StageEditor sets the tile's position only after the
  // pool has switched it on, so the figure has to belong to the tile and not stand free in the
  // scene.
  GameObject* copy = Instantiate(figure, transform(), transform()->position(), Quaternion::identity());
  // If no figure could be made, the tile simply stays without one; kidCopy is then still empty
  // from the last OnDisable.
  if (!copy) return;
  copy->SetName("KID");
  kidCopy = MakeRef(copy);
}

// Clearing the reference after the destroy keeps a second call from destroying the same figure
// again. The check covers a tile for which OnEnable made no figure.
void StageGoalCube::OnDisable() {
  if (kidCopy) Destroy(kidCopy.get());
  kidCopy = nullptr;
}

}  // namespace Game
