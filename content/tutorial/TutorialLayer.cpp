#include <string>

#include "content/SceneAreas.h"
#include "content/UiParts.h"
#include "content/tutorial/RoutePictures.h"
#include "core/overlays/TempRootGuard.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace SceneAreas {

namespace {

using namespace UiParts;

// The hints shown over the stage while a tutorial explains a control.
constexpr const char* kHints[] = {
    "TutorialComment_Tap1",    "TutorialComment_Tap2",      "TutorialComment_Tap5",      "TutorialComment_TapA",
    "TutorialComment_TapB",    "TutorialComment_TapTab1",   "TutorialComment_TapTab2",   "TutorialComment_TapTabA",
    "TutorialComment_TapTabB", "TutorialComment_seq01_Tap", "TutorialComment_seq01_Tap2", "TutorialComment_seq02_Tap",
    "TutorialComment_seq04_Tap",
};
constexpr Vector2 kHintSize{600, 200};

}  // namespace

void BuildTutorialLayer(Transform* views2d) {
  Transform* layer = RootCanvas("TutorialUI", views2d, 4)->transform();
  // Markers and hints copy the local positions of lifted controls, so every holder shares one coordinate space.
  Full("Container", layer);
  Full("Container2", layer);
  Full("Attention", layer);
  Transform* explanation = Full("Explanation", layer)->transform();
  Transform* common = Full("Common", explanation)->transform();
  for (const char* name : kHints) {
    GameObject* hint = Placed(name, common, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0), kHintSize);
    AddImage(hint, false);
    hint->AddComponent<CanvasGroup>();
    hint->SetActive(false);
  }
  BuildRoutes(explanation);

  GameObject* guard = Full("TempRootGuard", layer);
  guard->AddComponent<TempRootGuard>();
  GameObject* image = Full("Image", guard->transform(), false);
  AddImage(image, true, Color::clear());
}

}  // namespace SceneAreas
