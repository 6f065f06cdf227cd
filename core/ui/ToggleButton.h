#pragma once
#include <functional>

#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class BaseButton;
class GameObject;

// An on/off control: a button that flips the value on each click and two faces that show it.
class ToggleButton : public Component {
 public:
  // The faces shown for on and for off (set in the scene).
  Ref<GameObject> buttonOn;
  Ref<GameObject> buttonOff;
  // The button that is pressed.
  Ref<BaseButton> bgButton;
  // Flip on the drag-tolerant click instead of the toolkit's click.
  bool isCustomClick = false;
  // Told the new value after each flip.
  std::function<void(bool)> callback;
  // The value; the faces follow it.
  ReactiveProperty<bool> isOn{false};

  // Shows the on face without changing isOn or calling back.
  void ForceUpdateOn();
  // Shows the off face without changing isOn or calling back.
  void ForceUpdateOff();

  // Wires the button's click to the flip and makes the faces follow the value.
  void Start() override;

 private:
  void Toggle();
  void ShowFace(bool on);
};
