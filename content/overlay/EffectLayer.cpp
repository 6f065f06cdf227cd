/*
 * Assembles a hidden-by-default set of full-screen covers for one Effect component to drive: a
 * picture with a circular window, a dim, a white sheet and an invisible tap catcher. Root goes
 * inactive before the component is added and active only after its four references are set. The
 * covers themselves stay inactive. They are siblings, so a later one draws over and takes touches
 * before an earlier one.
 */
#include "content/overlay/EffectLayer.h"

#include <string>

#include "core/overlays/Effect.h"
#include "core/ui/BaseButton.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kCoverSize{6000, 2000};
constexpr float kBlackDimAlpha = 0.4f;
// Placeholder look of the picture that covers the screen during a transition.
constexpr Color kCoverColor{0.16f, 0.2f, 0.3f, 1};

// The cast is unchecked, so go must come from CreateUiObject, which gives it a RectTransform.
RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// Anchors on opposite corners with a zero size delta make the object follow its parent's size.
GameObject* Full(const std::string& name, Transform* parent) {
  GameObject* go = CreateUiObject(name, parent);
  RectOf(go)->SetLayout(Vector2::zero(), Vector2::one(), kCentre, Vector2::zero(), Vector2::zero());
  return go;
}

Image* FullImage(GameObject* go, Color color, bool raycastTarget) {
  auto* image = go->AddComponent<Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycastTarget);
  return image;
}
}  // namespace

GameObject* BuildEffectLayer(Transform* overlay) {
  GameObject* root = Full("Effect", overlay);
  root->SetActive(false);
  auto* effect = root->AddComponent<Effect>();

  // Anchored at the top-left corner, so a point measured from there opens the window right on it.
  GameObject* mask = CreateUiObject("CircleMask", root->transform());
  RectOf(mask)->SetLayout(kTopLeft, kTopLeft, kCentre, Vector2::zero(), Vector2::zero());
  auto* circle = mask->AddComponent<Mask>();
  circle->SetShape(Mask::Shape::Circle);
  // Inverted, the picture shows outside the circle and the circle is the hole.
  circle->SetInverted(true);
  circle->SetShowMaskGraphic(false);
  GameObject* cover = CreateUiObject("Image", mask->transform());
  // Pivoted at its top-left corner on the mask's centre, the picture reaches 6000 right and 2000
  // down from there.
  RectOf(cover)->SetLayout(kCentre, kCentre, kTopLeft, Vector2::zero(), kCoverSize);
  FullImage(cover, kCoverColor, false);
  mask->SetActive(false);

  GameObject* black = Full("BlackOverlay", root->transform());
  FullImage(black, Color{0, 0, 0, kBlackDimAlpha}, true);
  black->SetActive(false);

  GameObject* white = Full("WhiteOverlay", root->transform());
  FullImage(white, Color::white(), true);
  white->SetActive(false);

  GameObject* transparent = Full("TransparentOverlay", root->transform());
  // Alpha 0 keeps it unseen, yet as a raycast target it still receives the taps for the button.
  FullImage(transparent, Color{1, 1, 1, 0}, true);
  auto* button = transparent->AddComponent<BaseButton>();
  button->SetTransition(Selectable::Transition::None);
  button->useScaleAction = false;
  button->soundId = "";
  transparent->SetActive(false);

  effect->circleMask = MakeRef(mask);
  effect->blackOverlay = MakeRef(black);
  effect->whiteOverlay = MakeRef(white);
  effect->transparentOverlay = MakeRef(transparent);
  root->SetActive(true);
  return root;
}
