#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/rx/Disposable.h"

class Invoker;

// The handle a script step gets each time it starts: its way to end itself and move the runner on. The step sets
// onExitAction to its clean-up; once the step has ended, isLock is true and the handle's toNext does nothing.
struct InvokerParam {
  // Ends this step and starts the next one.
  std::function<void()> toNext;
  // Ends this step and continues at the given step.
  std::function<void(int)> JumpTo;
  // Puts a new step in place of the one at the given position.
  std::function<void(int, std::function<void(std::shared_ptr<InvokerParam>)>)> ChangeAction;
  // Marks the step at the given position to be passed over.
  std::function<void(int)> SetActionSkip;
  // Runs once when the step ends.
  std::function<void()> onExitAction;
  // Runs when the step's time limit expires while it is open.
  std::function<void()> onTimeoutAction;
  // The step has ended.
  bool isLock = false;
  // Kept for the scripts; nothing sets or reads it.
  bool skip = false;
};

// Runs a script's steps one after another. Each step receives a fresh handle and ends itself through it, usually from
// an event handler it subscribed; a step that ends at once lets the next one start inside the same call. The handles
// reach the runner weakly, so a late call after the runner is gone starts nothing.
class Invoker : public std::enable_shared_from_this<Invoker> {
 public:
  using Param = std::shared_ptr<InvokerParam>;
  using Action = std::function<void(Param)>;

  // Appends a step with its time limit in seconds (0 for none) and returns its position.
  int AddAction(Action action, float timeRemit);
  // Runs the step at the current position.
  void Execute();
  // Cancels a pending time limit and runs the next step.
  void Next();
  // Replaces the step at index (taking effect the next time the runner reaches it) and returns index; an index
  // outside the list changes nothing.
  int ChangeAction(int index, Action action);
  // Marks the step at index to be passed over.
  void SetActionSkip(int index);
  // Runs the exit of every open step, in the order they started, and empties the runner at position 0.
  void Reset();
  // The current position.
  int index() const { return _index; }
  // The number of steps.
  int count() const { return static_cast<int>(actionList.size()); }

 private:
  void _Execute();
  // Ends the handle's step: locks it, runs its exit and forgets it.
  void Close(const Param& param);
  void ToNext(const Param& param);
  void JumpTo(const Param& param, int index);

  std::vector<Action> actionList;
  std::vector<float> timeRemitList;
  std::vector<int> skipIndexList;
  std::vector<Param> paramList;
  int _index = 0;
  Disposable timer;
};
