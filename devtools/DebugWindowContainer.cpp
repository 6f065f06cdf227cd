/*
 * Builds a grid of toggle buttons, one per stage value, and turns their pressed states into opened
 * and closed stages. Start fills stages and stageButtons in step, so Apply can pair them by index.
 * Nothing here writes to UserModel until the apply button is clicked.
 */
#include "devtools/DebugWindowContainer.h"

#include <any>
#include <string>

#include "core/channels/EnumCommon.h"
#include "core/flow/BaseState.h"
#include "core/flow/StateManager.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/UserModel.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/windows/ModalWindow.h"

Vector2 DebugWindowContainer::ButtonPosition(int index) {
  // Index 8 gives column 2 and row 1, so x is 500 and y is -(150 + 20) = -170; y is negative
  // because rows go down.
  const int column = index % kColumns;
  const int row = index / kColumns;
  return Vector2(static_cast<float>(column) * kColumnStep, -(static_cast<float>(row) * kRowStep + kTopMargin));
}

void DebugWindowContainer::Start() {
  GameObject* container = stageButtonContainer.get();
  if (!container || !stageButtonTemplate.build) {
    LogWarning("DebugWindowContainer: no stage button template or container");
  } else {
    // The loop runs from 0 up to NONE, so a stage value placed after NONE would get no button.
    const int count = static_cast<int>(Stage::NONE) + 1;
    for (int i = 0; i < count; ++i) {
      const auto stage = static_cast<Stage>(i);
      GameObject* copy = Instantiate(stageButtonTemplate, container->transform());
      auto* button = copy ? copy->GetComponent<BaseButton>() : nullptr;
      // Skipping before either list grows keeps the two paired; the grid slot of this index just
      // stays empty.
      if (!button) continue;
      button->toggleButton = true;
      if (Transform* complete = copy->transform()->Find("Complete")) complete->gameObject()->SetActive(false);
      if (Transform* label = copy->transform()->Find("Text"))
        if (auto* text = label->gameObject()->GetComponent<Text>()) text->SetText(std::string(EnumCommon::Name(stage)));
      if (UserModel::IsOpenedStage(stage)) button->ToPressState();
      if (auto* rect = dynamic_cast<RectTransform*>(copy->transform())) {
        rect->SetAnchoredPosition(ButtonPosition(i));
        rect->SetSizeDelta(kButtonSize);
      }
      stages.push_back(stage);
      stageButtons.push_back(MakeRef(button));
    }
  }
  if (BaseButton* apply = stageApplyButton.get()) apply->onClick.Subscribe([this] { Apply(); }).AddTo(lifetime());
  if (BaseButton* close = closeButton.get())
    close->onClick.Subscribe([this] {
      if (ModalWindow* modal = modalWindow.get()) modal->Hide();
    }).AddTo(lifetime());
}

void DebugWindowContainer::Apply() {
  for (size_t i = 0; i < stageButtons.size(); ++i) {
    BaseButton* button = stageButtons[i].get();
    // A button that is gone leaves its stage as it was, neither opened nor closed.
    if (!button) continue;
    if (button->isPressed()) {
      UserModel::OpenStage(stages[i]);
    } else {
      UserModel::CloseStage(stages[i]);
    }
  }
  // Comes after the loop so that the stage select state is requested with the stages already
  // updated.
  StateManager::Instance().Goto(StateModel::State::StageSelect, MakeStateOptions({{"force", std::any(true)}}));
}
