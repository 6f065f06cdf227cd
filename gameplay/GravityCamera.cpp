/*
 * Moves its object between its starting local height and 10.5.
 */
#include "gameplay/GravityCamera.h"

#include "engine/tween/transform/TransformTweens.h"

void GravityCamera::Start() {
  tw::LocalMoveY(transform(), 10.5f, 5).SetEase(Ease::Linear).SetLoops(999, LoopType::Yoyo);
}
