/*
 * Connects the screen's life cycle to the single MainGameView and shows or hides the screen's own
 * parts around it. Init hands over the scene references; entry shows the content first and
 * completes the base entry only from the view's callback. Exit runs the other way: an optional
 * fade to black, then the view's exit action, and only then the content is hidden. Callbacks hold
 * a Ref to the screen and stop when it no longer resolves.
 */
#include "gameplay/GameState.h"

#include <any>

#include "capture/panel/CommandPanelTab.h"
#include "core/flow/StateManager.h"
#include "core/overlays/Effect.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameViewController.h"
#include "gameplay/MainGameView.h"

void GameState::Init(const StateOptions& options) {
  BaseState::Init(options);
  if (CommandPanelTab* panel = commandPanel.get()) panel->Init();
  MainGameView& view = MainGameView::Instance();
  view.Init(gameViewController.get(), webCamController.get(), previewUI.get(), backToTopButton.get(), hintButton.get(),
            hintContent.get(), commandPanel.get(), stageName.get(), modalWindow.get(), root2d.get());
  view.SetIntreaction();
}

void GameState::OnEnter(const StateOptions& options) {
  ShowContent();
  Ref<GameState> self = MakeRef(this);
  MainGameView::Instance().EnterAction(options, [self, options] {
    GameState* screen = self.get();
    if (!screen) return;
    if (options) {
      // The pointer form of any_cast yields null for another type, so a wrongly typed position
      // just skips the mask.
      auto it = options->find("clickPos");
      if (it != options->end())
        if (const Vector2* at = std::any_cast<Vector2>(&it->second))
          if (Effect* effect = Effect::instance()) effect->ShowByCircleMask(*at);
    }
    screen->BaseState::OnEnter(options);
  });
}

void GameState::OnExit(const StateOptions& options) {
  Effect* effect = Effect::instance();
  // Only a change to Ending waits for the fade; without an effect object the exit must still
  // complete, so it runs directly.
  if (StateManager::Instance().currentStateKey != StateModel::State::Ending || !effect) {
    FinishExit(options);
    return;
  }
  Ref<GameState> self = MakeRef(this);
  effect->FadeInEndingBlack([self, options] {
    if (Effect* e = Effect::instance()) e->BackEndingBlack();
    if (GameState* screen = self.get()) screen->FinishExit(options);
  });
}

void GameState::FinishExit(const StateOptions& options) {
  Ref<GameState> self = MakeRef(this);
  MainGameView::Instance().ExitAction([self, options] {
    GameState* screen = self.get();
    if (!screen) return;
    // Hiding waits for the view's exit action, which therefore still plays over visible content.
    screen->HideContent();
    screen->BaseState::OnExit(options);
  });
}

void GameState::ShowContent() {
  BaseState::ShowContent();
  if (BaseButton* button = timeButton.get()) button->Show();
  if (GameObject* backdrop = background.get()) backdrop->SetActive(true);
  MainGameView::Instance().ShowContent();
}

void GameState::HideContent() {
  BaseState::HideContent();
  if (BaseButton* button = timeButton.get()) button->Hide();
  if (BaseButton* button = hintButton.get()) button->Hide();
  if (GameObject* backdrop = background.get()) backdrop->SetActive(false);
  ViewUtils::RelaseMemoery();
}
