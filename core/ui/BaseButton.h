#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/channels/ReactivePropertyEvent.h"
#include "core/flow/StateModel.h"
#include "engine/math/Vector.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Event.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

class GameObject;
class Image;
class InputManager;
class RectTransform;
class Sprite;
struct InputEventArgs;

// The button of every screen: shrinks while held and bounces when released, plays a click sound, manages its
// normal, pressed and temporary looks, can work as a toggle, reports its press states on a channel, offers a
// click that tolerates a drag in between (for buttons in scroll views), one-shot click handlers and an enlarged
// click area.
class BaseButton : public Button {
 public:
  // Resource path of the template that widens the click area.
  static constexpr const char* kClickAreaPrefab = "Prefabs/ButtonClickArea";

  // Objects whose graphic takes the alpha of the normal or disabled colour.
  std::vector<Ref<GameObject>> children;
  // Reports CLICK_NORMAL, CLICK_PRESSED, PRESS_IN, PRESS_OUT, PRESS_END and CLICK.
  ReactivePropertyEvent<StateModel::BaseButton> eventObserver;
  // True while the pressed look is shown.
  ReactiveProperty<bool> pressChanged{false};
  // The pointer went down on the button and has not come up.
  bool mouseDown = false;
  // A press that the drag-tolerant click has not judged yet.
  bool xMouseDown = false;
  // Drag-tolerant click mode (set in the scene or by SetCustomClick).
  bool useCustomClick = false;
  // The channel subscription made by SetCustomClick.
  Disposable clickDisposable;
  // The pending timer of SetDelayOnceClick.
  Disposable delayOnceClickDisposable;
  // The button's own rectangle.
  RectTransform* rectTransform = nullptr;
  // The running scale tween.
  Tween tween;
  // Press feedback by scaling.
  bool useScaleAction = true;
  // Extra click area in canvas units; 0 or less means none.
  int expandClickableSize = 0;
  // Interface sound played on click; empty plays none.
  std::string soundId = "select";
  // A handle that other parts store on the button and end with UnSubscribe.
  Disposable disposable;
  // Toggle mode: each click flips between the normal and the pressed look.
  bool toggleButton = false;
  // The toolkit's transition is sprite swap; the button swaps the sprites itself.
  bool isSwapSprite = false;
  // The toolkit's transition is none.
  bool isNoneSprite = false;
  // The pointer left the button while held.
  bool isPressOut = false;
  // Not used.
  bool isHighlight = false;
  // The button's own image.
  Image* image = nullptr;
  // Sprites taken from the toolkit's sprite-swap settings.
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> disabledSprite;
  // The normal look; taken from the image when first needed.
  std::shared_ptr<Sprite> normalSprite;
  // The image's sprite when the button woke.
  std::shared_ptr<Sprite> baseSprite;
  // The temporary look (set in the scene).
  std::shared_ptr<Sprite> tempSprite;
  // Screen pixels of the last press and of its release.
  Vector2 pressInPoint;
  Vector2 pressOutPoint;
  // Initialisation done.
  bool inited = false;
  // The armed one-shot click handler; empty when none is armed.
  EventToken tempAction;

  // True while the pressed look is held.
  bool isPressed() const { return _isPressed; }
  // True while the temporary look is held.
  bool isTemp() const { return _isTemp; }

  // Shows the normal look.
  void ToNormalState();
  // Shows the pressed look.
  void ToPressState();
  // Shows the temporary look.
  void ToTempState();
  // Replaces the normal look.
  void setNormalSprite(std::shared_ptr<Sprite> sprite);
  // The toggle step run by every click: in toggle mode reports the state before it, then flips the look.
  bool togglePress();

  // Runs callback on every drag-tolerant CLICK, ending any earlier such subscription first.
  void SetCustomClick(std::function<void()> callback);
  // Turns the drag-tolerant click off; the argument has no effect.
  void UnSetCustomClick(std::function<void()> callback = {});

  // Arms a one-shot click handler in place of any armed one; the returned handle removes whatever handler is armed
  // when it is disposed.
  Disposable OnceClick(std::function<void()> action);
  // Removes the armed one-shot handler.
  void ResetOnceClick();
  // Arms a one-shot handler after 0.5 s, so a click within that time does not count.
  void SetDelayOnceClick(std::function<void()> callback);
  // Cancels a pending delayed arming and removes the armed one-shot handler.
  void UnSetDelayOnceClick();

  // Ends the stored handle when there is one; the handle stays stored.
  void UnSubscribe();
  // Deactivates the button's object.
  void Hide();
  // Activates the button's object.
  void Show();
  // Sets the alpha of the graphic of every object in children, keeping the colour.
  void ChagenChildrenAlpha(float alpha);

  // Initialises the button once; the toolkit's own step runs first.
  void Wake() override;
  // Resets the scale and shows a held pressed look again.
  void OnEnable() override;
  // Shows the pressed, temporary or normal look, in that order of preference.
  void Start() override;
  // Cancels the pending delayed arming.
  void OnDestroy() override;
  // Press feedback and the channel's press states, after the toolkit's own handling.
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  // The toolkit's change of look, ignored while the pressed look is held and followed by the button's own look.
  void DoStateTransition(SelectionState state, bool instant) override;

 private:
  void Init();
  void MakeClickArea();
  void OnInputUp(const InputEventArgs& e);
  void PressIn();
  void PressOut();
  void PressEnd();

  bool _isPressed = false;
  bool _isTemp = false;
};
