#pragma once
#include "engine/rx/Event.h"
#include "engine/ui/Selectable.h"

// A selectable that raises onClick when a press is released over it with no drag in between.
class Button : public Selectable, public IPointerClickHandler {
 public:
  // Raised on each click while the button is active and interactable.
  Event<> onClick;

  void OnPointerClick(PointerEventData& data) override;
  // Clicks the button from code, as a pointer would.
  void Press();
};
