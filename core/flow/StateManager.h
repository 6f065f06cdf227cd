#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/flow/BaseState.h"
#include "core/flow/StateModel.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Ref.h"

// The screen state machine: registers the six screens and switches between them, running the leaving screen's
// exit and the entering screen's entry one after the other as each reports that it has finished.
class StateManager {
 public:
  using State = StateModel::State;

  // One queued step of a switch: an exit or an entry, with the options handed to it.
  struct ActionObject {
    std::function<void(const StateOptions&)> action;
    StateOptions option;
    // Calls the action with the options.
    void Run() const;
  };

  // The one state machine, created on first use.
  static StateManager& Instance();

  // The registered screens by state.
  std::map<State, Ref<BaseState>> stateMap;
  // The pending steps, taken from the front.
  std::deque<ActionObject> actionList;
  // A switch is running.
  bool isProcessing = false;
  // The current screen, or while a switch runs its target.
  State currentStateKey = State::None;

  // Registers a screen for each entry, in order: finds the scene object by name, takes its screen, names it after
  // the state, runs its Init and listens to its reports. Replaces every earlier registration; the options are not
  // used. A missing object or screen is logged and skipped.
  void Init(const std::vector<std::pair<State, std::string>>& map, const StateOptions& options);
  // Requests a switch to the target screen; the options go unchanged to the exit and the entry.
  void Goto(State target, const StateOptions& options = nullptr);
  // The registered screen, or null.
  BaseState* GetStateObject(State state) const;
  // Runs the next queued step, or ends the switch when none is left.
  void OnNext();

  // Back to the launch state, with nothing registered.
  void Reset();

 private:
  void OnTransition(const Ref<BaseState>& screen, StateModel::Transition transition);
  void QueueStep(State state, bool isExit, const StateOptions& options);

  CompositeDisposable subscriptions_;
};
