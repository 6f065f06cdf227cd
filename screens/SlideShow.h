#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"

class GameObject;

// The slide moves that the intro and the ending share.
namespace SlideShow {

// Seconds each slide takes to leave.
inline constexpr float kMoveOutSeconds = 0.7f;
// Seconds between the start of one slide's leaving and the next one's.
inline constexpr float kMoveOutStagger = 0.1f;
// Seconds a slide takes to come in.
inline constexpr float kMoveInSeconds = 0.6f;

// Puts every slide at the anchored x where it waits to come in.
void Park(const std::vector<Ref<GameObject>>& slides, float x);
// Moves the slide in to x 0.
void MoveIn(const Ref<GameObject>& slide);
// Moves every slide out to -parkedX, the last one first, each a little after the one before; done runs once when
// every move has finished.
void MoveOut(const std::vector<Ref<GameObject>>& slides, float parkedX, std::function<void()> done);

}  // namespace SlideShow
