/*
 * Owns the objects in store_ and moves their components through Wake, OnEnable, Start, Update,
 * OnDisable and OnDestroy. Reconcile is the centre: it compares what a component's flags ask for
 * with live_ and runs the callbacks that close the gap; attaching, enabling, activating and
 * building end there. Building raises suspend_, which holds back new objects until the outermost
 * Load or Instantiate finishes. Destruction has two steps: DestroyNow runs the callbacks and
 * unlinks the subtree, and Reclaim frees the memory later. Reclaim must therefore be called
 * between passes, not from inside one.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneCallbacks.h"
#include "engine/scene/Transform.h"

namespace {
// A start pass that keeps making new components to start is cut off here and goes on next frame.
constexpr int kMaxStartRounds = 64;

bool RunsBefore(int orderA, int orderB, uint64_t seqA, uint64_t seqB) {
  return orderA != orderB ? orderA < orderB : seqA < seqB;
}
}  // namespace

Scene& Scene::Instance() {
  static Scene scene;
  return scene;
}

GameObject* Scene::GetRoot(int index) const {
  if (index < 0 || index >= rootCount()) return nullptr;
  return roots_[static_cast<size_t>(index)]->gameObject();
}

GameObject* Scene::NewObject(std::string name) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* obj = owned.get();
  obj->storeIndex_ = store_.size();
  store_.push_back(std::move(owned));
  auto t = std::make_unique<Transform>();
  t->gameObject_ = obj;
  // The transform does not go through Adopt, so its owner, flag and seq_ are set by hand; it never
  // enters behaviours_ and gets no Start or Update.
  t->isTransform_ = true;
  t->seq_ = nextSeq_++;
  obj->transform_ = t.get();
  obj->components_.push_back(std::move(t));
  roots_.push_back(obj->transform_);
  if (suspend_ > 0) {
    obj->pendingActivation_ = true;
    pending_.push_back(obj);
  }
  Reconcile(obj->transform_);
  return obj;
}

void Scene::Adopt(Component* c) {
  c->seq_ = nextSeq_++;
  if (!c->isTransform_) {
    if (!behaviours_.empty()) {
      const Component* last = behaviours_.back();
      // An equal order needs no sort, as the new seq_ is the highest. After orders 0 and 5,
      // another 5 keeps the list sorted, while a 3 marks it unsorted.
      if (c->executionOrder_ < last->executionOrder_) behavioursUnsorted_ = true;
    }
    behaviours_.push_back(c);
  }
  Reconcile(c);
}

void Scene::QueueStart(Component* c) {
  if (c->isTransform_ || c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  startQueue_.push_back(c);
}

void Scene::Reconcile(Component* c) {
  GameObject* obj = c->gameObject_;
  if (c->destroyed_ || obj->destroyed_ || obj->pendingActivation_) return;
  if (obj->activeInHierarchy_ && !c->woken_) {
    c->woken_ = true;
    RunGuarded(c, "Wake", [c] { c->Wake(); });
  }
  // Worked out again after Wake, which may have disabled the component, deactivated the object or
  // destroyed it.
  bool want = !c->destroyed_ && !obj->destroyed_ && obj->activeInHierarchy_ && c->enabled_;
  if (want && !c->live_) {
    // Set before the callback, so a SetEnabled(false) inside OnEnable finds live_ true and runs
    // OnDisable at once.
    c->live_ = true;
    QueueStart(c);
    RunGuarded(c, "OnEnable", [c] { c->OnEnable(); });
  } else if (!want && c->live_) {
    c->live_ = false;
    RunGuarded(c, "OnDisable", [c] { c->OnDisable(); });
  }
}

void Scene::RefreshActive(GameObject* obj) {
  if (obj->destroyed_) return;
  Transform* parent = obj->transform_->parent_;
  bool now = obj->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  if (now == obj->activeInHierarchy_) return;
  // Flags first, for the whole subtree, so callbacks see a consistent tree; then callbacks in pre-order.
  std::vector<GameObject*> changed;
  std::vector<GameObject*> stack{obj};
  obj->activeInHierarchy_ = now;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    changed.push_back(o);
    const auto& kids = o->transform_->children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      GameObject* k = (*it)->gameObject();
      bool childNow = k->activeSelf_ && now;
      // An object whose flag does not change is skipped with its subtree, since nothing below it
      // can change either.
      if (k->destroyed_ || k->activeInHierarchy_ == childNow) continue;
      k->activeInHierarchy_ = childNow;
      stack.push_back(k);
    }
  }
  // Copied first, because a callback may add components and so reallocate components_.
  std::vector<Component*> affected;
  for (GameObject* o : changed)
    for (auto& c : o->components_) affected.push_back(c.get());
  for (Component* c : affected) Reconcile(c);
}

void Scene::CollectPreOrder(GameObject* obj, std::vector<GameObject*>& out) const {
  out.push_back(obj);
  for (Transform* child : obj->transform_->children_) CollectPreOrder(child->gameObject(), out);
}

void Scene::ActivatePending(const std::vector<GameObject*>& tops) {
  std::vector<GameObject*> order;
  for (GameObject* top : tops) CollectPreOrder(top, order);
  // Objects the builder left outside the given subtrees come last, in creation order.
  for (GameObject* p : pending_)
    if (p->pendingActivation_ && std::find(order.begin(), order.end(), p) == order.end()) CollectPreOrder(p, order);
  // Cleared before any callback, because a Wake that calls Instantiate fills and activates
  // pending_ itself.
  pending_.clear();
  for (GameObject* obj : order) {
    // An object can be in order twice, when a pending child was collected before its pending
    // parent; the cleared flag skips the second visit.
    if (!obj->pendingActivation_) continue;
    // Cleared one object at a time, so later objects stay asleep while earlier ones run their
    // callbacks.
    obj->pendingActivation_ = false;
    for (size_t i = 0; i < obj->components_.size(); ++i) Reconcile(obj->components_[i].get());
  }
}

void Scene::Load(const std::function<void()>& builder) {
  ++suspend_;
  try {
    if (builder) builder();
  } catch (const std::exception& e) {
    LogError(std::string("exception while building the scene: ") + e.what());
  } catch (...) {
    LogError("exception while building the scene");
  }
  // A nested Load leaves the waking to the outermost call. Objects built before an exception are
  // kept and activated too.
  if (--suspend_ > 0) return;
  std::vector<GameObject*> tops;
  for (Transform* r : roots_) tops.push_back(r->gameObject());
  ActivatePending(tops);
}

GameObject* Scene::Instantiate(const Prefab& prefab, Transform* parent, std::optional<Vector3> position,
                               std::optional<Quaternion> rotation) {
  ++suspend_;
  GameObject* root = nullptr;
  try {
    if (prefab.build) root = prefab.build();
  } catch (const std::exception& e) {
    LogError("exception while building prefab \"" + prefab.name + "\": " + e.what());
  } catch (...) {
    LogError("exception while building prefab \"" + prefab.name + "\"");
  }
  if (root && (!root->pendingActivation_ || root->destroyed_)) {
    LogError("prefab \"" + prefab.name + "\" did not build a new object");
    root = nullptr;
  }
  if (!root && prefab.build) LogError("prefab \"" + prefab.name + "\" built nothing");
  if (!prefab.build) LogError("prefab \"" + prefab.name + "\" has no factory");
  if (root) {
    root->SetName(prefab.name + "(Clone)");
    if (parent && parent->gameObject()->destroyed()) {
      LogWarning("Instantiate of \"" + prefab.name + "\" under a destroyed parent: made a root instead");
      parent = nullptr;
    }
    // The parent comes first because position and rotation are world values. All of this is done
    // before waking, so Wake sees the final name, parent and pose.
    if (parent) root->transform_->SetParent(parent, false);
    if (position) root->transform_->SetPosition(*position);
    if (rotation) root->transform_->SetRotation(*rotation);
  }
  if (--suspend_ == 0) {
    std::vector<GameObject*> tops;
    if (root) tops.push_back(root);
    ActivatePending(tops);
  }
  return root;
}

void Scene::Destroy(GameObject* obj, float delay) {
  if (!obj || obj->destroyed_) return;
  // A delay of zero, below zero or NaN fails this test and destroys at once.
  if (delay > 0) {
    ScheduleDestroy(obj, delay);
    return;
  }
  DestroyNow(obj);
}

void Scene::ScheduleDestroy(GameObject* obj, float delay) {
  // A delay too long to count in ticks simply never comes.
  if (!(delay < 1e9f)) return;
  const GameClock& clock = GameClock::Instance();
  // The token is kept with the pointer because the object may be destroyed and freed before the
  // delay ends.
  delayed_.push_back({clock.scaledTicks + SecondsToTicks(delay), nextSeq_++, clock.frame, obj->token_, obj});
}

void Scene::DestroyNow(GameObject* obj) {
  if (obj->destroyed_) return;
  // Mark the whole subtree first, so destroying again from any callback below is a no-op and lookups miss it.
  std::vector<GameObject*> nodes;
  std::vector<GameObject*> stack{obj};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_) continue;
    o->destroyed_ = true;
    nodes.push_back(o);
    const auto& kids = o->transform_->children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  // The whole subtree gets OnDisable before any of it gets OnDestroy. The size is read anew each
  // time as callbacks may add components; Attach marks those destroyed, so both loops pass over
  // them.
  for (GameObject* o : nodes)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->live_) continue;
      c->live_ = false;
      RunGuarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
  for (GameObject* o : nodes)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      // A component that never woke gets no OnDestroy, but its lifetime bag is still disposed.
      if (c->woken_) RunGuarded(c, "OnDestroy", [c] { c->OnDestroy(); });
      RunGuarded(c, "lifetime", [c] { c->lifetime_.Dispose(); });
    }
  Transform* t = obj->transform_;
  Transform* parent = t->parent_;
  auto& siblings = t->Siblings();
  siblings.erase(std::find(siblings.begin(), siblings.end(), t));
  t->parent_ = nullptr;
  // Tokens die after the callbacks, so a Ref to a dying object still reads non-null inside
  // OnDestroy.
  for (GameObject* o : nodes) {
    o->token_->alive = false;
    graveyard_.push_back(o);
  }
  if (parent) parent->OnTransformChildrenChanged();
}

void Scene::DeliverToLive(const char* callback, const std::function<void(Component*)>& call) {
  walk_.clear();
  for (Transform* r : roots_) CollectPreOrder(r->gameObject(), walk_);
  // The walk is taken out of the member while it runs, so a handler that starts another delivery gets its own.
  std::vector<GameObject*> objs;
  objs.swap(walk_);
  for (GameObject* o : objs)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->live_ && !c->destroyed_) RunGuarded(c, callback, [c, &call] { call(c); });
    }
  objs.clear();
  walk_.swap(objs);
}

void Scene::DeliverPause(bool paused) {
  DeliverToLive("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Scene::DeliverFocus(bool focused) {
  DeliverToLive("OnApplicationFocus", [focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Scene::DeliverQuit() {
  DeliverToLive("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
}

void Scene::RunStartPass() {
  for (int round = 0; !startQueue_.empty(); ++round) {
    if (round == kMaxStartRounds) {
      LogWarning("start pass cut off: components keep making components to start");
      break;
    }
    startBatch_.clear();
    // Components queued by a Start land in the emptied queue and run in the next round of this
    // pass, so the run order holds only within a round.
    startBatch_.swap(startQueue_);
    std::stable_sort(startBatch_.begin(), startBatch_.end(), [](const Component* a, const Component* b) {
      return RunsBefore(a->executionOrder_, b->executionOrder_, a->seq_, b->seq_);
    });
    for (Component* c : startBatch_) {
      // Cleared even when the start is skipped, so a component disabled before its turn can be
      // queued again by its next enable.
      c->startQueued_ = false;
      if (c->destroyed_ || c->started_ || !c->live_) continue;
      c->started_ = true;
      RunGuarded(c, "Start", [c] { c->Start(); });
    }
  }
  startBatch_.clear();
}

void Scene::SortBehaviours() {
  std::stable_sort(behaviours_.begin(), behaviours_.end(), [](const Component* a, const Component* b) {
    return RunsBefore(a->executionOrder_, b->executionOrder_, a->seq_, b->seq_);
  });
  behavioursUnsorted_ = false;
}

void Scene::RunUpdatePass() {
  if (behavioursUnsorted_) SortBehaviours();
  // Components added during the pass are appended past n and wait for the next frame.
  size_t n = behaviours_.size();
  // Walked by index because an Update may add components and reallocate behaviours_. Destroyed
  // ones keep their place until Reclaim, so the indexes do not shift.
  for (size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    if (c->live_ && c->started_ && !c->destroyed_) RunGuarded(c, "Update", [c] { c->Update(); });
  }
}

void Scene::RunDelayedDestroys() {
  if (delayed_.empty()) return;
  const GameClock& clock = GameClock::Instance();
  dueBatch_.clear();
  auto keep = std::remove_if(delayed_.begin(), delayed_.end(), [&](DelayedDestroy& d) {
    // The frame test holds a destroy back until a later frame than the one that asked, even when
    // its ticks are already due.
    bool due = d.frame < clock.frame && d.due <= clock.scaledTicks;
    if (due) dueBatch_.push_back(std::move(d));
    return due;
  });
  delayed_.erase(keep, delayed_.end());
  // An entry due at 800 with seq 9 goes before one due at 900 with seq 7; seq decides only between
  // equal ticks.
  std::stable_sort(dueBatch_.begin(), dueBatch_.end(), [](const DelayedDestroy& a, const DelayedDestroy& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  // The token is checked before obj is touched, since an earlier entry may have destroyed it.
  // Callbacks that schedule more add to delayed_, not to the batch being walked.
  for (auto& d : dueBatch_)
    if (d.token->alive) DestroyNow(d.obj);
  dueBatch_.clear();
}

void Scene::Reclaim() {
  if (graveyard_.empty()) return;
  auto dead = [](const Component* c) { return c->destroyed_; };
  // The raw pointers go before the objects are freed, since dead reads the component.
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), dead), behaviours_.end());
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), dead), startQueue_.end());
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const GameObject* o) { return o->destroyed_; }),
                 pending_.end());
  std::vector<GameObject*> batch;
  batch.swap(graveyard_);
  for (GameObject* o : batch) {
    size_t at = o->storeIndex_;
    size_t last = store_.size() - 1;
    // The last object fills the gap: with 5 objects and at 1, object 4 moves to slot 1, gets
    // storeIndex_ 1, and the pop frees the dead one.
    if (at != last) {
      std::swap(store_[at], store_[last]);
      store_[at]->storeIndex_ = at;
    }
    store_.pop_back();
  }
}

void Scene::Teardown() {
  // Callbacks may make new roots while the scene goes; a few rounds take those too, without looping for ever.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    // Copied because DestroyNow erases from roots_. A root already destroyed by an earlier
    // callback is ignored there.
    std::vector<Transform*> batch = roots_;
    for (Transform* r : batch) DestroyNow(r->gameObject());
  }
  if (!roots_.empty()) LogWarning("teardown left objects that destroy callbacks keep making");
  Reclaim();
}

void Scene::Reset() {
  for (auto& o : store_) {
    o->token_->alive = false;
    o->destroyed_ = true;
    for (auto& c : o->components_) {
      c->destroyed_ = true;
      c->live_ = false;
      RunGuarded(c.get(), "lifetime", [&c] { c->lifetime_.Dispose(); });
    }
  }
  roots_.clear();
  behaviours_.clear();
  behavioursUnsorted_ = false;
  startQueue_.clear();
  startBatch_.clear();
  graveyard_.clear();
  pending_.clear();
  delayed_.clear();
  dueBatch_.clear();
  walk_.clear();
  suspend_ = 0;
  // Freed last, once the lists that point into it are empty. nextSeq_ is not reset, so the numbers
  // keep rising.
  store_.clear();
}
