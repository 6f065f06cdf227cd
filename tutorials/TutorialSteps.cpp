// The step builders for balloons, tab handles, waits, the route picture and the ending of a script.
#include <optional>

#include "capture/camera/WebCamController.h"
#include "capture/panel/CommandPanel.h"
#include "capture/panel/CommandPanelTab.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/TutorialModel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameViewController.h"
#include "gameplay/MainGameView.h"
#include "screens/windows/ModalWindow.h"
#include "tutorials/StepParts.h"
#include "tutorials/TutorialAttention.h"
#include "tutorials/TutorialBase.h"

using namespace StepParts;

// Builds the steps of a tutorial script, each one a closure that receives a shared InvokerParam
// when it runs. Builders that take a path look up their balloons and arrows while the script is
// being built, and the closure uses those references later. A running step typically shows an
// overlay and a balloon, wires up what ends it, and leaves the undoing in param->onExitAction.
// Going forward is param->toNext; going back is ReturnTo or BackWithProgramsCleared. Objects
// lifted under tutorialTempRoot are put back with ViewUtils::BackObjects.
TutorialBase::Step TutorialBase::WaitPanelClick(const std::string& path, bool startAnimation, bool endAnimation,
                                                bool isLearningLevel) {
  Ref<GameObject> balloon = MakeRef(FindExplanation(path));
  return [this, balloon, startAnimation, endAnimation, isLearningLevel](Param param) {
    // Shared by the timer, the click and the exit action, because the click subscription does not
    // exist until the timer has fired. An exit before that disposes an empty click.
    struct Start {
      Disposable arming, click;
    };
    auto start = std::make_shared<Start>();
    ShowBlackOverlay();
    ShowBalloon(balloon.get(), startAnimation);
    ModalWindow* window = modalWindow.get();
    if (isLearningLevel && window) {
      if (GameObject* panel = window->learningLevelAndStar.get()) {
        // Lifts the panel under the temporary root while the step runs; the BackObjects call in
        // the exit action is its counterpart.
        if (Transform* root = TransformOf(tutorialTempRoot)) ViewUtils::ChangeParent(panel->transform(), root);
      }
      // Without a game view controller the star counts as not earned.
      const bool star = gameViewController && gameViewController->CurrentStar.Value();
      window->ShowLearningLevelAndStar(true, star, std::nullopt, {});
    }
    // Held weakly because param owns the exit action, which owns start, which owns the click
    // handler. A strong pointer in that handler would close the ring and keep the param alive.
    std::weak_ptr<InvokerParam> weak = param;
    // The balloon becomes clickable half a second into the step, so a tap carried over from the
    // previous step does not dismiss it. A balloon without a BaseButton gets no click handler,
    // which leaves the timeout as the way forward.
    start->arming = Later(0.5f, [start, balloon, weak] {
      BaseButton* button = balloon ? balloon->GetComponent<BaseButton>() : nullptr;
      if (!button) return;
      start->click = button->OnceClick([weak] {
        if (auto p = weak.lock()) p->toNext();
      });
    });
    // A timeout moves on exactly as a click would, so the script does not stall on this balloon.
    param->onTimeoutAction = [weak] {
      if (auto p = weak.lock()) p->toNext();
    };
    param->onExitAction = [this, start, balloon, endAnimation, isLearningLevel] {
      // The timer goes first: cancelled before it fires, it can no longer subscribe a click for a
      // step that has ended.
      start->arming.Dispose();
      start->click.Dispose();
      HideBlackOverlay();
      HideBalloon(balloon.get(), endAnimation);
      if (isLearningLevel) {
        if (ModalWindow* window = modalWindow.get()) window->HideLearningLevelAndStar();
        ViewUtils::BackObjects();
      }
    };
  };
}

// The plain balloon step with both animations on and the learning level panel shown for its
// duration.
TutorialBase::Step TutorialBase::WaitLearningLevelPanelClick(const std::string& path) {
  return WaitPanelClick(path, true, true, true);
}

// Shows a balloon that is left through its next arrow or by timeout, optionally with tab handles
// lifted out of the command panel. If both highlight flags are set, isHighLightA wins.
TutorialBase::Step TutorialBase::WaitPanelNextClick(const std::string& path, bool startAnimation, bool endAnimation,
                                                    bool isHighLightA, bool isHighLightAB) {
  Ref<GameObject> balloon = MakeRef(FindExplanation(path));
  Ref<BaseButton> next = MakeRef(FindArrow(path, "next"));
  Ref<GameObject> tapTab1 = MakeRef(FindExplanation("Common/TutorialComment_TapTab1"));
  Ref<GameObject> tapTab2 = MakeRef(FindExplanation("Common/TutorialComment_TapTab2"));
  return [=, this](Param param) {
    ShowBlackOverlay();
    ShowBalloon(balloon.get(), startAnimation);
    CommandPanelTab* panel = commandPanelTab.get();
    Transform* root = TransformOf(tutorialTempRoot);
    // Remembers whether the lift really happened, since it also needs the panel and the temporary
    // root. The exit action then undoes the highlight just in that case.
    bool highlighted = false;
    if (panel && root && (isHighLightA || isHighLightAB)) {
      highlighted = true;
      // Column 1 is lifted in both modes, and its handle anchors the marker and the hint. With
      // isHighLightAB alone, column 2 is lifted as well, but the hint is still placed from the
      // column 1 handle, at offset (0, -704) instead of (0, -474).
      const ParentChangeData a = panel->HighlightTabAB(root, 1);
      Transform* handle = a.targetTransform.get();
      if (isHighLightA) {
        if (auto* marker = TutorialAttentionABtn::instance(); marker && handle) {
          marker->ShowTab(handle->gameObject(), false);
        }
        PlaceHint(tapTab1.get(), handle, 0, -474);
        if (tapTab1) ViewUtils::ShowTutorialDialog(tapTab1.get(), kDialogShowSeconds);
      } else {
        panel->HighlightTabAB(root, 2);
        if (auto* marker = TutorialAttentionABBtn::instance(); marker && handle) {
          marker->ShowTab(handle->gameObject(), true);
        }
        PlaceHint(tapTab2.get(), handle, 0, -704);
        if (tapTab2) ViewUtils::ShowTutorialDialog(tapTab2.get(), kDialogShowSeconds);
      }
    }
    std::weak_ptr<InvokerParam> weak = param;
    // The arrow hides the balloon with animation whatever endAnimation says; that flag applies to
    // the hide in the exit action.
    Arm(next.get(), [balloon, weak] {
      HideBalloon(balloon.get(), true);
      if (auto p = weak.lock()) p->toNext();
    });
    param->onTimeoutAction = [weak] {
      if (auto p = weak.lock()) p->toNext();
    };
    param->onExitAction = [=, this] {
      Disarm(next.get());
      if (highlighted) {
        ViewUtils::BackObjects();
        if (auto* marker = TutorialAttentionABtn::instance()) marker->Hide();
        if (auto* marker = TutorialAttentionABBtn::instance()) marker->Hide();
        if (tapTab1) ViewUtils::HideTutorialDialog(tapTab1.get());
        if (tapTab2) ViewUtils::HideTutorialDialog(tapTab2.get());
      }
      HideBlackOverlay();
      HideBalloon(balloon.get(), endAnimation);
    };
  };
}

// Passes isHighLightA as false and isHighLightAB as true, so columns 1 and 2 are both lifted.
TutorialBase::Step TutorialBase::WaitPanelNextClickHasTabAB(const std::string& path) {
  return WaitPanelNextClick(path, true, true, false, true);
}

// Balloon with two arrows: next moves on, prev returns to the step at actionIndex and hands
// callback to ReturnTo. No timeout action is set here, so the arrows are the exits this step wires
// up.
TutorialBase::Step TutorialBase::WaitPanelNextPreClick(const std::string& path, int actionIndex, Callback callback,
                                                       bool startAnimation, bool endAnimation) {
  Ref<GameObject> balloon = MakeRef(FindExplanation(path));
  Ref<BaseButton> prev = MakeRef(FindArrow(path, "prev"));
  Ref<BaseButton> next = MakeRef(FindArrow(path, "next"));
  return [=, this](Param param) {
    ShowBlackOverlay();
    ShowBalloon(balloon.get(), startAnimation);
    std::weak_ptr<InvokerParam> weak = param;
    Arm(prev.get(), [balloon, weak, actionIndex, callback] {
      // Going back drops the balloon without animation, while going forward animates it away.
      HideBalloon(balloon.get(), false);
      if (auto p = weak.lock()) ReturnTo(p, actionIndex, callback);
    });
    Arm(next.get(), [balloon, weak] {
      HideBalloon(balloon.get(), true);
      if (auto p = weak.lock()) p->toNext();
    });
    param->onExitAction = [=, this] {
      Disarm(prev.get());
      Disarm(next.get());
      HideBlackOverlay();
      HideBalloon(balloon.get(), endAnimation);
    };
  };
}

// Wraps the two-arrow balloon step and adds the lifted slider, its marker and a tap hint. The
// arrows and balloon are looked up again because the inner closure keeps its own references
// private, and the exit action below needs them.
TutorialBase::Step TutorialBase::ShowSliderAndWaitPanelNextPreClick(const std::string& path, int actionIndex,
                                                                    Callback callback, bool startAnimation,
                                                                    bool endAnimation) {
  Step inner = WaitPanelNextPreClick(path, actionIndex, std::move(callback), startAnimation, endAnimation);
  Ref<GameObject> hint = MakeRef(FindExplanation("Common/TutorialComment_seq02_Tap"));
  Ref<BaseButton> prev = MakeRef(FindArrow(path, "prev"));
  Ref<BaseButton> next = MakeRef(FindArrow(path, "next"));
  Ref<GameObject> balloon = MakeRef(FindExplanation(path));
  return [=, this](Param param) {
    // Must run before the exit action is set below, because the inner step assigns
    // param->onExitAction too and would overwrite it.
    inner(param);
    CommandPanelTab* panel = commandPanelTab.get();
    Transform* root = TransformOf(tutorialTempRoot);
    if (panel && root) {
      const ParentChangeData slider = panel->HighlightSlider(root);
      if (auto* marker = TutorialAttentionSlider::instance(); marker && slider.targetTransform) {
        marker->Show(slider.targetTransform->gameObject(), false, 80);
      }
    }
    // The hint does not depend on the slider having been lifted.
    if (hint) ViewUtils::ShowTutorialDialog(hint.get(), kDialogShowSeconds);
    // Replaces the inner step's exit action rather than adding to it, so the disarming, overlay
    // and balloon work has to be repeated here. Anything new in the inner exit action must be
    // copied here as well.
    param->onExitAction = [=, this] {
      Disarm(prev.get());
      Disarm(next.get());
      ViewUtils::BackObjects();
      HideBlackOverlay();
      if (auto* marker = TutorialAttentionSlider::instance()) marker->Hide();
      if (hint) ViewUtils::HideTutorialDialog(hint.get());
      // The arrow that ended the step has hidden the balloon already; a reset has not.
      HideBalloon(balloon.get(), endAnimation);
    };
  };
}

// Waits for a click on a real command panel tab, with a prev arrow for going back. The highlight
// flags choose both the lifted handle and the tab whose click counts.
TutorialBase::Step TutorialBase::WaitTabClickAction(const std::string& path, int actionIndex, Callback callback,
                                                    bool isHighLightA, bool isHighLightB) {
  Ref<GameObject> balloon = MakeRef(FindExplanation(path));
  Ref<BaseButton> prev = MakeRef(FindArrow(path, "prev"));
  Ref<GameObject> tapTabA = MakeRef(FindExplanation("Common/TutorialComment_TapTabA"));
  Ref<GameObject> tapTabB = MakeRef(FindExplanation("Common/TutorialComment_TapTabB"));
  // Index into commandPanelList: isHighLightA gives 1, even if both flags are set, isHighLightB
  // alone gives 2, and neither gives 0. With 0 nothing is lifted, but the step still waits for a
  // click on the first panel.
  const int column = isHighLightA ? 1 : (isHighLightB ? 2 : 0);
  return [=, this](Param param) {
    struct Start {
      Disposable arming, tabClick;
    };
    auto start = std::make_shared<Start>();
    ShowBlackOverlay();
    CommandPanelTab* panel = commandPanelTab.get();
    Transform* root = TransformOf(tutorialTempRoot);
    if (panel && root && (isHighLightA || isHighLightB)) {
      const ParentChangeData lifted = panel->HighlightTabAB(root, column);
      Transform* handle = lifted.targetTransform.get();
      auto* marker = TutorialAttentionABtn::instance();
      if (isHighLightA) {
        if (marker && handle) marker->ShowTab(handle->gameObject(), false);
        PlaceHint(tapTabA.get(), handle, -200, -474);
        if (tapTabA) ViewUtils::ShowTutorialDialog(tapTabA.get(), kDialogShowSeconds);
      } else {
        if (marker && handle) marker->ShowTabB(handle->gameObject());
        PlaceHint(tapTabB.get(), handle, -300, -374);
        if (tapTabB) ViewUtils::ShowTutorialDialog(tapTabB.get(), kDialogShowSeconds);
      }
    }
    ShowBalloon(balloon.get(), true);
    std::weak_ptr<InvokerParam> weak = param;
    // Tab interaction is switched on together with the subscription, half a second in, so earlier
    // taps do not count.
    start->arming = Later(0.5f, [this, start, weak, column, balloon] {
      UpdatePannelTabInteraction(true);
      CommandPanelTab* tabs = commandPanelTab.get();
      // Guards the index: column 2 needs at least three panels in the list. With a shorter list
      // target stays null and no tab click is awaited.
      CommandPanel* target = tabs && column < static_cast<int>(tabs->commandPanelList.size())
                                 ? tabs->commandPanelList[static_cast<size_t>(column)].get()
                                 : nullptr;
      if (!target) return;
      // Puts the balloon, lifted handle, overlay and tab interaction back before toNext, so the
      // script moves on from a restored screen.
      start->tabClick = target->OnTabClick.Subscribe([this, weak, balloon](Component*) {
        HideBalloon(balloon.get(), true);
        ViewUtils::BackObjects();
        HideBlackOverlay();
        UpdatePannelTabInteraction(false);
        if (auto p = weak.lock()) p->toNext();
      });
    });
    // Back uses BackWithProgramsCleared where the other balloon steps use ReturnTo, with the same
    // index and callback.
    Arm(prev.get(), [this, weak, balloon, actionIndex, callback] {
      BackWithProgramsCleared(balloon.get(), weak.lock(), actionIndex, callback);
    });
    param->onExitAction = [=, this] {
      start->arming.Dispose();
      if (auto* marker = TutorialAttentionABtn::instance()) marker->Hide();
      if (tapTabA) ViewUtils::HideTutorialDialog(tapTabA.get());
      if (tapTabB) ViewUtils::HideTutorialDialog(tapTabB.get());
      if (CommandPanelTab* tabs = commandPanelTab.get()) tabs->ToNormalShutterButton();
      Disarm(prev.get());
      start->tabClick.Dispose();
    };
  };
}

// Pauses the script for delay seconds under the transparent overlay. The overlay is removed before
// toNext, so it does not carry over from this step into the next.
TutorialBase::Step TutorialBase::WaitSomSeconds(float delay) {
  return [this, delay](Param param) {
    ShowTransparentOverlay();
    std::weak_ptr<InvokerParam> weak = param;
    Later(delay, [this, weak] {
      HideTransparentOverlay();
      if (auto p = weak.lock()) p->toNext();
    });
  };
}

// Shows the route picture for a moment; a tap on the overlay ends it early.
TutorialBase::Step TutorialBase::ShowRoute(const std::string& path) {
  Ref<GameObject> picture = MakeRef(FindExplanation(path));
  return [this, picture](Param param) {
    ShowTransparentOverlay();
    if (GameObject* route = picture.get()) {
      route->SetActive(true);
      // The rectangle is worked out when the step runs, not when it is built, because it depends
      // on the game view and the current stage.
      const Rect rect = ViewUtils::GetRouteRect(gameViewController.get(), route, CurrentStage());
      if (RectTransform* t = ViewUtils::GetRect(route)) {
        t->SetAnchoredPosition(rect.position());
        t->SetSizeDelta(rect.size());
      }
      ViewUtils::FadeInImage(route, 0.3f);
    }
    std::weak_ptr<InvokerParam> weak = param;
    // When time runs out just the picture is hidden here; the overlay and its click handler are
    // removed by the exit action.
    Later(1.2f, [picture, weak] {
      if (GameObject* route = picture.get()) route->SetActive(false);
      if (auto p = weak.lock()) p->toNext();
    });
    ViewUtils::SetClickTransparentOverlay([this, picture, weak] {
      if (GameObject* route = picture.get()) route->SetActive(false);
      HideTransparentOverlay();
      ViewUtils::UnsetClickTransparentOverlay();
      if (auto p = weak.lock()) p->toNext();
    });
    param->onExitAction = [this, picture] {
      if (GameObject* route = picture.get()) route->SetActive(false);
      HideTransparentOverlay();
      ViewUtils::UnsetClickTransparentOverlay();
    };
  };
}

// Waits until the modal window's content becomes READY_BUTTON, then a further 2.36 seconds, before
// hiding the complete text and moving on. Other content values are ignored. Without a modal window
// nothing is subscribed, so this step does not advance itself.
TutorialBase::Step TutorialBase::WaitCompleteAction() {
  return [this](Param param) {
    auto subscription = std::make_shared<Disposable>();
    std::weak_ptr<InvokerParam> weak = param;
    if (ModalWindow* window = modalWindow.get()) {
      *subscription = window->contentEventObserver.SubscribeChanges([this, weak](StateModel::ModalWindowContent c) {
        if (c != StateModel::ModalWindowContent::READY_BUTTON) return;
        Later(2.36f, [this, weak] {
          if (ModalWindow* w = modalWindow.get()) w->HideCompleteText();
          if (auto p = weak.lock()) p->toNext();
        });
      });
    }
    // Stops listening on exit, so later content changes cannot start another delayed advance.
    param->onExitAction = [subscription] { subscription->Dispose(); };
  };
}

// Ends the tutorial for the current stage and starts the closing display. Despite its name it does
// not wait: toNext is called at once, and the buttons appear when ShowAllClearOrMaster runs its
// callback.
TutorialBase::Step TutorialBase::WaitShowCompleteBtnsAction() {
  return [this](Param param) {
    HideTransparentOverlay();
    // Called before the window check, so the stage's tutorial is ended even if there is no modal
    // window to show the result.
    TutorialModel::Instance().End(CurrentStage());
    if (ModalWindow* window = modalWindow.get()) {
      // The callback captures this reference instead of the tutorial object, so it does not rely
      // on the tutorial still existing when it runs.
      Ref<ModalWindow> ref = modalWindow;
      window->ShowAllClearOrMaster([ref] {
        if (ModalWindow* w = ref.get()) {
          w->ShowCompleteText();
          w->ShowGameCompleteButtons(0);
        }
      });
    }
    param->toNext();
  };
}
