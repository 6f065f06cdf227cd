#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

class Component;
class GameObject;
class Transform;

// The one scene: owns every object, keeps the roots in order and runs the lifecycle passes the frame loop asks for.
class Scene {
 public:
  // The process-wide scene.
  static Scene& Instance();

  int rootCount() const { return static_cast<int>(roots_.size()); }
  GameObject* GetRoot(int index) const;
  // Objects alive or waiting to be freed.
  int objectCount() const { return static_cast<int>(store_.size()); }

  // Builds the scene with builder; when it returns, every component of an active object wakes then enables,
  // component by component, in pre-order.
  void Load(const std::function<void()>& builder);
  // Forgets every object at once, with no callbacks (lifetime bags are still disposed): a clean scene for the next
  // test.
  void Reset();
  // Destroys every root in order, with the usual callbacks, and frees the memory.
  void Teardown();

  // What the free Destroy does.
  void Destroy(GameObject* obj, float delay);
  // What the free Instantiate does.
  GameObject* Instantiate(const Prefab& prefab, Transform* parent, std::optional<Vector3> position,
                          std::optional<Quaternion> rotation);

  // The frame loop's passes, in the order the loop calls them.
  void DeliverPause(bool paused);
  void DeliverFocus(bool focused);
  void RunStartPass();
  void RunUpdatePass();
  void RunDelayedDestroys();
  void DeliverQuit();
  void Reclaim();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct DelayedDestroy {
    int64_t due = 0;
    uint64_t seq = 0;
    int64_t frame = 0;
    LifeTokenPtr token;
    GameObject* obj = nullptr;
  };

  GameObject* NewObject(std::string name);
  void Adopt(Component* c);
  void Reconcile(Component* c);
  void QueueStart(Component* c);
  void DestroyNow(GameObject* obj);
  void ScheduleDestroy(GameObject* obj, float delay);
  void RefreshActive(GameObject* obj);
  void ActivatePending(const std::vector<GameObject*>& tops);
  void CollectPreOrder(GameObject* obj, std::vector<GameObject*>& out) const;
  // Calls an application callback on every live component, objects in pre-order, each call guarded.
  void DeliverToLive(const char* callback, const std::function<void(Component*)>& call);
  void SortBehaviours();
  std::vector<Transform*>& roots() { return roots_; }

  std::vector<std::unique_ptr<GameObject>> store_;
  std::vector<Transform*> roots_;
  std::vector<Component*> behaviours_;
  bool behavioursUnsorted_ = false;
  std::vector<Component*> startQueue_;
  std::vector<Component*> startBatch_;
  std::vector<GameObject*> graveyard_;
  std::vector<GameObject*> pending_;
  std::vector<DelayedDestroy> delayed_;
  std::vector<DelayedDestroy> dueBatch_;
  std::vector<GameObject*> walk_;
  int suspend_ = 0;
  uint64_t nextSeq_ = 1;
};
