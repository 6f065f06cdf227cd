/*
 * Assembles the tutorial canvas: two empty containers, the attention markers, the explanations and
 * a guard object. BuildAttention makes five kinds of marker through one template, each wired to
 * its own three circles. The explanations hold the common hints, the shared route pictures and one
 * balloon group for each course, which the builders in the sibling files add under the same
 * parent.
 */
#include <string>

#include "content/SceneAreas.h"
#include "content/UiParts.h"
#include "content/tutorial/Balloons.h"
#include "content/tutorial/RoutePictures.h"
#include "core/overlays/TempRootGuard.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tutorials/TutorialAttention.h"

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
// The circles' authored size; the markers resize them to the control they mark.
constexpr Vector2 kCircleSize{200, 200};
constexpr Color kCircleColor(1, 0.85f, 0.2f, 1);

// A marker: full over the layer, with its three circles, which it hides as it wakes.
template <typename Marker>
void AddMarker(const char* name, Transform* attention) {
  GameObject* object = Full(name, attention);
  auto* marker = object->AddComponent<Marker>();
  // A marker type used here must have image1, image2 and image3 as Ref<Image>. The pointers let
  // one loop fill them in order, so "Circle1" goes to image1.
  Ref<Image>* slots[] = {&marker->image1, &marker->image2, &marker->image3};
  for (int i = 0; i < 3; ++i) {
    GameObject* circle = Placed("Circle" + std::to_string(i + 1), object->transform(), Vector2(0.5f, 0.5f),
                                Vector2(0.5f, 0.5f), Vector2(0, 0), kCircleSize);
    *slots[i] = MakeRef(AddImage(circle, false, kCircleColor));
  }
}

void BuildAttention(Transform* layer) {
  GameObject* attention = Full("Attention", layer);
  // The scaler is given the rectangle of its own object. The markers are children of that object,
  // so a scale set on it reaches all five.
  attention->AddComponent<TutorialAttentionScaler>()->scaleTransf = MakeRef(UiParts::Rect(attention));
  Transform* a = attention->transform();
  AddMarker<TutorialAttentionCircle>("TutorialAttentionCircle", a);
  AddMarker<TutorialAttentionRect>("TutorialAttentionRect", a);
  AddMarker<TutorialAttentionSlider>("TutorialAttentionSlider", a);
  AddMarker<TutorialAttentionABtn>("TutorialAttentionABtn", a);
  AddMarker<TutorialAttentionABBtn>("TutorialAttentionABBtn", a);
}

}  // namespace

void BuildTutorialLayer(Transform* views2d) {
  Transform* layer = RootCanvas("TutorialUI", views2d, 4)->transform();
  // Markers and hints copy the local positions of lifted controls, so every holder shares one coordinate space.
  Full("Container", layer);
  Full("Container2", layer);
  BuildAttention(layer);
  Transform* explanation = Full("Explanation", layer)->transform();
  Transform* common = Full("Common", explanation)->transform();
  // The hints start stacked at the centre with one shared size and are switched off, so whoever
  // shows one has to activate it and move it into place.
  for (const char* name : kHints) {
    GameObject* hint = Placed(name, common, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0), kHintSize);
    AddImage(hint, false);
    hint->AddComponent<CanvasGroup>();
    hint->SetActive(false);
  }
  // The returned pointer is dropped here; the Routes component lives on under "Explanation". These
  // nine pictures are separate from the "Route" objects that the balloon tables request for single
  // stages.
  BuildRoutes(explanation);
  BuildSequenceBalloons(explanation);
  BuildLoopBalloons(explanation);
  BuildIfBalloons(explanation);
  BuildJumpBalloons(explanation);
  BuildMixedBalloons(explanation);

  // The guard component sits on an active object, while the full-size picture below it starts
  // inactive. The picture is fully clear, so switching it on changes nothing visible.
  GameObject* guard = Full("TempRootGuard", layer);
  guard->AddComponent<TempRootGuard>();
  GameObject* image = Full("Image", guard->transform(), false);
  AddImage(image, true, Color::clear());
}

}  // namespace SceneAreas
