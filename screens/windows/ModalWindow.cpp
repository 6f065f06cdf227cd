/*
 * Opens windows and confirm panels by key and turns button clicks into answers. Start fills the
 * key maps; Show and ShowConfirm look the key up, switch the object on and return an observable.
 * The buttons are wired only when the caller subscribes to that observable, so a caller that drops
 * it gets an open window whose buttons have not been wired for this showing. The current manager
 * is kept in one process-wide reference, set in Wake and cleared in OnDestroy or on a game reset.
 */
#include "screens/windows/ModalWindow.h"

#include <string>
#include <utility>

#include "core/flow/GameReset.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/settings/SettingContent.h"
#include "screens/windows/LearningLevel.h"
#include "screens/windows/StarUI.h"
#include "screens/windows/WindowChildren.h"

using Result = StateModel::ModalWindowResult;
using ConfirmResult = StateModel::ConfirmWindowResult;

namespace {

// Built on the first call, so it can be used whatever the order in which static objects are
// initialized.
Ref<ModalWindow>& Registered() {
  static Ref<ModalWindow> window;
  return window;
}
// Only the registration done by the initializer matters; the constant itself is not read. The
// callback drops the window reference when the reset runs it.
[[maybe_unused]] const bool kReset = GameReset::Register("ModalWindow", [] { Registered() = nullptr; });

enum class Behaviour { None, CloseButton, Setting, LearningLevel, GameMenu, GameComplete, Retry };

// Which entry each window key runs; keys missing here open without an answer.
const std::map<std::string, Behaviour>& BehaviourTable() {
  // CONFIRM_WINDOW has no row, so Show switches its container on and returns a default-made
  // answer.
  static const std::map<std::string, Behaviour> table = {
      {ModalWindow::DEBUG_WINDOW, Behaviour::None},
      {ModalWindow::HINT_WINDOW, Behaviour::CloseButton},
      {ModalWindow::CANNOT_READ_WINDOW, Behaviour::CloseButton},
      {ModalWindow::SETTING_WINDOW, Behaviour::Setting},
      {ModalWindow::LEARNINGLEVEL_WINDOW, Behaviour::LearningLevel},
      {ModalWindow::GAME_MENU, Behaviour::GameMenu},
      {ModalWindow::GAME_COMPLETE_CONFIRM, Behaviour::GameComplete},
      {ModalWindow::RETRY_NOTIFICATION, Behaviour::Retry},
  };
  return table;
}

using WindowChildren::Child;
using WindowChildren::ChildButton;

void Deactivate(const Ref<GameObject>& object) { WindowChildren::SetActive(object, false); }
void Activate(const Ref<GameObject>& object) { WindowChildren::SetActive(object, true); }

// Sets the content's anchored y to 0, so a reopened window does not keep its old scroll position.
// Nothing happens when the path is not found.
void ScrollToTop(GameObject* window, const char* contentPath) {
  if (GameObject* content = Child(window, contentPath)) ViewUtils::SetRectAnchorY(content, 0);
}

}  // namespace

void ModalWindow::WireButton(BaseButton* button, std::function<void()> handler) {
  if (!button) return;
  // The old subscription must end first: windows are reused, and a button left with two handlers
  // would also answer the caller of an earlier showing.
  button->disposable.Dispose();
  button->disposable = button->onClick.Subscribe(std::move(handler));
}

// Sends the value and then completes, which is what makes the answer one-shot.
void ModalWindow::WireAnswer(BaseButton* button, WindowObserver observer, Result result) {
  WireButton(button, [observer, result] {
    observer.OnNext(result);
    observer.OnCompleted();
  });
}

void ModalWindow::WireAnswer(BaseButton* button, Observer<ConfirmResult> observer, ConfirmResult result) {
  WireButton(button, [observer, result] {
    observer.OnNext(result);
    observer.OnCompleted();
  });
}

ModalWindow* ModalWindow::instance() { return Registered().get(); }

void ModalWindow::Wake() { Registered() = MakeRef(this); }

void ModalWindow::OnDestroy() {
  goEndingTimer_.Dispose();
  // Clears the reference only if it still points here, so destroying an old manager does not
  // unregister a newer one that has already woken.
  if (Registered().get() == this) Registered() = nullptr;
}

// Until this has run both maps are empty, and Show and ShowConfirm return default-made answers.
void ModalWindow::Start() {
  contentMap[GAME_MENU] = gameEndConfirm;
  contentMap[HINT_WINDOW] = hintContent;
  contentMap[GAME_COMPLETE_CONFIRM] = gameCompleteConfirm;
  contentMap[RETRY_NOTIFICATION] = retryNotification;
  contentMap[DEBUG_WINDOW] = debugContent;
  contentMap[SETTING_WINDOW] = settingContent;
  contentMap[CONFIRM_WINDOW] = confirmWindow;
  contentMap[CANNOT_READ_WINDOW] = cannotReadContent;
  contentMap[LEARNINGLEVEL_WINDOW] = learningLevelContent;
  confirmMap[CONFIRM_WEB] = confirmWeb;
  confirmMap[CONFIRM_POLICY] = confirmPolicy;
  confirmMap[CONFIRM_REMOVE] = confirmRemove;
  confirmMap[CONFIRM_UNLOCK] = confirmUnlock;
  if (GameObject* container = confirmWindow.get()) confirmBg = MakeRef(container->GetComponent<Image>());
}

// Windows form two groups. The menu and the hint replace each other and leave the full windows
// alone; any other key hides the full windows and leaves the menu and hint alone. Hiding comes
// before the lookup, so an unknown key still closes the full windows.
ModalWindow::WindowAnswer ModalWindow::Show(const std::string& key, std::any opts, std::any /*opts2*/) {
  if (key == GAME_MENU || key == HINT_WINDOW) {
    HideTopMenu();
  } else {
    Deactivate(gameCompleteConfirm);
    Deactivate(retryNotification);
    Deactivate(debugContent);
    Deactivate(settingContent);
    Deactivate(confirmWindow);
    Deactivate(cannotReadContent);
    Deactivate(learningLevelContent);
  }
  auto found = contentMap.find(key);
  if (found == contentMap.end()) return {};
  GameObject* window = found->second.get();
  if (!window) return {};
  // The window goes on here, before anyone subscribes; the fade and the button wiring wait for the
  // subscription.
  window->SetActive(true);

  auto behaviour = BehaviourTable().find(key);
  if (behaviour == BehaviourTable().end()) return {};
  switch (behaviour->second) {
    case Behaviour::None: return {};
    case Behaviour::CloseButton: return CloseButtonWindow(window);
    case Behaviour::Setting: return SettingWindow(window);
    case Behaviour::LearningLevel: return LearningLevelWindow(window);
    case Behaviour::GameMenu: return GameMenu(window);
    case Behaviour::GameComplete: return GameComplete(window, opts);
    case Behaviour::Retry: return Retry(window, opts);
  }
  return {};
}

// Serves both the hint and the cannot-read window. The window is held by a Ref because it may be
// gone by the time the caller subscribes. The empty Disposable means that unsubscribing does not
// unwire the button; the handler stays until WireButton replaces it.
ModalWindow::WindowAnswer ModalWindow::CloseButtonWindow(GameObject* window) {
  Ref<GameObject> target = MakeRef(window);
  return WindowAnswer::Create([target](WindowObserver observer) {
    GameObject* w = target.get();
    if (!w) return Disposable();
    WireAnswer(ChildButton(w, "MenuCloseButton"), observer, Result::CANCEL);
    ScrollToTop(w, "CannotReadContent/Scroll View/Viewport/Content");
    ViewUtils::FadeIn(w, 0);
    return Disposable();
  });
}

// The observer is left unnamed because this window sends no answer: subscribing only resets the
// content, scrolls it up and starts the fade.
ModalWindow::WindowAnswer ModalWindow::SettingWindow(GameObject* window) {
  Ref<GameObject> target = MakeRef(window);
  return WindowAnswer::Create([target](WindowObserver) {
    GameObject* w = target.get();
    if (!w) return Disposable();
    if (auto* content = w->GetComponent<SettingContent>()) content->ResetContent();
    ScrollToTop(w, "Base/Scroll View/Viewport/Content");
    ViewUtils::FadeIn(w, 0);
    return Disposable();
  });
}

// Like the settings window it never answers; a caller must subscribe for the bars to be shown, but
// should not wait for a result.
ModalWindow::WindowAnswer ModalWindow::LearningLevelWindow(GameObject* window) {
  Ref<GameObject> target = MakeRef(window);
  return WindowAnswer::Create([target](WindowObserver) {
    GameObject* w = target.get();
    if (!w) return Disposable();
    if (auto* level = w->GetComponent<LearningLevel>()) level->ShowUI(true);
    ViewUtils::FadeIn(w, 0);
    return Disposable();
  });
}

ModalWindow::WindowAnswer ModalWindow::GameMenu(GameObject* window) {
  Ref<GameObject> target = MakeRef(window);
  return WindowAnswer::Create([target](WindowObserver observer) {
    GameObject* w = target.get();
    if (!w) return Disposable();
    // Back and the close button both answer CANCEL, so callers cannot tell them apart.
    WireAnswer(ChildButton(w, "Horizontal/BackGameButton"), observer, Result::CANCEL);
    WireAnswer(ChildButton(w, "Horizontal/ReplayButton"), observer, Result::REPLAY);
    WireAnswer(ChildButton(w, "Horizontal/MapButton"), observer, Result::MAP);
    WireAnswer(ChildButton(w, "MenuCloseButton"), observer, Result::CANCEL);
    ViewUtils::FadeIn(w, 0);
    // Children start at 0.2, 0.25, 0.3 s and so on, each taking 0.35 s, so the third is done at
    // about 0.65 s. The star caption below starts earlier, at 0.1 s.
    if (GameObject* row = Child(w, "Horizontal")) ShowButtons(row->transform(), 0.2f, 0.35f);
    if (GameObject* star = Child(w, "StarConditional"))
      if (auto* caption = star->GetComponent<StarUI>()) caption->ShowUI(0.1f, 0.2f);
    return Disposable();
  });
}

ModalWindow::ConfirmAnswer ModalWindow::ShowConfirm(const std::string& key, std::any /*opts*/, std::any /*opts2*/) {
  Activate(confirmWindow);
  // Compares the object's own name, not the map key, and skips the requested panel so that it is
  // not switched off and on again.
  for (auto& [name, panel] : confirmMap)
    if (GameObject* go = panel.get(); go && go->name() != key) go->SetActive(false);
  auto found = confirmMap.find(key);
  if (found == confirmMap.end() || !found->second) return {};
  GameObject* panel = found->second.get();
  panel->SetActive(true);
  // The panels share one backdrop, so its alpha is set at each opening: 0.8 behind the unlock
  // panel, 0.266 behind the others.
  if (Image* bg = confirmBg.get()) bg->SetColor(Color(0, 0, 0, key == CONFIRM_UNLOCK ? 0.8f : 0.266f));
  Ref<GameObject> target = MakeRef(panel);
  return ConfirmAnswer::Create([target](Observer<ConfirmResult> observer) {
    GameObject* p = target.get();
    if (!p) return Disposable();
    WireAnswer(ChildButton(p, "NoButton"), observer, ConfirmResult::NO);
    WireAnswer(ChildButton(p, "YesButton"), observer, ConfirmResult::YES);
    return Disposable();
  });
}

void ModalWindow::Hide() {
  Deactivate(gameCompleteConfirm);
  Deactivate(retryNotification);
  Deactivate(debugContent);
  Deactivate(settingContent);
  Deactivate(cannotReadContent);
  Deactivate(confirmWindow);
  Deactivate(learningLevelContent);
  Deactivate(completeMask);
}

void ModalWindow::HideTopMenu() {
  Deactivate(gameEndConfirm);
  Deactivate(hintContent);
}

void ModalWindow::HideConfirm() { Deactivate(confirmWindow); }

void ModalWindow::UpdateTimeReplayButton(bool isPlaying) {
  // ChildButton accepts a null window, so this does nothing when the menu or its button is not
  // there.
  if (BaseButton* replay = ChildButton(gameEndConfirm.get(), "Horizontal/ReplayButton"))
    replay->SetInteractable(isPlaying);
}

void ModalWindow::ShowButtons(Transform* parent, float delay, float duration) {
  if (!parent) return;
  for (int i = 0; i < parent->childCount(); ++i)
    ViewUtils::ShowAnimation(parent->GetChild(i)->gameObject(), delay + 0.05f * static_cast<float>(i), duration);
}
