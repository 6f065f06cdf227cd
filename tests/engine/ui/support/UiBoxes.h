#pragma once
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

// A root canvas with the scene's scaler (2560 x 1440 canvas units, matching height: 0.5 px a unit at 720 p).
inline RectTransform* RootCanvas(const std::string& name, int sortingOrder = 0) {
  GameObject* go = CreateUiObject(name);
  go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  go->AddComponent<CanvasScaler>();
  return static_cast<RectTransform*>(go->transform());
}

// A rectangle with fixed anchors at the parent's centre, placed and sized in canvas units.
inline RectTransform* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  auto* rt = static_cast<RectTransform*>(CreateUiObject(name, parent)->transform());
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}
