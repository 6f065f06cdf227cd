#pragma once
#include <functional>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class BaseButton;
class GameObject;
class Image;
class RectTransform;

// The full-screen overlays drawn above every screen: the circle mask of the map-to-stage transitions, the black,
// white and transparent overlays. A scene singleton reached through instance().
class Effect : public Component {
 public:
  // The registered overlay component, or null before one wakes and after it is destroyed.
  static Effect* instance();

  // The circular window: the screen is covered outside a circle whose diameter is its size (set in the scene).
  Ref<GameObject> circleMask;
  // Full-screen black image; its alpha is normally 0.4 (set in the scene).
  Ref<GameObject> blackOverlay;
  // Full-screen white image (set in the scene).
  Ref<GameObject> whiteOverlay;
  // Full-screen invisible object with a BaseButton that swallows touches (set in the scene).
  Ref<GameObject> transparentOverlay;

  // The circle mask's rectangle, taken when the component wakes.
  Ref<RectTransform> circleMaskRect;
  // The circle mask's child "Image", the covering picture that stays still while the window moves.
  Ref<GameObject> circleMaskImage;
  // That child's rectangle.
  Ref<RectTransform> circleMaskImageRect;
  // The transparent overlay's button.
  Ref<BaseButton> transparentButton;
  // Half the diameter, in canvas units, that uncovers the whole screen.
  int circkeMaxSize = 2572;

  // Uncovers the screen from a point: the window opens from nothing to the full size over 0.4 s, then the mask is
  // switched off and callback runs.
  void ShowByCircleMask(Vector2 point, std::function<void()> callback = {});
  // Covers the screen towards a point over 0.5 s; the mask stays on, so the screen stays covered until the next
  // ShowByCircleMask.
  void HideByCircleMask(Vector2 point, std::function<void()> callback = {});
  // Closes the window towards a point down to the given size over 0.5 s, leaving that much open.
  void FocusInByCircleMask(Vector2 point, Vector2 size, std::function<void()> callback = {});

  // Switches the black overlay on.
  void ShowBlackOverlay();
  // Switches the black overlay off.
  void HideBlackOverlay();
  // Switches the white overlay on.
  void ShowWhiteOverlay();
  // Switches the white overlay off.
  void HideWhiteOverlay();
  // Switches the transparent overlay on, so no touch reaches what lies below.
  void ShowTransparentOverlay();
  // Switches the transparent overlay off.
  void HideTransparentOverlay();
  // Arms a one-shot handler on the transparent overlay: the next tap removes it, then callback runs if given.
  void SetClickTransparentOverlay(std::function<void()> callback);
  // Removes the armed one-shot handler of the transparent overlay.
  void UnsetClickTransparentOverlay();

  // Switches the black overlay on from fully transparent and fades it to opaque over 1 s, then calls callback.
  void FadeInEndingBlack(std::function<void()> callback = {});
  // Fades the black overlay out over 0.5 s from its current alpha, switches it off, then calls callback.
  void FadeOutEndingBlack(std::function<void()> callback = {});
  // Puts the black overlay's alpha back to its normal dimming value, leaving it on or off as it is.
  void BackEndingBlack();

  void Wake() override;
  void OnDestroy() override;

 private:
  // Takes the parts below the scene fields that are not taken yet; also on first use, for a component that woke
  // before its fields were set.
  void TakeParts();
  // Switches the mask on, centres it on point with the picture held still, and sizes it.
  bool PlaceCircleMask(Vector2 point, Vector2 size, const char* what);
  // Places the mask at full size and closes it down to size over 0.5 s.
  void CloseCircleMask(Vector2 point, Vector2 size, std::function<void()> callback, const char* what);
  Image* BlackImage(const char* what) const;
};
