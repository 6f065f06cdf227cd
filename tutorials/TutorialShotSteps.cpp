// The step builders for the shot cycle (camera button, shutter, plus shot, back), the run and the A and B buttons,
// and the two ways the scripts force the screen back to the camera or to the stage.
#include <string>
#include <vector>

#include "capture/camera/WebCamController.h"
#include "capture/panel/CommandPanelTab.h"
#include "capture/panel/ShutterBar.h"
#include "capture/program/VexbitModel.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "engine/log/Log.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameViewController.h"
#include "gameplay/MainGameView.h"
#include "gameplay/ZubController.h"
#include "tutorials/StepParts.h"
#include "tutorials/TutorialAttention.h"
#include "tutorials/TutorialBase.h"

using namespace StepParts;

namespace {

using Stage = GameViewUtil::Stage;
using WebCamState = StateModel::WebCamState;

// Seconds of the wipe when a step puts the screen back into shot mode.
constexpr float kShotWipeSeconds = 0.32f;
// Most pieces a guided shot shows whole, and what a longer shot is cut to.
constexpr size_t kMostWholePieces = 8;
// The camera handler of WaitPressShutter resizes anything above 8 pieces: 9 become 5, while 8 stay
// 8.
constexpr size_t kCutPieces = 5;
// JUMP_2 cuts to 9 instead, so 9 pieces stay 9 and 12 become 9. The limit of 8 is passed first, so
// the resize can't add blank pieces.
constexpr size_t kCutPiecesJump2 = 9;

// The shutter step lets these two stages through whatever was shot, and WaitBackClickAction judges
// the program instead. Both steps ask this function, so a stage added here moves its check from
// the one to the other.
bool AnyProgramPasses(Stage stage) { return stage == Stage::LOOP_7 || stage == Stage::JUMP_2; }
// On these stages the shutter step leaves the tabs unclickable when it ends; elsewhere its exit
// turns them on again.
bool FollowsTheCharacter(Stage stage) { return stage == Stage::IF_1 || stage == Stage::IF_4; }

void HideHint(const Ref<GameObject>& hint) {
  if (GameObject* h = hint.get()) ViewUtils::HideTutorialDialog(h);
}

void ShowHint(const Ref<GameObject>& hint) {
  if (GameObject* h = hint.get()) ViewUtils::ShowTutorialDialog(h, TutorialBase::kDialogShowSeconds);
}

GameObject* ObjectOf(const ParentChangeData& pcd) {
  Transform* t = pcd.targetTransform.get();
  return t ? t->gameObject() : nullptr;
}

// The pieces of the current column's committed program.
VexbitModel::Program CurrentProgram(const Ref<CommandPanelTab>& panel) {
  const StateModel::TabState tab = panel ? panel->currentTabState.Value() : StateModel::TabState::PROGRAM;
  return VexbitModel::Instance().GetCommands(tab);
}

// The wrong-program display: the camera stops, the screen dims and the retry balloon comes up.
void ShowRetry(TutorialBase& base, GameObject* retry, bool animated) {
  if (WebCamController* camera = base.webCamController.get()) camera->Pause();
  base.HideTransparentOverlay();
  base.ShowBlackOverlay();
  ShowBalloon(retry, animated);
}

}  // namespace

// Lifted controls go home before shot mode starts. The camera is paused last, after StartShotMode,
// so it is left paused whatever starting the mode did to it; ShowPlayAction, for one, resumes it a
// second later on a camera button press.
void TutorialBase::ForceBackToCamera(bool hideRemoveBtn) {
  if (auto* marker = TutorialAttentionCircle::instance()) marker->Hide();
  ViewUtils::BackObjects();
  HideBlackOverlay();
  if (CommandPanelTab* panel = commandPanelTab.get(); panel && hideRemoveBtn) panel->HideRemoveButton();
  if (mainGameView) mainGameView->StartShotMode(kShotWipeSeconds);
  if (WebCamController* camera = webCamController.get()) camera->Pause();
}

void TutorialBase::ForceBackToGameMain() {
  if (auto* marker = TutorialAttentionRect::instance()) marker->Hide();
  if (GameObject* tap1 = FindExplanation("Common/TutorialComment_Tap1")) ViewUtils::HideTutorialDialog(tap1);
  HideBlackOverlay();
  EndShotMode();
}

// MainCameraToDefault undoes the MainCameraToFront of the back step. The flag that step sets is
// cleared before CancelShotMode is called, or the cancel would meet it still set.
void TutorialBase::EndShotMode() {
  ViewUtils::BackObjects();
  ViewUtils::MainCameraToDefault();
  if (mainGameView) {
    mainGameView->SetDisabledCanceShotMode(false);
    mainGameView->CancelShotMode();
  }
}

// The lookups happen here, once, while the script is built; the returned function runs when the
// step starts and makes fresh state. SEQUENCE_1 gets dimming, balloon, marker and hint, while
// other stages just wait for the camera button. A press leads on after a second, and the prev
// arrow jumps to actionIndex.
TutorialBase::Step TutorialBase::WaitPressCameraAction(const std::string& path, int actionIndex, bool hideRemoveBtn) {
  Ref<GameObject> tap1 = MakeRef(FindExplanation("Common/TutorialComment_Tap1"));
  Ref<GameObject> balloon = MakeRef(FindExplanation(path));
  Ref<BaseButton> prev = MakeRef(FindArrow(path, "prev"));
  return [=, this](Param param) {
    // Shared by the handlers and the exit action: each closure holds a copy of the pointer, and
    // they must see the same pressed flag and dispose the same subscriptions.
    struct Start {
      Disposable lift, shot;
      bool pressed = false;
    };
    auto start = std::make_shared<Start>();
    const int column = GetCurrentTabIndex();
    const bool first = CurrentStage() == Stage::SEQUENCE_1;
    // The handlers hold the step weakly. A strong pointer would keep it alive for as long as the
    // panel keeps the subscription, and lock() gives null once it is gone.
    std::weak_ptr<InvokerParam> weak = param;
    if (first) {
      ShowBlackOverlay();
      if (balloon) ViewUtils::ShowTutorialDialog(balloon.get(), 0);
      Arm(prev.get(), [=, this] {
        HideBalloon(balloon.get(), true);
        if (auto* marker = TutorialAttentionCircle::instance()) marker->Hide();
        ViewUtils::BackObjects();
        HideBlackOverlay();
        HideHint(tap1);
        if (auto p = weak.lock()) p->JumpTo(actionIndex);
      });
      // The lift waits 0.3 seconds and is kept in start, so that leaving earlier cancels it;
      // otherwise the button would move above the overlay after the step had ended.
      start->lift = Later(0.3f, [this, column, tap1] {
        CommandPanelTab* panel = commandPanelTab.get();
        Transform* root = TransformOf(tutorialTempRoot);
        if (!panel || !root) return;
        const ParentChangeData lifted = panel->HighlightShotButton(root, column);
        if (GameObject* button = ObjectOf(lifted)) {
          if (auto* marker = TutorialAttentionCircle::instance()) {
            marker->Show(button, true);
            marker->UpdatePosition(button, -5, 5);
          }
        }
        PlaceHint(tap1.get(), lifted.targetTransform.get(), 0, 172);
        ShowHint(tap1);
      });
    }
    if (CommandPanelTab* panel = commandPanelTab.get()) {
      start->shot = panel->OnShotClick.Subscribe([=, this](Component*) {
        // The step stays open for a second after the press, so without this flag a second press
        // would queue another toNext.
        if (start->pressed) return;
        start->pressed = true;
        if (first) {
          if (auto* marker = TutorialAttentionCircle::instance()) marker->Hide();
        }
        ViewUtils::BackObjects();
        if (first) {
          HideBlackOverlay();
          HideHint(tap1);
          HideBalloon(balloon.get(), true);
        }
        if (CommandPanelTab* tabs = commandPanelTab.get()) {
          tabs->ShowTab(0, 0.2f);
          if (hideRemoveBtn) tabs->HideRemoveButton();
        }
        ShowTransparentOverlay();
        // Two timers in a row: after 1 second the camera pauses and the next step opens, and 1.3
        // seconds later, 2.3 after the press, the transparent overlay goes. Neither is kept in
        // start, so the exit action doesn't cancel the second one.
        Later(1.0f, [this, weak] {
          if (WebCamController* camera = webCamController.get()) camera->Pause();
          if (auto p = weak.lock()) p->toNext();
          Later(1.3f, [this] { HideTransparentOverlay(); });
        });
      });
    }
    param->onExitAction = [=] {
      start->lift.Dispose();
      start->shot.Dispose();
      if (first) {
        Disarm(prev.get());
        HideBalloon(balloon.get(), true);
      }
    };
  };
}

// The step follows the camera: guidance shows while pieces are in view and goes when they leave. A
// shutter press compares the program with the first part (hasCommandValidationTwice) or with the
// whole expected one. A right program leads on, a wrong one raises the retry balloon of path2. The
// arrows return to actionIndex, and the background click, not offered on SEQUENCE_1, jumps to
// actionIndex2.
TutorialBase::Step TutorialBase::WaitPressShutter(const std::string& path1, const std::string& path2, int actionIndex,
                                                  int actionIndex2, Callback callback, bool hasCommandValidationTwice,
                                                  bool startAnimation, bool hasAbutton, bool hasBbutton,
                                                  bool isAdditional) {
  const bool hasInstruction = !path1.empty();
  Ref<GameObject> balloon = MakeRef(FindExplanation(path1));
  Ref<BaseButton> prev = MakeRef(FindArrow(path1, "prev"));
  Ref<GameObject> retry = MakeRef(FindExplanation(path2));
  Ref<BaseButton> retryNext = MakeRef(FindArrow(path2, "next"));
  Ref<GameObject> tap2 = MakeRef(FindExplanation("Common/TutorialComment_Tap2"));
  Ref<GameObject> exampleHint = MakeRef(FindExplanation("Common/TutorialComment_seq01_Tap"));
  return [=, this](Param param) {
    struct Start {
      // The camera currently sees pieces.
      bool isOk = false;
      // The shutter hint once guidance is shown, and the example-picture hint while a wrong program is shown.
      Ref<GameObject> tap, tapExImg;
      Disposable lift, shutter, back, camera;
    };
    auto start = std::make_shared<Start>();
    const Stage stage = CurrentStage();
    const bool first = stage == Stage::SEQUENCE_1;
    const int column = GetCurrentTabIndex();
    std::weak_ptr<InvokerParam> weak = param;
    CommandPanelTab* panel = commandPanelTab.get();
    WebCamController* camera = webCamController.get();

    // The parser is reset first and the camera resumed later, once the event handler below is
    // subscribed, so the first parse result finds a listener.
    if (camera) camera->ResetParser();
    if (mainGameView) mainGameView->DisposeRemoveCommandDisposable();
    if (stage != Stage::JUMP_1 && stage != Stage::JUMP_2) UpdatePannelTabInteraction(false);
    if (TutorialExampleImage* picture = exampleImage.get()) {
      picture->SetSprite(picture->gameObject(), stage, 0);
      // Replaces picture 0 set just above: a first-part step keeps 0, while a step that checks the
      // whole program shows 1, or 2 when hasBbutton is set.
      if (!hasCommandValidationTwice) picture->SetSprite(picture->gameObject(), stage, hasBbutton ? 2 : 1);
      picture->Show();
    }
    const bool addsMore = !hasInstruction || isAdditional;
    if (addsMore) {
      if (mainGameView) mainGameView->continuousCommandEnterMode = true;
      if (panel) panel->HidePlusButton();
    }

    auto showGuidance = [=, this] {
      HideTransparentOverlay();
      UpdatePannelTabInteraction(true);
      start->tap = tap2;
      // On the B tab the lift waits 0.3 seconds. The other columns still go through a timer, of 0
      // seconds, so hideGuidance can cancel the lift in the same way.
      start->lift = Later(column == 2 ? 0.3f : 0.0f, [=, this] {
        CommandPanelTab* tabs = commandPanelTab.get();
        Transform* root = TransformOf(tutorialTempRoot);
        if (!tabs || !root) return;
        const ParentChangeData lifted = tabs->HighlightShutterButton(root, column);
        if (first) {
          if (auto* marker = TutorialAttentionCircle::instance(); marker && ObjectOf(lifted)) {
            marker->Show(ObjectOf(lifted), true);
          }
          PlaceHint(tap2.get(), lifted.targetTransform.get(), 0, 172);
        }
        if (addsMore) tabs->EnableShot();
      });
      if (first) {
        ShowBlackOverlay();
        ShowHint(tap2);
        ShowBalloon(balloon.get(), startAnimation);
      }
      if (TutorialExampleImage* picture = exampleImage.get()) picture->Show();
    };
    auto hideGuidance = [=, this] {
      // While the wrong-program display is up, the dimming and the lifted picture belong to it, so
      // a camera event must not take them down. Handlers that end that display therefore clear
      // tapExImg before they call this.
      if (start->tapExImg) return;
      start->lift.Dispose();
      if (auto* marker = TutorialAttentionCircle::instance()) marker->Hide();
      ViewUtils::BackObjects();
      HideBlackOverlay();
      UpdatePannelTabInteraction(false);
      if (first) HideHint(tap2);
      HideBalloon(balloon.get(), true);
    };
    // Back to the instruction step with the pieces of this shot taken out.
    auto returnBack = [=, this] {
      hideGuidance();
      if (TutorialExampleImage* picture = exampleImage.get()) picture->Hide();
      if (WebCamController* cam = webCamController.get()) cam->Pause();
      HideTransparentOverlay();
      // Decides how much a return takes out. With a balloon, a first shot clears the program and
      // an additional one gives up just its own pieces; without one, the A or B flag asks for
      // clearing it.
      const bool removeAll = hasInstruction ? !isAdditional : (hasAbutton || hasBbutton);
      if (mainGameView) {
        if (removeAll) {
          mainGameView->RemoveAllCommand();
        } else {
          // Keeps the first part: with registeredCodeNum 3 and 5 pieces now in the column, 5 - 3 =
          // 2 are taken out.
          mainGameView->RemovePrevCommands(static_cast<int>(CurrentProgram(commandPanelTab).size()) -
                                           registeredCodeNum);
        }
      }
      if (auto p = weak.lock()) ReturnTo(p, actionIndex, callback);
    };

    if (panel) {
      start->shutter = panel->OnShotShutterButtonClick.Subscribe([=, this](Component*) {
        const Vexbits program = CurrentProgram(commandPanelTab);
        bool valid = false;
        if (hasCommandValidationTwice) {
          // Remembered at the press so that a later step can undo the second part alone. The count
          // is taken before the check, so a wrong program sets it too.
          registeredCodeNum = static_cast<int>(program.size());
          valid = isValidTutorialCode(program);
        } else {
          valid = isValidCode(program, 0);
        }
        if (AnyProgramPasses(stage) || valid) {
          hideGuidance();
          if (FollowsTheCharacter(stage)) UpdatePannelTabInteraction(false);
          Later(1.0f, [this, weak, stage] {
            // The back step checks the program on these stages and keeps the camera for it.
            if (!AnyProgramPasses(stage)) {
              if (WebCamController* cam = webCamController.get()) cam->Pause();
              HideTransparentOverlay();
            }
            if (auto p = weak.lock()) p->toNext();
          });
          return;
        }
        // A wrong program keeps the step open: nothing moves on until the retry arrow or, outside
        // SEQUENCE_1, the background click. The shutter button goes home before the example
        // picture is lifted in its turn.
        if (auto* marker = TutorialAttentionCircle::instance()) marker->Hide();
        ViewUtils::BackObjects();
        HideHint(tap2);
        HideBalloon(balloon.get(), true);
        ShowRetry(*this, retry.get(), startAnimation);
        start->tapExImg = exampleHint;
        LiftExampleImage(exampleHint.get());
      });
      if (!first) {
        start->back = panel->OnThumnbnailBgClick.Subscribe([=, this](Component*) {
          // Leaving the camera view takes a wrong program's display with it: dimming, hint and lifted picture.
          if (start->tapExImg) {
            if (PutBackExampleImage()) HideHint(exampleHint);
            start->tapExImg = Ref<GameObject>();
          }
          hideGuidance();
          if (TutorialExampleImage* picture = exampleImage.get()) picture->Hide();
          if (WebCamController* cam = webCamController.get()) cam->Pause();
          HideTransparentOverlay();
          // All pieces go, the first part included, whereas returnBack may keep that part.
          if (mainGameView) mainGameView->RemoveAllCommand();
          EndShotMode();
          Log(">>>>>>>> backClicked call");
          if (auto p = weak.lock()) p->JumpTo(actionIndex2);
        });
      }
    }
    if (camera) {
      start->camera = camera->eventObserver.Subscribe([=, this](const WebCamState& event) {
        if (event != WebCamState::PARSE_END) return;
        WebCamController* cam = webCamController.get();
        if (!cam) return;
        // The game screen shows what the controller holds, so a long shot is cut there.
        std::vector<GameViewUtil::Vexbit>& pieces = cam->currentCodeList;
        if (pieces.size() > kMostWholePieces) pieces.resize(stage == Stage::JUMP_2 ? kCutPiecesJump2 : kCutPieces);
        const bool seen = !pieces.empty();
        if (mainGameView) mainGameView->CodeParseEnd();
        // Guidance reacts to the change between none and some: counts of 0, 3, 4 and 0 pieces give
        // nothing, show, nothing, hide. Without this check each parse would show the balloon and
        // lift the button again.
        if (seen == start->isOk) return;
        if (seen) {
          showGuidance();
        } else {
          hideGuidance();
        }
        start->isOk = seen;
      });
      camera->Resume();
    }
    if (hasInstruction) Arm(prev.get(), returnBack);
    // The order matters: the picture goes back, the mark is cleared, then returnBack runs, whose
    // hideGuidance would otherwise return at once and leave the screen dimmed.
    Arm(retryNext.get(), [=, this] {
      if (PutBackExampleImage()) HideHint(exampleHint);
      start->tapExImg = Ref<GameObject>();
      returnBack();
    });

    // The example picture isn't hidden here: it stays up for the back step, which hides it when
    // the camera view is left.
    param->onExitAction = [=, this] {
      HideBalloon(balloon.get(), true);
      HideBalloon(retry.get(), true);
      Disarm(prev.get());
      Disarm(retryNext.get());
      start->lift.Dispose();
      start->shutter.Dispose();
      ViewUtils::BackObjects();
      start->back.Dispose();
      HideTransparentOverlay();
      start->camera.Dispose();
      if (!FollowsTheCharacter(stage)) UpdatePannelTabInteraction(true);
    };
  };
}

// The plus press reaches this step as an ordinary shutter click: the lifted shutter button is
// turned into the plus button for the length of the step, so the handler listens to
// OnShotShutterButtonClick and not to OnPlusButtonClick.
TutorialBase::Step TutorialBase::WaitPlusClickAction(const std::string& path, int actionIndex, Callback callback) {
  Ref<GameObject> balloon = MakeRef(FindExplanation(path));
  Ref<BaseButton> prev = MakeRef(FindArrow(path, "prev"));
  Ref<GameObject> hint = MakeRef(FindExplanation("Common/TutorialComment_seq04_Tap"));
  return [=, this](Param param) {
    struct Start {
      Disposable lift, shutter;
    };
    auto start = std::make_shared<Start>();
    const Stage stage = CurrentStage();
    const int column = GetCurrentTabIndex();
    const bool withHint = stage == Stage::SEQUENCE_4 || stage == Stage::LOOP_7 || stage == Stage::JUMP_2;
    std::weak_ptr<InvokerParam> weak = param;
    ShowBlackOverlay();
    Log(">>>>>>> WaitPlusClickAction call:" + std::to_string(column));
    start->lift = Later(0.1f, [this, column] {
      CommandPanelTab* panel = commandPanelTab.get();
      Transform* root = TransformOf(tutorialTempRoot);
      if (!panel || !root) return;
      panel->HighlightShutterButton(root, column);
      panel->EnableShot();
      panel->ToPlusShutterButton();
    });
    if (withHint) ShowHint(hint);
    ShowBalloon(balloon.get(), true);
    if (CommandPanelTab* panel = commandPanelTab.get()) {
      start->shutter = panel->OnShotShutterButtonClick.Subscribe([=, this](Component*) {
        HideBalloon(balloon.get(), true);
        ViewUtils::BackObjects();
        HideBlackOverlay();
        if (stage == Stage::SEQUENCE_4) {
          if (GameViewController* game = gameViewController.get()) game->AdditionalCodeLoadCount = 1;
        }
        if (auto p = weak.lock()) p->toNext();
      });
    }
    // Going back gives up the first part as well: the columns are emptied before the jump, so the
    // program is shot anew from actionIndex.
    Arm(prev.get(), [this, weak, balloon, actionIndex, callback] {
      BackWithProgramsCleared(balloon.get(), weak.lock(), actionIndex, callback);
    });
    param->onExitAction = [=, this] {
      start->lift.Dispose();
      // Undoes ToPlusShutterButton whichever way the step ends; otherwise the next shot step would
      // find the shutter still turned into a plus.
      if (CommandPanelTab* panel = commandPanelTab.get()) panel->ToNormalShutterButton();
      Disarm(prev.get());
      start->shutter.Dispose();
      if (withHint) HideHint(hint);
    };
  };
}

// Waits for the press that leaves the camera view. An accepted program ends shot mode and leads
// on. Three other ways lead to actionIndex: the plus button, which keeps the pieces, the retry
// arrow, which removes all of them, and the prev arrow, which removes an amount chosen by the
// flags and the stage.
TutorialBase::Step TutorialBase::WaitBackClickAction(const std::string& path, int actionIndex, Callback callback,
                                                     bool hasAButton, bool hasBButton, const std::string& path2) {
  Ref<GameObject> balloon = MakeRef(FindExplanation(path));
  Ref<BaseButton> prev = MakeRef(FindArrow(path, "prev"));
  Ref<GameObject> retry = MakeRef(FindExplanation(path2));
  Ref<BaseButton> retryNext = MakeRef(FindArrow(path2, "next"));
  Ref<GameObject> tap2 = MakeRef(FindExplanation("Common/TutorialComment_seq01_Tap2"));
  Ref<GameObject> exampleHint = MakeRef(FindExplanation("Common/TutorialComment_seq01_Tap"));
  return [=, this](Param param) {
    struct Start {
      // The wrong-program display is up.
      bool wrongShown = false;
      Disposable back, plus;
    };
    auto start = std::make_shared<Start>();
    const Stage stage = CurrentStage();
    const bool first = stage == Stage::SEQUENCE_1;
    const int column = GetCurrentTabIndex();
    std::weak_ptr<InvokerParam> weak = param;
    CommandPanelTab* panel = commandPanelTab.get();
    Transform* root = TransformOf(tutorialTempRoot);
    if (panel && root) {
      if (ShutterBar* bar = panel->GetShutterBar()) {
        if (BaseButton* back = bar->thumbnailBgButton.get()) back->SetInteractable(true);
      }
      const ParentChangeData lifted = panel->HighlightThumbnailBg(root);
      // The handlers below undo this: an accepted back press goes through EndShotMode to the
      // default depth, while the plus, retry and prev paths stay in the camera view and call
      // MainCameraToShotDepth.
      ViewUtils::MainCameraToFront();
      if (first) {
        if (Transform* root2 = TransformOf(tutorialTempRoot2)) panel->HighlightActionContainer(root2, column);
        ShowBlackOverlay();
        if (auto* marker = TutorialAttentionRect::instance(); marker && ObjectOf(lifted)) {
          marker->Show(ObjectOf(lifted), true);
        }
        ShowBalloon(balloon.get(), true);
        ShowHint(tap2);
      }
    } else {
      ViewUtils::MainCameraToFront();
    }
    if (mainGameView) mainGameView->SetDisabledCanceShotMode(true);
    if (panel) {
      start->back = panel->OnThumnbnailBgClick.Subscribe([=, this](Component*) {
        if (first) {
          if (auto* marker = TutorialAttentionRect::instance()) marker->Hide();
          HideBalloon(balloon.get(), true);
          HideBlackOverlay();
        }
        // On LOOP_7 and JUMP_2 the shutter accepted anything, so the whole program is judged here;
        // on other stages the press leads on without a check.
        if (AnyProgramPasses(stage) && !isValidCode(CurrentProgram(commandPanelTab), 0)) {
          // A second press while the display is up must not lift the picture again and lose its place.
          if (start->wrongShown) return;
          start->wrongShown = true;
          ShowRetry(*this, retry.get(), true);
          LiftExampleImage(exampleHint.get());
          return;
        }
        EndShotMode();
        if (mainGameView) mainGameView->DisposeRemoveCommandDisposable();
        if (TutorialExampleImage* picture = exampleImage.get()) picture->Hide();
        Log(">>>>>>>> backClicked call");
        if (auto p = weak.lock()) p->toNext();
      });
      if (!first) {
        // Goes for another shot with the pieces kept: nothing is removed, and continuous entry is
        // switched on before the jump. SEQUENCE_1 doesn't offer this way.
        start->plus = panel->OnPlusButtonClick.Subscribe([=, this](Component*) {
          if (mainGameView) mainGameView->continuousCommandEnterMode = true;
          ViewUtils::BackObjects();
          MainCameraToShotDepth();
          if (auto p = weak.lock()) p->JumpTo(actionIndex);
        });
      }
    }
    // Starts the program over: the picture returns to its place first, then the display goes, all
    // pieces are removed and the view returns to the shot depth before the jump.
    Arm(retryNext.get(), [=, this] {
      if (PutBackExampleImage()) HideHint(exampleHint);
      start->wrongShown = false;
      HideBalloon(retry.get(), true);
      HideBlackOverlay();
      if (mainGameView) mainGameView->RemoveAllCommand();
      ViewUtils::BackObjects();
      MainCameraToShotDepth();
      if (auto p = weak.lock()) p->JumpTo(actionIndex);
      if (stage != Stage::JUMP_2) UpdatePannelTabInteraction(true);
    });
    Arm(prev.get(), [=, this] {
      if (first) {
        if (auto* marker = TutorialAttentionRect::instance()) marker->Hide();
      }
      HideBalloon(balloon.get(), true);
      ViewUtils::BackObjects();
      HideBlackOverlay();
      MainCameraToShotDepth();
      if (WebCamController* camera = webCamController.get()) camera->Pause();
      if (mainGameView) {
        // With an A or B flag one command goes. On SEQUENCE_4 the second part goes, so 6 pieces
        // with 4 registered lose 2. Otherwise the program is cleared.
        if (hasAButton || hasBButton) {
          mainGameView->RemovePrevCommands(1);
        } else if (stage == Stage::SEQUENCE_4) {
          mainGameView->RemovePrevCommands(static_cast<int>(CurrentProgram(commandPanelTab).size()) -
                                           registeredCodeNum);
        } else {
          mainGameView->RemoveAllCommand();
        }
      }
      if (auto p = weak.lock()) ReturnTo(p, actionIndex, callback);
    });
    param->onExitAction = [=] {
      Disarm(prev.get());
      start->back.Dispose();
      Disarm(retryNext.get());
      start->plus.Dispose();
      if (first) HideHint(tap2);
    };
  };
}

// Waits for the play button, which leads on. Until then the child can return to the shot step: by
// the prev arrow or, outside SEQUENCE_1, by the camera button. Both force the screen into shot
// mode at once and jump a second later.
TutorialBase::Step TutorialBase::ShowPlayAction(const std::string& path, int actionIndex, Callback callback,
                                                bool hideRemoveBtn) {
  Ref<GameObject> balloon = MakeRef(FindExplanation(path));
  Ref<BaseButton> prev = MakeRef(FindArrow(path, "prev"));
  Ref<GameObject> tap5 = MakeRef(FindExplanation("Common/TutorialComment_Tap5"));
  return [=, this](Param param) {
    struct Start {
      Disposable play, shot;
    };
    auto start = std::make_shared<Start>();
    const bool first = CurrentStage() == Stage::SEQUENCE_1;
    std::weak_ptr<InvokerParam> weak = param;
    UpdatePannelTabInteraction(true);
    CommandPanelTab* panel = commandPanelTab.get();
    Transform* root = TransformOf(tutorialTempRoot);
    const ParentChangeData lifted = panel && root ? panel->HighlightPlayButton(root) : ParentChangeData{};
    if (first) {
      ShowTransparentOverlay();
      ShowBlackOverlay();
      if (auto* marker = TutorialAttentionCircle::instance(); marker && ObjectOf(lifted)) {
        marker->Show(ObjectOf(lifted), true);
        marker->UpdatePosition(ObjectOf(lifted), -5, 5);
      }
      ShowHint(tap5);
      ShowBalloon(balloon.get(), true);
    }
    // The delayed way back to the shot step is dropped when the step has ended meanwhile (play was pressed).
    auto backToShot = [this, weak, actionIndex](Callback then) {
      // The delay is longer than the 0.32-second wipe that ForceBackToCamera asks for, so the jump
      // comes after it.
      Later(1.0f, [this, weak, actionIndex, then] {
        Param p = OpenStep(weak);
        if (!p) return;
        if (then) then();
        // The callback may itself end the step, so the step is looked up afresh before the jump.
        if (Param still = OpenStep(weak)) still->JumpTo(actionIndex);
      });
    };
    if (panel) {
      start->play = panel->OnPlayButtonClick.Subscribe([=, this](Component*) {
        if (first) {
          if (auto* marker = TutorialAttentionCircle::instance()) marker->Hide();
          HideHint(tap5);
          HideBalloon(balloon.get(), true);
        }
        ViewUtils::BackObjects();
        if (first) {
          HideBlackOverlay();
          HideTransparentOverlay();
        }
        if (auto p = weak.lock()) p->toNext();
      });
      if (!first) {
        start->shot = panel->OnShotClick.Subscribe([=, this](Component*) {
          ForceBackToCamera(hideRemoveBtn);
          if (TutorialExampleImage* picture = exampleImage.get()) picture->Show();
          // Here the callback runs at once and the camera resumes after the second; the prev arrow
          // below instead delays the callback and doesn't resume the camera itself.
          if (callback) callback();
          backToShot([this] {
            if (WebCamController* camera = webCamController.get()) camera->Resume();
          });
        });
      }
    }
    Arm(prev.get(), [=, this] {
      if (first) {
        HideHint(tap5);
        HideBalloon(balloon.get(), true);
      }
      ForceBackToCamera(hideRemoveBtn);
      if (TutorialExampleImage* picture = exampleImage.get()) picture->Show();
      backToShot(callback);
    });
    param->onExitAction = [=] {
      start->play.Dispose();
      start->shot.Dispose();
      Disarm(prev.get());
    };
  };
}

// Moves on at the camera's next SHOT event, with the remove button pointed out just before; other
// camera states are ignored.
TutorialBase::Step TutorialBase::WaitShowRemoveBtnAttnAction() {
  return [this](Param param) {
    auto subscription = std::make_shared<Disposable>();
    std::weak_ptr<InvokerParam> weak = param;
    if (WebCamController* camera = webCamController.get()) {
      *subscription = camera->eventObserver.Subscribe([this, weak](const WebCamState& event) {
        if (event != WebCamState::SHOT) return;
        if (CommandPanelTab* panel = commandPanelTab.get()) panel->ShowRemoveButtonAttn();
        if (auto p = weak.lock()) p->toNext();
      });
    }
    param->onExitAction = [subscription] { subscription->Dispose(); };
  };
}

TutorialBase::Step TutorialBase::WaitShowABtnAttentionAction() { return ButtonAttentionAction(true); }

TutorialBase::Step TutorialBase::WaitShowBBtnAttentionAction() { return ButtonAttentionAction(false); }

// Follows the character during the run. Within 2 of the near point the button is lifted and made
// clickable; within 1 of the stop point the run is paused until the button is pressed. The press
// resumes the run and leads on, and the exit puts a lifted button back.
TutorialBase::Step TutorialBase::ButtonAttentionAction(bool isA) {
  Ref<GameObject> hint = MakeRef(FindExplanation(isA ? "Common/TutorialComment_TapA" : "Common/TutorialComment_TapB"));
  return [this, isA, hint](Param param) {
    struct Start {
      Disposable counter, click;
    };
    auto start = std::make_shared<Start>();
    const Stage stage = CurrentStage();
    ParentChangeData& pcd = isA ? abtnPcd : bbtnPcd;
    Ref<Transform>& parent = isA ? abutnParent : bbutnParent;
    Ref<BaseButton>& button = isA ? abutton : bbutton;
    // Cleared so that the exit can tell whether this step lifted the button: it puts the button
    // back just when the record has a target.
    pcd = ParentChangeData{};
    CommandPanelTab* panel = commandPanelTab.get();
    GameObject* buttonObject = panel ? (isA ? panel->GetAButtonObj() : panel->GetBButtonObj()) : nullptr;
    button = MakeRef(buttonObject ? buttonObject->GetComponent<BaseButton>() : nullptr);
    // Read before the lift moves the button under the tutorial root, as the exit needs the
    // original parent.
    parent = MakeRef(buttonObject ? buttonObject->transform()->parent() : nullptr);
    // Also serves as the mark that the button hasn't been offered yet: the counter handler below
    // schedules the offer while it isn't clickable.
    if (BaseButton* b = button.get()) b->SetInteractable(false);
    Vector3 near, stop;
    if (!isA) {
      near = Vector3(2, 0, 0);
      stop = Vector3(4, 0, 0);
    } else if (stage == Stage::IF_1) {
      near = Vector3(-2, 0, -1);
      stop = Vector3(2, 0, -1);
    } else {
      near = Vector3(-4, 0, -2);
      stop = Vector3(-2, 0, -2);
    }
    std::weak_ptr<InvokerParam> weak = param;

    auto offer = [=, this] {
      if (!OpenStep(weak)) return;
      CommandPanelTab* tabs = commandPanelTab.get();
      Transform* root = TransformOf(tutorialTempRoot);
      if (!tabs || !root) return;
      ParentChangeData& record = isA ? abtnPcd : bbtnPcd;
      record = isA ? tabs->HighlightAButton(root) : tabs->HighlightBButton(root);
      ShowBlackOverlay();
      PlaceHint(hint.get(), record.targetTransform.get(), 50, 112);
      ShowHint(hint);
      PanelEvent& click = isA ? tabs->OnAButtonClick : tabs->OnBButtonClick;
      start->click = click.Subscribe([this, weak](Component*) {
        if (mainGameView) mainGameView->forceHidePauseBtn = false;
        // Also called when the child presses before the stop point was reached; a pause still
        // waiting in its timer is then dropped by its OpenStep check.
        if (GameViewController* game = gameViewController.get()) game->PauseEnd();
        if (auto p = weak.lock()) p->toNext();
      });
      // Comes last, so the button can't be pressed before its handler is in place.
      if (BaseButton* b = (isA ? abutton : bbutton).get()) b->SetInteractable(true);
    };
    // A pause that arrives after the step has ended would leave the run stopped with nobody to resume it.
    auto pause = [this, weak] {
      if (!OpenStep(weak)) return;
      if (mainGameView) mainGameView->forceHidePauseBtn = true;
      if (GameViewController* game = gameViewController.get()) game->PauseStart();
    };

    if (Game::ZubController* character = zub.get()) {
      start->counter = character->SeqForUI_Main.Subscribe([=, this](int s) {
        // The first step isn't counted: values 1, 2 and 3 raise the count by 2.
        if (s > 1) ++currentZubSequence;
        if (!isA) {
          Log("SEQUENCE :" + std::to_string(s));
          Log(">>>>>>> currentZubSequence:" + std::to_string(currentZubSequence));
        }
        Game::ZubController* z = zub.get();
        if (!z) return;
        const Vector3 at = z->transform()->position();
        const float d0 = Vector3::Distance(at, near);
        const float d1 = Vector3::Distance(at, stop);
        BaseButton* b = (isA ? abutton : bbutton).get();
        const bool clickable = b && b->interactable();
        // The points are 2 apart here, so the stop point still lies within the near zone. For B at
        // x = 4, d0 is 2 and d1 is 0: a button not yet offered is offered first, and the pause
        // comes once it is clickable. The clickable test therefore belongs in the first condition.
        if (!isA || stage == Stage::IF_4) {
          if (d0 <= 2 && !clickable) {
            Later(0.1f, offer);
          } else if (d1 <= 1) {
            Later(0.05f, pause);
          }
        } else if (stage == Stage::IF_1) {
          // On IF_1 the points are 4 apart, so the zones of 2 and 1 can't overlap: at the stop
          // point d0 is 4 and d1 is 0, which leads to the pause.
          if (d0 <= 2) {
            if (!clickable) Later(0.1f, offer);
          } else if (d1 <= 1) {
            Later(0.05f, pause);
          }
        }
      });
    }

    param->onExitAction = [this, start, isA, stage, hint] {
      start->click.Dispose();
      ViewUtils::BackObjects();
      const ParentChangeData& record = isA ? abtnPcd : bbtnPcd;
      if (record.targetTransform) PutBack(record, (isA ? abutnParent : bbutnParent).get());
      // An A step outside IF_1, such as the one on IF_4, leaves the count standing for the steps
      // after it.
      if (!isA || stage == Stage::IF_1) currentZubSequence = 0;
      HideHint(hint);
      HideBlackOverlay();
      start->counter.Dispose();
    };
  };
}
