#pragma once
#include <initializer_list>

class Transform;

// The tutorials' explanation balloons, built from per-course tables.
namespace TutorialBalloons {

// One balloon: the suffix after "Stage_NN_shot_comment" and its tags (N: a "next" arrow, P: a "prev" arrow,
// B: the whole balloon is a button).
struct Balloon {
  const char* suffix;
  const char* tags;
};

// The balloons of one stage of a course, with whether the stage has its own "Route" picture.
struct StageBalloons {
  int stage;
  bool route;
  std::initializer_list<Balloon> balloons;
};

// Builds the course group under the explanation root: "Stage1" to "Stage<stageCount>", each holding its route
// picture and balloons as the table gives them.
void BuildCourse(Transform* explanation, const char* course, int stageCount,
                 std::initializer_list<StageBalloons> table);

}  // namespace TutorialBalloons

// The five course groups of balloons.
void BuildSequenceBalloons(Transform* explanation);
void BuildLoopBalloons(Transform* explanation);
void BuildIfBalloons(Transform* explanation);
void BuildJumpBalloons(Transform* explanation);
void BuildMixedBalloons(Transform* explanation);
