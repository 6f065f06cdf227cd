/*
 * Lays out eight loop stages as lists of steps that the runner plays in the order they were
 * appended. Four scripts write out a route, a camera shot, a way back and a play step; the other
 * four hand one opening and one closing balloon to the shared practice helpers. Each
 * _StartTutorialSequence sets up the opening and then calls its own EndOfTutorial, which puts the
 * ending behind it. Steps refer to earlier ones by plain position, so a written-out opening must
 * begin at 0 in an empty runner.
 */
#include "tutorials/LoopScripts.h"

#include <string>
#include <vector>

// Step positions in the comments are those of a full run; a restarted ending numbers its steps from 0.

namespace {

using Steps = std::vector<TutorialBase::Step>;

// The opening that LOOP_3 and LOOP_5 share: one shot of the loop program with a pause after the camera, after the
// shot and after the way back. balloon is the common start of the stage's balloon paths.
Steps PausedShotOpening(TutorialBase& script, const std::string& route, const std::string& balloon) {
  // The back callback below keeps a copy of this pointer and can run long after this function has
  // returned, so the script must outlive its steps.
  TutorialBase* s = &script;
  // The positions passed here name steps the child acts on, not the pauses between them. The list
  // runs from 0 to 9: the play step at 9 leads back to 7, past the pause at 8, and the way back at
  // 7 leads to the shot at 5, past the pause at 6. Adding or removing a step means renumbering the
  // ones after it.
  return {
      s->ShowRoute(route),
      s->WaitPanelNextClick(balloon + "1_next", true, true, false, false),
      s->WaitPressCameraAction(balloon + "2_prevcam", 1, true),
      s->WaitSomSeconds(0.8f),
      s->WaitPanelNextPreClick(balloon + "3_prevnext", 2, [s] { s->ForceBackToGameMain(); }, true, true),
      s->WaitPressShutter(balloon + "4_prevshutter", balloon + "5_next", 4, 2, [] {}, false, true, false, false, false),
      s->WaitSomSeconds(0.8f),
      s->WaitBackClickAction(balloon + "6_prevstage", 5, [] {}, false, false, ""),
      s->WaitSomSeconds(0.8f),
      s->ShowPlayAction(balloon + "7_prevplay", 7, [] {}, true),
  };
}

// The ending that LOOP_3 and LOOP_5 share, from position 10.
Steps PausedShotEnding(TutorialBase& s, const std::string& balloon) {
  // No step here names a position, so the same list works at 10 to 13 in a full run and at 0 to 3
  // in a restarted ending.
  return {
      s.WaitCompleteAction(),
      s.WaitPanelNextClick(balloon + "8_next", true, true, false, false),
      s.WaitLearningLevelPanelClick(balloon + "9_hit"),
      s.WaitShowCompleteBtnsAction(),
  };
}

}  // namespace

void Loop1Tutorial::_StartTutorialSequence() {
  NewInvoker();
  ShowTransparentOverlay();
  // Without the pauses after the camera and the shot, the way back sits at 5 and the play step at
  // 7, which therefore passes 5 rather than 7.
  AddSteps({
      ShowRoute("Loop/Stage1/Route"),
      WaitPanelNextClick("Loop/Stage1/Stage_01_shot_comment1_next", true, true, false, false),
      WaitPressCameraAction("Loop/Stage1/Stage_01_shot_comment2_prevcam", 1, true),
      WaitPanelNextPreClick("Loop/Stage1/Stage_01_shot_comment3_prevnext", 2, LeaveShotMode(), true, true),
      WaitPressShutter("Loop/Stage1/Stage_01_shot_comment4_prevshutter", "Loop/Stage1/Stage_01_shot_comment5_next", 3,
                       2, [] {}, false, true, false, false, false),
      WaitBackClickAction("Loop/Stage1/Stage_01_shot_comment6_prevstage", 4, [] {}, false, false, ""),
      WaitSomSeconds(0.8f),
      ShowPlayAction("Loop/Stage1/Stage_01_shot_comment7_prev", 5, [] {}, true),
  });
  EndOfTutorial();
}

void Loop1Tutorial::EndOfTutorial() {
  AddSteps({WaitCompleteAction()});  // 8
  // Each balloon's back arrow returns to the one before it, wherever the ending starts in the runner.
  int previous =
      invoker->AddAction(WaitPanelNextClick("Loop/Stage1/Stage_01_shot_comment9_next", true, true, false, false), 0);
  // AddAction returns the position it filled, and each balloon takes the last one as its way back.
  // In a full run the first balloon is at 9, so these six land at 10 to 15 and go back to 9 to 14;
  // in a restarted ending they land at 2 to 7 and go back to 1 to 6.
  for (const char* balloon :
       {"Loop/Stage1/Stage_01_shot_comment10_prevnext", "Loop/Stage1/Stage_01_shot_comment11_prevnext",
        "Loop/Stage1/Stage_01_shot_comment12_prevnext", "Loop/Stage1/Stage_01_shot_comment13_prevnext",
        "Loop/Stage1/Stage_01_shot_comment14_prevnext", "Loop/Stage1/Stage_01_shot_comment15_prevnext"}) {
    previous = invoker->AddAction(WaitPanelNextPreClick(balloon, previous, [] {}, true, true), 0);
  }
  RunSteps({
      WaitLearningLevelPanelClick("Loop/Stage1/Stage_01_shot_comment16_hit"),
      WaitShowCompleteBtnsAction(),
  });
}

void Loop2Practice::_StartTutorialSequence() {
  // A practice names no positions, so these stages differ only in their balloon paths.
  OpenPractice("Loop/Stage2/Stage_02_shot_comment1_next");
  EndOfTutorial();
}

void Loop2Practice::EndOfTutorial() { RunPracticeEnding("Loop/Stage2/Stage_02_shot_comment2_hit"); }

void Loop3Tutorial::_StartTutorialSequence() {
  NewInvoker();
  ShowTransparentOverlay();
  // The prefix stops just before the balloon number, so adding "1_next" gives
  // "Loop/Stage3/Stage_03_shot_comment1_next". EndOfTutorial must pass the same prefix for
  // balloons 8 and 9.
  AddSteps(PausedShotOpening(*this, "Loop/Stage3/Route", "Loop/Stage3/Stage_03_shot_comment"));
  EndOfTutorial();
}

void Loop3Tutorial::EndOfTutorial() { RunSteps(PausedShotEnding(*this, "Loop/Stage3/Stage_03_shot_comment")); }

void Loop4Practice::_StartTutorialSequence() {
  OpenPractice("Loop/Stage4/Stage_04_shot_comment1_next");
  EndOfTutorial();
}

void Loop4Practice::EndOfTutorial() { RunPracticeEnding("Loop/Stage4/Stage_04_shot_comment2_hit"); }

void Loop5Tutorial::_StartTutorialSequence() {
  NewInvoker();
  ShowTransparentOverlay();
  AddSteps(PausedShotOpening(*this, "Loop/Stage5/Route", "Loop/Stage5/Stage_05_shot_comment"));
  EndOfTutorial();
}

void Loop5Tutorial::EndOfTutorial() { RunSteps(PausedShotEnding(*this, "Loop/Stage5/Stage_05_shot_comment")); }

void Loop6Practice::_StartTutorialSequence() {
  OpenPractice("Loop/Stage6/Stage_06_shot_comment1_next");
  EndOfTutorial();
}

void Loop6Practice::EndOfTutorial() { RunPracticeEnding("Loop/Stage6/Stage_06_shot_comment2_hit"); }

void Loop7Tutorial::_StartTutorialSequence() {
  NewInvoker();
  ShowTransparentOverlay();
  // With no pause between the shot at 5 and the way back at 6, the later positions are one lower
  // than in the shared opening: the play step at 8 goes back to 6.
  AddSteps({
      ShowRoute("Loop/Stage7/Route"),
      WaitPanelNextClick("Loop/Stage7/Stage_07_shot_comment1_next", true, true, false, false),
      WaitPressCameraAction("Loop/Stage7/Stage_07_shot_comment2_prevcam", 1, false),
      WaitSomSeconds(0.8f),
      WaitPanelNextPreClick("Loop/Stage7/Stage_07_shot_comment3_prevnext", 2, LeaveShotMode(), true, true),
      // On this stage the shot takes any program; the way back to the stage checks it and shows the retry balloon.
      WaitPressShutter("Loop/Stage7/Stage_07_shot_comment4_prevshutter", "Loop/Stage7/Stage_07_shot_comment5_next", 4,
                       2, [] {}, false, true, false, false, false),
      WaitBackClickAction("", 5, nullptr, false, false, "Loop/Stage7/Stage_07_shot_comment5_next"),
      WaitSomSeconds(0.8f),
      ShowPlayAction("Loop/Stage7/Stage_07_shot_comment7_prevplay", 6, [] {}, false),
  });
  EndOfTutorial();
}

void Loop7Tutorial::EndOfTutorial() {
  RunSteps({
      WaitCompleteAction(),  // 9
      WaitPanelNextClick("Loop/Stage7/Stage_07_shot_comment8_next", true, true, false, false),
      WaitLearningLevelPanelClick("Loop/Stage7/Stage_07_shot_comment9_hit"),
      WaitShowCompleteBtnsAction(),
  });
}

void Loop8Practice::_StartTutorialSequence() {
  OpenPractice("Loop/Stage8/Stage_08_shot_comment1_next");
  EndOfTutorial();
}

void Loop8Practice::EndOfTutorial() { RunPracticeEnding("Loop/Stage8/Stage_08_shot_comment2_hit"); }
