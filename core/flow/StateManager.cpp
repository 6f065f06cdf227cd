/*
 * Switches screens by working through a queue of exit and entry steps. Goto checks the request,
 * queues the exit of the current screen and the entry of the target, and starts the first step. A
 * screen's completion report comes back through OnTransition, which calls OnNext for the following
 * step, until the queue is empty and isProcessing drops. Init has to register the screens before
 * the first Goto.
 */
#include "core/flow/StateManager.h"

#include <string>

#include "core/channels/EnumCommon.h"
#include "core/flow/GameReset.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace {

std::string NameOf(StateModel::State state) { return std::string(EnumCommon::Name(state)); }

// Only a "force" held as false asks for the checks; options without the key skip them like a forced request.
bool ChecksApply(const StateOptions& options) {
  // Null options, which are Goto's default, ask for the checks as well.
  if (!options) return true;
  auto it = options->find("force");
  if (it == options->end()) return false;
  // The pointer form of any_cast gives null when the value is not a bool, and the checks are then
  // skipped.
  const bool* force = std::any_cast<bool>(&it->second);
  return force && !*force;
}

[[maybe_unused]] const bool kReset = GameReset::Register("StateManager", [] { StateManager::Instance().Reset(); });

}  // namespace

void StateManager::ActionObject::Run() const {
  if (action) action(option);
}

StateManager& StateManager::Instance() {
  static StateManager instance;
  return instance;
}

void StateManager::Init(const std::vector<std::pair<State, std::string>>& map, const StateOptions& /*options*/) {
  // Earlier subscriptions go first; otherwise a screen registered twice would advance the queue
  // twice for one report.
  subscriptions_.Clear();
  stateMap.clear();
  for (const auto& [state, objectName] : map) {
    GameObject* object = GameObject::Find(objectName);
    if (!object) {
      LogError("StateManager: no scene object named " + objectName + " for " + NameOf(state));
      continue;
    }
    BaseState* screen = object->GetComponent<BaseState>();
    if (!screen) {
      LogError("StateManager: " + objectName + " carries no screen for " + NameOf(state));
      continue;
    }
    screen->id = NameOf(state);
    // The subscription holds a Ref and not the bare pointer, so OnTransition can tell when the
    // screen is gone and logs an empty id.
    Ref<BaseState> ref = MakeRef(screen);
    stateMap[state] = ref;
    screen->Init(nullptr);
    subscriptions_.Add(screen->eventObserver.Subscribe(
        [this, ref](const StateModel::Transition& transition) { OnTransition(ref, transition); }));
  }
}

void StateManager::OnTransition(const Ref<BaseState>& screen, StateModel::Transition transition) {
  if (transition != StateModel::Transition::ExitComplete && transition != StateModel::Transition::EnterComplete)
    return;
  const std::string id = screen ? screen->id : std::string();
  Log("[" + id + "] " + std::string(EnumCommon::Name(transition)));
  OnNext();
}

void StateManager::Goto(State target, const StateOptions& options) {
  if (ChecksApply(options)) {
    if (isProcessing) {
      Log("now processing.");
      return;
    }
    if (target == currentStateKey) {
      Log("you are already in " + NameOf(target) + ".");
      return;
    }
  }
  if (!GetStateObject(target)) {
    Log(NameOf(target) + " is not registered.");
    return;
  }
  // Going from Title to Game queues Title's exit, then Game's entry. The first switch starts from
  // None and queues an entry alone.
  if (currentStateKey != State::None) QueueStep(currentStateKey, true, options);
  QueueStep(target, false, options);
  // The key and the flag are set before OnNext, since a screen that reports back at once can
  // finish the whole switch inside that call.
  currentStateKey = target;
  isProcessing = true;
  OnNext();
}

void StateManager::QueueStep(State state, bool isExit, const StateOptions& options) {
  // A state without a registration leaves this reference empty; the step then takes the skip path
  // below when its turn comes.
  Ref<BaseState> screen;
  if (auto it = stateMap.find(state); it != stateMap.end()) screen = it->second;
  ActionObject step;
  step.option = options;
  step.action = [this, screen, state, isExit](const StateOptions& option) {
    if (!screen) {
      // No report can come from a screen that is gone; moving on keeps the switch from stalling.
      LogError("StateManager: the screen of " + NameOf(state) + " is gone; its " + (isExit ? "exit" : "entry") +
               " is skipped");
      OnNext();
      return;
    }
    if (isExit) {
      screen->OnExit(option);
    } else {
      screen->OnEnter(option);
    }
  };
  actionList.push_back(std::move(step));
}

BaseState* StateManager::GetStateObject(State state) const {
  auto it = stateMap.find(state);
  return it == stateMap.end() ? nullptr : it->second.get();
}

void StateManager::OnNext() {
  isProcessing = true;
  if (actionList.empty()) {
    isProcessing = false;
    return;
  }
  // The step leaves the queue before it runs, because its action may call OnNext again and would
  // otherwise find the same step at the front.
  ActionObject step = std::move(actionList.front());
  actionList.pop_front();
  step.Run();
}

void StateManager::Reset() {
  subscriptions_.Clear();
  stateMap.clear();
  // Pending steps are dropped without running, so no exit or entry is called for them.
  actionList.clear();
  isProcessing = false;
  currentStateKey = State::None;
}
