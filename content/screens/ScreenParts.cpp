/*
 * Holds the pieces that several screens have in common, in two steps. The building functions
 * create objects under a screen's root and return plain structs of pointers; the wiring functions
 * then copy those into the fields of the screen's state component. Keeping the steps apart lets a
 * builder create its objects even when the scene has no state component to receive them.
 */
#include "content/screens/ScreenParts.h"

#include "content/UiParts.h"
#include "core/ui/AsyncLoadImage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/BackdropState.h"
#include "screens/SlideShowState.h"

namespace ScreenParts {

namespace {
// The ground strip along the bottom of every screen, under its content.
constexpr float kStageBgHeight = 320;
constexpr Color kStageBgColor{0.55f, 0.42f, 0.3f, 1};
}  // namespace

using namespace UiParts;

Transform* ScreenRoot(const std::string& name, Transform* ui) {
  GameObject* root = Full(name, ui);
  NestedCanvas(root);
  return root->transform();
}

GameObject* LoadedPicture(const std::string& name, Transform* parent, const std::string& resource) {
  GameObject* picture = Picture(name, parent);
  // Only the path is stored here, such as "Intro/Slide2" for the intro's second slide.
  picture->AddComponent<AsyncLoadImage>()->resoucePath = resource;
  return picture;
}

Backdrop Backdrops(const std::string& screen, Transform* root) {
  Backdrop made;
  made.background = LoadedPicture("Background", root, screen + "/Background");
  GameObject* stageBg = CreateUiObject("StageBg", root);
  // Anchored from the left to the right bottom corner with a width offset of 0, the strip follows
  // the screen's width, while its height stays 320 from the bottom edge up.
  UiParts::Rect(stageBg)->SetLayout(Vector2(0, 0), Vector2(1, 0), Vector2(0.5f, 0), Vector2(0, 0), Vector2(0, kStageBgHeight));
  AddImage(stageBg, false, kStageBgColor);
  made.stageBg = stageBg;
  return made;
}

SlideSet Slides(const std::string& screen, Transform* root, Color backdrop) {
  SlideSet made;
  // Made before the slides so that it lies behind them.
  made.backdrop = Full("SlideBackdrop", root);
  AddImage(made.backdrop, false, backdrop);
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Slide" + std::to_string(i + 1);
    made.slides[i] = LoadedPicture(name, root, screen + "/" + name);
  }
  return made;
}

void WireBackdrops(BackdropState* screen, const Backdrop& backdrop) {
  screen->background = MakeRef(backdrop.background);
  screen->stageBg = MakeRef(backdrop.stageBg);
}

void WireSlides(SlideShowState* screen, const Backdrop& backdrop, const SlideSet& slides) {
  WireBackdrops(screen, backdrop);
  screen->slide1 = MakeRef(slides.slides[0]);
  screen->slide2 = MakeRef(slides.slides[1]);
  screen->slide3 = MakeRef(slides.slides[2]);
  // The slide set must come from Slides: the backdrop pointer is used unchecked, and its image is
  // what becomes the overlay.
  screen->overlay = MakeRef(slides.backdrop->GetComponent<Image>());
}

}  // namespace ScreenParts
