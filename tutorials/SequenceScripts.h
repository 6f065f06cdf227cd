#pragma once
#include "tutorials/StageScript.h"

// The guided tutorial of SEQUENCE_1, the first stage of all: the camera, the shot, the way back and the play button.
class Sequence1Tutorial final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The guided tutorial of SEQUENCE_2, which adds the sensitivity slider.
class Sequence2Tutorial final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The practice of SEQUENCE_3, which marks the remove button at the next shot.
class Sequence3Practice final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The guided tutorial of SEQUENCE_4: the program is shot in two parts with the plus shot.
class Sequence4Tutorial final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The practice of SEQUENCE_5.
class Sequence5Practice final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The guided tutorial of SEQUENCE_6.
class Sequence6Tutorial final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The practice of SEQUENCE_7.
class Sequence7Practice final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};

// The practice of SEQUENCE_8.
class Sequence8Practice final : public StageScript<TutorialBase> {
 public:
  using StageScript::StageScript;

 private:
  void _StartTutorialSequence() override;
  void EndOfTutorial() override;
};
