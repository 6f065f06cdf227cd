#include "content/tutorial/Balloons.h"

using TutorialBalloons::BuildCourse;

// The mixed course's one balloon, on its practice stage.
void BuildMixedBalloons(Transform* explanation) { BuildCourse(explanation, "Mixed", 1, {{1, false, {{"1", "B"}}}}); }
