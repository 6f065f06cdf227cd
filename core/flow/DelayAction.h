#pragma once
#include <any>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GameObject;

// Base of the self-destroying components that call back once when something has finished: by a message to a
// scene object or by a delegate, at most once, after which the component's own object is destroyed. A subclass
// reports the finish through DidPlayDelayAction or DidPlayDelayActionIncompletely.
class DelayAction : public Component {
 public:
  // Name of the scene object that collects parentless delay objects.
  static constexpr const char* kContainerName = "DelayAction";

  // The object that collects parentless delay objects, once found or made.
  static Ref<GameObject> container;

  // A scene object that nothing reads.
  GameObject* target = nullptr;
  // The message callback: the object, the message and its argument.
  Ref<GameObject> callbackTarget;
  std::string callbackMessage;
  std::any callbackArgument;
  // The delegate callback, used when there is no message callback.
  std::function<void()> didPlayActionDelegate;
  // The callback has been sent.
  bool hasCallbackBeenSent = false;
  // When set, an incomplete finish sends nothing; nothing sets it.
  bool ignoresCallbackWhenActionFinishedIncompletely = false;

  // The object that collects parentless delay objects: the root named "DelayAction", made when missing.
  static GameObject* GetContainer();
  // Calls the component's Play with a message callback.
  static DelayAction* Play(DelayAction* action, GameObject* callbackTarget, const std::string& callbackMessage,
                           const std::any& callbackArgument);
  // Calls the component's Play with a message callback without argument.
  static DelayAction* Play(DelayAction* action, GameObject* callbackTarget, const std::string& callbackMessage);
  // Calls the component's Play with nothing to call back.
  static DelayAction* Play(DelayAction* action);

  // Puts a parentless object under the container and names it after the component's class.
  void Wake() override;
  // Disabling stops the component: its object goes and no callback follows.
  void OnDisable() override;
  void OnDestroy() override;

  // The action finished: sends the callback once, then stops.
  virtual void DidPlayDelayAction();
  // The action ended before it finished: sends the same callback once, then stops.
  virtual void DidPlayDelayActionIncompletely();
  // The full form: puts the object under parent when given and sets the callback. Every shorter form comes here.
  virtual DelayAction* Play(GameObject* parent, GameObject* callbackTarget, const std::string& callbackMessage,
                            const std::any& callbackArgument, std::function<void()> didPlayActionDelegate);
  // The full form without delegate.
  virtual DelayAction* Play(GameObject* parent, GameObject* callbackTarget, const std::string& callbackMessage,
                            const std::any& callbackArgument);
  // The full form without argument and delegate.
  virtual DelayAction* Play(GameObject* parent, GameObject* callbackTarget, const std::string& callbackMessage);
  // The full form with the delegate only.
  virtual DelayAction* Play(GameObject* parent, std::function<void()> didPlayActionDelegate);
  // The full form with nothing to call back.
  virtual DelayAction* Play(GameObject* parent);
  // A message callback with no parent.
  virtual DelayAction* Play(GameObject* callbackTarget, const std::string& callbackMessage,
                            const std::any& callbackArgument);
  // A message callback without argument and with no parent.
  virtual DelayAction* Play(GameObject* callbackTarget, const std::string& callbackMessage);
  // The delegate only, with no parent.
  virtual DelayAction* Play(std::function<void()> didPlayActionDelegate);
  // Nothing to call back and no parent.
  virtual DelayAction* Play();
  // Destroys the component's own object.
  virtual void Stop();

 protected:
  // The class name the object takes when the component wakes.
  virtual const char* ClassName() const { return "DelayAction"; }

 private:
  void SendCallback();
};
