/*
 * Turns an interactable switch and two pointer flags into one look for a control. The handlers
 * update a flag and call Evaluate, which derives the state and passes it to the virtual
 * DoStateTransition; that applies a tint or a sprite to the target graphic. The state itself is
 * not stored, so it is worked out again from the flags each time.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  Evaluate(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && (!gameObject() || CanvasGroup::AllowsInteraction(gameObject()));
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

void Selectable::SetTargetGraphic(Graphic* g) { targetGraphic_ = MakeRef(g); }

// A graphic assigned before this runs is kept.
void Selectable::Wake() {
  if (!targetGraphic_) targetGraphic_ = MakeRef(GetComponent<Graphic>());
}

void Selectable::OnEnable() { Evaluate(true); }

// Clearing the flags keeps a control disabled in mid-press from coming back pressed. Normal is
// passed directly because the derived state could be Disabled.
void Selectable::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
  DoStateTransition(SelectionState::Normal, true);
}

// A control that is not live can skip this, since OnEnable evaluates again.
void Selectable::OnCanvasGroupChanged() {
  if (IsLive(this)) Evaluate(false);
}

// The order of the tests is the priority: a held control under the pointer is Pressed, and one
// that is not interactable is Disabled whatever the flags say.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

bool Selectable::IsPressed() const { return IsInteractable() && pointerDown_; }

bool Selectable::IsHighlighted() const { return IsInteractable() && pointerInside_ && !pointerDown_; }

void Selectable::Evaluate(bool instant) { DoStateTransition(currentSelectionState(), instant); }

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  (void)instant;
  switch (transition_) {
    case Transition::ColorTint: {
      Graphic* target = targetGraphic_.get();
      if (!target) return;
      Color c = colors_.normalColor;
      switch (state) {
        case SelectionState::Normal: c = colors_.normalColor; break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
      }
      target->CrossFadeColor(c * colors_.colorMultiplier);
      return;
    }
    case Transition::SpriteSwap: {
      Image* img = image();
      if (!img) return;
      // Stays empty for Normal, which removes the override.
      std::shared_ptr<Sprite> s;
      switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: s = spriteState_.highlightedSprite; break;
        case SelectionState::Pressed: s = spriteState_.pressedSprite; break;
        case SelectionState::Selected: s = spriteState_.selectedSprite; break;
        case SelectionState::Disabled: s = spriteState_.disabledSprite; break;
      }
      img->SetOverrideSprite(std::move(s));
      return;
    }
    case Transition::None:
    case Transition::Animation: return;
  }
}

void Selectable::OnPointerDown(PointerEventData& data) {
  (void)data;
  // A press on a disabled control is not remembered, so enabling it while the pointer is still
  // down does not show it pressed.
  if (!IsInteractable()) return;
  pointerDown_ = true;
  Evaluate(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
  (void)data;
  // Cleared without an interactable test, so a press cannot stick when the control is switched off
  // before the release.
  pointerDown_ = false;
  Evaluate(false);
}

void Selectable::OnPointerEnter(PointerEventData& data) {
  (void)data;
  // Tracked even while not interactable, so the highlight is right as soon as the control is
  // switched on.
  pointerInside_ = true;
  Evaluate(false);
}

void Selectable::OnPointerExit(PointerEventData& data) {
  (void)data;
  pointerInside_ = false;
  Evaluate(false);
}
