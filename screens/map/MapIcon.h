#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/channels/GameViewUtil.h"
#include "core/flow/StateModel.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

class BaseButton;
class ChildIconSprite;
class GameObject;
class Sprite;

// One stage on the map: its face, number label, coloured base, star mark and drop shadow, and the button that
// closes the screen on the tapped point and opens the stage.
class MapIcon : public Component {
 public:
  using Stage = GameViewUtil::Stage;
  using SnackType = GameViewUtil::SnackType;

  // Resource folder of the label pictures: the course digit, "hyphen" and the number.
  static constexpr const char* kNumberFolder = "Texture/MapStateNumber/";
  // Where the number sits when a course digit and a hyphen come before it.
  static constexpr float kNumberAfterHyphenX = 28.95f;

  // Parts of the icon (set in the scene).
  Ref<GameObject> IconNoStar;
  Ref<GameObject> IconStar;
  Ref<GameObject> IconBg;
  Ref<GameObject> IconBase;
  Ref<GameObject> StageTitle;
  Ref<GameObject> StageNumber1;
  Ref<GameObject> StageHyphen;
  Ref<GameObject> StageNumber2;
  Ref<GameObject> NumBg;
  Ref<ChildIconSprite> childIcon;
  // The template of the icon's shadow (set in the scene); without one the icon has no shadow.
  Prefab shadowTemplate;

  // Set up by Init.
  Ref<BaseButton> button;
  std::shared_ptr<Sprite> baseSprite;
  SnackType type = SnackType::NONE;
  Stage myStage = Stage::NONE;
  Ref<GameObject> ShadowRoot;
  Ref<GameObject> ShadowMix;
  Ref<GameObject> ShadowOff;
  Ref<GameObject> ShadowBase;
  bool disabled = false;
  bool isLock = false;
  bool hasStar = false;
  bool showStar = true;
  bool isComplete = false;
  // Asked before a tap starts the switch to the stage; a false answer ignores the tap.
  std::function<bool()> tapGate;

  // Takes the course, the button and the base sprite, and makes the shadow under the map's shadow container.
  void Init(SnackType course);
  // The stage the icon stands for.
  void SetStage(Stage stage);
  // Press feedback on the button's channel, and the tap that opens the stage.
  void SetClickAction(Stage stage);
  // The number label: course digit, hyphen and number, or the number alone for a mixed stage.
  void SetStageNum(Stage stage);
  // The base colour and label colour from the saved progress.
  void SetBgColor(Stage stage);

  // Flag setters; each updates the look.
  void ToDisable();
  void ToEnable();
  void Lock();
  void Unlock();
  void AddStar();
  void RemoveStar();
  void HideStar();
  void Complete();
  void Incomplete();

  // Brings base, face, label, star marks, shadow and button in line with the saved progress and the flags.
  void UpdateState();
  // Activates the icon and its shadow.
  void Show();
  // Deactivates the icon and its shadow.
  void Hide();

  // The tap point in canvas units, from the top-left corner, of a pointer position in screen pixels.
  Vector2 TapPoint(Vector2 pointer) const;

 private:
  void OnPress(StateModel::BaseButton event);
  void OnTap();
  void ApplyLabelColor();
  static void ShowPicture(const Ref<GameObject>& target, const std::string& name);

  Tween iconPressTween_;
  Tween shadowPressTween_;
};
