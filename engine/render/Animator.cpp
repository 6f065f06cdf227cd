/*
 * Keeps animator parameters in one map by name, each tagged with the kind that wrote it. Each
 * parameter setter writes the map, then records the call both in the animator's own history and in
 * a list shared by all animators; getters go through Read and record nothing. The shared list
 * grows until Reset.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/loop/GameClock.h"
#include "engine/scene/GameObject.h"

namespace {
std::vector<AnimatorCall>& SharedHistory() {
  static std::vector<AnimatorCall> calls;
  return calls;
}
}  // namespace

void Animator::Record(AnimatorOp op, std::string_view name, float value) {
  AnimatorCall call{GameClock::Instance().frame, gameObject() ? gameObject()->name() : std::string(), op,
                    std::string(name), value};
  // Copied here and moved below; the move leaves call's strings unspecified, so the order matters.
  history_.push_back(call);
  SharedHistory().push_back(std::move(call));
}

double Animator::Read(std::string_view name, Kind kind) const {
  auto it = params_.find(name);
  // A parameter last written as another kind reads as unset, as a mistyped lookup would.
  return it != params_.end() && it->second.kind == kind ? it->second.number : 0.0;
}

void Animator::Write(std::string_view name, Kind kind, double value) {
  // A name holds one value whatever its kind: after SetFloat("x", 2), SetBool("x", true) replaces
  // it and GetFloat("x") gives 0.
  params_.insert_or_assign(std::string(name), Value{kind, value});
}

void Animator::SetTrigger(std::string_view name) {
  Write(name, Kind::Trigger, 1);
  Record(AnimatorOp::SetTrigger, name, 1);
}

void Animator::ResetTrigger(std::string_view name) {
  Write(name, Kind::Trigger, 0);
  Record(AnimatorOp::ResetTrigger, name, 0);
}

bool Animator::GetTrigger(std::string_view name) const { return Read(name, Kind::Trigger) != 0; }

void Animator::SetBool(std::string_view name, bool value) {
  Write(name, Kind::Bool, value ? 1.0f : 0.0f);
  Record(AnimatorOp::SetBool, name, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(std::string_view name) const { return Read(name, Kind::Bool) != 0; }

void Animator::SetFloat(std::string_view name, float value) {
  Write(name, Kind::Float, value);
  Record(AnimatorOp::SetFloat, name, value);
}

float Animator::GetFloat(std::string_view name) const { return static_cast<float>(Read(name, Kind::Float)); }

void Animator::SetInteger(std::string_view name, int value) {
  Write(name, Kind::Integer, value);
  // The stored double holds any int exactly, but the history's float rounds large ones: 16777217
  // is recorded as 16777216.
  Record(AnimatorOp::SetInteger, name, static_cast<float>(value));
}

int Animator::GetInteger(std::string_view name) const { return static_cast<int>(Read(name, Kind::Integer)); }

void Animator::SetSpeed(float speed) {
  // A NaN or infinite speed changes nothing and leaves no history entry.
  if (!std::isfinite(speed)) return;
  speed_ = speed;
  Record(AnimatorOp::SetSpeed, "", speed);
}

const std::vector<AnimatorCall>& Animator::allHistory() { return SharedHistory(); }

void Animator::Reset() { SharedHistory().clear(); }
