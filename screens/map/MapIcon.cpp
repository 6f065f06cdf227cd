/*
 * Draws one stage's icon on the map and turns a tap on it into entry to that stage. Init finds the
 * button and builds the shadow, so it has to run before SetClickAction and before the flag setters
 * can affect a shadow. A flag setter changes one flag and hands over to UpdateState; there the
 * colours and the face come from the saved progress of myStage, while marks, shadow and button
 * follow the flags. A tap passes tapGate, is converted to canvas units, and reaches StateManager
 * through the circle mask.
 */
#include "screens/map/MapIcon.h"

#include <any>
#include <string>

#include "core/catalogue/ResourcePathModel.h"
#include "core/catalogue/StageInfo.h"
#include "core/flow/BaseState.h"
#include "core/flow/StateManager.h"
#include "core/overlays/Effect.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/UserModel.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/transform/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/map/ChildIconSprite.h"

namespace {
// Resolved from the shadow while it is still the icon's child, so the first step up lands on the
// icon and three more lead above it.
constexpr const char* kShadowContainerPath = "../../../../Shadow/IconContainer";
constexpr float kPressInSeconds = 0.2f;
constexpr float kPressBackSeconds = 0.12f;
constexpr float kIconPressScale = 0.96f;
constexpr float kShadowPressScale = 0.93f;

GameObject* Child(GameObject* root, const char* path) {
  Transform* found = root ? root->transform()->Find(path) : nullptr;
  return found ? found->gameObject() : nullptr;
}

void SetActive(const Ref<GameObject>& target, bool active) {
  if (GameObject* go = target.get()) go->SetActive(active);
}

void SetColor(const Ref<GameObject>& target, Color color) {
  if (GameObject* go = target.get())
    if (Image* image = go->GetComponent<Image>()) image->SetColor(color);
}

// Scales x and y, keeping the z the object has.
Tween ScaleFlat(GameObject* target, float scale, float seconds) {
  if (!target) return Tween();
  const float z = target->transform()->localScale().z;
  return tw::Scale(target->transform(), Vector3(scale, scale, z), seconds);
}
}  // namespace

void MapIcon::Init(SnackType course) {
  type = course;
  disabled = false;
  isLock = false;
  hasStar = false;
  showStar = true;
  isComplete = false;
  if (GameObject* bg = IconBg.get()) button = MakeRef(bg->GetComponent<BaseButton>());
  if (GameObject* base = IconBase.get())
    if (Image* image = base->GetComponent<Image>()) baseSprite = image->sprite();

  // Without a template ShadowRoot stays empty, and the later shadow steps test for that and do
  // nothing.
  if (!shadowTemplate.build) return;
  GameObject* shadow = Instantiate(shadowTemplate, transform());
  if (!shadow) return;
  ShadowRoot = MakeRef(shadow);
  ShadowMix = MakeRef(Child(shadow, "Wrapper/ShadowMix"));
  ShadowOff = MakeRef(Child(shadow, "Wrapper/ShadowOff"));
  ShadowBase = MakeRef(Child(shadow, "Wrapper/ShadowBase"));
  shadow->transform()->SetLocalScale(Vector3(1, 1, 0));
  // This has to come before the move to the container: the zero offset is measured from the icon
  // only while the icon is the parent.
  if (auto* rect = dynamic_cast<RectTransform*>(shadow->transform())) rect->SetAnchoredPosition(Vector2::zero());
  // Every shadow goes under one container drawn before all icons, so no shadow falls over a neighbouring icon.
  if (Transform* container = shadow->transform()->Find(kShadowContainerPath)) {
    shadow->transform()->SetParent(container, true);
  } else {
    LogWarning("MapIcon: no shadow container at " + std::string(kShadowContainerPath) + " for " +
               gameObject()->name());
  }
  SetActive(ShadowMix, false);
  SetActive(ShadowOff, false);
  SetActive(ShadowBase, false);
  // The shadow starts inactive and appears with the icon in Show; until UpdateState picks one,
  // none of its three pictures is on either.
  shadow->SetActive(false);
}

void MapIcon::SetStage(Stage stage) { myStage = stage; }

void MapIcon::SetClickAction(Stage stage) {
  BaseButton* target = button.get();
  if (!target) return;
  myStage = stage;
  target->eventObserver.Subscribe([this](const StateModel::BaseButton& event) { OnPress(event); }).AddTo(lifetime());
  target->SetCustomClick([this] { OnTap(); });
}

void MapIcon::OnPress(StateModel::BaseButton event) {
  using Event = StateModel::BaseButton;
  if (event == Event::NONE) return;
  // Both running tweens stop first, so a quick release does not leave the shrink and the growth
  // writing the same scale.
  iconPressTween_.Kill();
  shadowPressTween_.Kill();
  if (event == Event::PRESS_IN) {
    iconPressTween_ = ScaleFlat(gameObject(), kIconPressScale, kPressInSeconds);
    shadowPressTween_ = ScaleFlat(ShadowRoot.get(), kShadowPressScale, kPressInSeconds);
  } else if (event == Event::PRESS_OUT || event == Event::PRESS_END) {
    iconPressTween_ = ScaleFlat(gameObject(), 1, kPressBackSeconds);
    shadowPressTween_ = ScaleFlat(ShadowRoot.get(), 1, kPressBackSeconds);
  }
}

Vector2 MapIcon::TapPoint(Vector2 pointer) const {
  // The screen size stands in when no canvas with a RectTransform parent is found; the result is
  // then in pixels.
  Vector2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  BaseButton* target = button.get();
  Canvas* canvas = target ? target->gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
  Transform* holder = canvas ? canvas->transform()->parent() : nullptr;
  if (auto* rect = holder ? dynamic_cast<RectTransform*>(holder) : nullptr) size = rect->rect().size();
  // Measured from the top-left, so y runs from 0 at the top down to minus the height. With a 1000
  // by 500 holder on a 2000 by 1000 screen, pointer (500, 750) gives x = 1000 * 500 / 2000 = 250
  // and y = 500 * (0.75 - 1) = -125.
  return Vector2(size.x * pointer.x / static_cast<float>(Screen::width()),
                 size.y * (pointer.y / static_cast<float>(Screen::height()) - 1));
}

void MapIcon::OnTap() {
  if (tapGate && !tapGate()) return;
  const Vector3 pointer = Input::mousePosition();
  const Vector2 point = TapPoint(Vector2(pointer.x, pointer.y));
  const Stage stage = myStage;
  // Stage and point are captured by value because the mask may call this after OnTap has returned.
  auto enter = [stage, point] {
    StateManager::Instance().Goto(StateModel::State::Game,
                                  MakeStateOptions({{"stage", std::any(stage)}, {"clickPos", std::any(point)}}));
  };
  if (Effect* effect = Effect::instance()) {
    effect->HideByCircleMask(point, enter);
  } else {
    LogWarning("MapIcon: no overlay effect to close the screen; entering the stage at once");
    enter();
  }
}

void MapIcon::ShowPicture(const Ref<GameObject>& target, const std::string& name) {
  GameObject* go = target.get();
  Image* image = go ? go->GetComponent<Image>() : nullptr;
  if (!image) return;
  image->SetSprite(ResourcePathModel::LoadSprite(kNumberFolder + name));
  image->SetNativeSize();
}

void MapIcon::SetStageNum(Stage stage) {
  const std::string category = StageInfo::GetStageCategoryString(stage);
  // The index is zero-based and the label one-based. A mixed stage with index 7 becomes 8, then (8
  // - 1) % 5 + 1 = 3, the third of the second band.
  int number = StageInfo::GetStageNum(stage) + 1;
  // The fifteen mixed stages are counted in three bands of five.
  if (StageInfo::IsSnackType(stage, SnackType::MIXED)) number = (number - 1) % 5 + 1;
  const bool prefixed = category != "0";
  if (prefixed) {
    ShowPicture(StageNumber1, category);
    ShowPicture(StageHyphen, "hyphen");
  }
  SetActive(StageNumber1, prefixed);
  SetActive(StageHyphen, prefixed);
  if (GameObject* go = StageNumber2.get()) {
    Vector3 local = go->transform()->localPosition();
    local.x = prefixed ? kNumberAfterHyphenX : 0;
    go->transform()->SetLocalPosition(local);
  }
  ShowPicture(StageNumber2, std::to_string(number));
  // The colour is looked up through myStage, not the argument, so the stage has to be set on the
  // icon beforehand.
  ApplyLabelColor();
}

void MapIcon::SetBgColor(Stage stage) {
  // ApplyLabelColor reads myStage, so it is assigned first.
  myStage = stage;
  SetColor(IconBase, StageInfo::GetStageColor(stage, UserModel::IsComplete(stage), !UserModel::IsOpenedStage(stage)));
  ApplyLabelColor();
}

void MapIcon::ApplyLabelColor() {
  const Color color =
      StageInfo::GetStageColor(myStage, UserModel::IsComplete(myStage), !UserModel::IsOpenedStage(myStage));
  SetColor(StageNumber1, color);
  SetColor(StageHyphen, color);
  SetColor(StageNumber2, color);
}

void MapIcon::ToDisable() {
  disabled = true;
  UpdateState();
}

void MapIcon::ToEnable() {
  disabled = false;
  UpdateState();
}

void MapIcon::Lock() {
  isLock = true;
  UpdateState();
}

void MapIcon::Unlock() {
  isLock = false;
  UpdateState();
}

void MapIcon::AddStar() {
  hasStar = true;
  UpdateState();
}

void MapIcon::RemoveStar() {
  hasStar = false;
  UpdateState();
}

void MapIcon::HideStar() {
  showStar = false;
  UpdateState();
}

// The flag matters to UpdateState only for the shadow of a disabled icon; the colours read
// completion from the saved progress instead.
void MapIcon::Complete() {
  isComplete = true;
  UpdateState();
}

void MapIcon::Incomplete() {
  isComplete = false;
  UpdateState();
}

void MapIcon::UpdateState() {
  const bool savedComplete = UserModel::IsComplete(myStage);
  const bool savedLock = !UserModel::IsOpenedStage(myStage);
  SetColor(IconBase, StageInfo::GetStageColor(myStage, savedComplete, savedLock));
  if (ChildIconSprite* face = childIcon.get()) face->ChangeIcon(myStage, savedComplete, savedLock);
  ApplyLabelColor();

  SetActive(NumBg, !isLock);
  SetActive(StageTitle, !isLock);

  SetActive(IconStar, !isLock && hasStar);
  SetActive(IconNoStar, !isLock && !hasStar);

  if (ShadowRoot) {
    bool mix = false, off = false, base = false;
    // Exactly one of the three pictures ends up on. A lock outranks the other flags and gives off.
    // An enabled icon gets mix, or base after HideStar. A disabled one keeps mix only if it is
    // complete and showStar is set, and gets off otherwise.
    if (isLock) {
      off = true;
    } else if (!disabled) {
      mix = showStar;
      base = !showStar;
    } else {
      mix = showStar && isComplete;
      off = !mix;
    }
    SetActive(ShadowMix, mix);
    SetActive(ShadowOff, off);
    SetActive(ShadowBase, base);
  }

  if (EventSystem::current())
    if (BaseButton* target = button.get()) target->SetInteractable(!disabled && !isLock);
}

void MapIcon::Show() {
  gameObject()->SetActive(true);
  if (GameObject* shadow = ShadowRoot.get()) shadow->SetActive(true);
}

void MapIcon::Hide() {
  gameObject()->SetActive(false);
  // The shadow normally lives under the shared container, so switching the icon off would not
  // reach it.
  if (GameObject* shadow = ShadowRoot.get()) shadow->SetActive(false);
}
