/*
 * Builds the modal layer: the manager component, the spotlight and every window the manager
 * switches between. BuildModalWindow adds the manager first, then builds each window under the
 * same root and stores a ref to it. Panels nested within a window are fetched by name through
 * Child, so the names in the window builders and here must agree.
 */
#include "content/SceneAreas.h"
#include "content/UiParts.h"
#include "content/windows/WindowParts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "screens/windows/FaceFocusMaskEffect.h"
#include "screens/windows/ModalWindow.h"

namespace SceneAreas {

namespace {

using namespace UiParts;
using WindowParts::kCentre;

// The spotlight shared by the complete and retry windows; its mask is the manager's completeMask.
GameObject* Spotlight(Transform* modal) {
  GameObject* root = Full("FaceFocusMask", modal);
  auto* effect = root->AddComponent<FaceFocusMaskEffect>();
  GameObject* mask = Placed("Mask", root->transform(), kCentre, kCentre, Vector2(0, 0),
                            Vector2(FaceFocusMaskEffect::kReadySize, FaceFocusMaskEffect::kReadySize));
  auto* square = mask->AddComponent<Mask>();
  // Inverting the mask keeps the dim picture outside the square and cuts it away inside, which
  // leaves a clear hole in the darkness.
  square->SetInverted(true);
  square->SetShowMaskGraphic(false);
  // The dim picture must be a child of the mask to be cut by it. The effect gets both rectangles,
  // the hole's and the picture's.
  GameObject* dim = Placed("Image", mask->transform(), kCentre, kCentre, Vector2(0, 0), Vector2(6000, 2000));
  AddImage(dim, false, Color(0, 0, 0, 0.6f));
  effect->maskTransform = MakeRef(UiParts::Rect(mask));
  effect->imageTransform = MakeRef(UiParts::Rect(dim));
  // The mask alone is switched off; the root with the effect component stays active. The mask is
  // also what gets returned, so the manager's ref turns the hole and the dimming on together.
  mask->SetActive(false);
  return mask;
}

// A path that matches nothing gives a null ref instead of a crash here, so a renamed child shows
// up later, where the ref is used.
Ref<GameObject> Child(GameObject* parent, const char* path) {
  Transform* t = parent->transform()->Find(path);
  return MakeRef(t ? t->gameObject() : nullptr);
}

}  // namespace

ModalWindow* BuildModalWindow(Transform* common) {
  GameObject* root = Full("ModalWindow", common);
  Transform* modal = root->transform();
  // Must come before the windows are built, because DebugWindow reads this component from the
  // root.
  auto* manager = root->AddComponent<ModalWindow>();
  manager->completeMask = MakeRef(Spotlight(modal));
  GameObject* complete = WindowParts::GameCompleteWindow(modal);
  manager->gameCompleteConfirm = MakeRef(complete);
  manager->learningLevelAndStar = Child(complete, "LearningLevelAndStar");
  manager->learningLevelAndStarHit = Child(complete, "LearningLevelAndStarHit");
  manager->retryNotification = MakeRef(WindowParts::RetryWindow(modal));
  manager->learningLevelContent = MakeRef(WindowParts::LearningLevelWindow(modal));
  manager->cannotReadContent = MakeRef(WindowParts::CannotReadWindow(modal));
  manager->settingContent = MakeRef(WindowParts::SettingWindow(modal));
  manager->debugContent = MakeRef(WindowParts::DebugWindow(modal));
  manager->gameEndConfirm = MakeRef(WindowParts::GameMenuWindow(modal));
  manager->hintContent = MakeRef(WindowParts::HintWindow(modal));
  GameObject* confirm = WindowParts::ConfirmWindow(modal);
  manager->confirmWindow = MakeRef(confirm);
  // ConfirmWindow names its panels with these same constants, which keeps the lookups matched if a
  // value changes.
  manager->confirmWeb = Child(confirm, ModalWindow::CONFIRM_WEB);
  manager->confirmPolicy = Child(confirm, ModalWindow::CONFIRM_POLICY);
  manager->confirmRemove = Child(confirm, ModalWindow::CONFIRM_REMOVE);
  manager->confirmUnlock = Child(confirm, ModalWindow::CONFIRM_UNLOCK);
  return manager;
}

}  // namespace SceneAreas
