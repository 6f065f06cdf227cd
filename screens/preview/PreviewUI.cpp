/*
 * Runs the stage preview: shows one stage's texts and buttons, pages to the neighbouring playable
 * stage by arrow, drag or swipe, and reports back and play. Wake connects the buttons and the
 * touch events, and page requests from either go through Turn, which starts Animate: the texts
 * shrink, are refilled by UpdateUI while hidden, and return on a timer while the view moves.
 * changeObserver hears of the turn only when that move ends. _isPlaying blocks a second turn and
 * dragging, also during Back, while turning_ makes a press wait for the end of a turn.
 */
#include "screens/preview/PreviewUI.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "core/catalogue/StageInfo.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/DelayUtil.h"
#include "core/flow/GameReset.h"
#include "core/overlays/Effect.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/ui/GestureInfo.h"
#include "core/ui/InputEventArgs.h"
#include "core/ui/InputManager.h"
#include "core/ui/ToggleButton.h"
#include "core/userdata/TutorialModel.h"
#include "core/userdata/UserModel.h"
#include "engine/input/Screen.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameViewController.h"
#include "screens/preview/PreviewTitle.h"
#include "screens/preview/StageName.h"
#include "screens/windows/StarUI.h"

namespace {

// Delay after which the star condition and the help toggle's face are filled again, once the layout has settled.
constexpr float kSettleSeconds = 0.01f;
// Share of the screen width a drag must pass to turn the page.
constexpr float kPageDragShare = 0.5f;

// A function-local static is built on first use, so the reset hook below can rely on it whatever
// the order of static initialisation.
Ref<PreviewUI>& Registered() {
  static Ref<PreviewUI> pager;
  return pager;
}

[[maybe_unused]] const bool kReset = GameReset::Register("PreviewUI", [] { Registered() = nullptr; });

GameObject* ObjectOf(const Component* component) { return component ? component->gameObject() : nullptr; }

// Calls back on its second call only.
ViewUtils::Callback BothDone(ViewUtils::Callback callback) {
  // The count is shared because each copy of the returned function must lower the same one: 2 to 1
  // on the first call, 1 to 0 on the second, which calls back.
  auto left = std::make_shared<int>(2);
  return [left, callback = std::move(callback)] {
    if (--*left == 0) callback();
  };
}

}  // namespace

PreviewUI* PreviewUI::Instance() { return Registered().get(); }

void PreviewUI::Init() { Registered() = MakeRef(this); }

void PreviewUI::Wake() {
  titleRect = title ? dynamic_cast<RectTransform*>(title->transform()) : nullptr;
  // Handlers hold this reference and test it, so a click or touch arriving after the pager is gone
  // does nothing.
  Ref<PreviewUI> self = MakeRef(this);
  auto wire = [this](const Ref<BaseButton>& button, std::function<void()> action) {
    if (BaseButton* b = button.get()) b->onClick.Subscribe(std::move(action)).AddTo(lifetime());
  };
  wire(previewPrevButton, [self] {
    if (self) self->Prev();
  });
  wire(previewNextButton, [self] {
    if (self) self->Next();
  });
  wire(previewBackButton, [self] {
    if (self) self->OnPress(Press::BACK);
  });
  wire(previewPlayButton, [self] {
    if (self) self->OnPress(Press::PLAY);
  });

  InputManager& input = InputManager::Instance();
  using Gesture = void (PreviewUI::*)(const InputEventArgs&);
  const std::pair<Event<InputManager*, const InputEventArgs&>*, Gesture> gestures[] = {
      {&input.OnDown, &PreviewUI::OnTouchDown},
      {&input.OnDrag, &PreviewUI::OnTouchDrag},
      {&input.OnUp, &PreviewUI::OnTouchUp},
      {&input.OnSwipe, &PreviewUI::OnTouchSwipe},
  };
  for (const auto& [event, handler] : gestures) {
    event->Subscribe([self, handler](InputManager*, const InputEventArgs& e) {
      if (PreviewUI* pager = self.get()) (pager->*handler)(e);
    }).AddTo(lifetime());
  }
}

void PreviewUI::Start() {
  if (GameObject* ui = GameObject::Find("UI")) {
    canvasScaler = ui->GetComponent<CanvasScaler>();
    rectTransform = dynamic_cast<RectTransform*>(ui->transform());
  }
  ToggleButton* toggle = helpToggleButton.get();
  if (!toggle) return;
  // Set before the subscription below, so loading the saved value does not count as a change to be
  // saved.
  toggle->isOn.SetValue(UserModel::help());
  toggle->isOn.SubscribeChanges([](bool on) { UserModel::SetHelp(on); }).AddTo(lifetime());
  // tempStage is read when the toggle is used, so the guide setting goes to the stage current at
  // that moment.
  toggle->callback = [](bool on) { UserModel::SetGuide(ApplicationGlobal::tempStage, on); };
}

void PreviewUI::UpdateUI(Stage stage) {
  if (StageName* number = stageNum.get()) number->UpdateText(stage);
  if (PreviewTitle* text = previewTitle.get()) text->UpdateText(stage, "");
  if (GameObject* star = ObjectOf(starConditional.get())) star->SetActive(true);
  Ref<PreviewUI> self = MakeRef(this);
  DelayUtil::Action(kSettleSeconds)->Play([self, stage] {
    if (!self) return;
    if (StarUI* star = self->starConditional.get()) {
      star->UpdateUI(stage);
      star->ShowText(0, 0);
    }
  });

  ToggleButton* toggle = helpToggleButton.get();
  if (TutorialModel::Instance().IsTutorialModal(stage)) {
    hasHelp = true;
    if (toggle) {
      toggle->gameObject()->SetActive(true);
      toggle->isOn.SetValue(UserModel::IsGuideOn(stage));
    }
    DelayUtil::Action(kSettleSeconds)->Play([self, stage] {
      ToggleButton* t = self ? self->helpToggleButton.get() : nullptr;
      if (!t) return;
      // The setting is read again here, so a change made during the delay is not overwritten with
      // the older value.
      const bool on = UserModel::IsGuideOn(stage);
      t->isOn.SetValue(on);
      if (on) {
        t->ForceUpdateOn();
      } else {
        t->ForceUpdateOff();
      }
    });
  } else {
    // FadeButtons reads hasHelp, so without this the toggle would come back with the other
    // buttons.
    hasHelp = false;
    if (toggle) toggle->gameObject()->SetActive(false);
  }
  UpdateArrowButton(stage);
}

void PreviewUI::Hide() {
  for (GameObject* object : ButtonObjects()) {
    ViewUtils::SetImageColorAlphaZero(object);
    ViewUtils::SetRectScale(object, kHiddenScale);
  }
  ViewUtils::SetImageColorAlphaZero(title.get());
  ViewUtils::SetRectScale(title.get(), kHiddenScale);
  GameObject* toggle = ObjectOf(helpToggleButton.get());
  ViewUtils::SetCanvasGroupAlphaZero(toggle);
  ViewUtils::SetRectScale(toggle, kHiddenScale);
}

void PreviewUI::ShowUI(Stage, float delay) {
  Ref<PreviewUI> self = MakeRef(this);
  Timer(delay, [self] {
    if (!self) return;
    self->ShowText(0);
    self->ShowButtons();
  });
}

void PreviewUI::HideUI() {
  HideText();
  HideButtons();
}

void PreviewUI::HideText(Callback callback) {
  ViewUtils::FadeImage(title.get(), 0, kFadeSeconds);
  ViewUtils::AnimateRectScale(title.get(), kHiddenScale, kFadeSeconds);
  // The callback waits for both shrinks.
  ViewUtils::Callback done = callback ? BothDone(std::move(callback)) : ViewUtils::Callback();
  for (GameObject* text : {ObjectOf(stageNum.get()), ObjectOf(starConditional.get())}) {
    ViewUtils::FadeCanvasGroup(text, 0, kFadeSeconds);
    ViewUtils::AnimateRectScale(text, kHiddenScale, kFadeSeconds, 0, done);
  }
}

// All six tweens share one delay and duration, so the callback is hung on the last alone.
void PreviewUI::ShowText(float delay, Callback callback) {
  ViewUtils::FadeImage(title.get(), 1, kFadeSeconds, delay);
  ViewUtils::AnimateRectScale(title.get(), 1, kFadeSeconds, delay);
  ViewUtils::FadeCanvasGroup(ObjectOf(starConditional.get()), 1, kFadeSeconds, delay);
  ViewUtils::AnimateRectScale(ObjectOf(starConditional.get()), 1, kFadeSeconds, delay);
  ViewUtils::FadeCanvasGroup(ObjectOf(stageNum.get()), 1, kFadeSeconds, delay);
  ViewUtils::AnimateRectScale(ObjectOf(stageNum.get()), 1, kFadeSeconds, delay, std::move(callback));
}

void PreviewUI::HideButtons() { FadeButtons(false); }

void PreviewUI::ShowButtons() { FadeButtons(true); }

void PreviewUI::FadeButtons(bool shown) {
  const float alpha = shown ? 1.0f : 0.0f;
  const float scale = shown ? 1.0f : kHiddenScale;
  for (GameObject* object : ButtonObjects()) {
    if (!object) continue;
    object->SetActive(shown);
    ViewUtils::FadeImage(object, alpha, kFadeSeconds);
    ViewUtils::AnimateRectScale(object, scale, kFadeSeconds);
  }
  GameObject* toggle = ObjectOf(helpToggleButton.get());
  // Showing skips the toggle for a stage without help; hiding goes ahead whatever hasHelp says.
  if (!toggle || (shown && !hasHelp)) return;
  toggle->SetActive(shown);
  ViewUtils::FadeCanvasGroup(toggle, alpha, kFadeSeconds);
  ViewUtils::AnimateRectScale(toggle, scale, kFadeSeconds);
}

std::array<GameObject*, 4> PreviewUI::ButtonObjects() const {
  return {ObjectOf(previewPrevButton.get()), ObjectOf(previewNextButton.get()), ObjectOf(previewBackButton.get()),
          ObjectOf(previewPlayButton.get())};
}

void PreviewUI::Next() { Turn(true); }

void PreviewUI::Prev() { Turn(false); }

void PreviewUI::Turn(bool isNext) {
  if (_isPlaying) return;
  const Stage target = StageInfo::GetPlayableStageByDiff(ApplicationGlobal::tempStage, isNext ? 1 : -1);
  // Only a playable neighbour can be shown; a locked or missing one leaves the preview as it is.
  if (target == Stage::NONE) return;
  const auto event = isNext ? StateModel::PreviewUI::NEXT : StateModel::PreviewUI::PREV;
  Ref<PreviewUI> self = MakeRef(this);
  Animate(isNext, target, [self, event] {
    if (self) self->changeObserver.Dispatch(event);
  });
  // The arrows are set for the target explicitly, as tempStage still names the old stage until the
  // turn ends.
  UpdateArrowButton(target);
  currentStage = target;
}

void PreviewUI::Animate(bool isNext, Stage stage, Callback callback) {
  GameViewController* view = gameViewController.get();
  if (_isPlaying || !view) return;
  _isPlaying = true;
  // Kept apart from _isPlaying, which Back uses as well: only a turn makes OnPress hold a press
  // back.
  turning_ = true;
  Ref<PreviewUI> self = MakeRef(this);
  // UpdateUI waits for the shrink, so the old texts are not seen changing.
  HideText([self, stage] {
    if (self) self->UpdateUI(stage);
  });
  ShowTimerDisposable.Dispose();
  ShowTimerDisposable = Timer(kTextReturnSeconds, [self] {
    if (self) self->ShowText(0);
  });
  view->SetStageAnimate(stage, isNext, kPageSeconds, Ease::InOutCubic, Ease::InOutCubic,
                        [self, callback = std::move(callback)] {
                          // The order counts: listeners learn of the turn before _isPlaying lets
                          // another one start and before a held press is raised.
                          if (callback) callback();
                          if (!self) return;
                          self->_isPlaying = false;
                          self->turning_ = false;
                          // A back or play taken during the turn is raised now, for the stage just adopted.
                          if (std::optional<Press> press = std::exchange(self->pendingPress_, std::nullopt))
                            self->Raise(*press);
                        });
}

void PreviewUI::Back() {
  GameViewController* view = gameViewController.get();
  if (!view) return;
  // Dragging and turning stay blocked until the camera is back at rest. turning_ is not set here,
  // so back and play are still raised at once.
  _isPlaying = true;
  Ref<PreviewUI> self = MakeRef(this);
  view->ResetCameraPanning(kPageSeconds, Ease::InOutCubic, [self] {
    if (self) self->_isPlaying = false;
  });
}

bool PreviewUI::HasNext() const { return HasNext(ApplicationGlobal::tempStage); }

bool PreviewUI::HasPrev() const { return HasPrev(ApplicationGlobal::tempStage); }

bool PreviewUI::HasNext(Stage stage) { return StageInfo::GetPlayableStageByDiff(stage, 1) != Stage::NONE; }

bool PreviewUI::HasPrev(Stage stage) { return StageInfo::GetPlayableStageByDiff(stage, -1) != Stage::NONE; }

void PreviewUI::UpdateArrowButton(Stage stage) {
  if (BaseButton* next = previewNextButton.get()) next->SetInteractable(HasNext(stage));
  if (BaseButton* prev = previewPrevButton.get()) prev->SetInteractable(HasPrev(stage));
}

void PreviewUI::StartTutorial(Transform* tutorialRoot, Callback) {
  if (BaseButton* next = previewNextButton.get()) next->SetInteractable(false);
  if (BaseButton* prev = previewPrevButton.get()) prev->SetInteractable(false);
  // All four touch handlers test this flag, which shuts off paging by drag and swipe just as the
  // arrows are shut off above.
  swipeDisabled = true;
  if (Effect* effect = Effect::instance()) effect->ShowBlackOverlay();
  // pcd keeps what ClickPlayButtonAtTutorial needs to put the play button back, so StartTutorial
  // must come first.
  if (BaseButton* play = previewPlayButton.get())
    pcd = ViewUtils::ChangeParent(play->transform(), tutorialRoot);
}

void PreviewUI::ClickPlayButtonAtTutorial() {
  if (Effect* effect = Effect::instance()) effect->HideBlackOverlay();
  ViewUtils::ChangeParent(pcd);
}

void PreviewUI::OnPress(Press press) {
  // Play cancels the pending return of the texts, and during a turn back does too; otherwise they
  // would grow back after the player has chosen to leave.
  if (press == Press::PLAY || turning_) ShowTimerDisposable.Dispose();
  if (!turning_) {
    Raise(press);
    return;
  }
  // The turn adopts its stage only when it ends; the first press waits for that, a further one is dropped.
  if (!pendingPress_) pendingPress_ = press;
}

void PreviewUI::Raise(Press press) {
  if (press == Press::BACK) {
    OnPreviewBackButtonClick.Invoke(this);
    return;
  }
  PreviewEventArgs args;
  if (ToggleButton* toggle = helpToggleButton.get()) args.useHelp = toggle->isOn.Value();
  OnPreviewPlayButtonClick.Invoke(this, args);
}

void PreviewUI::OnTouchDown(const InputEventArgs& e) {
  if (swipeDisabled || !e.info) return;
  touchEnabled = true;
  firstPos = prePos = e.info->ScreenPosition;
  // Zero marks that no drag has been seen yet; OnTouchDrag replaces it with the first position it
  // gets.
  firstMovePos = Vector3::zero();
}

void PreviewUI::OnTouchDrag(const InputEventArgs& e) {
  if (swipeDisabled || !touchEnabled || _isPlaying || !e.info) return;
  const Vector3 position = e.info->ScreenPosition;
  if (firstMovePos == Vector3::zero()) firstMovePos = position;
  // Takes off the distance covered before the first drag event, so the page starts moving from
  // rest instead of jumping. Touch down at x = 100, first drag at 112, now 150: 50 - 12 = 38.
  const Vector3 pan = e.info->DeltaFromStartPosition - (firstMovePos - firstPos);
  float x = pan.x;
  // With no stage on that side the page follows at half the distance: a pan of 25 becomes 12.5,
  // and is truncated to 12.
  if ((x > 0 && !HasPrev()) || (x < 0 && !HasNext())) x /= 2;
  if (GameViewController* view = gameViewController.get()) view->SetCameraPanning(std::trunc(x));
  prePos = position;
}

void PreviewUI::OnTouchUp(const InputEventArgs& e) {
  // A swipe's release is left to OnTouchSwipe, and touchEnabled stays set so that handler still
  // accepts it.
  if (swipeDisabled || !touchEnabled || !e.info || e.info->IsSwipe) return;
  if (e.info->IsDragged) {
    const float dx = e.info->ScreenPosition.x - firstPos.x;
    // More than half the screen width is needed: 500 on a 1000-wide screen still goes back, 501
    // turns. dx is the full finger travel, not the halved pan.
    const bool farEnough = std::fabs(dx) / static_cast<float>(Screen::width()) > kPageDragShare;
    if (dx > 0 && farEnough && HasPrev()) {
      Prev();
    } else if (dx < 0 && farEnough && HasNext()) {
      Next();
    } else {
      Back();
    }
  }
  touchEnabled = false;
}

void PreviewUI::OnTouchSwipe(const InputEventArgs& e) {
  if (swipeDisabled || !touchEnabled || !e.info) return;
  if (e.info->direction == "horizontal") {
    // The sign runs opposite to a drag's dx: zero or less means the previous stage, above zero the
    // next.
    if (e.info->swipeValue <= 0) {
      if (HasPrev()) {
        Prev();
      } else {
        Back();
      }
    } else if (HasNext()) {
      Next();
    } else {
      Back();
    }
  }
  // The touch is used up, so later drag or release events are ignored until the next OnTouchDown.
  touchEnabled = false;
}
