#pragma once
#include <memory>
#include <vector>

#include "capture/panel/PanelEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class BaseButton;
class Sprite;

// The shot bar's plus button: a further shot into the same program, with one picture per column.
class PlusButton : public Component {
 public:
  // Its picture for the PROGRAM, A and B columns (set in the scene).
  std::shared_ptr<Sprite> programButton;
  std::shared_ptr<Sprite> aButton;
  std::shared_ptr<Sprite> bButton;
  // The three pictures in column order.
  std::vector<std::shared_ptr<Sprite>> buttonList;
  // Its own button.
  Ref<BaseButton> button;
  // Raised when the button is clicked; the sender is this component.
  PanelEvent OnButtonClick;

  // Builds the picture list, hides the button and relays its clicks.
  void Init();
  // Shows the picture of the column index (0 PROGRAM, 1 A, 2 B); other indices change nothing.
  void ChangeImage(int index);
};
