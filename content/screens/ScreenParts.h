#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"

class BackdropState;
class SlideShowState;

// Builders shared by the screens of the UI layer.
namespace ScreenParts {

// A screen root: a nested canvas over the whole layer.
Transform* ScreenRoot(const std::string& name, Transform* ui);
// A picture that loads its texture from the screen pictures while it is shown.
GameObject* LoadedPicture(const std::string& name, Transform* parent, const std::string& resource);
// The two backdrops of a screen.
struct Backdrop {
  GameObject* background = nullptr;
  GameObject* stageBg = nullptr;
};
// Background (loaded picture) and StageBg, the first two children of every plain screen.
Backdrop Backdrops(const std::string& screen, Transform* root);
// The backdrop image behind the slides and the three slides of the intro and the ending.
struct SlideSet {
  GameObject* backdrop = nullptr;
  GameObject* slides[3] = {};
};
// SlideBackdrop (of the given colour) and Slide1 to Slide3.
SlideSet Slides(const std::string& screen, Transform* root, Color backdrop);
// Hands the backdrops to the screen.
void WireBackdrops(BackdropState* screen, const Backdrop& backdrop);
// Hands the backdrops, the three slides and the image behind them to the screen.
void WireSlides(SlideShowState* screen, const Backdrop& backdrop, const SlideSet& slides);
// The screen component on the object of the given name, or null when there is none.
template <typename T>
T* ScreenComponent(const std::string& objectName) {
  GameObject* object = GameObject::Find(objectName);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace ScreenParts
