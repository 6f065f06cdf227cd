#include "content/UiParts.h"
#include "content/windows/WindowParts.h"
#include "core/ui/BaseButton.h"
#include "engine/scene/GameObject.h"
#include "screens/windows/LearningLevel.h"
#include "screens/windows/LearningLevelGraphContent.h"

namespace WindowParts {

using namespace UiParts;

GameObject* LearningLevelWindow(Transform* modal) {
  GameObject* window = Window("LearningLevelWindow", modal, kDimColor);
  Transform* w = window->transform();
  auto* level = window->AddComponent<LearningLevel>();
  level->bg = MakeRef(CentredPicture("Bg", w, Vector2(0, 0), Vector2(2000, 1100), true, Color(0.1f, 0.15f, 0.25f, 1)));
  level->content = MakeRef(GraphContent(w));
  // Kept low on the panel: the corner buttons of the layers above take the top-right taps first.
  level->closeButton = MakeRef(CentredButton("CloseButton", w, Vector2(0, -460), Vector2(400, 140)));
  return window;
}

}  // namespace WindowParts
