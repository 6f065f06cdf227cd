/*
 * Turns transform properties into tweens by giving Custom two callbacks: the first records the
 * start and works out the end, the second writes the transform for a given progress. Both hold one
 * shared State, which has no usable start or end until the first callback has run. The templates
 * take the getter and setter as member pointers, so world and local variants run the same body. At
 * linear progress 0 or 1 the stored end points are written instead of a blend, so neither rounding
 * nor an unusual ease shifts where a tween begins or lands.
 */
#include "engine/tween/transform/TransformTweens.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace {
// A transform without a game object falls back on its own token, so its tween still has a lifetime
// to follow. The transform must not be null.
LifeTokenPtr TokenOf(Transform* transform) {
  GameObject* object = transform->gameObject();
  return object ? object->lifeToken() : transform->lifeToken();
}

bool Missing(Transform* transform, const char* what) {
  if (transform) return false;
  LogWarning(std::string("tw::") + what + ": no transform given, nothing to tween");
  return true;
}

// The linear progress, not the eased one, decides when an end is reached. With start 0 and end 10,
// linear 1 returns exactly 10 even if eased came out as 0.9999, while an eased value of 1 in
// mid-course still goes through the blend.
Vector3 Blend(Vector3 start, Vector3 end, float eased, float linear) {
  if (linear >= 1) return end;
  if (linear <= 0) return start;
  return Vector3::Lerp(start, end, eased);
}

// The null check has to come first, because TokenOf dereferences the transform while the Custom
// call is being built.
template <auto Get, auto Set>
Tween VectorTween(Transform* transform, Vector3 end, float duration, const char* what) {
  if (Missing(transform, what)) return Tween();
  struct State {
    Vector3 start, end, arg;
  };
  auto state = std::make_shared<State>();
  state->arg = end;
  return tw::Custom(
      [transform, state](bool relative) {
        state->start = (transform->*Get)();
        // From x 3 with an argument of 5, a relative tween ends at 8 and an absolute one at 5. The
        // argument itself is left unchanged, so running this again derives the end from a fresh
        // start.
        state->end = relative ? state->start + state->arg : state->arg;
      },
      [transform, state](float eased, float linear) {
        (transform->*Set)(Blend(state->start, state->end, eased, linear));
      },
      duration, TokenOf(transform));
}

// One coordinate only: the others are read back each pass, so tweens of different axes can run side by side.
template <auto Get, auto Set>
Tween AxisTween(Transform* transform, float Vector3::*axis, float end, float duration, const char* what) {
  if (Missing(transform, what)) return Tween();
  struct State {
    float start = 0, end = 0, arg = 0;
  };
  auto state = std::make_shared<State>();
  state->arg = end;
  return tw::Custom(
      [transform, state, axis](bool relative) {
        state->start = (transform->*Get)().*axis;
        state->end = relative ? state->start + state->arg : state->arg;
      },
      [transform, state, axis](float eased, float linear) {
        Vector3 v = (transform->*Get)();
        if (linear >= 1) {
          v.*axis = state->end;
        } else if (linear <= 0) {
          v.*axis = state->start;
        } else {
          // Nothing is clamped here: from 2 to 6, eased 0.5 gives 4 and an overshooting 1.1 gives
          // 6.4.
          v.*axis = state->start + (state->end - state->start) * eased;
        }
        (transform->*Set)(v);
      },
      duration, TokenOf(transform));
}

template <auto Get, auto Set>
Tween RotateTween(Transform* transform, Vector3 end, float duration, RotateMode mode, const char* what) {
  if (Missing(transform, what)) return Tween();
  struct State {
    Quaternion q0, q1;
    Vector3 e0, e1, arg;
  };
  auto state = std::make_shared<State>();
  state->arg = end;
  return tw::Custom(
      [transform, state, mode](bool relative) {
        state->q0 = (transform->*Get)();
        state->e0 = state->q0.eulerAngles();
        // In LocalAxisAdd the argument is already an amount, so the relative flag changes nothing.
        // In the other modes a start angle of 30 and an argument of 90 give 120 when relative, 90
        // when not.
        state->e1 = relative && mode != RotateMode::LocalAxisAdd ? state->e0 + state->arg : state->arg;
        // The added turn is multiplied on the right of the start rotation, which applies it about
        // the object's own axes. The other modes build the end from the angles alone.
        state->q1 = mode == RotateMode::LocalAxisAdd ? state->q0 * Quaternion::Euler(state->e1)
                                                     : Quaternion::Euler(state->e1);
      },
      [transform, state, mode](float eased, float linear) {
        // The stored quaternions are written at both ends, so the start pose is not rebuilt from
        // the Euler angles read back from it.
        if (linear <= 0 || linear >= 1) {
          (transform->*Set)(linear <= 0 ? state->q0 : state->q1);
          return;
        }
        switch (mode) {
          // The unclamped slerp lets an ease that passes 1 turn beyond the end before coming back.
          case RotateMode::Shortest:
            (transform->*Set)(Quaternion::SlerpUnclamped(state->q0, state->q1, eased));
            break;
          // Blending the angles keeps whole turns: from 0 to -360 the halfway angle is -180,
          // whereas a slerp between those two orientations would have no turn to make.
          case RotateMode::Beyond360:
            (transform->*Set)(Quaternion::Euler(Vector3::Lerp(state->e0, state->e1, eased)));
            break;
          // The amount is scaled before it becomes a quaternion, so turns beyond 180 degrees
          // survive: 720 about one axis is 180 at eased 0.25 and makes two full turns in all.
          case RotateMode::LocalAxisAdd:
            (transform->*Set)(state->q0 * Quaternion::Euler(state->e1 * eased));
            break;
        }
      },
      duration, TokenOf(transform));
}
}  // namespace

namespace tw {
Tween Move(Transform* transform, Vector3 end, float duration) {
  return VectorTween<&Transform::position, &Transform::SetPosition>(transform, end, duration, "Move");
}

Tween MoveX(Transform* transform, float end, float duration) {
  return AxisTween<&Transform::position, &Transform::SetPosition>(transform, &Vector3::x, end, duration, "MoveX");
}

Tween MoveY(Transform* transform, float end, float duration) {
  return AxisTween<&Transform::position, &Transform::SetPosition>(transform, &Vector3::y, end, duration, "MoveY");
}

Tween MoveZ(Transform* transform, float end, float duration) {
  return AxisTween<&Transform::position, &Transform::SetPosition>(transform, &Vector3::z, end, duration, "MoveZ");
}

Tween LocalMove(Transform* transform, Vector3 end, float duration) {
  return VectorTween<&Transform::localPosition, &Transform::SetLocalPosition>(transform, end, duration,
                                                                              "LocalMove");
}

Tween LocalMoveX(Transform* transform, float end, float duration) {
  return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition>(transform, &Vector3::x, end, duration,
                                                                            "LocalMoveX");
}

Tween LocalMoveY(Transform* transform, float end, float duration) {
  return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition>(transform, &Vector3::y, end, duration,
                                                                            "LocalMoveY");
}

Tween LocalMoveZ(Transform* transform, float end, float duration) {
  return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition>(transform, &Vector3::z, end, duration,
                                                                            "LocalMoveZ");
}

Tween Rotate(Transform* transform, Vector3 end, float duration, RotateMode mode) {
  return RotateTween<&Transform::rotation, &Transform::SetRotation>(transform, end, duration, mode, "Rotate");
}

Tween LocalRotate(Transform* transform, Vector3 end, float duration, RotateMode mode) {
  return RotateTween<&Transform::localRotation, &Transform::SetLocalRotation>(transform, end, duration, mode,
                                                                              "LocalRotate");
}

// The aim is fixed when the first callback runs, so moving the transform during the tween does not
// redirect it. The relative flag is ignored, since the point is a world position either way.
Tween LookAt(Transform* transform, Vector3 point, float duration, Vector3 up) {
  if (Missing(transform, "LookAt")) return Tween();
  struct State {
    Quaternion q0, q1;
  };
  auto state = std::make_shared<State>();
  return Custom(
      [transform, state, point, up](bool) {
        state->q0 = transform->rotation();
        Vector3 direction = point - transform->position();
        // A point within about 1e-6 units of the pivot gives no usable direction, so the end is
        // set to the start and the rotation holds still.
        state->q1 = direction.sqrMagnitude() > 1e-12f ? Quaternion::LookRotation(direction, up) : state->q0;
      },
      [transform, state](float eased, float linear) {
        if (linear <= 0 || linear >= 1) {
          transform->SetRotation(linear <= 0 ? state->q0 : state->q1);
        } else {
          transform->SetRotation(Quaternion::SlerpUnclamped(state->q0, state->q1, eased));
        }
      },
      duration, TokenOf(transform));
}

// A relative scale is added, not multiplied: a scale of 2 with an argument of 3 ends at 5.
Tween Scale(Transform* transform, Vector3 end, float duration) {
  return VectorTween<&Transform::localScale, &Transform::SetLocalScale>(transform, end, duration, "Scale");
}

Tween Scale(Transform* transform, float end, float duration) { return Scale(transform, {end, end, end}, duration); }

Tween Jump(Transform* transform, Vector3 end, float height, int jumps, float duration) {
  if (Missing(transform, "Jump")) return Tween();
  struct State {
    Vector3 start, end, arg;
  };
  auto state = std::make_shared<State>();
  state->arg = end;
  // Zero or negative jumps count as one arc.
  const float arcs = static_cast<float>(jumps < 1 ? 1 : jumps);
  return Custom(
      [transform, state](bool relative) {
        state->start = transform->position();
        state->end = relative ? state->start + state->arg : state->arg;
      },
      [transform, state, height, arcs](float eased, float linear) {
        if (linear <= 0 || linear >= 1) {
          transform->SetPosition(linear <= 0 ? state->start : state->end);
          return;
        }
        const Vector3 a = state->start, b = state->end;
        // With 2 arcs, linear 0.25 gives phase 0.5 and an arc of 4 * 0.5 * 0.5 * height, the full
        // height. At linear 0.5 the phase wraps to 0, and the path touches the straight line
        // between the ends.
        float phase = linear * arcs;
        phase -= std::floor(phase);
        const float arc = 4 * phase * (1 - phase) * height;
        // The climb in y uses linear progress like the arc phase, so the ease bends only the
        // horizontal travel and the hops stay evenly timed.
        transform->SetPosition({a.x + (b.x - a.x) * eased, a.y + (b.y - a.y) * linear + arc,
                                a.z + (b.z - a.z) * eased});
      },
      duration, TokenOf(transform));
}
}  // namespace tw
