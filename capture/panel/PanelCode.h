#pragma once
#include <memory>

#include "core/channels/GameViewUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GameObject;
class Sprite;

// One icon or loop block of a command column: the picture of its piece code and its invalid mark.
class PanelCode : public Component {
 public:
  // Pictures of the piece codes the column shows (set in the scene).
  std::shared_ptr<Sprite> ActionMoveUp;
  std::shared_ptr<Sprite> ActionMoveDown;
  std::shared_ptr<Sprite> ActionMoveRight;
  std::shared_ptr<Sprite> ActionMoveLeft;
  std::shared_ptr<Sprite> ActionLoop;
  std::shared_ptr<Sprite> ActionRandom;
  // The mark of an icon the run highlight skips; hidden when the component wakes.
  Ref<GameObject> InvalidIcon;
  // The piece code shown.
  GameViewUtil::Vexbit _type = GameViewUtil::Vexbit::TRINDLE_UP;

  // Shows the picture of a piece code on its own image, or on its child "Bg" when it has none, and records it.
  void ChangeBg(GameViewUtil::Vexbit type);
  // Shows the loop picture.
  void changeLoopBg();
  // True for a loop block (its object's name contains "LoopCode").
  bool isLoop() const;
  // True for an icon inside a loop body (its parent is "Body").
  bool inLoop() const;
  // Marks the icon invalid or valid again: the mark shows and the picture fades to 0.4, or back.
  void ToInvalid();
  void ToValid();
  // Whether the icon is marked invalid.
  bool isInvalid() const { return _isInvalid; }

  // Hides the invalid mark.
  void Wake() override;

 private:
  void SetInvalid(bool invalid);
  bool _isInvalid = false;
};
