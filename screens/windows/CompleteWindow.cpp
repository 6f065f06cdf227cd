// The stage-complete and retry windows' sequences, and the complete window's step operations.
#include <memory>
#include <string>
#include <utility>

#include "core/catalogue/StageInfo.h"
#include "core/overlays/ViewUtils.h"
#include "core/userdata/UserModel.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/windows/CompleteStar.h"
#include "screens/windows/FaceFocusMaskEffect.h"
#include "screens/windows/LearningLevel.h"
#include "screens/windows/Master.h"
#include "screens/windows/ModalWindow.h"
#include "screens/windows/StarUI.h"
#include "screens/windows/WindowChildren.h"

using Result = StateModel::ModalWindowResult;
using WindowChildren::Child;
using WindowChildren::ChildButton;
using WindowChildren::ChildComponent;
using WindowChildren::SetActive;

namespace {

// Where the spotlight closes onto the complete text, and how wide it stays open.
constexpr Vector2 kCompleteSpot{-20, 122};
constexpr int kCompleteSpotSize = 850;
constexpr float kCompleteSpotSeconds = 0.5f;
constexpr float kCompleteCloseSeconds = 0.6f;
constexpr float kCompleteFadeSeconds = 0.2f;
constexpr float kCompleteFadeDelay = 0.3f;
constexpr float kTextGrowSeconds = 0.5f;
constexpr float kStarStepDelay = 0.1f;
constexpr float kStarShowDelay = 0.36f;
constexpr float kStarAllowance = 1.36f;
constexpr float kStarCaptionY = -200;
constexpr float kCaptionSeconds = 0.2f;
// Equals kStarAllowance + kNextStepDelay (1.36 + 1.0), so the star leaves at the same moment
// whether or not the sequence stops before the buttons. Change the three together.
constexpr float kTutorialStarSeconds = 2.36f;
constexpr float kNextStepDelay = 1.0f;
constexpr float kCertificateDelay = 0.84f + 0.2f;
constexpr float kGoEndingSeconds = 3.5f;
constexpr float kAfterPanelDelay = 0.1f;
constexpr float kButtonsSeconds = 0.45f;
constexpr float kButtonsTextY = 240;
constexpr float kButtonsCaptionY = -65;
constexpr float kButtonsCaptionDelay = 0.3f;
// Two buttons stand evenly around the centre at -360 and 360. With three, replay and map take -720
// and 0, which leaves the right side to the next button.
constexpr float kTwoButtonReplayX = -360;
constexpr float kTwoButtonMapX = 360;
constexpr float kThreeButtonReplayX = -720;
constexpr float kThreeButtonMapX = 0;
constexpr float kAnnouncementSeconds = 0.24f;
constexpr float kSkipFadeSeconds = 0.14f;
constexpr float kSkipFadeDelay = 0.34f;
constexpr float kAnnouncementOutSeconds = 0.2f;

constexpr int kRetrySpotSize = 370;
constexpr float kRetrySpotSeconds = 0.45f;
constexpr float kRetryCloseSeconds = 0.4f;
constexpr float kRetryPopSeconds = 0.14f;
constexpr float kRetryFadeSeconds = 0.14f;

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The complete window's options as the caller gave them; a missing or mistyped key is reported and read as
// its plain value, so the window still opens with all three buttons.
struct CompleteOptions {
  std::string opts;
  bool getStar = false;
  bool stopBeforeButton = false;
};

template <typename T>
T ReadOption(const ModalWindowOptions& options, const char* key, T fallback) {
  auto found = options.find(key);
  if (found != options.end()) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type
    // must match exactly: a string literal stored as const char* is not a std::string and yields
    // the fallback.
    if (const T* value = std::any_cast<T>(&found->second)) return *value;
  }
  LogError(std::string("ModalWindow: the complete window's option \"") + key + "\" is missing or of another type");
  return fallback;
}

CompleteOptions ReadCompleteOptions(const std::any& opts) {
  // Null for an empty any as well as for another type; both lead to the default options.
  const auto* options = std::any_cast<ModalWindowOptions>(&opts);
  if (!options) {
    LogError("ModalWindow: the complete window was opened without its options");
    return {};
  }
  CompleteOptions read;
  read.opts = ReadOption<std::string>(*options, "opts", "");
  read.getStar = ReadOption<bool>(*options, "getStar", false);
  read.stopBeforeButton = ReadOption<bool>(*options, "stopBeforeButton", false);
  return read;
}

// Closes the spotlight over seconds, then runs then; without a spotlight it only waits.
void CloseSpotlightThen(float seconds, std::function<void()> then) {
  // Either way the continuation comes after the given seconds, so callers can time their fades
  // against it without knowing whether a spotlight exists.
  if (FaceFocusMaskEffect* spot = FaceFocusMaskEffect::instance()) {
    spot->ScaleToZero(seconds, std::move(then));
  } else {
    Timer(seconds, std::move(then));
  }
}

void SetInteractable(BaseButton* button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace

GameObject* ModalWindow::CompleteChild(const char* path) const { return Child(gameCompleteConfirm.get(), path); }

// Reads the options at once but sets the window up inside Create, when the caller subscribes. From
// there control passes through callbacks: the spotlight closes in, CompleteTextStep runs, and
// later a button press reaches CloseComplete, which sends the answer.
ModalWindow::WindowAnswer ModalWindow::GameComplete(GameObject* /*window*/, const std::any& opts) {
  const CompleteOptions options = ReadCompleteOptions(opts);
  Ref<ModalWindow> self = MakeRef(this);
  return WindowAnswer::Create([self, options](WindowObserver observer) {
    ModalWindow* m = self.get();
    if (!m) return Disposable();
    GameObject* w = m->gameCompleteConfirm.get();
    BaseButton* next = ChildButton(w, "Horizontal/NextButton");
    BaseButton* map = ChildButton(w, "Horizontal/MapButton");
    BaseButton* replay = ChildButton(w, "Horizontal/ReplayButton");
    // The same window object serves each opening, so the parts that "noMix" swaps are first put
    // back to their plain state.
    SetActive(Child(w, "Horizontal/NextButton"), true);
    SetActive(Child(w, "Horizontal/NextButton_d"), false);
    SetActive(Child(w, "Horizontal/CannotNextStageBalloon"), false);

    m->goEnding_ = false;
    if (options.opts == "noNext") {
      SetInteractable(next, false);
    } else if (options.opts == "noMix") {
      SetActive(Child(w, "Horizontal/NextButton"), false);
      SetActive(Child(w, "Horizontal/NextButton_d"), true);
      SetActive(Child(w, "Horizontal/CannotNextStageBalloon"), true);
    } else if (options.opts == "goEnding") {
      m->goEnding_ = true;
    } else {
      SetInteractable(next, true);
    }
    // "kelmo" enabled the next button just above, yet it is hidden here along with the "noNext"
    // case. "noMix" keeps the three-button layout, because NextButton_d fills the right-hand
    // place.
    if (options.opts == "kelmo" || options.opts == "noNext") {
      ViewUtils::SetRectAnchorX(replay, kTwoButtonReplayX);
      ViewUtils::SetRectAnchorX(map, kTwoButtonMapX);
      SetActive(Child(w, "Horizontal/NextButton"), false);
    } else {
      ViewUtils::SetRectAnchorX(replay, kThreeButtonReplayX);
      ViewUtils::SetRectAnchorX(map, kThreeButtonMapX);
    }

    // These outlive this callback as members because CompleteTextStep and CloseComplete run later
    // and take no options.
    m->getStar_ = options.getStar;
    m->stopBeforeButton_ = options.stopBeforeButton;
    m->completeObserver_ = observer;

    // One answer per opening: the first press starts the close and the other buttons wait for it.
    auto closing = std::make_shared<bool>(false);
    auto wire = [self, observer, closing](BaseButton* button, Result result) {
      WireButton(button, [self, observer, closing, result] {
        if (*closing) return;
        *closing = true;
        if (ModalWindow* modal = self.get()) modal->CloseComplete(observer, result);
      });
    };
    wire(map, Result::HOME);
    wire(replay, Result::REPLAY);
    wire(next, Result::NEXT);

    // The row and the text stay hidden while the spotlight moves; CompleteTextStep brings back the
    // text, and the row waits for ShowGameCompleteButtons.
    SetActive(Child(w, "Horizontal"), false);
    SetActive(Child(w, "CompleteText"), false);
    FaceFocusMaskEffect* spot = FaceFocusMaskEffect::instance();
    auto textStep = [self] {
      if (ModalWindow* modal = self.get()) modal->CompleteTextStep();
    };
    // Without a spotlight the text step runs inside the subscribe call itself, so the caller may
    // see its effects before it gets the subscription back.
    if (!spot) {
      textStep();
      return Disposable();
    }
    spot->Ready();
    spot->ScaleTo(kCompleteSpot, kCompleteSpotSize, kCompleteSpotSeconds, 0, textStep);
    return Disposable();
  });
}

// Grows the text, starts the star if one was won, and then takes one of three routes: stop and
// report READY_BUTTON, go on to the ending, or show any due certificate followed by the buttons.
// The later steps run from timers, so each one looks the window up again.
void ModalWindow::CompleteTextStep() {
  GameObject* text = CompleteChild("CompleteText");
  if (text) {
    text->SetActive(true);
    // Starts from nothing in x and y so the scale animation below can grow the text; z stays at 1.
    text->transform()->SetLocalScale(Vector3(0, 0, 1));
  }
  const bool star = getStar_;
  float allowance = 0;
  Ref<ModalWindow> self = MakeRef(this);
  if (star) {
    // The star's own delay is added to this one: 0.1 + 0.36 puts it on screen about 0.46 s after
    // the text starts to grow.
    ViewUtils::SetTimer(kStarStepDelay, [self] {
      ModalWindow* m = self.get();
      if (!m) return;
      GameObject* caption = m->CompleteChild("StarConditional");
      ViewUtils::SetRectAnchorY(caption, kStarCaptionY);
      if (auto* sparkle = ChildComponent<CompleteStar>(m->gameCompleteConfirm.get(), "CompleteStar"))
        sparkle->Show(true, kStarShowDelay);
      SetActive(caption, true);
      if (StarUI* ui = caption ? caption->GetComponent<StarUI>() : nullptr) ui->ShowUI(kStarShowDelay, kCaptionSeconds);
    });
    // Makes room for the star before the next step: 1.36 + 1.0 = 2.36 s with a star, 1.0 s
    // without.
    allowance = kStarAllowance;
  }
  if (text) ViewUtils::ScaleAnimation(text, 0, kTextGrowSeconds, 0);

  if (stopBeforeButton_) {
    ViewUtils::SetTimer(kTutorialStarSeconds, [self, star] {
      if (ModalWindow* m = self.get(); m && star) m->HideCompleteStar();
    });
    // Sent at once, while the star may still be showing. No buttons follow from here, so whoever
    // listens has to continue the sequence.
    contentEventObserver.Dispatch(StateModel::ModalWindowContent::READY_BUTTON);
    return;
  }

  WindowObserver observer = completeObserver_;
  // Passing the observer makes the shared step answer GO_ENDING instead of showing buttons. The
  // certificates are not considered on this route, and their shown flags stay as they were.
  if (goEnding_) {
    ViewUtils::SetTimer(allowance + kNextStepDelay, [self, star, observer] {
      ModalWindow* m = self.get();
      if (!m) return;
      if (star) m->HideCompleteStar();
      m->HideCompleteText();
      m->ShowLearningLevelAndStar(false, star, observer, {});
    });
    return;
  }

  // Both values are taken before any flag is written, and the closures below carry these copies.
  const bool mixDue = StageInfo::IsAllMixComplete() && !UserModel::mixCertificateShown();
  const bool masterDue = StageInfo::IsMasterMission() && !UserModel::masterCertificateShown();
  std::function<void()> closeAction;
  float delay = allowance + kNextStepDelay;
  // When both certificates are due, the mix one goes first and AnnouncementStep leads on to the
  // master one. The master flag is left unset until then, so leaving the game before the skip
  // keeps that certificate due.
  if (mixDue) {
    UserModel::SetMixCertificateShown(true);
    delay = allowance + kCertificateDelay;
    closeAction = [self, masterDue] {
      if (ModalWindow* m = self.get())
        m->AnnouncementStep(masterDue, [self] {
          if (ModalWindow* modal = self.get()) modal->ShowTextAndButtons();
        });
    };
  } else if (masterDue) {
    UserModel::SetMasterCertificateShown(true);
    delay = allowance + kCertificateDelay;
    closeAction = [self] {
      if (ModalWindow* m = self.get())
        m->MasterStep([self] {
          if (ModalWindow* modal = self.get()) modal->ShowTextAndButtons();
        });
    };
  }
  ViewUtils::SetTimer(delay, [self, star, closeAction] {
    ModalWindow* m = self.get();
    if (!m) return;
    if (star) m->HideCompleteStar();
    m->HideCompleteText();
    // The empty observer selects the route that ends in buttons. A closeAction replaces that step
    // altogether, which is why both versions above call ShowTextAndButtons themselves.
    m->ShowLearningLevelAndStar(false, star, std::nullopt, closeAction);
  });
}

void ModalWindow::HideCompleteStar() {
  if (auto* caption = ChildComponent<StarUI>(gameCompleteConfirm.get(), "StarConditional")) caption->HideUI(0);
  if (auto* sparkle = ChildComponent<CompleteStar>(gameCompleteConfirm.get(), "CompleteStar")) sparkle->Hide(0);
}

// Everything overlaps: the fades start at 0.3 s and last 0.2 s, so they are over at 0.5 s, just
// before the spotlight closes at 0.6 s and the answer goes out.
void ModalWindow::CloseComplete(const WindowObserver& observer, Result result) {
  GameObject* row = CompleteChild("Horizontal");
  GameObject* text = CompleteChild("CompleteText");
  Ref<GameObject> rowRef = MakeRef(row);
  Ref<GameObject> textRef = MakeRef(text);
  CloseSpotlightThen(kCompleteCloseSeconds, [rowRef, textRef, observer, result] {
    // The faded parts get their full alpha back before the answer, because the next opening reuses
    // them and only switches them active.
    ViewUtils::SetCanvasGroupAlphaOne(rowRef.get());
    ViewUtils::SetImageColorAlphaOne(textRef.get());
    observer.OnNext(result);
    observer.OnCompleted();
  });
  if (row) ViewUtils::FadeOutCanvasGroup(row, kCompleteFadeSeconds, kCompleteFadeDelay);
  if (text) ViewUtils::FadeImage(text, 0, kCompleteFadeSeconds, kCompleteFadeDelay);
  if (auto* caption = ChildComponent<StarUI>(gameCompleteConfirm.get(), "StarConditional")) caption->HideUI(0);
  if (getStar_)
    if (auto* sparkle = ChildComponent<CompleteStar>(gameCompleteConfirm.get(), "CompleteStar"))
      sparkle->Hide(kCompleteFadeDelay);
}

void ModalWindow::ShowCompleteText() { SetActive(CompleteChild("CompleteText"), true); }

void ModalWindow::HideCompleteText() { SetActive(CompleteChild("CompleteText"), false); }

void ModalWindow::ShowTextAndButtons() {
  ShowCompleteText();
  ShowGameCompleteButtons(0);
}

// Brings in the button row and moves the text up to y = 240 to its final place. The star condition
// is shown here whether or not the star was won, at y = -65 instead of the -200 used during the
// star step.
void ModalWindow::ShowGameCompleteButtons(float delay) {
  if (GameObject* row = CompleteChild("Horizontal")) {
    row->SetActive(true);
    ShowButtons(row->transform(), delay, kButtonsSeconds);
  }
  ViewUtils::SetRectAnchorY(CompleteChild("CompleteText"), kButtonsTextY);
  GameObject* caption = CompleteChild("StarConditional");
  SetActive(caption, true);
  if (StarUI* ui = caption ? caption->GetComponent<StarUI>() : nullptr)
    ui->ShowUI(kButtonsCaptionDelay, kCaptionSeconds);
  ViewUtils::SetRectAnchorY(caption, kButtonsCaptionY);
}

// Without a new star the panel is skipped and the follow-up runs at once. In a tutorial the panel
// is shown and nothing else happens, so the caller must close it and continue. Otherwise a tap on
// the hit area closes the panel and runs closeAction, or nextStep if there is none.
void ModalWindow::ShowLearningLevelAndStar(bool isTutorial, bool getStar, std::optional<WindowObserver> observer,
                                           std::function<void()> closeAction) {
  Ref<ModalWindow> self = MakeRef(this);
  auto nextStep = [self, observer] {
    ModalWindow* m = self.get();
    if (!m) return;
    m->ShowCompleteText();
    if (!observer) {
      m->ShowGameCompleteButtons(0);
      return;
    }
    WindowObserver answer = *observer;
    // A countdown from an earlier run is dropped, so that two timers cannot both send GO_ENDING.
    m->goEndingTimer_.Dispose();
    m->goEndingTimer_ = Timer(kGoEndingSeconds, [answer] {
      answer.OnNext(Result::GO_ENDING);
      answer.OnCompleted();
    });
  };
  if (!getStar) {
    if (closeAction) {
      closeAction();
    } else {
      nextStep();
    }
    return;
  }
  GameObject* panel = learningLevelAndStar.get();
  SetActive(panel, true);
  LearningLevel* level = panel ? panel->GetComponent<LearningLevel>() : nullptr;
  if (level) level->ShowUI(false);
  if (isTutorial) return;

  GameObject* hit = learningLevelAndStarHit.get();
  SetActive(hit, true);
  if (level) level->ShowStageClearBg();
  BaseButton* hitButton = hit ? hit->GetComponent<BaseButton>() : nullptr;
  if (!hitButton) return;
  Ref<BaseButton> hitRef = MakeRef(hitButton);
  hitButton->SetDelayOnceClick([self, hitRef, closeAction, nextStep] {
    if (ModalWindow* m = self.get()) m->HideLearningLevelAndStar();
    if (BaseButton* b = hitRef.get()) {
      // The handler is removed and the hit area switched off, so it does not catch taps meant for
      // the buttons; the next use activates and wires it again.
      b->UnSetDelayOnceClick();
      b->gameObject()->SetActive(false);
    }
    if (closeAction) {
      closeAction();
    } else {
      ViewUtils::SetTimer(kAfterPanelDelay, nextStep);
    }
  });
}

void ModalWindow::HideLearningLevelAndStar() {
  GameObject* panel = learningLevelAndStar.get();
  if (!panel) return;
  if (auto* level = panel->GetComponent<LearningLevel>()) level->HideUI();
  panel->SetActive(false);
}

// Shows the announcement and waits for the skip button. The callback done runs once: after the
// fade-out, or at the end of the master step when masterDue is set.
void ModalWindow::AnnouncementStep(bool masterDue, std::function<void()> done) {
  GameObject* announcement = CompleteChild("Announcement");
  GameObject* skip = CompleteChild("SkipButton");
  SetActive(announcement, true);
  SetActive(skip, true);
  // Fades in from 0.34 s to 0.48 s, after the announcement's own 0.24 s entrance.
  if (skip) ViewUtils::FadeInImage(skip, kSkipFadeSeconds, kSkipFadeDelay, {}, true);
  Ref<ModalWindow> self = MakeRef(this);
  Ref<GameObject> announcementRef = MakeRef(announcement);
  Ref<GameObject> skipRef = MakeRef(skip);
  auto onSkip = [self, announcementRef, skipRef, masterDue, done] {
    ViewUtils::FadeOutImage(skipRef.get(), kAnnouncementOutSeconds);
    ViewUtils::FadeOutImage(announcementRef.get(), kAnnouncementOutSeconds);
    if (masterDue) {
      // Callers set just the mix flag before coming here, so the master flag is written at the
      // point where that certificate really appears.
      UserModel::SetMasterCertificateShown(true);
      if (ModalWindow* m = self.get()) m->MasterStep(done);
    }
    ViewUtils::SetTimer(kAnnouncementOutSeconds, [announcementRef, skipRef, masterDue, done] {
      SetActive(announcementRef, false);
      SetActive(skipRef, false);
      // With masterDue, MasterStep already holds done; calling it here too would bring the buttons
      // in behind the master certificate and run the follow-up twice.
      if (!masterDue && done) done();
    });
  };
  // Handed to the entrance animation as its callback, so the skip does not respond until that has
  // run. Without an announcement object it is armed directly, and the sequence can still be left.
  auto arm = [skipRef, onSkip] {
    if (GameObject* s = skipRef.get())
      if (auto* button = s->GetComponent<BaseButton>()) button->OnceClick(onSkip);
  };
  if (announcement) {
    ViewUtils::ShowCommonAnimation(announcement, kAnnouncementSeconds, 0, arm);
  } else {
    arm();
  }
}

void ModalWindow::MasterStep(std::function<void()> done) {
  Master* master = ChildComponent<Master>(gameCompleteConfirm.get(), "Master");
  // Without a Master object the follow-up runs immediately, so the buttons still arrive.
  if (!master) {
    if (done) done();
    return;
  }
  master->Show(0);
  Ref<Master> masterRef = MakeRef(master);
  // Ends a subscription left from an earlier showing, whose done would otherwise run as well.
  master->visibleDisposable.Dispose();
  master->visibleDisposable = master->state.Subscribe([masterRef, done](const std::string& state) {
    if (state != "Hide") return;
    Master* m = masterRef.get();
    if (!m) return;
    // Unsubscribes before Hide(), so a state change made there cannot enter this handler again and
    // repeat done.
    m->visibleDisposable.Dispose();
    m->Hide();
    if (done) done();
  });
}

// The certificate part of the sequence on its own, in the same order: mix first, then master. The
// action runs after whatever is shown, or straight away when nothing is due.
void ModalWindow::ShowAllClearOrMaster(std::function<void()> action) {
  const bool allComplete = StageInfo::IsAllMixComplete();
  const bool mixDue = allComplete && !UserModel::mixCertificateShown();
  const bool masterDue = StageInfo::IsMasterMission() && !UserModel::masterCertificateShown();
  Log(std::string(">>>>> ShowAllClearOrMaster:") + BoolText(allComplete) + ":" +
      BoolText(UserModel::mixCertificateShown()));
  if (mixDue) {
    // Stored before the announcement opens, so a second call in the meantime does not show it
    // again.
    UserModel::SetMixCertificateShown(true);
    AnnouncementStep(masterDue, std::move(action));
  } else if (masterDue) {
    UserModel::SetMasterCertificateShown(true);
    MasterStep(std::move(action));
  } else if (action) {
    action();
  }
}

// Takes the screen position in pixels as a Vector2 inside opts. With anything else the spotlight
// aims at the middle of the screen, for example (960, 540) on 1920 by 1080.
ModalWindow::WindowAnswer ModalWindow::Retry(GameObject* window, const std::any& opts) {
  Vector2 pixels(0, 0);
  if (const auto* position = std::any_cast<Vector2>(&opts)) {
    pixels = *position;
  } else {
    LogError("ModalWindow: the retry window was opened without the character's screen position");
    pixels = Vector2(static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2);
  }
  Ref<GameObject> target = MakeRef(window);
  return WindowAnswer::Create([target, pixels](WindowObserver observer) {
    GameObject* w = target.get();
    if (!w) return Disposable();
    GameObject* replay = Child(w, "CanvasGroup/ReplayButton");
    GameObject* map = Child(w, "CanvasGroup/MapButton");
    GameObject* failure = Child(w, "FailureText");
    Ref<GameObject> replayRef = MakeRef(replay), mapRef = MakeRef(map), failureRef = MakeRef(failure);

    auto closing = std::make_shared<bool>(false);
    // Both buttons share this closure and its flag, so one press decides the answer. The images
    // fade for 0.14 s while the spotlight takes 0.4 s, and the result is sent once it has closed.
    auto close = [observer, closing, replayRef, mapRef, failureRef](Result result) {
      if (*closing) return;
      *closing = true;
      for (const Ref<GameObject>* part : {&failureRef, &replayRef, &mapRef})
        if (GameObject* go = part->get()) ViewUtils::FadeOutImage(go, kRetryFadeSeconds);
      CloseSpotlightThen(kRetryCloseSeconds, [observer, result] {
        observer.OnNext(result);
        observer.OnCompleted();
      });
    };
    WireButton(replay ? replay->GetComponent<BaseButton>() : nullptr, [close] { close(Result::CANCEL); });
    WireButton(map ? map->GetComponent<BaseButton>() : nullptr, [close] { close(Result::MAP); });

    // Hidden until the spotlight has settled on the target; popIn then activates them.
    SetActive(replay, false);
    SetActive(map, false);
    SetActive(failure, false);
    auto popIn = [replayRef, mapRef, failureRef] {
      SetActive(replayRef, true);
      SetActive(mapRef, true);
      SetActive(failureRef, true);
      // The starts are staggered by 0.05 s: the text at 0, replay at 0.05 and map at 0.1, so the
      // last one finishes at 0.24 s.
      ViewUtils::ShowCommonAnimation(failureRef.get(), kRetryPopSeconds, 0);
      ViewUtils::ShowCommonAnimation(replayRef.get(), kRetryPopSeconds, 0.05f);
      ViewUtils::ShowCommonAnimation(mapRef.get(), kRetryPopSeconds, 0.1f);
    };
    FaceFocusMaskEffect* spot = FaceFocusMaskEffect::instance();
    if (!spot) {
      popIn();
      return Disposable();
    }
    spot->Ready();
    // The position arrives in screen pixels but the spotlight works in canvas coordinates, like
    // the constant kCompleteSpot, so it is converted first.
    spot->ScaleTo(ViewUtils::ScreentToCanvasPos(pixels, true), kRetrySpotSize, kRetrySpotSeconds, 0, popIn);
    return Disposable();
  });
}
