#pragma once
#include "tutorials/StageScript.h"

// The base of the loop stages' scripts; it adds nothing to the tutorial base.
class CustomTutorialBase : public TutorialBase {
 public:
  using TutorialBase::TutorialBase;
};

// The guided tutorial of LOOP_1, the first loop, with a chain of explanation balloons after the clear.
class Loop1Tutorial final : public StageScript<CustomTutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The practice of LOOP_2.
class Loop2Practice final : public StageScript<CustomTutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The guided tutorial of LOOP_3.
class Loop3Tutorial final : public StageScript<CustomTutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The practice of LOOP_4.
class Loop4Practice final : public StageScript<CustomTutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The guided tutorial of LOOP_5.
class Loop5Tutorial final : public StageScript<CustomTutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The practice of LOOP_6.
class Loop6Practice final : public StageScript<CustomTutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The guided tutorial of LOOP_7, whose program is checked on the way back to the stage.
class Loop7Tutorial final : public StageScript<CustomTutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The practice of LOOP_8.
class Loop8Practice final : public StageScript<CustomTutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};
