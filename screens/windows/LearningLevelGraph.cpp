/*
 * Animates one fill bar and three pairs of medal objects. Two things decide what is seen: the
 * active flags pick the empty or the earned medal of a pair, and the scale, 0 until ShowUI() pops
 * it, hides or reveals whichever is active. The flags can therefore be set before ShowUI() without
 * anything showing early. The celebration methods start their own scale animation on the earned
 * medal, so they are meant to come after the pop.
 */
#include "screens/windows/LearningLevelGraph.h"

#include "core/audio/SoundManager.h"
#include "core/overlays/ViewUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/windows/CompleteStar.h"

namespace {
constexpr float kMedalSeconds = 0.15f;
constexpr float kEarnedBronzeSeconds = 0.35f;
constexpr float kMedalStep = 0.05f;
constexpr float kBarSeconds = 0.6f;
constexpr float kCelebrationScale = 2.5f;
constexpr float kCelebrationDelay = 0.1f;
constexpr float kCelebrationSeconds = 1.5f;
constexpr float kSparkleDelay = 0.6f;
constexpr const char* kMedalSound = "get_star";

// Gives null for an unset object or one whose transform is not a RectTransform, so callers test
// the result.
RectTransform* RectOf(const Ref<GameObject>& object) {
  GameObject* go = object.get();
  return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
}

void SetActive(const Ref<GameObject>& object, bool on) {
  if (GameObject* go = object.get()) go->SetActive(on);
}
}  // namespace

void LearningLevelGraph::Wake() {
  bronzOffRect = RectOf(bronzOff);
  bronzRect = RectOf(bronz);
  silverOffRect = RectOf(silverOff);
  silverRect = RectOf(silver);
  goldOffRect = RectOf(goldOff);
  goldRect = RectOf(gold);
  // Comes last because it works through the rectangles cached just above.
  ScaleMedalsToZero();
}

void LearningLevelGraph::ScaleMedalsToZero() {
  for (RectTransform* rect : {bronzOffRect, bronzRect, silverOffRect, silverRect, goldOffRect, goldRect})
    if (rect) ViewUtils::SetRectScale(rect, 0);
}

void LearningLevelGraph::ShowUI(float startGraphVal, float endGraphVal, float delay) {
  ScaleMedalsToZero();
  // Both medals of a pair are popped, whichever is active. With a delay of 0.3 the bronze pair
  // starts at 0.3, silver at 0.35 and gold at 0.4; the earned bronze runs longest, to 0.65.
  const struct {
    RectTransform* rect;
    float delay;
    float duration;
  } pops[] = {{bronzOffRect, delay, kMedalSeconds},
              {silverOffRect, delay + kMedalStep, kMedalSeconds},
              {goldOffRect, delay + 2 * kMedalStep, kMedalSeconds},
              {bronzRect, delay, kEarnedBronzeSeconds},
              {silverRect, delay + kMedalStep, kMedalSeconds},
              {goldRect, delay + 2 * kMedalStep, kMedalSeconds}};
  for (const auto& pop : pops)
    if (pop.rect) ViewUtils::ScaleAnimation(pop.rect, pop.delay, pop.duration, 0);

  Image* fill = bar.get();
  if (!fill) return;
  // A tween left from an earlier call would go on writing the fill amount over the new start
  // value.
  barTween_.Kill();
  // Set at once, since the tween itself waits for the delay and the bar would show its old value
  // until then.
  fill->SetFillAmount(startGraphVal);
  Ref<Image> target = bar;
  barTween_ = tw::Value<float>(
                  [startGraphVal] { return startGraphVal; },
                  [target](float value) {
                    if (Image* image = target.get()) image->SetFillAmount(value);
                  },
                  endGraphVal, kBarSeconds)
                  .SetDelay(delay)
                  .SetEase(Ease::InOutCubic)
                  .SetTarget(fill->lifeToken())
                  .OnComplete([target, endGraphVal] {
                    // Leaves the bar on the exact end value, whatever the last eased step wrote.
                    if (Image* image = target.get()) image->SetFillAmount(endGraphVal);
                  });
}

void LearningLevelGraph::HideUI() {
  // Killed before the bar is emptied, or a running tween would fill it again.
  barTween_.Kill();
  if (Image* fill = bar.get()) fill->SetFillAmount(0);
  ScaleMedalsToZero();
  if (CompleteStar* star = medalGet.get()) star->Hide(0);
}

void LearningLevelGraph::ShowBronze() { ShowMedal(bronzOff, bronz, true); }
void LearningLevelGraph::ShowSilver() { ShowMedal(silverOff, silver, true); }
void LearningLevelGraph::ShowGold() { ShowMedal(goldOff, gold, true); }
void LearningLevelGraph::HideBronze() { ShowMedal(bronzOff, bronz, false); }
void LearningLevelGraph::HideSilver() { ShowMedal(silverOff, silver, false); }
void LearningLevelGraph::HideGold() { ShowMedal(goldOff, gold, false); }
void LearningLevelGraph::ShowBronzeGet() { Celebrate(bronzOff, bronz); }
void LearningLevelGraph::ShowSilverGet() { Celebrate(silverOff, silver); }
void LearningLevelGraph::ShowGoldGet() { Celebrate(goldOff, gold); }

// Sets both flags on each call, so exactly one medal of a fully set pair is active afterwards,
// whatever the state before.
void LearningLevelGraph::ShowMedal(const Ref<GameObject>& off, const Ref<GameObject>& on, bool earned) {
  SetActive(off, !earned);
  SetActive(on, earned);
}

void LearningLevelGraph::Celebrate(const Ref<GameObject>& off, const Ref<GameObject>& on) {
  // The empty medal stays on while the earned one animates, unlike in ShowMedal().
  SetActive(off, true);
  SetActive(on, true);
  RectTransform* rect = RectOf(on);
  if (rect) ViewUtils::ScaleAnimation(rect, kCelebrationDelay, kCelebrationSeconds, kCelebrationScale);
  CompleteStar* star = medalGet.get();
  // Without a sparkle the medal still animates, but the sound is skipped too.
  if (!star) return;
  SoundManager::Instance().PlaySound(kMedalSound);
  // The sparkle goes to the medal's local position, or to a default Vector3 when the medal has no
  // rectangle.
  const Vector3 at = rect ? rect->localPosition() : Vector3();
  star->Show(kSparkleDelay, at.x, at.y);
}
