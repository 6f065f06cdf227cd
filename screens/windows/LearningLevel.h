#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class BaseButton;
class GameObject;
class LearningLevelGraphContent;
class RectTransform;
class StarUI;

// The learning level: as the map's window (with a close button and background) or as the stage-complete panel.
class LearningLevel : public Component {
 public:
  // The map window's close button and background (set in the scene; absent on the panel).
  Ref<BaseButton> closeButton;
  Ref<GameObject> bg;
  // The stage-complete panel's background (set in the scene; absent on the map's window).
  Ref<GameObject> bgStageClear;
  // The three bars (set in the scene).
  Ref<LearningLevelGraphContent> content;
  // The star caption; optional (set in the scene).
  Ref<StarUI> starUI;
  // Found when the component wakes: the content's rectangle (without a close button) and the panel background's.
  RectTransform* contentRect = nullptr;
  RectTransform* stageClearBgRect = nullptr;

  // Shows the bars: from 0 on the map (isMap), from the last shown points on the panel.
  void ShowUI(bool isMap);
  // Pops the panel's background in.
  void ShowStageClearBg();
  // Hides the backgrounds, the bars and the caption.
  void HideUI();

  void Wake() override;
};
