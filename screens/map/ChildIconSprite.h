#pragma once
#include <memory>

#include "core/channels/GameViewUtil.h"
#include "engine/scene/Component.h"

class Sprite;

// The child's face on a map icon: the stage's own boy or girl, crying until the stage is cleared, or a lock.
class ChildIconSprite : public Component {
 public:
  using Stage = GameViewUtil::Stage;

  // The faces and the lock (set in the scene).
  std::shared_ptr<Sprite> boy1, boy2, boy3, boy4, boyCry;
  std::shared_ptr<Sprite> girl1, girl2, girl3, girl4, girlCry;
  std::shared_ptr<Sprite> lockIcon;

  // Shows the lock on a locked stage, else the stage's face, crying when the stage is not complete; NONE keeps the
  // picture as it is.
  void ChangeIcon(Stage stage, bool complete, bool isLock);
  // The face the stage shows when cleared, or null for NONE.
  std::shared_ptr<Sprite> FaceOf(Stage stage) const;
  // The crying face of the stage's child, or null for NONE.
  std::shared_ptr<Sprite> CryOf(Stage stage) const;

 private:
  bool IsGirl(Stage stage) const;
};
