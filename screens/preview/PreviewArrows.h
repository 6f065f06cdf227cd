#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GameViewController;

// Marks the preview's next arrow; the pager does the paging.
class PreviewNextButton : public Component {
 public:
  // The game view (set in the scene).
  Ref<GameViewController> gameViewController;
};

// Marks the preview's previous arrow; the pager does the paging.
class PreviewPrevButton : public Component {
 public:
  // The game view (set in the scene).
  Ref<GameViewController> gameViewController;
};
