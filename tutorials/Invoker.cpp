#include "tutorials/Invoker.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/rx/TimerScheduler.h"

int Invoker::AddAction(Action action, float timeRemit) {
  actionList.push_back(std::move(action));
  timeRemitList.push_back(timeRemit);
  return count() - 1;
}

void Invoker::Execute() { _Execute(); }

void Invoker::Next() {
  timer.Dispose();
  ++_index;
  _Execute();
}

int Invoker::ChangeAction(int index, Action action) {
  if (index >= 0 && index < count()) actionList[static_cast<size_t>(index)] = std::move(action);
  return index;
}

void Invoker::SetActionSkip(int index) {
  if (std::find(skipIndexList.begin(), skipIndexList.end(), index) == skipIndexList.end()) {
    skipIndexList.push_back(index);
  }
}

void Invoker::Reset() {
  // A step's exit may end other steps or reset again, so run the exits of a copy taken first.
  std::vector<Param> open;
  open.swap(paramList);
  for (const Param& param : open) {
    if (param->onExitAction) param->onExitAction();
  }
  paramList.clear();
  actionList.clear();
  timeRemitList.clear();
  _index = 0;
}

void Invoker::_Execute() {
  if (actionList.empty()) return;
  if (_index > count()) _index = count() - 1;
  if (std::find(skipIndexList.begin(), skipIndexList.end(), _index) != skipIndexList.end()) {
    Next();
    return;
  }
  if (_index >= count()) {
    Log("execute end.");
    return;
  }
  auto param = std::make_shared<InvokerParam>();
  // The handle holds its runner and itself weakly: a late call after the runner is gone or replaced starts nothing,
  // and a handle kept only by its own operations is freed.
  std::weak_ptr<Invoker> weakSelf = weak_from_this();
  std::weak_ptr<InvokerParam> weakParam = param;
  param->toNext = [weakSelf, weakParam] {
    auto self = weakSelf.lock();
    auto p = weakParam.lock();
    if (self && p) self->ToNext(p);
  };
  param->JumpTo = [weakSelf, weakParam](int index) {
    auto self = weakSelf.lock();
    auto p = weakParam.lock();
    if (self && p) self->JumpTo(p, index);
  };
  param->ChangeAction = [weakSelf](int index, Action action) {
    if (auto self = weakSelf.lock()) self->ChangeAction(index, std::move(action));
  };
  param->SetActionSkip = [weakSelf](int index) {
    if (auto self = weakSelf.lock()) self->SetActionSkip(index);
  };
  param->onExitAction = [] {};
  param->onTimeoutAction = [] {};
  paramList.push_back(param);
  const size_t at = static_cast<size_t>(_index);
  // The step may replace itself or reset the runner while it runs, so it runs from a copy.
  Action action = actionList[at];
  const float limit = timeRemitList[at];
  if (action) action(param);
  if (limit > 0) {
    timer = Timer(limit, [weakParam] {
      auto p = weakParam.lock();
      if (p && !p->isLock && p->onTimeoutAction) p->onTimeoutAction();
    });
  }
}

void Invoker::Close(const Param& param) {
  param->isLock = true;
  // Held here: the exit action may drop the last other owner of the handle.
  const Param keep = param;
  if (keep->onExitAction) keep->onExitAction();
  paramList.erase(std::remove(paramList.begin(), paramList.end(), keep), paramList.end());
}

void Invoker::ToNext(const Param& param) {
  if (param->isLock) return;
  auto keepSelf = shared_from_this();
  Close(param);
  Next();
}

void Invoker::JumpTo(const Param& param, int index) {
  if (index < 0) return;
  auto keepSelf = shared_from_this();
  _index = index - 1;
  Close(param);
  Next();
}
