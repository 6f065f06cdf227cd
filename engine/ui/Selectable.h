#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"

class Graphic;
class Image;

// Colours of a colour-tint transition, one per state.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  bool operator==(const ColorBlock&) const = default;
};

// Sprites of a sprite-swap transition; an empty one shows the image's own sprite.
struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> disabledSprite;
};

// The look a selectable shows.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Base of the controls a pointer can use: the interactable switch (its own and its canvas groups'), and the change
// of look between normal, highlighted, pressed and disabled through an overridable transition step.
// Subclasses that override a lifecycle or pointer step call this class's version first.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  // How the look changes.
  enum class Transition { None, ColorTint, SpriteSwap, Animation };

  // The control's own switch.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Its own switch, and no enabled canvas group above it switched off.
  bool IsInteractable() const;

  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  const SpriteState& spriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& s) { spriteState_ = s; }
  // The graphic the transition acts on; the object's own graphic unless set.
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* g);
  // The target graphic as an image (null when it is not one).
  Image* image() const;

  void Wake() override;
  void OnEnable() override;
  void Start() override {}
  void OnDisable() override;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  // A canvas group above changed its interactable switch.
  virtual void OnCanvasGroupChanged();

 protected:
  // Shows the look of a state; instant skips any fade.
  virtual void DoStateTransition(SelectionState state, bool instant);
  // The state the control is in now.
  SelectionState currentSelectionState() const;
  // Interactable and held down.
  bool IsPressed() const;
  bool IsHighlighted() const;

 private:
  void Evaluate(bool instant);

  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  Ref<Graphic> targetGraphic_;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};
