#pragma once
#include "engine/rx/Event.h"
#include "engine/ui/Selectable.h"

// An on/off control: a click flips it, and its check graphic shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  // Raised with the new state whenever isOn changes, from a click or from code.
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  // Changes the state without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on);
  // The graphic shown while on.
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);

  void OnEnable() override;
  void OnPointerClick(PointerEventData& data) override;

 private:
  void ShowGraphic();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
};
