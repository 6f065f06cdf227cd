#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "capture/panel/PanelEvent.h"
#include "core/overlays/ParentChangeData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

class BaseButton;
class GameObject;
class Image;
class PlusButton;
class Slider;
class Sprite;
class Transform;

// The strip that slides up from the bottom in shot mode: the current column's shutter button, the back and remove
// buttons, the thumbnail background, the plus button and the detector-sensitivity slider with its number picture.
class ShutterBar : public Component {
 public:
  // The bar's anchored y while hidden (0 while shown).
  static constexpr float hideY = -420;
  // Seconds the bar takes to slide in or out.
  static constexpr float kSlideSeconds = 0.4f;
  // The sensitivity every launch starts from.
  static constexpr int kDefaultCvParam = 50;
  // Resource folder of the slider's number pictures, named by the offset from the default.
  static constexpr const char* kSliderNumberPath = "Texture/SliderNumber/";

  // The bar's own picture for each column, and the three in column order.
  std::shared_ptr<Sprite> barProgram;
  std::shared_ptr<Sprite> barA;
  std::shared_ptr<Sprite> barB;
  std::vector<std::shared_ptr<Sprite>> barList;
  // The shutter button of each column, and the three in column order.
  Ref<BaseButton> buttonProgram;
  Ref<BaseButton> buttonA;
  Ref<BaseButton> buttonB;
  std::vector<Ref<BaseButton>> buttonList;
  // The slider's background picture for each column, and the three in column order.
  std::shared_ptr<Sprite> sliderBgProgram;
  std::shared_ptr<Sprite> sliderBgA;
  std::shared_ptr<Sprite> sliderBgB;
  std::vector<std::shared_ptr<Sprite>> sliderBgList;
  // The back button, the large thumbnail background that also leaves shot mode, and the remove button.
  Ref<BaseButton> shotBackButton;
  Ref<BaseButton> thumbnailBgButton;
  Ref<BaseButton> removeButton;
  // The remove button's attention mark.
  Ref<GameObject> removeButtonAttn;
  // The button for a further shot into the same program.
  Ref<PlusButton> plusButton;
  // The sensitivity slider, its background picture and the number picture above its handle.
  Ref<Slider> cvSlider;
  Ref<Image> cvSliderBg;
  Ref<Image> sliderTextImage;

  // Raised, with the bar as sender, when a shutter button, the back button, the remove button, the thumbnail
  // background or the plus button is clicked.
  PanelEvent OnShotShutterButtonClick;
  PanelEvent OnShotBackButtonClick;
  PanelEvent OnRemoveButtonClick;
  PanelEvent OnThumnbnailBgClick;
  PanelEvent OnPlusButtonClick;

  // Set by the first Init.
  bool inited = false;

  // One-time set-up: hides the bar, relays the buttons, starts the sensitivity at 50 and saves it, follows the
  // slider; later calls do nothing.
  void Init();
  // Whether the shutter buttons show the plus shot (their temporary look).
  bool plusMode() const { return plusMode_; }
  void SetPlusMode(bool on);
  // Takes on the look of the column index and shows only that column's shutter button.
  void ChangeTab(int index);
  // Slides the bar in, first changing to the column index when it is 0 or more; callback when it arrives.
  void Show(int index, std::function<void()> callback = {});
  // Slides the bar out.
  void Hide();
  // Makes the three shutter buttons usable or not.
  void EnableShutterButton();
  void DisableShutterButton();
  // Shows or hides the plus button, the remove button and its attention mark.
  void ShowPlusButton();
  void HidePlusButton();
  void ShowRemoveButton();
  void HideRemoveButton();
  void ShowRemoveButtonAttn();
  void HideRemoveButtonAttn();
  // The slider's pointer went down or came up; on release the sensitivity is saved.
  void OnSliderPointerDown();
  void OnSliderPointerUp();
  // Move one control under a tutorial overlay root and return the record that puts it back: the shutter button of
  // the column index, the back button, the thumbnail background, the slider's group and the remove button.
  ParentChangeData HighlightShutterButton(Transform* root, int index);
  ParentChangeData HighlightBackButton(Transform* root);
  ParentChangeData HighlightThumbnailBg(Transform* root);
  ParentChangeData HighlightSlider(Transform* root);
  ParentChangeData HighlightRemoveButton(Transform* root);

 private:
  void OnSliderValueChanged(float value);
  void UpdateSliderTextFieldPosition();
  void Relay(BaseButton* button, PanelEvent ShutterBar::*event);

  bool plusMode_ = false;
  Tween moveTween_;
};
