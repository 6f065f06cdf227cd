/*
 * Coordinates a background, the graph content and an optional star caption as one panel, and lets
 * the references that are set decide which parts take part. Wake() brings the popped parts to
 * scale 0, the show methods bring them in, and HideUI() puts the panel away.
 */
#include "screens/windows/LearningLevel.h"

#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "screens/windows/LearningLevelGraphContent.h"
#include "screens/windows/ModalWindow.h"
#include "screens/windows/StarUI.h"

namespace {
constexpr float kPopSeconds = 0.2f;
}  // namespace

void LearningLevel::Wake() {
  if (BaseButton* button = closeButton.get()) {
    Ref<LearningLevel> self = MakeRef(this);
    button->onClick
        .Subscribe([self] {
          // The handler looks the component up through a Ref on each click, and closes the modal
          // window even if the component is gone.
          if (LearningLevel* level = self.get()) level->HideUI();
          if (ModalWindow* modal = ModalWindow::instance()) modal->Hide();
        })
        .AddTo(lifetime());
  } else if (LearningLevelGraphContent* graphs = content.get()) {
    // With a close button set, contentRect stays null and ShowUI() has no content to pop.
    contentRect = dynamic_cast<RectTransform*>(graphs->transform());
    ViewUtils::SetRectScale(contentRect, 0);
  }
  if (GameObject* bgClear = bgStageClear.get()) {
    stageClearBgRect = dynamic_cast<RectTransform*>(bgClear->transform());
    ViewUtils::SetRectScale(stageClearBgRect, 0);
  }
}

void LearningLevel::ShowUI(bool isMap) {
  if (GameObject* background = bg.get()) {
    background->SetActive(true);
  } else if (contentRect) {
    ViewUtils::ScaleAnimation(contentRect, 0, kPopSeconds, 0);
  }
  if (LearningLevelGraphContent* graphs = content.get()) graphs->ShowUI(isMap);
  if (StarUI* caption = starUI.get()) caption->ShowUI(0, kPopSeconds);
}

void LearningLevel::ShowStageClearBg() {
  GameObject* bgClear = bgStageClear.get();
  if (!bgClear) return;
  // Switched on before the pop, because HideUI() leaves the object inactive as well as at scale 0.
  bgClear->SetActive(true);
  ViewUtils::ScaleAnimation(bgClear, 0, kPopSeconds, 0);
}

void LearningLevel::HideUI() {
  if (GameObject* background = bg.get()) background->SetActive(false);
  if (GameObject* bgClear = bgStageClear.get()) {
    bgClear->SetActive(false);
    ViewUtils::SetRectScale(bgClear, 0);
  }
  if (LearningLevelGraphContent* graphs = content.get()) graphs->HideUI();
  if (StarUI* caption = starUI.get()) caption->HideUI(0);
}
