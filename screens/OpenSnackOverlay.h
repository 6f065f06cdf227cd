#pragma once
#include <string>

#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class BaseButton;
class GameObject;

// A small overlay of the stage-select screen: a panel over a full-screen button, closed by a tap anywhere on it.
class OpenSnackOverlay : public Component {
 public:
  // The panel and the full-screen button under it (set in the scene).
  Ref<GameObject> content;
  Ref<BaseButton> overlay;
  // "show" or "hide" after each change; empty before the first.
  ReactiveProperty<std::string> observer{std::string()};

  // Switches the overlay on and brings the panel in.
  void Show();
  // Switches the overlay off.
  void Hide();

  // A tap on the overlay hides it while the component is enabled.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Disposable clickSubscription_;
};
