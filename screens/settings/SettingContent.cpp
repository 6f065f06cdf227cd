/*
 * Connects the settings controls to the stored settings, to the confirm panel and to a stack of
 * help pages that lie side by side on one sliding object. The stack's size decides everything
 * about position: with n pages shown, the base rests n canvas widths to the left. Opening pushes a
 * page before sliding and going back pops one, and both go through SlideTo, which settles an
 * unfinished slide before starting the next. The confirm actions subscribe to an answer, act on
 * YES and then hide the panel whatever the answer was.
 */
#include "screens/settings/SettingContent.h"

#include <algorithm>
#include <utility>

#include "core/flow/ApplicationGlobal.h"
#include "core/flow/StateManager.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/ui/ToggleButton.h"
#include "core/userdata/UserModel.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "screens/StageSelectState.h"
#include "screens/windows/LearningLevelGraphContent.h"
#include "screens/windows/ModalWindow.h"

namespace {

using ConfirmResult = StateModel::ConfirmWindowResult;

const char* const kScrollContentPath = "Scroll View/Viewport/Content";

void HideWindow() {
  if (ModalWindow* modal = ModalWindow::instance()) modal->Hide();
}

}  // namespace

void SettingContent::Wake() {
  // Handlers hold this Ref and test it at each call instead of capturing a bare this, so a late
  // call on a component that is gone does nothing.
  Ref<SettingContent> self = MakeRef(this);
  auto call = [self](void (SettingContent::*method)()) {
    return [self, method] {
      if (SettingContent* content = self.get()) (content->*method)();
    };
  };

  if (Toggle* toggle = deepLeariningToggle.get()) {
    toggle->onValueChanged
        .Subscribe([](bool on) {
          UserModel::SetUseDeepLearningPlugin(on);
          // The flag is read back from UserModel after the store, so the running game follows the
          // value UserModel reports, not the raw switch position.
          ApplicationGlobal::useDeepLearningPlugin = UserModel::useDeepLearningPlugin();
        })
        .AddTo(lifetime());
    toggle->SetIsOn(ApplicationGlobal::useDeepLearningPlugin);
  }

  if (ApplicationGlobal::IsDebug) {
    if (Toggle* toggle = autoPlayModeToggle.get())
      toggle->onValueChanged.Subscribe([](bool on) { ApplicationGlobal::autoCommandMode = on; }).AddTo(lifetime());
    if (BaseButton* button = openAllStageButton.get()) {
      button->onClick
          .Subscribe([] {
            // The stages are opened before the state change is requested, so the stage select is
            // entered with the new progress already in place.
            UserModel::OpenAllStage();
            StateManager::Instance().Goto(StateModel::State::StageSelect, MakeStateOptions({{"force", true}}));
            HideWindow();
          })
          .AddTo(lifetime());
    }
  } else {
    if (Toggle* toggle = autoPlayModeToggle.get()) toggle->gameObject()->SetActive(false);
    if (BaseButton* button = openAllStageButton.get()) button->gameObject()->SetActive(false);
  }

  if (BaseButton* button = closeButton.get()) button->onClick.Subscribe(HideWindow).AddTo(lifetime());

  // Several entries may lead to one page: the how-to-play and cannot-read pages each have a list
  // button and a link. Each page is looked up here, during Wake, so a page Ref assigned later is
  // not picked up by the handlers.
  const std::pair<Ref<BaseButton>*, Ref<GameObject>*> pages[] = {
      {&learningButton, &learningContent},     {&howToPlayButton, &howToPlayContent},
      {&howtoPlayLink, &howToPlayContent},     {&ruleButton, &ruleContent},
      {&cannotReadButton, &cannotReadContent}, {&cannotReadLink, &cannotReadContent},
      {&uiExplanationButton, &uiExplanationContent}, {&faqButton, &faqContent},
  };
  for (const auto& [button, page] : pages) {
    if (BaseButton* b = button->get()) {
      Ref<GameObject> target = *page;
      b->SetCustomClick([self, target] {
        if (SettingContent* content = self.get()) content->ShowContent(target.get());
      });
    }
  }
  if (BaseButton* b = webButton.get())
    b->SetCustomClick([self] {
      if (SettingContent* content = self.get())
        content->OpenPageOnYes(ModalWindow::CONFIRM_WEB, ApplicationGlobal::KELMO_URL);
    });
  if (BaseButton* b = policyButton.get())
    b->SetCustomClick([self] {
      if (SettingContent* content = self.get())
        content->OpenPageOnYes(ModalWindow::CONFIRM_POLICY, ApplicationGlobal::KELMO_POLICY);
    });
  if (BaseButton* b = resetButton.get()) b->SetCustomClick(call(&SettingContent::ResetProgressOnYes));

  if (BaseButton* b = backButton.get()) {
    b->onClick
        .Subscribe([self] {
          if (SettingContent* content = self.get()) content->BackContent(kSlideSeconds);
        })
        .AddTo(lifetime());
    // No page is on the stack yet, so there is nothing to go back to; ShowContent switches the
    // button on again.
    b->gameObject()->SetActive(false);
  }

  if (ToggleButton* toggle = soundToggle.get()) {
    // The switch takes the saved setting before the handler that stores changes is attached.
    toggle->isOn.SetValue(UserModel::sound());
    toggle->isOn.Subscribe([](bool on) { UserModel::SetSound(on); }).AddTo(lifetime());
  }
}

// The stack is emptied first, so BackContent(0) pops nothing, aims the base at x = 0 and switches
// the back button off. HideContent then covers pages that were still on the stack, since no pop
// deactivates them.
void SettingContent::ResetContent() {
  shownContentList.clear();
  BackContent(0);
  HideContent();
  for (const Ref<GameObject>* page : {&learningContent, &howToPlayContent, &ruleContent, &faqContent,
                                      &cannotReadContent, &uiExplanationContent})
    ResetScrollPosition(page->get());
}

void SettingContent::ShowContent(GameObject* target) {
  // The whole stack is checked, not just its top: with how-to-play below cannot-read, a request
  // for how-to-play is ignored. One page object cannot stand at two positions.
  if (!target || IsShown(target)) return;
  shownContentList.push_back(MakeRef(target));
  target->SetActive(true);
  ResetScrollPosition(target);
  const float width = ViewUtils::GetCanvasSizeDelta().x;
  // The page is already counted here. With a canvas 1000 wide, the first page is placed at x =
  // 1000 and the base slides to -1000, bringing it into view; a second page uses 2000 and -2000.
  const float n = static_cast<float>(shownContentList.size());
  ViewUtils::SetRectAnchorX(target, width * n);
  SlideTo(-width * n, kSlideSeconds, {});
  if (BaseButton* b = backButton.get()) b->gameObject()->SetActive(true);
}

// Slides to the position of the pages that remain: two pages on a canvas 1000 wide go from -2000
// to -1000. On an empty stack nothing is popped and the target is the main page at 0.
void SettingContent::BackContent(float duration) {
  Ref<GameObject> popped;
  if (!shownContentList.empty()) {
    popped = shownContentList.back();
    shownContentList.pop_back();
  }
  const float width = ViewUtils::GetCanvasSizeDelta().x;
  const float n = static_cast<float>(shownContentList.size());
  Ref<SettingContent> self = MakeRef(this);
  // The popped page stays active until the slide ends, so it remains visible while it moves out.
  SlideTo(-width * n, duration, [self, popped] {
    SettingContent* content = self.get();
    GameObject* page = popped.get();
    // The page may have been pushed again while it slid out; then it stays on show.
    if (content && page && !content->IsShown(page)) page->SetActive(false);
  });
  if (shownContentList.empty())
    if (BaseButton* b = backButton.get()) b->gameObject()->SetActive(false);
}

void SettingContent::HideContent() {
  for (const Ref<GameObject>* page : {&learningContent, &howToPlayContent, &ruleContent, &faqContent,
                                      &cannotReadContent, &uiExplanationContent})
    if (GameObject* p = page->get()) p->SetActive(false);
}

void SettingContent::ResetScrollPosition(GameObject* target) {
  if (!target) return;
  if (Transform* content = target->transform()->Find(kScrollContentPath))
    ViewUtils::SetRectAnchorY(content->gameObject(), 0);
}

void SettingContent::SlideTo(float x, float duration, std::function<void()> end) {
  // An interrupted slide still owes its end step, for example deactivating a page that was being
  // popped. It runs before the new end is stored, and exchange empties the member first so the
  // step cannot run twice.
  if (slide.IsActive()) {
    slide.Kill();
    if (auto previous = std::exchange(slideEnd_, {})) previous();
  }
  // The end step is kept in the member rather than inside the tween's callback, so that a later
  // SlideTo can still reach it after killing the tween.
  slideEnd_ = std::move(end);
  if (!baseContent) return;
  Ref<SettingContent> self = MakeRef(this);
  slide = ViewUtils::MoveX(baseContent.get(), x, duration, 0, [self] {
    if (SettingContent* content = self.get())
      if (auto done = std::exchange(content->slideEnd_, {})) done();
  });
}

bool SettingContent::IsShown(const GameObject* page) const {
  return std::any_of(shownContentList.begin(), shownContentList.end(),
                     [page](const Ref<GameObject>& shown) { return shown.get() == page; });
}

void SettingContent::OpenPageOnYes(const char* confirmKey, const std::string& url) {
  ModalWindow* modal = ModalWindow::instance();
  if (!modal) return;
  ModalWindow::ConfirmAnswer answer = modal->ShowConfirm(confirmKey);
  if (!answer) return;
  // The address is read when the answer comes, as the setting stands then.
  const std::string* address = &url;
  // Just the pointer is captured, so the caller's string must outlive the wait for the answer; a
  // temporary would be gone by then.
  answer.Subscribe([address](const ConfirmResult& result) {
    if (result == ConfirmResult::YES) Application::OpenURL(*address);
    if (ModalWindow* m = ModalWindow::instance()) m->HideConfirm();
  });
}

void SettingContent::ResetProgressOnYes() {
  ModalWindow* modal = ModalWindow::instance();
  if (!modal) return;
  ModalWindow::ConfirmAnswer answer = modal->ShowConfirm(ModalWindow::CONFIRM_REMOVE);
  if (!answer) return;
  answer.Subscribe([](const ConfirmResult& result) {
    if (result == ConfirmResult::YES) {
      UserModel::Reset();
      // These points are static members of the graph and outlast any one window, so they are
      // cleared beside the stored progress.
      LearningLevelGraphContent::currentSequencePoint = 0;
      LearningLevelGraphContent::currentLoopPoint = 0;
      LearningLevelGraphContent::currentIfPoint = 0;
      StateManager& states = StateManager::Instance();
      // The map replays its entry only when it is the current state; opened from elsewhere, the
      // settings window leaves it alone.
      if (states.currentStateKey == StateModel::State::StageSelect)
        if (auto* map = dynamic_cast<StageSelectState*>(states.GetStateObject(StateModel::State::StageSelect)))
          map->EnterAnimation();
    }
    if (ModalWindow* m = ModalWindow::instance()) m->HideConfirm();
  });
}
