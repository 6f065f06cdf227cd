/*
 * Draws attention to controls with pulsing circles, fits the circles' layer to wide screens and
 * picks the example picture of a stage. A marker registers itself in its kind's slot when it
 * wakes, and callers reach it through instance(), which is null while none is registered. The show
 * methods switch the circles on, place them over a target and restart a timer that replays the
 * pulse until Hide or destruction disposes it. Positions are copied from the target's local
 * position without conversion, so they line up only where the two parents' spaces agree.
 */
#include "tutorials/TutorialAttention.h"

#include <string>

#include "core/audio/SoundManager.h"
#include "core/flow/GameReset.h"
#include "core/overlays/ViewUtils.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// One pulse: how long a circle fades and grows, how far apart the circles start, and how large they grow.
constexpr float kPulseTweenSeconds = 0.4f;
// The third circle starts at 0.30 s and ends at 0.70 s, well inside the 1.5 s between pulses, so
// one pulse is over before the next resets the circles.
constexpr float kCircleStagger = 0.15f;
constexpr float kPulseScale = 1.4f;
constexpr const char* kPulseSound = "circle_attention";

// Screens wider than this keep the markers' layer at this width over a 1440-unit height.
constexpr float kWideWidth = 2760;
constexpr float kCanvasHeight = 1440;
// About 1.917; Fit changes nothing up to and including this ratio.
constexpr float kWideRatio = kWideWidth / kCanvasHeight;

// The registered marker of each kind.
template <typename T>
Ref<T>& Slot() {
  // Each kind gets its own static, built at first use, so the slot exists however early it is
  // asked for.
  static Ref<T> slot;
  return slot;
}

// Unregistering clears the slot only if it still holds this marker. When a newer marker of the
// same kind has registered before the old one is destroyed, the newer one stays.
template <typename T>
void RegisterIn(T* marker, bool on) {
  if (on) Slot<T>() = MakeRef(marker);
  else if (Slot<T>().get() == marker) Slot<T>() = nullptr;
}

// The variable exists for its initializer, which registers the clearing of all five slots at
// program start. A new kind needs its line here too.
[[maybe_unused]] const bool kReset = GameReset::Register("TutorialAttention", [] {
  Slot<TutorialAttentionCircle>() = nullptr;
  Slot<TutorialAttentionRect>() = nullptr;
  Slot<TutorialAttentionSlider>() = nullptr;
  Slot<TutorialAttentionABtn>() = nullptr;
  Slot<TutorialAttentionABBtn>() = nullptr;
});

// Null comes back with a warning, and the caller then skips the placing. The show methods still
// pulse, with the circles wherever they were last.
RectTransform* TargetRect(GameObject* target, const char* operation) {
  RectTransform* rt = ViewUtils::GetRect(target);
  if (!rt) LogWarning(std::string("TutorialAttention: ") + operation + " has no target rectangle");
  return rt;
}

}  // namespace

// ---- TutorialAttention ----

void TutorialAttention::Wake() {
  // The list is filled before Hide, which walks it; with an empty list the circles would stay
  // visible after waking.
  circles = {image1, image2, image3};
  Register(true);
  Hide();
}

void TutorialAttention::OnDestroy() {
  // The timer's callback holds a bare pointer to this marker, so it must end before the marker
  // does.
  pulse_.Dispose();
  Register(false);
}

void TutorialAttention::Show(GameObject* target, bool isSize, float forceX) {
  ActivateCircles();
  RectTransform* rt = TargetRect(target, "Show");
  if (rt) {
    Vector3 position = rt->localPosition();
    if (isSize) {
      PlaceCircles(position);
      SizeCircles(rt->sizeDelta());
    } else {
      // Only the height follows the target; the circles keep the size an earlier call gave them.
      PlaceCircles(Vector3(forceX, position.y, position.z));
    }
  }
  StartPulse();
}

void TutorialAttention::UpdatePosition(GameObject* target, float posX, float posY) {
  RectTransform* rt = TargetRect(target, "UpdatePosition");
  if (!rt) return;
  PlaceCircles(rt->localPosition() + Vector3(posX, posY, 0));
}

void TutorialAttention::ShowTab(GameObject* target, bool isAB) {
  ActivateCircles();
  if (RectTransform* rt = TargetRect(target, "ShowTab")) {
    const Vector3 p = rt->localPosition();
    const Vector2 size = rt->sizeDelta();
    // For a handle at (100, 200) sized 40 by 80, x is 100 + 20 - 5 = 115. With isAB, y is 200 - 80
    // + 5 = 125 and the circles keep their size; otherwise y is 200 - 40 + 5 = 165 and they take
    // the handle's.
    const float x = p.x + 0.5f * size.x - 5;
    if (isAB) {
      PlaceCircles(Vector3(x, p.y - size.y + 5, p.z));
    } else {
      PlaceCircles(Vector3(x, p.y - 0.5f * size.y + 5, p.z));
      SizeCircles(size);
    }
  }
  StartPulse();
}

void TutorialAttention::ShowTabB(GameObject* target) {
  ActivateCircles();
  if (RectTransform* rt = TargetRect(target, "ShowTabB")) {
    PlaceCircles(rt->localPosition() + Vector3(-5, 5, 0));
    SizeCircles(rt->sizeDelta());
  }
  StartPulse();
}

void TutorialAttention::Hide() {
  for (const Ref<Image>& circle : circles)
    if (Image* image = circle.get()) image->gameObject()->SetActive(false);
  pulse_.Dispose();
}

void TutorialAttention::_Move() {
  SoundManager::Instance().PlaySound(kPulseSound);
  for (size_t i = 0; i < circles.size(); ++i) {
    Image* image = circles[i].get();
    if (!image) continue;
    const float delay = static_cast<float>(i) * kCircleStagger;
    // The last pulse left the circle at alpha 0 and scale 1.4, so both are put back to 1 before
    // the new tweens start.
    ViewUtils::SetImageColorAlphaOne(image);
    ViewUtils::FadeImage(image, 0, kPulseTweenSeconds, delay);
    ViewUtils::SetRectScale(image, 1);
    ViewUtils::AnimateRectScale(image, kPulseScale, kPulseTweenSeconds, delay);
  }
}

void TutorialAttention::StartPulse() {
  // The previous timer goes first, so showing a marker twice in a row does not leave two timers
  // pulsing it.
  pulse_.Dispose();
  pulse_ = Interval(0, kPulseSeconds, [this] { _Move(); });
}

void TutorialAttention::ActivateCircles() {
  for (const Ref<Image>& circle : circles)
    if (Image* image = circle.get()) image->gameObject()->SetActive(true);
}

void TutorialAttention::PlaceCircles(Vector3 position) {
  for (const Ref<Image>& circle : circles)
    if (Image* image = circle.get()) image->transform()->SetLocalPosition(position);
}

void TutorialAttention::SizeCircles(Vector2 size) {
  for (const Ref<Image>& circle : circles)
    if (RectTransform* rt = ViewUtils::GetRect(circle.get())) rt->SetSizeDelta(size);
}

// ---- The five kinds ----

TutorialAttentionCircle* TutorialAttentionCircle::instance() { return Slot<TutorialAttentionCircle>().get(); }
void TutorialAttentionCircle::Register(bool on) { RegisterIn(this, on); }

TutorialAttentionRect* TutorialAttentionRect::instance() { return Slot<TutorialAttentionRect>().get(); }
void TutorialAttentionRect::Register(bool on) { RegisterIn(this, on); }

TutorialAttentionSlider* TutorialAttentionSlider::instance() { return Slot<TutorialAttentionSlider>().get(); }
void TutorialAttentionSlider::Register(bool on) { RegisterIn(this, on); }

TutorialAttentionABtn* TutorialAttentionABtn::instance() { return Slot<TutorialAttentionABtn>().get(); }
void TutorialAttentionABtn::Register(bool on) { RegisterIn(this, on); }

TutorialAttentionABBtn* TutorialAttentionABBtn::instance() { return Slot<TutorialAttentionABBtn>().get(); }
void TutorialAttentionABBtn::Register(bool on) { RegisterIn(this, on); }

void HideAllTutorialAttentions() {
  if (auto* m = TutorialAttentionCircle::instance()) m->Hide();
  if (auto* m = TutorialAttentionRect::instance()) m->Hide();
  if (auto* m = TutorialAttentionSlider::instance()) m->Hide();
  if (auto* m = TutorialAttentionABtn::instance()) m->Hide();
  if (auto* m = TutorialAttentionABBtn::instance()) m->Hide();
}

// ---- TutorialAttentionScaler ----

void TutorialAttentionScaler::Wake() { Fit(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

// A 2760 by 1200 screen has r = 2.3, which gives c = 2760 / 2.3 = 1200 and a layer scale of 1200 /
// 1440, about 0.83. At exactly 23:12, c would be 1440 and the scale 1, so the change sets in
// without a jump.
void TutorialAttentionScaler::Fit(float screenWidth, float screenHeight) {
  transf = MakeRef(static_cast<RectTransform*>(transform()));
  if (screenHeight <= 0) return;
  const float r = screenWidth / screenHeight;
  if (r <= kWideRatio) return;
  RectTransform* own = transf.get();
  // The layer is stretched over its canvas, so its proportions are read from its rectangle, not its size delta.
  const ::Rect rect = own->rect();
  // Read before the two resizes below, which change the rectangle. A rectangle without height
  // falls back to the screen's ratio instead of dividing by zero.
  const float ratio = rect.height > 0 ? rect.width / rect.height : r;
  const float c = kWideWidth / r;
  own->SetSizeWithCurrentAnchors(RectAxis::Horizontal, ratio * c);
  own->SetSizeWithCurrentAnchors(RectAxis::Vertical, c);
  if (RectTransform* layer = scaleTransf.get()) {
    const float scale = c / kCanvasHeight;
    layer->SetLocalScale(Vector3(scale, scale, 1));
  }
}

// ---- TutorialExampleImage ----

void TutorialExampleImage::Show() { gameObject()->SetActive(true); }

void TutorialExampleImage::Hide() { gameObject()->SetActive(false); }

// For stages with several pictures, type 0 is the first and a value outside the listed ones gives
// the last: type 5 gives SEQUENCE_4_2 on SEQUENCE_4 and IF_4_3 on IF_4. Other stages ignore type.
std::shared_ptr<Sprite> TutorialExampleImage::SpriteFor(Stage stage, int type) const {
  switch (stage) {
    case Stage::SEQUENCE_1: return SEQUENCE_1;
    case Stage::SEQUENCE_2: return SEQUENCE_2;
    case Stage::SEQUENCE_4: return type == 0 ? SEQUENCE_4_1 : SEQUENCE_4_2;
    case Stage::SEQUENCE_6: return SEQUENCE_6;
    case Stage::LOOP_1: return LOOP_1;
    case Stage::LOOP_3: return LOOP_3;
    case Stage::LOOP_5: return LOOP_5;
    case Stage::LOOP_7: return LOOP_7;
    case Stage::IF_1: return type == 0 ? IF_1_1 : IF_1_2;
    case Stage::IF_4: return type == 0 ? IF_4_1 : type == 1 ? IF_4_2 : IF_4_3;
    case Stage::JUMP_1: return JUMP_1;
    case Stage::JUMP_2: return JUMP_2;
    default: return nullptr;
  }
}

void TutorialExampleImage::SetSprite(GameObject* target, Stage stage, int type) {
  std::shared_ptr<Sprite> sprite = SpriteFor(stage, type);
  // No picture is an ordinary case and stays silent, while a target without image or rectangle is
  // logged.
  if (!sprite) return;
  Image* image = ViewUtils::GetImage(target);
  RectTransform* rt = ViewUtils::GetRect(target);
  if (!image || !rt) {
    LogWarning("TutorialExampleImage: SetSprite has no target image");
    return;
  }
  image->SetSprite(sprite);
  // A sprite without a texture leaves the target's size alone but is still positioned below.
  if (const std::shared_ptr<Texture2D>& texture = sprite->texture())
    rt->SetSizeDelta(Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height())));
  const bool wide = stage == Stage::SEQUENCE_4 || stage == Stage::LOOP_7 || stage == Stage::JUMP_2;
  rt->SetAnchoredPosition(wide ? Vector2(384, -329) : Vector2(611, -160));
}
