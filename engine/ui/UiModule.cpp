/*
 * Holds the shared lists of canvases, layout controllers and resized rectangles, and runs the two
 * per-frame passes over them. Both passes size the canvases first, because input and layout depend
 * on those sizes. LayoutPass delivers size changes after the layout has run, so components hear of
 * the size the layout left.
 */
#include "engine/ui/UiModule.h"

#include <algorithm>

#include "engine/scene/SceneCallbacks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

namespace {
struct Lists {
  std::vector<Canvas*> canvases;
  std::vector<LayoutController*> layouts;
  std::vector<RectTransform*> dimensions;
};

// Never freed: components may outlive static destruction at exit.
Lists& L() {
  static auto* lists = new Lists();
  return *lists;
}

template <typename T>
void Erase(std::vector<T*>& v, T* item) {
  v.erase(std::remove(v.begin(), v.end(), item), v.end());
}

// Counts ancestors: 0 for a root, 2 for a grandchild.
int Depth(const Transform* t) {
  int d = 0;
  for (t = t->parent(); t; t = t->parent()) ++d;
  return d;
}
}  // namespace

const std::vector<Canvas*>& UiModule::canvases() { return L().canvases; }

void UiModule::AddCanvas(Canvas* c) {
  auto& v = L().canvases;
  if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

void UiModule::RemoveCanvas(Canvas* c) { Erase(L().canvases, c); }

void UiModule::AddLayout(LayoutController* c) { L().layouts.push_back(c); }

void UiModule::RemoveLayout(LayoutController* c) { Erase(L().layouts, c); }

void UiModule::QueueDimensions(RectTransform* rt) { L().dimensions.push_back(rt); }

void UiModule::Forget(RectTransform* rt) {
  // The flag saves a search for rectangles that are not in the queue.
  if (rt->dimensionsQueued_) Erase(L().dimensions, rt);
}

void UiModule::RefreshCanvases() {
  // Works on a copy, so a change to the shared list during the loop does not invalidate the
  // iteration.
  std::vector<Canvas*> list = L().canvases;
  for (Canvas* c : list) c->UpdateRootRect();
}

void UiModule::EventsPass() {
  RefreshCanvases();
  EventSystem::current()->Process();
}

void UiModule::LayoutPass() {
  RefreshCanvases();
  RunLayout();
  DeliverDimensionChanges();
}

void UiModule::RunLayout() {
  struct Entry {
    LayoutController* c;
    int depth;
  };
  std::vector<Entry> live;
  for (LayoutController* c : L().layouts)
    if (IsLive(c)) live.push_back({c, Depth(c->transform())});
  if (live.empty()) return;
  // Parents come before their descendants, then lower priorities first. The stable sort keeps ties
  // in the order they were added.
  std::stable_sort(live.begin(), live.end(), [](const Entry& a, const Entry& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.c->layoutPriority() < b.c->layoutPriority();
  });
  // Axis 0 is calculated and applied in full before axis 1 starts, so the second axis can depend
  // on sizes settled by the first.
  for (int axis = 0; axis < 2; ++axis) {
    // Sizes are worked out from the leaves up, then handed out from the top down.
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
      LayoutController* c = it->c;
      // Tested again because an earlier controller's step may have disabled this one.
      if (IsLive(c)) RunGuarded(c, "layout", [&] { c->CalculateLayoutInput(axis); });
    }
    for (const Entry& e : live) {
      LayoutController* c = e.c;
      if (IsLive(c)) RunGuarded(c, "layout", [&] { c->ApplyLayout(axis); });
    }
  }
}

void UiModule::DeliverDimensionChanges() {
  std::vector<RectTransform*> queued;
  // Swapping leaves an empty shared list, so rectangles queued by callbacks do not alter the one
  // being walked.
  queued.swap(L().dimensions);
  std::vector<RectTransform*> waiting;
  for (RectTransform* rt : queued) {
    GameObject* go = rt->gameObject();
    if (!go || go->destroyed()) {
      rt->dimensionsQueued_ = false;
      continue;
    }
    if (!go->activeInHierarchy()) {
      // Told once it is active again, if its size still differs from the last one reported.
      waiting.push_back(rt);
      continue;
    }
    rt->dimensionsQueued_ = false;
    Vector2 size = rt->rect().size();
    // A size that went from 100 to 120 and back to 100 since the last report is not announced.
    if (size == rt->reportedSize_) continue;
    rt->reportedSize_ = size;
    // The count is read again on each turn, since a callback may add or remove components.
    for (int i = 0; i < go->componentCount(); ++i) {
      Component* c = go->GetComponentAt(i);
      if (c && !c->destroyed() && c->isActiveAndEnabled())
        RunGuarded(c, "OnRectTransformDimensionsChange", [c] { c->OnRectTransformDimensionsChange(); });
    }
  }
  // Changes made by the callbacks themselves wait for the next frame's pass.
  auto& now = L().dimensions;
  // These rectangles kept dimensionsQueued_ set, so they must go back into the queue.
  now.insert(now.begin(), waiting.begin(), waiting.end());
}

void UiModule::Reset() {
  // The flags must be cleared along with the queue, or they would claim entries that are gone. The
  // canvas and layout lists are left as they are.
  for (RectTransform* rt : L().dimensions) rt->dimensionsQueued_ = false;
  L().dimensions.clear();
  EventSystem::current()->ClearPointers();
}
