#pragma once
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

class BaseButton;
class GameObject;
class ModalWindow;

// The debug window's stage picker: one toggling button per stage value, pressed for the opened stages; apply opens
// the pressed stages, closes the others and redraws the map.
class DebugWindowContainer : public Component {
 public:
  using Stage = GameViewUtil::Stage;

  // Buttons per row of the picker.
  static constexpr int kColumns = 6;
  // Distance between the buttons' top-left corners, the first row's drop and a button's size, in canvas units.
  static constexpr float kColumnStep = 250;
  static constexpr float kRowStep = 150;
  static constexpr float kTopMargin = 20;
  static constexpr Vector2 kButtonSize{200, 100};

  // The stage button to copy (set in the scene).
  Prefab stageButtonTemplate;
  // Where the copies go, the apply and close buttons and the window manager (set in the scene).
  Ref<GameObject> stageButtonContainer;
  Ref<BaseButton> stageApplyButton;
  Ref<BaseButton> closeButton;
  Ref<ModalWindow> modalWindow;

  // The stage values in order, NONE included, and the buttons made for them.
  std::vector<Stage> stages;
  std::vector<Ref<BaseButton>> stageButtons;

  // The anchored position of the button at index: six to a row, rows going down.
  static Vector2 ButtonPosition(int index);

  // Makes the buttons and wires apply and close.
  void Start() override;

 private:
  void Apply();
};
