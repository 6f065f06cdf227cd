/*
 * Wraps UI properties as getter and setter pairs for Value, then binds each tween to its target's
 * life token. The lambdas hold plain pointers and do not keep the target alive, so that token is
 * what ties the tween to the target's lifetime. A null target is turned away before its token is
 * read.
 */
#include "engine/tween/ui/UiTweens.h"

#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tw {

namespace {
// Taking a void pointer lets one check serve unrelated target types.
bool Missing(const void* target, const char* name) {
  if (target) return false;
  LogWarning(std::string(name) + ": no target");
  return true;
}
}  // namespace

Tween AnchorPos(RectTransform* rt, Vector2 end, float duration) {
  if (Missing(rt, "tw::AnchorPos")) return Tween();
  return Value<Vector2>([rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
                        end, duration)
      .SetTarget(rt->lifeToken());
}

Tween AnchorPosX(RectTransform* rt, float end, float duration) {
  if (Missing(rt, "tw::AnchorPosX")) return Tween();
  return Value<float>([rt] { return rt->anchoredPosition().x; },
                      [rt](float x) { rt->SetAnchoredPosition({x, rt->anchoredPosition().y}); }, end, duration)
      .SetTarget(rt->lifeToken());
}

Tween AnchorPosY(RectTransform* rt, float end, float duration) {
  if (Missing(rt, "tw::AnchorPosY")) return Tween();
  return Value<float>([rt] { return rt->anchoredPosition().y; },
                      [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, end, duration)
      .SetTarget(rt->lifeToken());
}

Tween SizeDelta(RectTransform* rt, Vector2 end, float duration) {
  if (Missing(rt, "tw::SizeDelta")) return Tween();
  return Value<Vector2>([rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->SetSizeDelta(v); }, end, duration)
      .SetTarget(rt->lifeToken());
}

Tween Fade(Graphic* graphic, float end, float duration) {
  if (Missing(graphic, "tw::Fade")) return Tween();
  return Value<float>([graphic] { return graphic->color().a; }, [graphic](float a) { graphic->SetAlpha(a); }, end,
                      duration)
      .SetTarget(graphic->lifeToken());
}

// The group's setter clamps to the range 0 to 1, so an ease that overshoots to 1.1 shows as 1.
Tween Fade(CanvasGroup* group, float end, float duration) {
  if (Missing(group, "tw::Fade")) return Tween();
  return Value<float>([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, end, duration)
      .SetTarget(group->lifeToken());
}

}  // namespace tw
