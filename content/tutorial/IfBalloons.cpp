/*
 * Supplies BuildCourse with the table for the "If" group, where the stages with a route picture
 * carry long balloon chains and the others a pair: one with a next arrow, then one that is itself
 * a button.
 */
#include "content/tutorial/Balloons.h"

using TutorialBalloons::BuildCourse;

// The conditional course's balloons: the guided stages 1 and 4 and the practice stages.
void BuildIfBalloons(Transform* explanation) {
  // Keep this count at least as high as the largest stage number below, or BuildCourse drops the
  // entry.
  BuildCourse(explanation, "If", 6,
              {
                  {1, true,
                   {{"1", "N"}, {"2", "P"}, {"3", "PN"}, {"4", "P"}, {"5", "N"}, {"6", "P"}, {"7", "PN"}, {"8", "P"},
                    {"9", "B"}, {"10", "B"}, {"11", "B"}}},
                  {2, false, {{"1", "N"}, {"2", "B"}}},
                  {3, false, {{"1", "N"}, {"2", "B"}}},
                  {4, true,
                   {{"1", "N"}, {"2", "P"}, {"3", "PN"}, {"4", "P"}, {"5", "N"}, {"6", "P"}, {"7", "PN"}, {"8", "P"},
                    {"9", "P"}, {"10", "PN"}, {"11", "P"}, {"12", "P"}, {"13", "P"}, {"14", "B"}, {"15", "B"}}},
                  {5, false, {{"1", "N"}, {"2", "B"}}},
                  {6, false, {{"1", "N"}, {"2", "B"}}},
              });
}
