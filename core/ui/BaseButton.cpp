/*
 * Runs a button's press animation, its pressed, temp and normal looks, and its click handlers on
 * top of the toolkit's Button. Init must run before the rest, since it records the sprites and
 * subscribes to clicks and input releases. Pointer events drive the scale tween and are dispatched
 * through eventObserver, which also carries the custom click raised by OnInputUp. The looks share
 * _isPressed and _isTemp, which DoStateTransition reads whenever the toolkit asks for a change.
 */
#include "core/ui/BaseButton.h"

#include "core/audio/SoundManager.h"
#include "core/ui/AsyncLoadImage.h"
#include "core/ui/InputManager.h"
#include "engine/log/Log.h"
#include "engine/media/Resources.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/transform/TransformTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using ButtonEvent = StateModel::BaseButton;

namespace {
// A press shrinks the button to 92%; a release swells it to 116% and settles it at 100%, 0.1 s
// each way, so the bounce lasts 0.2 s.
constexpr float kPressedScale = 0.92f;
constexpr float kPressInSeconds = 0.2f;
constexpr float kPressOutSeconds = 0.12f;
constexpr float kBounceScale = 1.16f;
constexpr float kBounceSeconds = 0.1f;
constexpr float kOnceClickDelaySeconds = 0.5f;
}  // namespace

void BaseButton::Wake() {
  Button::Wake();
  Init();
}

void BaseButton::Init() {
  // A second run would add another click handler, and each click would then toggle twice and end
  // where it began.
  if (inited) return;
  inited = true;

  image = GetComponent<Image>();
  // The loader is asked before the sprite is read, so a picture it sets at once is the one
  // recorded in baseSprite and normalSprite.
  if (image && !image->sprite()) {
    if (auto* loader = GetComponent<AsyncLoadImage>()) loader->LoadImage();
  }
  baseSprite = image ? image->sprite() : nullptr;
  rectTransform = dynamic_cast<RectTransform*>(transform());

  // The toolkit's click event belongs to this button, so the handler may hold the button itself.
  onClick.Add([this] {
    SoundManager& sound = SoundManager::Instance();
    if (sound.inited && !soundId.empty()) sound.PlaySound(soundId);
    // Changes nothing unless toggleButton is set, so other buttons only play their sound here.
    togglePress();
  });

  if (transition() == Transition::None) {
    isNoneSprite = true;
  } else if (transition() == Transition::SpriteSwap) {
    isSwapSprite = true;
    highlightedSprite = spriteState().highlightedSprite;
    pressedSprite = spriteState().pressedSprite;
    disabledSprite = spriteState().disabledSprite;
    // The button swaps the sprites itself from now on.
    SetSpriteState(SpriteState{});
  }
  // A sprite given earlier through setNormalSprite is kept.
  if ((isNoneSprite || isSwapSprite) && !normalSprite && image) normalSprite = image->sprite();

  if (expandClickableSize > 0) MakeClickArea();

  // Ends with the button, so a destroyed button is never called.
  InputManager::Instance()
      .OnUp.Subscribe([this](InputManager*, const InputEventArgs& e) { OnInputUp(e); })
      .AddTo(lifetime());
}

// Adds a child area larger than the button by expandClickableSize in total on each axis: a 100 by
// 40 button with 20 gets an area of 120 by 60.
void BaseButton::MakeClickArea() {
  std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(kClickAreaPrefab);
  if (!prefab) return;
  GameObject* area = Instantiate(*prefab, transform());
  if (!area) return;
  auto* rt = dynamic_cast<RectTransform*>(area->transform());
  if (!rt) {
    LogWarning("BaseButton: the click area of " + gameObject()->name() + " has no rect transform");
    return;
  }
  rt->SetAnchoredPosition3D(Vector3::zero());
  rt->SetLocalScale(Vector3(1, 1, rt->localScale().z));
  Rect own = rectTransform ? rectTransform->rect() : Rect();
  auto extra = static_cast<float>(expandClickableSize);
  rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, own.width + extra);
  rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, own.height + extra);
}

void BaseButton::OnEnable() {
  Button::OnEnable();
  // A button switched off in the middle of a press comes back at full size.
  transform()->SetLocalScale(Vector3::one());
  if (_isPressed) ToPressState();
}

void BaseButton::Start() {
  Button::Start();
  // Pressed wins over temp when both are set, and ToPressState then clears _isTemp.
  if (_isPressed) {
    ToPressState();
  } else if (_isTemp) {
    ToTempState();
  } else {
    ToNormalState();
  }
}

void BaseButton::OnDestroy() {
  Button::OnDestroy();
  delayOnceClickDisposable.Dispose();
  clickDisposable.Dispose();
}

void BaseButton::ToPressState() {
  if (!IsInteractable()) return;
  if (isSwapSprite) {
    if (image) image->SetSprite(pressedSprite);
  } else {
    // Calls the toolkit's version directly, because this class's override returns early while
    // _isPressed is set.
    Button::DoStateTransition(SelectionState::Pressed, true);
  }
  _isPressed = true;
  _isTemp = false;
  pressChanged.SetValue(true);
}

void BaseButton::ToTempState() {
  // Set even when the button is not interactable, so that a sprite-swap button takes the temp
  // sprite at its first transition after becoming interactable.
  _isTemp = true;
  if (!IsInteractable()) return;
  if (!normalSprite && image) normalSprite = image->sprite();
  _isPressed = false;
  if (image) image->SetSprite(tempSprite);
}

void BaseButton::ToNormalState() {
  if (IsInteractable()) {
    if (!isSwapSprite && !isNoneSprite) {
      // _isPressed may still be true here, so going through the override would leave the pressed
      // look in place.
      Button::DoStateTransition(SelectionState::Normal, true);
    } else if (normalSprite && image) {
      image->SetSprite(normalSprite);
    }
    _isPressed = false;
    pressChanged.SetValue(false);
  }
  _isTemp = false;
}

// Only records the sprite; the picture changes at the next switch to the normal look.
void BaseButton::setNormalSprite(std::shared_ptr<Sprite> sprite) { normalSprite = std::move(sprite); }

void BaseButton::DoStateTransition(SelectionState state, bool instant) {
  // The pressed look is the button's own; the toolkit must not take it away.
  if (_isPressed) return;
  Button::DoStateTransition(state, instant);
  if (IsInteractable()) {
    // Init emptied the toolkit's sprite set, so the sprite is chosen here: temp before normal
    // while interactable, disabledSprite otherwise.
    if (isSwapSprite) {
      if (_isTemp) {
        if (image) image->SetSprite(tempSprite);
      } else if (normalSprite && image) {
        image->SetSprite(normalSprite);
      }
    } else {
      ChagenChildrenAlpha(colors().normalColor.a);
    }
  } else if (isSwapSprite) {
    if (image) image->SetSprite(disabledSprite);
  } else {
    ChagenChildrenAlpha(colors().disabledColor.a);
  }
}

bool BaseButton::togglePress() {
  if (!toggleButton || !IsInteractable()) return _isPressed;
  bool wasPressed = _isPressed;
  // The event names the state being left and goes out before the flip: clicking an unpressed
  // button dispatches CLICK_NORMAL, then returns true.
  eventObserver.Dispatch(wasPressed ? ButtonEvent::CLICK_PRESSED : ButtonEvent::CLICK_NORMAL);
  _isPressed = !wasPressed;
  if (wasPressed) {
    ToNormalState();
  } else {
    ToPressState();
  }
  // If an observer of the dispatch made the button non-interactable, the state methods return
  // without publishing, so the new value is published here too.
  pressChanged.SetValue(_isPressed);
  return _isPressed;
}

void BaseButton::OnPointerDown(PointerEventData& data) {
  Button::OnPointerDown(data);
  if (!IsInteractable()) return;
  pressInPoint = data.position;
  mouseDown = true;
  // Kept apart from mouseDown, which OnPointerUp clears: OnInputUp still finds this flag if the
  // pointer event arrives first.
  xMouseDown = true;
  PressIn();
}

void BaseButton::OnPointerUp(PointerEventData& data) {
  Button::OnPointerUp(data);
  if (!IsInteractable()) return;
  PressEnd();
  mouseDown = false;
}

void BaseButton::OnPointerEnter(PointerEventData& data) {
  Button::OnPointerEnter(data);
  // Dragging off a held button and back on gives PressOut, then PressIn, which clears isPressOut
  // so that the release bounces again.
  if (IsInteractable() && mouseDown) PressIn();
}

void BaseButton::OnPointerExit(PointerEventData& data) {
  Button::OnPointerExit(data);
  if (IsInteractable() && mouseDown) PressOut();
}

void BaseButton::PressIn() {
  isPressOut = false;
  // The previous tween must end first, or two would write the same scale.
  tween.Kill();
  if (useScaleAction) tween = tw::Scale(transform(), Vector3(kPressedScale, kPressedScale, 1), kPressInSeconds);
  eventObserver.Dispatch(ButtonEvent::PRESS_IN);
}

void BaseButton::PressOut() {
  isPressOut = true;
  tween.Kill();
  if (useScaleAction) tween = tw::Scale(transform(), Vector3::one(), kPressOutSeconds);
  eventObserver.Dispatch(ButtonEvent::PRESS_OUT);
}

void BaseButton::PressEnd() {
  tween.Kill();
  eventObserver.Dispatch(ButtonEvent::PRESS_END);
  // No bounce when the pointer was released outside the button.
  if (useScaleAction && !isPressOut) {
    tween = tw::Sequence()
                .Append(tw::Scale(transform(), Vector3(kBounceScale, kBounceScale, 1), kBounceSeconds))
                .Append(tw::Scale(transform(), Vector3::one(), kBounceSeconds))
                .SetTarget(lifeToken());
  }
  isPressOut = false;
}

void BaseButton::OnInputUp(const InputEventArgs& e) {
  if (!useCustomClick) return;
  // The release event is not tied to this button, so only a press that began on it may count as a
  // click.
  if (xMouseDown) {
    pressOutPoint = Vector2(e.info->ScreenPosition);
    // Only the distance between press and release counts, so a drag that comes back still clicks.
    if (InputManager::IsClicked(Vector2::Distance(pressInPoint, pressOutPoint)))
      eventObserver.Dispatch(ButtonEvent::CLICK);
  }
  xMouseDown = false;
}

void BaseButton::SetCustomClick(std::function<void()> callback) {
  // A second call replaces the first, so the earlier callback stops with it.
  clickDisposable.Dispose();
  useCustomClick = true;
  clickDisposable = eventObserver.Subscribe([callback = std::move(callback)](ButtonEvent value) {
    if (value == ButtonEvent::CLICK && callback) callback();
  });
}

// Removes the current handler whichever callback is passed, since at most one is held.
void BaseButton::UnSetCustomClick(std::function<void()> callback) {
  (void)callback;
  useCustomClick = false;
  clickDisposable.Dispose();
}

Disposable BaseButton::OnceClick(std::function<void()> action) {
  // One armed handler at a time, so no one-shot action can run twice.
  ResetOnceClick();
  Ref<BaseButton> self = MakeRef(this);
  tempAction = onClick.Add([self, action = std::move(action)] {
    // Disarming before the action runs lets the action call OnceClick again without losing its new
    // handler.
    if (BaseButton* button = self.get()) button->ResetOnceClick();
    if (action) action();
  });
  return Disposable([self] {
    if (BaseButton* button = self.get()) button->ResetOnceClick();
  });
}

void BaseButton::ResetOnceClick() {
  if (!tempAction) return;
  onClick.Remove(tempAction);
  tempAction = {};
}

// Clicks during the first 0.5 s do not reach the callback, as it is armed only when the timer
// fires; calling again restarts the wait.
void BaseButton::SetDelayOnceClick(std::function<void()> callback) {
  delayOnceClickDisposable.Dispose();
  Ref<BaseButton> self = MakeRef(this);
  delayOnceClickDisposable = Timer(kOnceClickDelaySeconds, [self, callback = std::move(callback)] {
    if (BaseButton* button = self.get()) button->OnceClick(callback);
  });
}

void BaseButton::UnSetDelayOnceClick() {
  // The callback is either waiting on the timer or already armed, so both are cancelled.
  delayOnceClickDisposable.Dispose();
  ResetOnceClick();
}

void BaseButton::UnSubscribe() {
  if (disposable) disposable.Dispose();
}

void BaseButton::Hide() { gameObject()->SetActive(false); }

void BaseButton::Show() { gameObject()->SetActive(true); }

void BaseButton::ChagenChildrenAlpha(float alpha) {
  // Only the listed objects change; those destroyed or without a Graphic are passed over.
  for (const Ref<GameObject>& child : children) {
    GameObject* go = child.get();
    if (!go) continue;
    if (auto* graphic = go->GetComponent<Graphic>()) graphic->SetAlpha(alpha);
  }
}
