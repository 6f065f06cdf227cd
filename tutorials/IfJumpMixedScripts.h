#pragma once
#include "tutorials/StageScript.h"

// The guided tutorial of IF_1: the main program, then the A program, and the A button during the run.
class If1Tutorial final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The practice of IF_2.
class If2Practice final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The practice of IF_3.
class If3Practice final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The guided tutorial of IF_4: the main, A and B programs, and the A and B buttons during the run.
class If4Tutorial final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The practice of IF_5.
class If5Practice final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The practice of IF_6.
class If6Practice final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The guided tutorial of JUMP_1, whose camera step is made anew on the way back to it.
class Jump1Tutorial final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The guided tutorial of JUMP_2, whose program is checked on the way back to the stage.
class Jump2Tutorial final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The practice of MIXED_1: only the closing balloon after the clear.
class Mixed1Practice final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};
