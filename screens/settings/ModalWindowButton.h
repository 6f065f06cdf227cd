#pragma once
#include <string>

#include "engine/scene/Component.h"

// A button that opens one modal window by its key when clicked; the window gives no answer to wait for.
class ModalWindowButton : public Component {
 public:
  // The window's key (set in the scene).
  std::string key;

  void Start() override;
};
