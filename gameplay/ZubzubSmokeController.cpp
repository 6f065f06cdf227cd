/*
 * Animates pooled smoke puffs with one tween sequence per puff, which grows it while it slides
 * outwards and then shrinks it to nothing while it rises. The per-frame trail and the delayed
 * burst both get their puffs through one helper, which places them at scale zero and starts the
 * timer that deactivates them. The tweens end well before that timer, after 0.75 s of a 2 s life
 * or 0.55 s of a 1 s life, so a puff goes back already shrunk.
 */
#include "gameplay/ZubzubSmokeController.h"

#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/transform/TransformTweens.h"

namespace Game {

namespace {

// Takes a puff, lays it down at the spot with no size, and hands it back to the pool after life seconds.
GameObject* PlacePuff(Pool* pool, Vector3 at, float life) {
  GameObject* puff = pool->GetInstance();
  if (!puff) return nullptr;
  Transform* t = puff->transform();
  t->SetRotation(Random::rotation());
  t->SetParent(pool->transform());
  t->SetPosition(at);
  t->SetLocalScale(Vector3::zero());
  Ref<GameObject> later = MakeRef(puff);
  Timer(life, [later] {
    if (later) later->SetActive(false);
  });
  return puff;
}

}  // namespace

void ZubzubSmokeController::CreateWalkSmokes(float size, Vector3 dir) {
  // The remainder is dropped at each reset: with 0.05 s frames, 0.125 runs to 0.075, 0.025 and
  // -0.025, giving a puff every third call.
  time -= Time::deltaTime();
  if (time >= 0) return;
  time = 0.125f;
  if (!smokePool) return;
  const Vector3 position = transform()->position();
  GameObject* puff = PlacePuff(smokePool, position, 2.0f);
  if (!puff) return;
  Transform* t = puff->transform();
  const float s = size * 3.5f;
  const Vector3 offset = dir * s;
  const float r1 = Random::value(), r2 = Random::value(), r3 = Random::value();
  // With size 1, s is 3.5, and an r1 of 0.5 grows the puff to 3.5 * 130 = 455.
  tw::Sequence()
      .SetId(kSmokeAnimId)
      .Append(tw::Scale(t, s * (r1 * 100 + 80), 0.5f))
      .Join(tw::MoveX(t, (position + offset).x + s * r2 / 5, 0.15f))
      .Join(tw::MoveZ(t, (position + offset).z + s * r3 / 5, 0.15f))
      .Append(tw::Scale(t, 0.0f, 0.25f))
      .Join(tw::MoveY(t, position.y + 0.75f, 0.25f));
}

void ZubzubSmokeController::CreateJumpSmokes(float delay) {
  // Read before the delay, so the burst stays where the call was made even if the character has
  // moved on.
  const Vector3 at = transform()->position();
  Ref<ZubzubSmokeController> self = MakeRef(this);
  Timer(delay, [self, at] {
    if (!self || !self->smokePool) return;
    static constexpr float kDirs[4][2] = {{0.6f, 0.6f}, {0.6f, -0.6f}, {-0.6f, 0.6f}, {-0.6f, -0.6f}};
    for (const auto& d : kDirs) {
      GameObject* puff = PlacePuff(self->smokePool, at, 1.0f);
      if (!puff) return;
      Transform* t = puff->transform();
      const float dx = d[0], dz = d[1];
      const float r = Random::value();
      tw::Sequence()
          .SetId(kSmokeAnimId)
          .Append(tw::Scale(t, r * 100 + 100, 0.3f))
          .Join(tw::MoveX(t, at.x + dx, 0.25f))
          .Join(tw::MoveZ(t, at.z + dz, 0.25f))
          .Append(tw::Scale(t, 0.0f, 0.25f))
          .Join(tw::MoveY(t, at.y + 0.2f, 0.15f))
          .Join(tw::MoveX(t, at.x + 1.25f * dx, 0.15f))
          .Join(tw::MoveZ(t, at.z + 1.25f * dz, 0.15f));
    }
  });
}

}  // namespace Game
