#include "content/overlay/DebugLayer.h"

#include <string>

#include "content/UiParts.h"
#include "devtools/DebugInfo.h"
#include "devtools/DebugText.h"
#include "devtools/ShowMemory.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

using namespace UiParts;

constexpr Color kDebugTextColor{1, 1, 0.4f, 1};

// Width of the texts' column along the right edge, right of the debug window's stage picker.
constexpr float kColumnWidth = 680;

// A text block anchored at the top-right corner, top at y from the top, that takes no touches.
Text* DebugLine(const std::string& name, Transform* parent, float y, float height) {
  GameObject* object =
      Placed(name, parent, Vector2(1, 1), Vector2(1, 1), Vector2(-20, -y), Vector2(kColumnWidth, height));
  auto* text = object->AddComponent<Text>();
  text->SetFontSize(28);
  text->SetAlignment(TextAnchor::UpperRight);
  text->SetColor(kDebugTextColor);
  text->SetRaycastTarget(false);
  return text;
}

}  // namespace

GameObject* BuildDebugLayer(Transform* overlay) {
  GameObject* debug = Full("Debug", overlay);
  GameObject* holder = Full("DebugInfo", debug->transform(), false);
  Transform* h = holder->transform();
  auto* group = holder->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  auto* info = holder->AddComponent<DebugInfo>();
  // Below the settings button in the top-right corner.
  info->tf = MakeRef(DebugLine("SystemInfo", h, 240, 320));
  info->fpsTf = MakeRef(DebugLine("Fps", h, 570, 40));
  info->otherLog = MakeRef(DebugLine("OtherLog", h, 620, 120));
  DebugLine("DebugText", h, 750, 80)->gameObject()->AddComponent<DebugText>();
  DebugLine("ShowMemory", h, 840, 80)->gameObject()->AddComponent<ShowMemory>();
  // Built switched off and switched on at the end, so the overlay wakes with its texts already set.
  holder->SetActive(true);
  return debug;
}
