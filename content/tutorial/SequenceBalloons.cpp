/*
 * Supplies BuildCourse with the table for the "Sequence" group. Stages with a route picture have
 * nine or eleven balloons, ending in buttons; the rest have a next balloon and a button.
 */
#include "content/tutorial/Balloons.h"

using TutorialBalloons::BuildCourse;

// The sequence course's balloons: the guided stages 1, 2, 4 and 6 and the practice stages.
void BuildSequenceBalloons(Transform* explanation) {
  // A balloon's tags stand on their own and are not derived from its neighbours: in stage 4, "4"
  // has both arrows while "5" has a next arrow alone. Check both sides of a step when changing
  // one.
  BuildCourse(explanation, "Sequence", 8,
              {
                  {1, true,
                   {{"1", "N"}, {"2", "PN"}, {"3", "PN"}, {"4", "P"}, {"5", "PN"}, {"6", "P"}, {"7", "P"}, {"8", "N"},
                    {"9", "P"}, {"10", "B"}, {"11", "B"}}},
                  {2, true,
                   {{"1", "N"}, {"2", "P"}, {"3", "PN"}, {"4", "PN"}, {"5", "P"}, {"6", "P"}, {"7", "N"}, {"8", "P"},
                    {"9", "B"}, {"10", "B"}, {"11", "B"}}},
                  {3, false, {{"1", "N"}, {"2", "B"}}},
                  {4, true,
                   {{"1", "N"}, {"2", "P"}, {"3", "PN"}, {"4", "PN"}, {"5", "N"}, {"6", "P"}, {"7", "P"}, {"8", "PN"},
                    {"9", "P"}, {"10", "B"}, {"11", "B"}}},
                  {5, false, {{"1", "N"}, {"2", "B"}}},
                  {6, true,
                   {{"1", "N"}, {"2", "P"}, {"3", "PN"}, {"4", "P"}, {"5", "P"}, {"6", "P"}, {"7", "N"}, {"8", "B"},
                    {"9", "B"}}},
                  {7, false, {{"1", "N"}, {"2", "B"}}},
                  {8, false, {{"1", "N"}, {"2", "B"}}},
              });
}
