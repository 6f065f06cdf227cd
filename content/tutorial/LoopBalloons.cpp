/*
 * Supplies BuildCourse with the table for the "Loop" group. Odd stages have a route picture and a
 * long chain of balloons; even stages have a next balloon followed by one that is a button. Unlike
 * the plain numbers of the other courses, the suffixes here carry words.
 */
#include "content/tutorial/Balloons.h"

using TutorialBalloons::BuildCourse;

// The loop course's balloons: the guided stages 1, 3, 5 and 7 and the practice stages.
void BuildLoopBalloons(Transform* explanation) {
  // The words in a suffix affect the name alone; the arrows come from the tags. In stage 1,
  // "3_prevnext" with "PN" makes "Stage_01_shot_comment3_prevnext" with both arrows. Changing one
  // without the other leaves them out of step.
  BuildCourse(explanation, "Loop", 8,
              {
                  {1, true,
                   {{"1_next", "N"}, {"2_prevcam", "P"}, {"3_prevnext", "PN"}, {"4_prevshutter", "P"},
                    {"5_next", "N"}, {"6_prevstage", "P"}, {"7_prev", "P"}, {"9_next", "N"}, {"10_prevnext", "PN"},
                    {"11_prevnext", "PN"}, {"12_prevnext", "PN"}, {"13_prevnext", "PN"}, {"14_prevnext", "PN"},
                    {"15_prevnext", "PN"}, {"16_hit", "B"}}},
                  {2, false, {{"1_next", "N"}, {"2_hit", "B"}}},
                  {3, true,
                   {{"1_next", "N"}, {"2_prevcam", "P"}, {"3_prevnext", "PN"}, {"4_prevshutter", "P"},
                    {"5_next", "N"}, {"6_prevstage", "P"}, {"7_prevplay", "P"}, {"8_next", "N"}, {"9_hit", "B"}}},
                  {4, false, {{"1_next", "N"}, {"2_hit", "B"}}},
                  {5, true,
                   {{"1_next", "N"}, {"2_prevcam", "P"}, {"3_prevnext", "PN"}, {"4_prevshutter", "P"},
                    {"5_next", "N"}, {"6_prevstage", "P"}, {"7_prevplay", "P"}, {"8_next", "N"}, {"9_hit", "B"}}},
                  {6, false, {{"1_next", "N"}, {"2_hit", "B"}}},
                  {7, true,
                   {{"1_next", "N"}, {"2_prevcam", "P"}, {"3_prevnext", "PN"}, {"4_prevshutter", "P"},
                    {"5_next", "N"}, {"7_prevplay", "P"}, {"8_next", "N"}, {"9_hit", "B"}}},
                  {8, false, {{"1_next", "N"}, {"2_hit", "B"}}},
              });
}
