#pragma once
#include <string>
#include <vector>

#include "tutorials/TutorialBase.h"

// What every stage script has in common: a start that runs the base's start and then the script's opening, a
// restart that runs the base's restart and then the ending alone on a fresh runner, and the ways of adding steps.
// A script fills in its opening (which ends by adding the ending) and its ending (which starts the runner).
template <class Base>
class StageScript : public Base {
 public:
  using Step = TutorialBase::Step;
  using Callback = TutorialBase::Callback;

  using Base::Base;

  // Marks the tutorial as running, then builds the whole script and runs it from its first step.
  void StartTutorialSequence() override {
    Base::StartTutorialSequence();
    _StartTutorialSequence();
  }

  // Runs the ending alone, numbered from 0, on a fresh runner.
  void RestartEndOfTutorial() override {
    Base::RestartEndOfTutorial();
    this->NewInvoker();
    EndOfTutorial();
  }

 protected:
  // Appends the steps to the runner in order, none with a time limit.
  void AddSteps(const std::vector<Step>& steps) {
    for (const Step& step : steps) this->invoker->AddAction(step, 0);
  }

  // Appends the last steps and starts the runner.
  void RunSteps(const std::vector<Step>& steps) {
    AddSteps(steps);
    this->invoker->Execute();
  }

  // The back-arrow callback that takes the child out of shot mode back to the stage.
  Callback LeaveShotMode() {
    return [this] { this->ForceBackToGameMain(); };
  }

  // A practice's opening: a fresh runner (no click catcher) and the introduction balloon, animated in and out.
  void OpenPractice(const std::string& introduction) {
    this->NewInvoker();
    AddSteps({this->WaitPanelNextClick(introduction, true, true, false, false)});
  }

  // A practice's ending: the stage-complete window, the closing balloon with the learning level, the window's buttons.
  void RunPracticeEnding(const std::string& closing) {
    RunSteps({
        this->WaitCompleteAction(),
        this->WaitLearningLevelPanelClick(closing),
        this->WaitShowCompleteBtnsAction(),
    });
  }

 private:
  // Makes a fresh runner, adds the opening steps, then the ending.
  virtual void _StartTutorialSequence() = 0;
  // Adds the ending steps to the runner and starts it.
  virtual void EndOfTutorial() = 0;
};
