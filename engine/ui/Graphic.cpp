/*
 * Combines a graphic's colours for drawing, finds its rect transform and nearest enabled canvas,
 * supplies the default hit test, and tells UiModule when graphics come and go.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

Graphic::Graphic() { UiModule::ComponentsChanged(); }

Graphic::~Graphic() { UiModule::ComponentsChanged(); }

Color Graphic::drawColor() const {
  // All alphas multiply: colour 0.8, tint 0.5 and toggle 1 under groups totalling 0.5 draw at 0.2.
  Color c(color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * tintAlpha_);
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
  for (const Transform* t = transform(); t; t = t->parent()) {
    auto* c = t->gameObject()->GetComponent<Canvas>();
    if (c && c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

bool Graphic::HitsLocalPoint(Vector2 p, const Rect& r) const {
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}
