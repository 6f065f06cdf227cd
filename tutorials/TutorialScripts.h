#pragma once
#include <memory>

#include "core/channels/GameViewUtil.h"

class MainGameView;
class TutorialBase;

// The stage's guided tutorial or practice script, or none for a stage without one.
std::unique_ptr<TutorialBase> MakeTutorialScript(MainGameView* view, GameViewUtil::Stage stage);
