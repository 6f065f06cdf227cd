/*
 * Builds the step lists of eight stage scripts, four guided tutorials and four practices. A start
 * goes through _StartTutorialSequence, which makes a runner, queues the opening and calls
 * EndOfTutorial to queue the last steps and start the runner. A restart calls EndOfTutorial alone
 * on a new runner, so an ending may use nothing that its opening prepared. The whole numbers
 * passed to the steps are positions to go back to, counted from 0 in the full list, so adding,
 * removing or moving a step means renumbering those that point past it.
 */
#include "tutorials/SequenceScripts.h"

// Step positions in the comments are those of a full run; a restarted ending numbers its steps from 0.

void Sequence1Tutorial::_StartTutorialSequence() {
  // The runner has to exist first, because AddSteps calls straight into it.
  NewInvoker();
  ShowTransparentOverlay();
  // Going back does not always mean one step: the balloon at position 3 returns to 1, stepping
  // over the route at 2, and the play step at 9 returns to 7, stepping over the pause at 8.
  AddSteps({
      WaitPanelNextClick("Sequence/Stage1/Stage_01_shot_comment1", true, true, false, false),
      WaitPanelNextPreClick("Sequence/Stage1/Stage_01_shot_comment2", 0, [] {}, true, true),
      ShowRoute("Sequence/Stage1/Route"),
      WaitPanelNextPreClick("Sequence/Stage1/Stage_01_shot_comment3", 1, [] {}, true, true),
      WaitPressCameraAction("Sequence/Stage1/Stage_01_shot_comment4", 3, true),
      WaitPanelNextPreClick("Sequence/Stage1/Stage_01_shot_comment5", 4, LeaveShotMode(), true, true),
      // The shot bar's back button is not watched on this stage, so its position 0 goes unused.
      WaitPressShutter("Sequence/Stage1/Stage_01_shot_comment6", "Sequence/Stage1/Stage_01_shot_comment8", 5, 0,
                       [] {}, false, true, false, false, false),
      WaitBackClickAction("Sequence/Stage1/Stage_01_shot_comment7", 6, [] {}, false, false, ""),
      WaitSomSeconds(0.8f),
      ShowPlayAction("Sequence/Stage1/Stage_01_shot_comment9", 7, [] {}, true),
  });
  // Must stay last: it starts the runner, and the ending has to follow the opening in the queue.
  EndOfTutorial();
}

void Sequence1Tutorial::EndOfTutorial() {
  // No runner is made here, as both the opening and the restart have already made one; a new one
  // here would drop the queued opening.
  RunSteps({
      WaitCompleteAction(),  // 10
      WaitPanelClick("Sequence/Stage1/Stage_01_shot_comment10", true, true, false),
      WaitLearningLevelPanelClick("Sequence/Stage1/Stage_01_shot_comment11"),
      WaitShowCompleteBtnsAction(),
  });
}

void Sequence2Tutorial::_StartTutorialSequence() {
  NewInvoker();
  ShowTransparentOverlay();
  // The route comes first here, so the first balloon is position 1 and the camera step is 2. The
  // shutter step at 5 carries two positions: 4 for the slider balloon before it, and 2, the camera
  // step, for the shot bar's back button.
  AddSteps({
      ShowRoute("Sequence/Stage2/Route"),
      WaitPanelNextClick("Sequence/Stage2/Stage_02_shot_comment1", true, true, false, false),
      WaitPressCameraAction("Sequence/Stage2/Stage_02_shot_comment2", 1, true),
      WaitPanelNextPreClick("Sequence/Stage2/Stage_02_shot_comment3", 2, LeaveShotMode(), true, true),
      ShowSliderAndWaitPanelNextPreClick("Sequence/Stage2/Stage_02_shot_comment4", 3, [] {}, true, true),
      WaitPressShutter("Sequence/Stage2/Stage_02_shot_comment5", "Sequence/Stage2/Stage_02_shot_comment7", 4, 2,
                       [] {}, false, true, false, false, false),
      WaitBackClickAction("Sequence/Stage2/Stage_02_shot_comment6", 5, [] {}, false, false, ""),
      WaitSomSeconds(0.8f),
      ShowPlayAction("Sequence/Stage2/Stage_02_shot_comment8", 6, [] {}, true),
  });
  EndOfTutorial();
}

void Sequence2Tutorial::EndOfTutorial() {
  // Two plain balloons precede the learning level here, so a full run has positions 9 to 13 and a
  // restarted ending 0 to 4.
  RunSteps({
      WaitCompleteAction(),  // 9
      WaitPanelClick("Sequence/Stage2/Stage_02_shot_comment9", true, true, false),
      WaitPanelClick("Sequence/Stage2/Stage_02_shot_comment10", true, true, false),
      WaitLearningLevelPanelClick("Sequence/Stage2/Stage_02_shot_comment11"),
      WaitShowCompleteBtnsAction(),
  });
}

void Sequence3Practice::_StartTutorialSequence() {
  OpenPractice("Sequence/Stage3/Stage_03_shot_comment1");
  // Sits between the introduction at 0 and the ending, which then starts at 2. It belongs to the
  // opening alone, so a restarted ending does not mark the button again.
  AddSteps({WaitShowRemoveBtnAttnAction()});
  EndOfTutorial();
}

void Sequence3Practice::EndOfTutorial() { RunPracticeEnding("Sequence/Stage3/Stage_03_shot_comment2"); }

void Sequence4Tutorial::_StartTutorialSequence() {
  NewInvoker();
  ShowTransparentOverlay();
  // Both shutter steps, at 5 and 8, send the shot bar's back button to the camera step at 2, so
  // leaving the second shot goes back before the first part as well. Their other positions, 4 and
  // 7, lead only to the balloon just before each.
  AddSteps({
      ShowRoute("Sequence/Stage4/Route"),
      WaitPanelNextClick("Sequence/Stage4/Stage_04_shot_comment1", true, true, false, false),
      WaitPressCameraAction("Sequence/Stage4/Stage_04_shot_comment2", 1, false),
      WaitPanelNextPreClick("Sequence/Stage4/Stage_04_shot_comment3", 2, LeaveShotMode(), true, true),
      WaitPanelNextPreClick("Sequence/Stage4/Stage_04_shot_comment4", 3, [] {}, true, true),
      // The first part of the program, checked against its first three pieces.
      WaitPressShutter("Sequence/Stage4/Stage_04_shot_comment6", "Sequence/Stage4/Stage_04_shot_comment5", 4, 2,
                       [] {}, true, true, false, false, false),
      WaitPlusClickAction("Sequence/Stage4/Stage_04_shot_comment7", 5, [] {}),
      WaitPanelNextPreClick("Sequence/Stage4/Stage_04_shot_comment8", 6, [] {}, true, true),
      // The rest, appended to the same column and checked as the whole program.
      WaitPressShutter("Sequence/Stage4/Stage_04_shot_comment6", "Sequence/Stage4/Stage_04_shot_comment5", 7, 2,
                       [] {}, false, true, false, false, true),
      WaitBackClickAction("Sequence/Stage4/Stage_04_shot_comment6", 8, [] {}, false, false, ""),
      WaitSomSeconds(0.8f),
      ShowPlayAction("Sequence/Stage4/Stage_04_shot_comment9", 9, [] {}, false),
  });
  EndOfTutorial();
}

void Sequence4Tutorial::EndOfTutorial() {
  // Position 12 follows from the twelve opening steps, 0 to 11; on a restart this same step is 0.
  RunSteps({
      WaitCompleteAction(),  // 12
      WaitPanelClick("Sequence/Stage4/Stage_04_shot_comment10", true, true, false),
      WaitLearningLevelPanelClick("Sequence/Stage4/Stage_04_shot_comment11"),
      WaitShowCompleteBtnsAction(),
  });
}

void Sequence5Practice::_StartTutorialSequence() {
  OpenPractice("Sequence/Stage5/Stage_05_shot_comment1");
  // With only the introduction queued before it, the ending takes positions 1 to 3.
  EndOfTutorial();
}

void Sequence5Practice::EndOfTutorial() { RunPracticeEnding("Sequence/Stage5/Stage_05_shot_comment2"); }

void Sequence6Tutorial::_StartTutorialSequence() {
  NewInvoker();
  ShowTransparentOverlay();
  // The shortest guided opening, with eight steps: the shutter at 4 follows the balloon at 3
  // directly, and the play step at 7 returns to 5, past the pause at 6.
  AddSteps({
      ShowRoute("Sequence/Stage6/Route"),
      WaitPanelNextClick("Sequence/Stage6/Stage_06_shot_comment1", true, true, false, false),
      WaitPressCameraAction("Sequence/Stage6/Stage_06_shot_comment2", 1, false),
      WaitPanelNextPreClick("Sequence/Stage6/Stage_06_shot_comment3", 2, LeaveShotMode(), true, true),
      WaitPressShutter("Sequence/Stage6/Stage_06_shot_comment4", "Sequence/Stage6/Stage_06_shot_comment7", 3, 2,
                       [] {}, false, true, false, false, false),
      WaitBackClickAction("Sequence/Stage6/Stage_06_shot_comment5", 4, [] {}, false, false, ""),
      WaitSomSeconds(0.8f),
      ShowPlayAction("Sequence/Stage6/Stage_06_shot_comment6", 5, [] {}, false),
  });
  EndOfTutorial();
}

void Sequence6Tutorial::EndOfTutorial() {
  RunSteps({
      WaitCompleteAction(),  // 8
      WaitPanelClick("Sequence/Stage6/Stage_06_shot_comment8", true, true, false),
      WaitLearningLevelPanelClick("Sequence/Stage6/Stage_06_shot_comment9"),
      WaitShowCompleteBtnsAction(),
  });
}

void Sequence7Practice::_StartTutorialSequence() {
  OpenPractice("Sequence/Stage7/Stage_07_shot_comment1");
  // Nothing runs until this call, since OpenPractice only queues the introduction.
  EndOfTutorial();
}

void Sequence7Practice::EndOfTutorial() { RunPracticeEnding("Sequence/Stage7/Stage_07_shot_comment2"); }

void Sequence8Practice::_StartTutorialSequence() {
  OpenPractice("Sequence/Stage8/Stage_08_shot_comment1");
  EndOfTutorial();
}

// As in the other practices, RunPracticeEnding both queues the closing steps and starts the
// runner, so no step can be added to the script after it.
void Sequence8Practice::EndOfTutorial() { RunPracticeEnding("Sequence/Stage8/Stage_08_shot_comment2"); }
