/*
 * Supplies BuildCourse with the two stages of the "Jump" group.
 */
#include "content/tutorial/Balloons.h"

using TutorialBalloons::BuildCourse;

// The jump course's balloons: both stages are guided.
void BuildJumpBalloons(Transform* explanation) {
  // Suffixes become object names, so gaps are kept: stage 1 goes from 3 to 6, stage 2 from 3 to 5.
  BuildCourse(explanation, "Jump", 2,
              {
                  {1, true,
                   {{"1", "N"}, {"2", "P"}, {"3", "PN"}, {"6", "P"}, {"7", "N"}, {"8", "B"}, {"9", "B"}}},
                  {2, true,
                   {{"1", "N"}, {"2", "P"}, {"3", "PN"}, {"5", "P"}, {"6", "P"}, {"7", "N"}, {"8", "B"},
                    {"9", "B"}}},
              });
}
