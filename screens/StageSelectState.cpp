/*
 * Runs the stage-select screen from setup to exit. Init finds the map and wires the buttons; entry
 * then shows the root, fades two buttons in and refreshes the map before its icons pop in.
 * CompleteEnter and CompleteExit may be called from a later callback, so those callbacks hold a
 * Ref to the screen and check it first. Init must come before entry, which works on the map it
 * found.
 */
#include "screens/StageSelectState.h"

#include <string>

#include "core/audio/SoundManager.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/StateManager.h"
#include "core/overlays/Effect.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "screens/map/Map.h"
#include "screens/windows/ModalWindow.h"

namespace {
using State = StateModel::State;
using SnackType = GameViewUtil::SnackType;

constexpr float kButtonFadeSeconds = 0.14f;
constexpr float kLearningButtonDelay = 0.07f;
constexpr const char* kMusic = "stageSelectBGM";

void SetShown(const Ref<GameObject>& target, bool shown) {
  if (GameObject* go = target.get()) go->SetActive(shown);
}

void SetShown(const Ref<BaseButton>& target, bool shown) {
  if (BaseButton* button = target.get()) button->gameObject()->SetActive(shown);
}
}  // namespace

void StageSelectState::Init(const StateOptions& options) {
  BaseState::Init(options);
  // Drops the handlers of an earlier Init, so that running it again does not make one click act
  // twice.
  subscriptions_.Clear();
  Transform* mapObject = root2d ? root2d->transform()->Find("Map") : nullptr;
  map = MakeRef(mapObject ? mapObject->gameObject()->GetComponent<Map>() : nullptr);
  if (Map* m = map.get()) {
    m->Init();
  } else {
    LogError("StageSelectState: no map under the screen's root");
  }
  SetShown(titleButton, false);
  SetShown(learnigLevelButton, false);

  if (BaseButton* button = titleButton.get())
    button->onClick.Subscribe([] { StateManager::Instance().Goto(State::Title); }).AddTo(subscriptions_);
  if (BaseButton* button = learnigLevelButton.get())
    button->onClick.Subscribe([this] { ShowWindow("learningLevelWindow", false); }).AddTo(subscriptions_);
  if (BaseButton* button = cannotReadButton.get())
    button->onClick.Subscribe([this] { ShowWindow("cannotReadWindow", true); }).AddTo(subscriptions_);
  // EnableCourseRows reads selectedSnackMap afresh, so a course added to it before this event gets
  // its row without a new entry.
  ApplicationGlobal::eventObserver
      .Subscribe([this](const StateModel::ApplicationGlobal& event) {
        if (event == StateModel::ApplicationGlobal::SELECT_SNACK) EnableCourseRows();
      })
      .AddTo(subscriptions_);
}

void StageSelectState::OnEnter(const StateOptions& /*options*/) {
  if (GameObject* root = root2d.get()) root->SetActive(true);
  ShowContent();
  SetShown(titleButton, true);
  SetShown(learnigLevelButton, true);
  ViewUtils::FadeInImage(titleButton.get(), kButtonFadeSeconds, 0, {}, true);
  // Starts 0.07 s in, halfway through the title button's 0.14 s fade.
  ViewUtils::FadeInImage(learnigLevelButton.get(), kButtonFadeSeconds, kLearningButtonDelay, {}, true);
  EnterAnimation();
  SoundManager::Instance().PlayBGM(kMusic);
}

void StageSelectState::EnterAnimation() {
  // ScrollTo below leaves the position alone for NONE and for stages outside the mixed course, so
  // this reset decides where the view starts for them.
  if (RectTransform* content = scrollContent.get()) ViewUtils::SetRectAnchorX(content, 0);
  Map* m = map.get();
  if (!m) {
    // Without a map no icon callback will come, so the entry has to be reported here.
    CompleteEnter();
    return;
  }
  // The icons' looks are settled before ShowIcons, so that they pop in already showing the current
  // progress.
  m->UpdateIconOpenState();
  m->UpdateIconCompleteState();
  m->UpdateIconStarState();
  m->UpdateTitleColor();
  EnableCourseRows();
  m->ScrollTo(ApplicationGlobal::tempStage);
  m->UpdateStatusText();
  Ref<StageSelectState> self = MakeRef(this);
  m->ShowIcons([self] {
    if (StageSelectState* screen = self.get()) screen->CompleteEnter();
  });
}

void StageSelectState::EnableCourseRows() {
  Map* m = map.get();
  if (!m) return;
  for (SnackType course : {SnackType::SEQUENCE, SnackType::LOOP, SnackType::IF})
    if (ApplicationGlobal::selectedSnackMap.count(course)) m->EnableStages(course);
  // The mixed row is enabled without an entry in selectedSnackMap; the three courses above need
  // one.
  m->EnableStages(SnackType::MIXED);
}

void StageSelectState::OnExit(const StateOptions& /*options*/) {
  // The key is read as the destination of the switch, so it must already be set when OnExit runs.
  if (StateManager::Instance().currentStateKey != State::Ending) {
    FinishExit();
    return;
  }
  Effect* effect = Effect::instance();
  if (!effect) {
    FinishExit();
    return;
  }
  Ref<StageSelectState> self = MakeRef(this);
  effect->FadeInEndingBlack([self] {
    // The effect is looked up again because it may have gone during the fade; the exit goes on
    // with or without it.
    if (Effect* e = Effect::instance()) e->BackEndingBlack();
    if (StageSelectState* screen = self.get()) screen->FinishExit();
  });
}

void StageSelectState::FinishExit() {
  if (GameObject* root = root2d.get()) root->SetActive(false);
  if (Map* m = map.get()) m->HideIcons();
  SetShown(titleButton, false);
  SetShown(learnigLevelButton, false);
  HideContent();
  // Comes last, so the exit is reported only after the root, icons and backdrops have been
  // switched off.
  CompleteExit();
}

void StageSelectState::ShowContent() {
  if (BaseButton* button = settingButton.get()) button->Show();
  SetShown(background, true);
  SetShown(stageBg, true);
}

void StageSelectState::HideContent() {
  BaseState::HideContent();
  if (BaseButton* button = settingButton.get()) button->Hide();
  SetShown(background, false);
  SetShown(stageBg, false);
  ViewUtils::RelaseMemoery();
}

// Uses the screen's own modal window if it is set, else the shared instance. With closeOnCancel a
// CANCEL result hides the window; without the flag no result does so here.
void StageSelectState::ShowWindow(const char* key, bool closeOnCancel) {
  ModalWindow* modal = modalWindow ? modalWindow.get() : ModalWindow::instance();
  if (!modal) {
    LogError(std::string("StageSelectState: no modal window to show ") + key);
    return;
  }
  Ref<ModalWindow> target = MakeRef(modal);
  modal->Show(key).Subscribe([target, closeOnCancel](const StateModel::ModalWindowResult& result) {
    if (!closeOnCancel || result != StateModel::ModalWindowResult::CANCEL) return;
    if (ModalWindow* m = target.get()) m->Hide();
  });
}
