/*
 * Feeds three course graphs from the user's saved points and medals. A static table ties each
 * course to its graph, its getters and setters and its delays, so the same loops serve them all.
 * ShowUI() settles the medals first, then starts the bars, and last stores the points as the
 * starting values for the next panel.
 */
#include "screens/windows/LearningLevelGraphContent.h"

#include <algorithm>

#include "core/flow/GameReset.h"
#include "core/overlays/ViewUtils.h"
#include "core/userdata/UserModel.h"
#include "screens/windows/LearningLevelGraph.h"

namespace {

// The last shown points are static and outlive any one component, so a game reset has to clear
// them.
[[maybe_unused]] const bool kReset =
    GameReset::Register("LearningLevelGraphContent", [] { LearningLevelGraphContent::Reset(); });

constexpr float kMaxPoint = 100;

// One grade of one course: whether it is earned, its saved celebration flag and how the graph shows it.
struct Medal {
  bool (*has)();
  bool (*shown)();
  void (*setShown)(bool);
  void (LearningLevelGraph::*empty)();
  void (LearningLevelGraph::*earned)();
  void (LearningLevelGraph::*celebrate)();
};

// One course's bar: its points, the points last shown, its three medals and when its bar and celebration come.
struct Course {
  // A pointer to member, resolved against the component in use, so one table serves every
  // instance.
  Ref<LearningLevelGraph> LearningLevelGraphContent::*graph;
  float (*points)();
  float* lastShown;
  Medal medals[3];
  float barDelay;
  float celebrationDelay;
};

const Course* Courses() {
  using G = LearningLevelGraph;
  using C = LearningLevelGraphContent;
  // Bars start 0.3 apart, and each celebration comes 1.0 after its bar's delay. The first bar
  // starts at 0.3, grows for 0.6 and is full at 0.9, well before its celebration at 1.3.
  static const Course courses[3] = {
      {&C::sequenceGraph, &UserModel::GetSequencePoint, &C::currentSequencePoint,
       {{&UserModel::HasBronzeSequence, &UserModel::sequenceBronzeMedal, &UserModel::SetSequenceBronzeMedal,
         &G::HideBronze, &G::ShowBronze, &G::ShowBronzeGet},
        {&UserModel::HasSilverSequence, &UserModel::sequenceSilverMedal, &UserModel::SetSequenceSilverMedal,
         &G::HideSilver, &G::ShowSilver, &G::ShowSilverGet},
        {&UserModel::HasGoldSequence, &UserModel::sequenceGoldMedal, &UserModel::SetSequenceGoldMedal, &G::HideGold,
         &G::ShowGold, &G::ShowGoldGet}},
       0.3f, 1.3f},
      {&C::loopGraph, &UserModel::GetLoopPoint, &C::currentLoopPoint,
       {{&UserModel::HasBronzeLoop, &UserModel::loopBronzeMedal, &UserModel::SetLoopBronzeMedal, &G::HideBronze,
         &G::ShowBronze, &G::ShowBronzeGet},
        {&UserModel::HasSilverLoop, &UserModel::loopSilverMedal, &UserModel::SetLoopSilverMedal, &G::HideSilver,
         &G::ShowSilver, &G::ShowSilverGet},
        {&UserModel::HasGoldLoop, &UserModel::loopGoldMedal, &UserModel::SetLoopGoldMedal, &G::HideGold,
         &G::ShowGold, &G::ShowGoldGet}},
       0.6f, 1.6f},
      {&C::ifGraph, &UserModel::GetIfPoint, &C::currentIfPoint,
       {{&UserModel::HasBronzeIf, &UserModel::ifBronzeMedal, &UserModel::SetIfBronzeMedal, &G::HideBronze,
         &G::ShowBronze, &G::ShowBronzeGet},
        {&UserModel::HasSilverIf, &UserModel::ifSilverMedal, &UserModel::SetIfSilverMedal, &G::HideSilver,
         &G::ShowSilver, &G::ShowSilverGet},
        {&UserModel::HasGoldIf, &UserModel::ifGoldMedal, &UserModel::SetIfGoldMedal, &G::HideGold, &G::ShowGold,
         &G::ShowGoldGet}},
       0.9f, 1.9f},
  };
  return courses;
}

}  // namespace

void LearningLevelGraphContent::Reset() {
  currentSequencePoint = 0;
  currentLoopPoint = 0;
  currentIfPoint = 0;
}

void LearningLevelGraphContent::ShowUI(bool isMap) {
  float clamped[3];
  // Caps the points so that the fill never passes 1: 130 points become 100. There is no lower
  // bound.
  for (int i = 0; i < 3; ++i) clamped[i] = std::min(Courses()[i].points(), kMaxPoint);

  for (int i = 0; i < 3; ++i) {
    const Course& course = Courses()[i];
    LearningLevelGraph* graph = (this->*course.graph).get();
    for (const Medal& medal : course.medals) {
      // An unearned medal shows as empty whatever its saved flag says; the flag only separates an
      // earned medal already celebrated from a new one.
      if (!medal.has()) {
        if (graph) (graph->*medal.empty)();
      } else if (medal.shown()) {
        if (graph) (graph->*medal.earned)();
      } else {
        // Saved before the celebration, so a medal is celebrated once per save even if the window closes early.
        medal.setShown(true);
        // The timer fires after ShowUI() has returned, so it holds a Ref and checks that the graph
        // still exists. The flag above is saved even when there is no graph.
        Ref<LearningLevelGraph> target = this->*course.graph;
        auto celebrate = medal.celebrate;
        ViewUtils::SetTimer(course.celebrationDelay, [target, celebrate] {
          if (LearningLevelGraph* g = target.get()) (g->*celebrate)();
        });
      }
    }
  }

  for (int i = 0; i < 3; ++i) {
    const Course& course = Courses()[i];
    // If 40 points were last shown and the user now has 65, the panel's bar grows from 0.4 to
    // 0.65, while the map's grows from 0 to 0.65.
    const float start = isMap ? 0 : *course.lastShown / kMaxPoint;
    if (LearningLevelGraph* graph = (this->*course.graph).get())
      graph->ShowUI(start, clamped[i] / kMaxPoint, course.barDelay);
  }

  // Must follow the loop above, which still reads the old values. The map stores its points too,
  // so a later panel starts from what the map showed.
  for (int i = 0; i < 3; ++i) *Courses()[i].lastShown = clamped[i];
}

void LearningLevelGraphContent::HideUI() {
  for (int i = 0; i < 3; ++i)
    if (LearningLevelGraph* graph = (this->*Courses()[i].graph).get()) graph->HideUI();
}
