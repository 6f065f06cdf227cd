#pragma once
#include "engine/ui/ScrollRect.h"

// The scroll view of the game's screens; behaves exactly as the engine's.
class BaseScrollRect : public ScrollRect {};
