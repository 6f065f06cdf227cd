#pragma once
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/scene/Ref.h"

class GameObject;
class Transform;
struct Collision;

// Base of everything attached to a scene object: the lifecycle callbacks the frame loop calls, the enabled switch,
// the run order and a bag of subscriptions that ends with the component.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The object this component is attached to.
  GameObject* gameObject() const { return gameObject_; }
  // The object's transform.
  Transform* transform() const;
  // The object's life token: Refs to this component read null once the object is destroyed.
  const LifeTokenPtr& lifeToken() const;

  // The component's own switch; a disabled component gets no Start or Update.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, on an object active in the hierarchy, and its OnEnable has run.
  bool isActiveAndEnabled() const { return live_; }
  // Start and Update run in ascending order of this number, then in creation order.
  int executionOrder() const { return executionOrder_; }
  void SetExecutionOrder(int order);
  // True once the component's object has been destroyed.
  bool destroyed() const { return destroyed_; }

  // Subscriptions, timers and handlers that must end with this component; disposed right after OnDestroy.
  CompositeDisposable& lifetime() { return lifetime_; }

  // Registers the handler that SendMessage(method, arg) on this component's object calls.
  void RegisterMessage(std::string method, std::function<void(const std::any&)> handler);
  // Registers a handler that ignores the message argument.
  void RegisterMessage(std::string method, std::function<void()> handler);

  // Shortcut to the object's GetComponent.
  template <typename T>
  T* GetComponent() const;

  // Called once, when the object first becomes active in the hierarchy (even while the component is disabled).
  virtual void Wake() {}
  // Called on every change to enabled and active in the hierarchy.
  virtual void OnEnable() {}
  // Called once, in the first start pass after the component became enabled and active, before its first Update.
  virtual void Start() {}
  // Called every frame in the update pass while enabled, active and started.
  virtual void Update() {}
  // Called on every change away from enabled and active, including deactivation of an ancestor and destruction.
  virtual void OnDisable() {}
  // Called once when the object is destroyed, after OnDisable, if the component ever woke.
  virtual void OnDestroy() {}
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The application window gained (true) or lost (false) the focus.
  virtual void OnApplicationFocus(bool /*focused*/) {}
  // The application is quitting; the scene is torn down right after.
  virtual void OnApplicationQuit() {}
  // A collider of this object started touching another one.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  // The rectangle of this object's rect transform changed size.
  virtual void OnRectTransformDimensionsChange() {}

 private:
  friend class GameObject;
  friend class Scene;

  struct MessageHandler {
    std::string method;
    std::function<void(const std::any&)> fn;
  };

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool woken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool isTransform_ = false;
  int executionOrder_ = 0;
  uint64_t seq_ = 0;
  CompositeDisposable lifetime_;
  std::vector<MessageHandler> messages_;
};
