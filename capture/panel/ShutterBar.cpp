/*
 * Runs a sliding control strip whose look, shutter button and slider background follow a column
 * index. Init fills three parallel lists in the same column order and must run before they are
 * read; ChangeTab calls it itself. Clicks on the child controls are passed on as the bar's own
 * events, while slider moves go into UserModel and come back as the number picture and its
 * position. Show and Hide share one tween, so each kills the slide in progress before starting its
 * own.
 */
#include "capture/panel/ShutterBar.h"

#include <cmath>
#include <string>

#include "capture/panel/PlusButton.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/UserModel.h"
#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/media/Resources.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace {

void SetActive(BaseButton* button, bool active) {
  if (button) button->gameObject()->SetActive(active);
}

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

ParentChangeData Lift(Component* target, Transform* root) {
  if (!target) return {};
  return ViewUtils::ChangeParent(target->transform(), root, -1, false);
}

}  // namespace

// The pointer to member picks which of the bar's events a click raises, so one routine serves the
// shutter, back, thumbnail and remove buttons. The handler holds a Ref and tests it before use,
// and the subscription is tied to the bar's lifetime.
void ShutterBar::Relay(BaseButton* button, PanelEvent ShutterBar::*event) {
  if (!button) return;
  Ref<ShutterBar> self = MakeRef(this);
  button->onClick.Subscribe([self, event] {
    if (ShutterBar* bar = self.get()) (bar->*event).Invoke(bar);
  }).AddTo(lifetime());
}

void ShutterBar::Init() {
  if (inited) return;
  inited = true;
  ViewUtils::SetRectAnchorY(gameObject(), hideY);
  // Index 0, 1 and 2 must mean the same column in all three lists, because ChangeTab checks its
  // index against buttonList only and then uses it for the others.
  barList = {barProgram, barA, barB};
  buttonList = {buttonProgram, buttonA, buttonB};
  sliderBgList = {sliderBgProgram, sliderBgA, sliderBgB};
  for (const Ref<BaseButton>& button : buttonList) Relay(button.get(), &ShutterBar::OnShotShutterButtonClick);
  Relay(shotBackButton.get(), &ShutterBar::OnShotBackButtonClick);
  Relay(thumbnailBgButton.get(), &ShutterBar::OnThumnbnailBgClick);
  Relay(removeButton.get(), &ShutterBar::OnRemoveButtonClick);
  if (PlusButton* plus = plusButton.get()) {
    plus->Init();
    Ref<ShutterBar> self = MakeRef(this);
    plus->OnButtonClick.Subscribe([self](Component*) {
      if (ShutterBar* bar = self.get()) bar->OnPlusButtonClick.Invoke(bar);
    }).AddTo(lifetime());
  }
  UserModel::SetCvParam(kDefaultCvParam);
  UserModel::SaveCVParam();
  if (Slider* slider = cvSlider.get()) {
    // Set before the subscription below, so this does not reach OnSliderValueChanged; the number
    // picture is therefore placed by a direct call further down.
    slider->SetValue(static_cast<float>(UserModel::cvParam()));
    Ref<ShutterBar> self = MakeRef(this);
    slider->onValueChanged.Subscribe([self](float value) {
      if (ShutterBar* bar = self.get()) bar->OnSliderValueChanged(value);
    }).AddTo(lifetime());
  }
  UpdateSliderTextFieldPosition();
  SetPlusMode(false);
}

void ShutterBar::SetPlusMode(bool on) {
  plusMode_ = on;
  for (const Ref<BaseButton>& ref : buttonList) {
    BaseButton* button = ref.get();
    if (!button) continue;
    if (on) {
      button->ToTempState();
    } else {
      button->ToNormalState();
    }
  }
}

// Init comes first because the lists are empty until it has run. An index of 3 then fails the
// range check and leaves the current look alone.
void ShutterBar::ChangeTab(int index) {
  Init();
  if (index < 0 || index >= static_cast<int>(buttonList.size())) {
    LogWarning("ShutterBar: no column " + std::to_string(index));
    return;
  }
  if (auto* image = GetComponent<Image>()) image->SetSprite(barList[index]);
  if (Image* bg = cvSliderBg.get()) bg->SetSprite(sliderBgList[index]);
  for (const Ref<BaseButton>& button : buttonList) SetActive(button.get(), false);
  SetActive(buttonList[index].get(), true);
  if (PlusButton* plus = plusButton.get()) plus->ChangeImage(index);
}

// A negative index keeps the current column and skips ChangeTab, and with it Init. An index past
// the last column logs a warning, but the bar still slides in.
void ShutterBar::Show(int index, std::function<void()> callback) {
  if (index >= 0) ChangeTab(index);
  // One slide at a time: a later show or hide takes over from a slide still running.
  moveTween_.Kill();
  moveTween_ = ViewUtils::MoveY(gameObject(), 0, kSlideSeconds, 0, std::move(callback), Ease::InOutExpo);
}

void ShutterBar::Hide() {
  moveTween_.Kill();
  moveTween_ = ViewUtils::MoveY(gameObject(), hideY, kSlideSeconds, 0, {}, Ease::InOutQuad);
}

// Covers the hidden columns' buttons too, so the setting is already in place when ChangeTab shows
// another one.
void ShutterBar::EnableShutterButton() {
  for (const Ref<BaseButton>& button : buttonList)
    if (button) button->SetInteractable(true);
}

void ShutterBar::DisableShutterButton() {
  for (const Ref<BaseButton>& button : buttonList)
    if (button) button->SetInteractable(false);
}

void ShutterBar::ShowPlusButton() { SetActive(plusButton ? plusButton->gameObject() : nullptr, true); }
void ShutterBar::HidePlusButton() { SetActive(plusButton ? plusButton->gameObject() : nullptr, false); }
void ShutterBar::ShowRemoveButton() { SetActive(removeButton.get(), true); }
void ShutterBar::HideRemoveButton() { SetActive(removeButton.get(), false); }
void ShutterBar::ShowRemoveButtonAttn() { SetActive(removeButtonAttn.get(), true); }
void ShutterBar::HideRemoveButtonAttn() { SetActive(removeButtonAttn.get(), false); }

void ShutterBar::OnSliderPointerDown() { UserModel::isSliderPointerDown().SetValue(true); }

void ShutterBar::OnSliderPointerUp() {
  UserModel::isSliderPointerDown().SetValue(false);
  UserModel::SaveCVParam();
}

// The fraction is cut off, so 62.9 is stored as 62, and the number picture follows the stored
// value rather than the raw one.
void ShutterBar::OnSliderValueChanged(float value) {
  // Saved only when the pointer comes up, so a drag does not rewrite the save file every frame.
  UserModel::SetCvParam(static_cast<int32_t>(std::trunc(value)));
  Log("ShutterBar: sensitivity " + std::to_string(UserModel::cvParam()));
  UpdateSliderTextFieldPosition();
}

void ShutterBar::UpdateSliderTextFieldPosition() {
  Image* number = sliderTextImage.get();
  if (!number) return;
  const int32_t cv = UserModel::cvParam();
  // The picture is named by the distance from 50: 50 loads "0", 65 loads "15" and 30 loads "-20".
  // If none loads, the old picture stays but is still moved.
  const std::string path = kSliderNumberPath + std::to_string(cv - kDefaultCvParam);
  if (auto texture = Resources::Load<Texture2D>(path)) {
    number->SetSprite(Sprite::Create(texture, ::Rect(0, 0, static_cast<float>(texture->width()),
                                                     static_cast<float>(texture->height())),
                                     Vector2(0, 0)));
  }
  Slider* slider = cvSlider.get();
  if (!slider) return;
  RectTransform* sliderRect = ViewUtils::GetRect(slider);
  if (!sliderRect) return;
  const float range = slider->maxValue() - slider->minValue();
  // With limits 0 and 100, a value of 75 gives a share of 0.75; on a slider 400 wide at x -200 the
  // number lands at x 100. Equal limits give 0 instead of a division by zero.
  const float share = range > 0 ? (static_cast<float>(cv) - slider->minValue()) / range : 0;
  ViewUtils::SetRectAnchorX(number, sliderRect->anchoredPosition().x + sliderRect->rect().width * share);
}


// Before Init the list is empty, so any index gives an empty record.
ParentChangeData ShutterBar::HighlightShutterButton(Transform* root, int index) {
  if (index < 0 || index >= static_cast<int>(buttonList.size())) return {};
  return Lift(buttonList[index].get(), root);
}

ParentChangeData ShutterBar::HighlightBackButton(Transform* root) { return Lift(shotBackButton.get(), root); }

ParentChangeData ShutterBar::HighlightThumbnailBg(Transform* root) { return Lift(thumbnailBgButton.get(), root); }

ParentChangeData ShutterBar::HighlightSlider(Transform* root) {
  Slider* slider = cvSlider.get();
  // The slider's parent is moved, so whatever else sits under it goes along; without a slider or a
  // parent the record is empty.
  Transform* group = slider ? slider->transform()->parent() : nullptr;
  if (!group) return {};
  return ViewUtils::ChangeParent(group, root, -1, false);
}

ParentChangeData ShutterBar::HighlightRemoveButton(Transform* root) { return Lift(removeButton.get(), root); }
