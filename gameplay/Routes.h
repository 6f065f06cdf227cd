#pragma once
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// The route pictures that show the way to the goal on the first stages of each course.
class Routes : public Component {
 public:
  // The pictures, one per stage that has one (set in the scene).
  Ref<GameObject> IF_1, LOOP_1, LOOP_3, LOOP_5, LOOP_7, SEQ_1, SEQ_2, SEQ_4, SEQ_6;
  // The nine pictures in declaration order, made by Init.
  std::vector<Ref<GameObject>> list;

  // Collects the pictures into list.
  void Init();
  // The stage's picture, or null for a stage without one.
  GameObject* GetRoute(GameViewUtil::Stage stage) const;
  // True when the stage has a picture.
  bool HasRoute(GameViewUtil::Stage stage) const;
  // Hides every picture, then switches the stage's picture on if it has one.
  void Show(GameViewUtil::Stage stage);
  // Hides every picture.
  void Hide();
};
