#pragma once
#include "engine/rx/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

// Hooks that the scene binds to a control's pointer going down and coming up (the sensitivity slider's
// pointer-down and pointer-up calls).
class PointerEvents : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // Raised when the pointer goes down on the object.
  Event<const PointerEventData&> onPointerDown;
  // Raised when that pointer comes up.
  Event<const PointerEventData&> onPointerUp;

  void OnPointerDown(PointerEventData& data) override { onPointerDown.Invoke(data); }
  void OnPointerUp(PointerEventData& data) override { onPointerUp.Invoke(data); }
};
