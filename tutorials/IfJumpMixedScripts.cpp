#include "tutorials/IfJumpMixedScripts.h"

#include "capture/panel/CommandPanelTab.h"
#include "gameplay/MainGameView.h"

// Step positions in the comments are those of a full run; a restarted ending numbers its steps from 0. Column tabs
// are 0 for PROGRAM, 1 for A and 2 for B.

namespace {

// Seconds in which a script brings a column tab to the front.
constexpr float kShowTabSeconds = 0.2f;

void ShowTab(TutorialBase* script, int tab) {
  if (CommandPanelTab* panel = script->commandPanelTab.get()) panel->ShowTab(tab, kShowTabSeconds);
}

// A back-arrow callback that brings the column tab to the front.
TutorialBase::Callback ShowTabCallback(TutorialBase* script, int tab) {
  return [script, tab] { ShowTab(script, tab); };
}

// A step that brings the column tab to the front and goes on at once.
TutorialBase::Step ShowTabStep(TutorialBase* script, int tab) {
  return [script, tab](const Invoker::Param& param) {
    ShowTab(script, tab);
    param->toNext();
  };
}

// The balloon of the JUMP_1 camera step, shown again each time the child comes back to it.
constexpr const char* kJump1CameraBalloon = "Jump/Stage1/Stage_01_shot_comment2";

}  // namespace

void If1Tutorial::_StartTutorialSequence() {
  NewInvoker();
  ShowTransparentOverlay();
  AddSteps({
      ShowRoute("If/Stage1/Route"),
      WaitPanelNextClick("If/Stage1/Stage_01_shot_comment1", true, true, false, false),
      WaitPressCameraAction("If/Stage1/Stage_01_shot_comment2", 1, false),
      WaitPanelNextPreClick("If/Stage1/Stage_01_shot_comment3", 2, LeaveShotMode(), true, true),
      // The main program.
      WaitPressShutter("If/Stage1/Stage_01_shot_comment4", "If/Stage1/Stage_01_shot_comment5", 3, 2, [] {}, true,
                       true, false, false, false),
      WaitTabClickAction("If/Stage1/Stage_01_shot_comment6", 4, [] {}, true, false),
      WaitSomSeconds(1),
      WaitPanelNextPreClick("If/Stage1/Stage_01_shot_comment7", 5, ShowTabCallback(this, 0), true, true),
      WaitSomSeconds(0),  // 8: back arrows and retry balloons that name it lead through it into the A shot
      // The A program.
      WaitPressShutter("", "If/Stage1/Stage_01_shot_comment5", 8, 2, [] {}, false, true, true, false, false),
      WaitBackClickAction("", 9, nullptr, false, false, ""),
      ShowTabStep(this, 0),
      WaitSomSeconds(0.8f),
      ShowPlayAction("If/Stage1/Stage_01_shot_comment8", 10, ShowTabCallback(this, 1), false),
  });
  EndOfTutorial();
}

void If1Tutorial::EndOfTutorial() {
  RunSteps({
      WaitShowABtnAttentionAction(),  // 14
      WaitCompleteAction(),
      WaitPanelClick("If/Stage1/Stage_01_shot_comment9", true, true, false),
      WaitPanelClick("If/Stage1/Stage_01_shot_comment10", true, true, false),
      WaitLearningLevelPanelClick("If/Stage1/Stage_01_shot_comment11"),
      WaitShowCompleteBtnsAction(),
  });
}

void If2Practice::_StartTutorialSequence() {
  OpenPractice("If/Stage2/Stage_02_shot_comment1");
  EndOfTutorial();
}

void If2Practice::EndOfTutorial() { RunPracticeEnding("If/Stage2/Stage_02_shot_comment2"); }

void If3Practice::_StartTutorialSequence() {
  OpenPractice("If/Stage3/Stage_03_shot_comment1");
  EndOfTutorial();
}

void If3Practice::EndOfTutorial() { RunPracticeEnding("If/Stage3/Stage_03_shot_comment2"); }

void If4Tutorial::_StartTutorialSequence() {
  NewInvoker();
  ShowTransparentOverlay();
  AddSteps({
      ShowRoute("If/Stage4/Route"),
      WaitPanelNextClickHasTabAB("If/Stage4/Stage_04_shot_comment1"),
      WaitPressCameraAction("If/Stage4/Stage_04_shot_comment2", 1, false),
      WaitPanelNextPreClick("If/Stage4/Stage_04_shot_comment3", 2, LeaveShotMode(), true, true),
      // The main program.
      WaitPressShutter("If/Stage4/Stage_04_shot_comment4", "If/Stage4/Stage_04_shot_comment5", 3, 2, [] {}, true,
                       true, false, false, false),
      WaitTabClickAction("If/Stage4/Stage_04_shot_comment6", 4, [] {}, true, false),
      WaitSomSeconds(1),
      WaitPanelNextPreClick("If/Stage4/Stage_04_shot_comment7", 5, ShowTabCallback(this, 0), true, true),
      WaitSomSeconds(0),  // 8: leads into the A shot
      // The A program.
      WaitPressShutter("If/Stage4/Stage_04_shot_comment8", "If/Stage4/Stage_04_shot_comment5", 8, 2, [] {}, false,
                       true, true, false, false),
      WaitTabClickAction("If/Stage4/Stage_04_shot_comment9", 8, [] {}, false, true),
      WaitSomSeconds(1),
      WaitPanelNextPreClick("If/Stage4/Stage_04_shot_comment10", 10, ShowTabCallback(this, 1), true, true),
      WaitSomSeconds(0),  // 13: leads into the B shot
      // The B program.
      WaitPressShutter("If/Stage4/Stage_04_shot_comment11", "If/Stage4/Stage_04_shot_comment5", 13, 2, [] {}, false,
                       true, false, true, false),
      WaitBackClickAction("If/Stage4/Stage_04_shot_comment12", 13, [] {}, false, true, ""),
      ShowTabStep(this, 0),
      WaitSomSeconds(0.8f),
      ShowPlayAction("If/Stage4/Stage_04_shot_comment13", 15, ShowTabCallback(this, 2), false),
  });
  EndOfTutorial();
}

void If4Tutorial::EndOfTutorial() {
  RunSteps({
      WaitShowABtnAttentionAction(),  // 19
      WaitShowBBtnAttentionAction(),
      WaitCompleteAction(),
      WaitPanelClick("If/Stage4/Stage_04_shot_comment14", true, true, false),
      WaitLearningLevelPanelClick("If/Stage4/Stage_04_shot_comment15"),
      WaitShowCompleteBtnsAction(),
  });
}

void If5Practice::_StartTutorialSequence() {
  OpenPractice("If/Stage5/Stage_05_shot_comment1");
  EndOfTutorial();
}

void If5Practice::EndOfTutorial() { RunPracticeEnding("If/Stage5/Stage_05_shot_comment2"); }

void If6Practice::_StartTutorialSequence() {
  OpenPractice("If/Stage6/Stage_06_shot_comment1");
  EndOfTutorial();
}

void If6Practice::EndOfTutorial() { RunPracticeEnding("If/Stage6/Stage_06_shot_comment2"); }

void Jump1Tutorial::_StartTutorialSequence() {
  NewInvoker();
  ShowTransparentOverlay();
  AddSteps({
      ShowRoute("Jump/Stage1/Route"),
      WaitPanelNextClick("Jump/Stage1/Stage_01_shot_comment1", true, true, false, false),
      WaitPressCameraAction(kJump1CameraBalloon, 1, false),
      // Going back puts a fresh camera step at position 2, so coming back to it works the same every time.
      WaitPanelNextPreClick("Jump/Stage1/Stage_01_shot_comment3", 2,
                            [this] {
                              ForceBackToGameMain();
                              invoker->ChangeAction(2, WaitPressCameraAction(kJump1CameraBalloon, 1, false));
                            },
                            true, true),
      WaitPressShutter("", "Jump/Stage1/Stage_01_shot_comment7", 3, 2, [this] { mainGameView->RemoveAllCommand(); },
                       false, true, false, false, false),
      WaitBackClickAction("", 4, nullptr, false, false, ""),
      WaitSomSeconds(0.8f),
      ShowPlayAction("Jump/Stage1/Stage_01_shot_comment6", 5, [] {}, false),
  });
  EndOfTutorial();
}

void Jump1Tutorial::EndOfTutorial() {
  RunSteps({
      WaitCompleteAction(),  // 8
      WaitPanelClick("Jump/Stage1/Stage_01_shot_comment8", true, true, false),
      WaitLearningLevelPanelClick("Jump/Stage1/Stage_01_shot_comment9"),
      WaitShowCompleteBtnsAction(),
  });
}

void Jump2Tutorial::_StartTutorialSequence() {
  NewInvoker();
  ShowTransparentOverlay();
  AddSteps({
      ShowRoute("Jump/Stage2/Route"),
      WaitPanelNextClick("Jump/Stage2/Stage_02_shot_comment1", true, true, false, false),
      WaitPressCameraAction("Jump/Stage2/Stage_02_shot_comment2", 1, false),
      WaitPanelNextPreClick("Jump/Stage2/Stage_02_shot_comment3", 2, LeaveShotMode(), true, true),
      // On this stage the shot takes any program; the way back to the stage checks it and shows the retry balloon.
      WaitPressShutter("Jump/Stage2/Stage_02_shot_comment5", "Jump/Stage2/Stage_02_shot_comment7", 3, 2, [] {}, false,
                       true, false, false, false),
      WaitBackClickAction("", 4, nullptr, false, false, "Jump/Stage2/Stage_02_shot_comment7"),
      WaitSomSeconds(0.8f),
      ShowPlayAction("Jump/Stage2/Stage_02_shot_comment6", 5, [] {}, false),
  });
  EndOfTutorial();
}

void Jump2Tutorial::EndOfTutorial() {
  RunSteps({
      WaitCompleteAction(),  // 8
      WaitPanelClick("Jump/Stage2/Stage_02_shot_comment8", true, true, false),
      WaitLearningLevelPanelClick("Jump/Stage2/Stage_02_shot_comment9"),
      WaitShowCompleteBtnsAction(),
  });
}

void Mixed1Practice::_StartTutorialSequence() {
  NewInvoker();
  EndOfTutorial();
}

void Mixed1Practice::EndOfTutorial() { RunPracticeEnding("Mixed/Stage1/Stage_01_shot_comment1"); }
