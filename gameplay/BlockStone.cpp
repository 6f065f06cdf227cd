/*
 * Swaps a whole stone for a broken one when the player hits it, plays a sound and scatters the
 * pieces. Wake creates the whole copy, and the first player collision hides it and spawns the
 * broken copy. OnDisable shows the whole stone and rearms the collision, and OnEnable removes a
 * broken copy left from before, so the object can be used again.
 */
#include "gameplay/BlockStone.h"

#include <cmath>

#include "core/audio/AudioManager.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/transform/TransformTweens.h"

namespace Game {

namespace {

constexpr const char* kBreakSound = "STONE_BREAK";

// The sign of the difference of two coordinates rounded to whole cells; 0 when they round alike.
float CellDirection(float stone, float character) {
  // Stone 3.2 and character 1.9 round to 3 and 2, giving 1; 2.4 and 1.6 both round to 2, giving 0.
  return Mathf::Sign0(Mathf::RoundHalfEven(stone) - Mathf::RoundHalfEven(character));
}

}  // namespace

void BlockStone::Wake() {
  stoneCopy = MakeRef(Instantiate(stoneObject, transform(), transform()->position()));
}

void BlockStone::OnEnable() {
  if (stoneClackCopy) Destroy(stoneClackCopy.get());
  stoneClackCopy = nullptr;
}

void BlockStone::OnDisable() {
  if (stoneCopy) stoneCopy->SetActive(true);
  wasAtack = false;
}

void BlockStone::OnCollisionEnter(const Collision& collision) {
  // The flag limits the break to one per enabling, however many contacts follow.
  if (!collision.gameObject || !collision.gameObject->CompareTag("Game_Player") || wasAtack) return;
  wasAtack = true;
  if (stoneCopy) stoneCopy->SetActive(false);
  const Vector3 here = transform()->position();
  GameObject* broken = Instantiate(stoneClackObject, transform(), here);
  stoneClackCopy = MakeRef(broken);
  if (broken) broken->SetActive(true);

  if (AudioManager* audio = AudioManager::Instance()) {
    audio->AudioSet(kBreakSound, kBreakSound);
    audio->Play(kBreakSound, 0, false, false);
  }
  if (!broken) return;

  const Vector3 character = collision.gameObject->transform()->position();
  const float dx = CellDirection(here.x, character.x);
  const float dz = CellDirection(here.z, character.z);
  // Each piece's tweens take 0.1 + 0.5 + 0.5 = 1.1, so they end within this delay of 2.
  Destroy(broken, 2);
  Transform* pieces = broken->transform();
  for (int i = 0; i < pieces->childCount(); ++i) {
    Transform* piece = pieces->GetChild(i);
    Ref<Rigidbody> body = MakeRef(piece->gameObject()->GetComponent<Rigidbody>());
    // First up and back towards the character, then away from it once the piece has grown.
    if (body) body->AddForce(Vector3(-80 * dx, 100, -80 * dz));
    // The callback runs later and tests its own reference, as the body may be gone by then.
    tw::Sequence()
        .Append(tw::Scale(piece, 1, 0.1f))
        .AppendCallback([body, dx, dz] {
          if (body) body->AddForce(Vector3(50 * dx, 0, 50 * dz));
        })
        .AppendInterval(0.5f)
        .Append(tw::Scale(piece, 0, 0.5f));
  }
}

}  // namespace Game
