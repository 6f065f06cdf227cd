#include "content/SceneAreas.h"
#include "content/UiParts.h"
#include "content/overlay/DebugLayer.h"
#include "content/overlay/EffectLayer.h"
#include "core/overlays/Effect.h"
#include "core/ui/BaseButton.h"
#include "core/ui/UserCameraOverlay.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "screens/layout/SafeAreaUI.h"
#include "screens/settings/SettingButton.h"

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

// A corner button kept clear of a right-hand cut-out; its pivot is centred, as the safe-area helper needs.
GameObject* SafeCornerButton(const char* name, Transform* parent, float fromRight) {
  const Vector2 centre(-fromRight - kCornerButtonSize.x / 2, -40 - kCornerButtonSize.y / 2);
  GameObject* button = Placed(name, parent, Vector2(1, 1), Vector2(0.5f, 0.5f), centre, kCornerButtonSize);
  AddButton(button);
  button->AddComponent<SafeAreaUI>();
  return button;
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
  SafeCornerButton("TimeButton", holder->transform(), 40);
  SafeCornerButton("HintButton", holder->transform(), 240);
}

UserCameraOverlay* BuildOverlayLayer(Transform* views2d) {
  GameObject* layer = RootCanvas("Overlay", views2d, 3);
  GameObject* common = Full("Common", layer->transform());
  CornerButton("SettingButton", common->transform(), 40)->AddComponent<SettingButton>();
  BuildEffectLayer(layer->transform());
  UserCameraOverlay* cameraOverlay = BuildUserCameraOverlay(layer->transform());
  BuildDebugLayer(layer->transform());
  return cameraOverlay;
}

}  // namespace SceneAreas
