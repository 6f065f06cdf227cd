#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

// How a rotation tween turns from its start to its end.
enum class RotateMode {
  // The short way round, whatever the Euler angles say.
  Shortest,
  // Euler angles blended literally, so -360 is a full turn.
  Beyond360,
  // The end is an amount to turn about the object's own axes.
  LocalAxisAdd,
};

// Tween shortcuts for transforms. Each reads its start when it starts, is tied to the transform's object (a destroyed
// object ends it silently) and returns the tween; a null transform gives an inactive handle and a warning.
namespace tw {
// Moves the world position to end.
Tween Move(Transform* transform, Vector3 end, float duration);
// Moves one world coordinate, leaving the others to whatever else moves them.
Tween MoveX(Transform* transform, float end, float duration);
Tween MoveY(Transform* transform, float end, float duration);
Tween MoveZ(Transform* transform, float end, float duration);
// The same in the parent's space.
Tween LocalMove(Transform* transform, Vector3 end, float duration);
Tween LocalMoveX(Transform* transform, float end, float duration);
Tween LocalMoveY(Transform* transform, float end, float duration);
Tween LocalMoveZ(Transform* transform, float end, float duration);

// Turns the world rotation to the Euler angles end (degrees; for LocalAxisAdd, by them).
Tween Rotate(Transform* transform, Vector3 end, float duration, RotateMode mode = RotateMode::Shortest);
// The same for the local rotation.
Tween LocalRotate(Transform* transform, Vector3 end, float duration, RotateMode mode = RotateMode::Shortest);
// Turns the object to face a world point, the short way round; no turn when the point is at the pivot.
Tween LookAt(Transform* transform, Vector3 point, float duration, Vector3 up = Vector3::up());

// Scales the local scale to end, or to end on every axis.
Tween Scale(Transform* transform, Vector3 end, float duration);
Tween Scale(Transform* transform, float end, float duration);

// Moves the world position to end along jumps arcs of the given height: x and z follow the ease, y adds the arcs
// to a straight climb or fall, and the end is exact.
Tween Jump(Transform* transform, Vector3 end, float height, int jumps, float duration);
}  // namespace tw
