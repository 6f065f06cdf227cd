#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class LearningLevelGraph;

// The three course bars of the learning level, and the points they last showed.
class LearningLevelGraphContent : public Component {
 public:
  // The points last shown, for the whole process: the stage-complete panel grows the bars from them.
  static inline float currentSequencePoint = 0;
  static inline float currentLoopPoint = 0;
  static inline float currentIfPoint = 0;

  // Sets the last shown points back to 0, as at launch.
  static void Reset();

  // The sequence, loop and conditional bars (set in the scene).
  Ref<LearningLevelGraph> sequenceGraph;
  Ref<LearningLevelGraph> loopGraph;
  Ref<LearningLevelGraph> ifGraph;

  // Shows the medals, celebrating and saving the newly earned ones, and grows the bars: from 0 on the map, from
  // the last shown points otherwise.
  void ShowUI(bool isMap);
  // Hides every bar.
  void HideUI();
};
