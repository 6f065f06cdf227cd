#include "content/SceneAreas.h"
#include "content/UiParts.h"
#include "core/BaseButton.h"
#include "core/Effect.h"
#include "core/UserCameraOverlay.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace SceneAreas {

namespace {

using namespace UiParts;

// Alpha of the black overlay that dims the layers below it.
constexpr float kBlackOverlayAlpha = 0.4f;
// The covering picture of a mask, large enough to cover the widest screen from any window position.
constexpr Vector2 kCoverSize{6000, 2000};
// Size and inset of the buttons in the top-right corner.
constexpr Vector2 kCornerButtonSize{160, 160};

// A button anchored at the top-right corner.
GameObject* CornerButton(const char* name, Transform* parent, float fromRight) {
  GameObject* button =
      Placed(name, parent, Vector2(1, 1), Vector2(1, 1), Vector2(-fromRight, -40), kCornerButtonSize);
  AddButton(button);
  return button;
}

void BuildEffect(Transform* overlay) {
  GameObject* effectObject = Full("Effect", overlay);
  auto* effect = effectObject->AddComponent<Effect>();
  Transform* et = effectObject->transform();

  // The window is placed from the canvas's top-left corner, where the map measures its taps from.
  GameObject* circle = Placed("CircleMask", et, Vector2(0, 1), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(0, 0));
  auto* mask = circle->AddComponent<Mask>();
  mask->SetShape(Mask::Shape::Circle);
  mask->SetInverted(true);
  mask->SetShowMaskGraphic(false);
  AddImage(circle, false);
  GameObject* cover =
      Placed("Image", circle->transform(), Vector2(0.5f, 0.5f), Vector2(0, 1), Vector2(0, 0), kCoverSize);
  AddImage(cover, false, Color(0, 0, 0, 1));
  circle->SetActive(false);

  GameObject* black = Full("BlackOverlay", et, false);
  AddImage(black, true, Color(0, 0, 0, kBlackOverlayAlpha));
  GameObject* white = Full("WhiteOverlay", et, false);
  AddImage(white, true, Color::white());
  GameObject* transparent = Full("TransparentOverlay", et, false);
  AddImage(transparent, true, Color::clear());
  AddButton(transparent, "")->useScaleAction = false;

  effect->circleMask = MakeRef(circle);
  effect->blackOverlay = MakeRef(black);
  effect->whiteOverlay = MakeRef(white);
  effect->transparentOverlay = MakeRef(transparent);
}

UserCameraOverlay* BuildUserCameraOverlay(Transform* overlay) {
  GameObject* object = Full("UserCameraOverlay", overlay);
  AddImage(object, true, Color(0, 0, 0, 0.8f));
  auto* component = object->AddComponent<UserCameraOverlay>();
  GameObject* android = Picture("Android", object->transform());
  GameObject* ios = Picture("IOS", object->transform());
  component->userCameraAndroid = MakeRef(android);
  component->userCameraIOS = MakeRef(ios);
  object->SetActive(false);
  return component;
}

}  // namespace

void BuildMenuOverlay(Transform* views2d) {
  GameObject* layer = RootCanvas("MenuOverlay", views2d, 2);
  GameObject* holder = Full("MenuOverlay", layer->transform());
  CornerButton("TimeButton", holder->transform(), 40);
  CornerButton("HintButton", holder->transform(), 240);
}

UserCameraOverlay* BuildOverlayLayer(Transform* views2d) {
  GameObject* layer = RootCanvas("Overlay", views2d, 3);
  GameObject* common = Full("Common", layer->transform());
  CornerButton("SettingButton", common->transform(), 40);
  BuildEffect(layer->transform());
  return BuildUserCameraOverlay(layer->transform());
}

}  // namespace SceneAreas
