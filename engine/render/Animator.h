#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

// Which animator call a history entry records.
enum class AnimatorOp { SetTrigger, ResetTrigger, SetBool, SetFloat, SetInteger, SetSpeed };

// One recorded animator call: the frame, the animator's object, the call, the parameter and its value (bools as
// 0 or 1, triggers 1 when set and 0 when reset; empty name for the speed).
struct AnimatorCall {
  int64_t frame = 0;
  std::string object;
  AnimatorOp op = AnimatorOp::SetTrigger;
  std::string name;
  float value = 0;
};

// The parameter store of an animation controller, with no states or clips: triggers, bools, floats and integers
// by any name, and a playback speed. Every call is recorded, per animator and in one history for all of them.
class Animator : public Component {
 public:
  // Sets a trigger; it stays set until ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // True while the trigger is set.
  bool GetTrigger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  // False for a name never set.
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // 0 for a name never set.
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  // 0 for a name never set.
  int GetInteger(std::string_view name) const;

  // Playback speed factor: 1 normal, 0 held.
  float speed() const { return speed_; }
  void SetSpeed(float speed);

  // This animator's calls, oldest first.
  const std::vector<AnimatorCall>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }
  // The calls of every animator since the last Reset, oldest first, including animators since destroyed.
  static const std::vector<AnimatorCall>& allHistory();
  // Forgets the shared history.
  static void Reset();

 private:
  enum class Kind { Trigger, Bool, Float, Integer };
  struct Value {
    Kind kind = Kind::Bool;
    double number = 0;
  };
  void Record(AnimatorOp op, std::string_view name, float value);
  double Read(std::string_view name, Kind kind) const;
  void Write(std::string_view name, Kind kind, double value);

  std::map<std::string, Value, std::less<>> params_;
  float speed_ = 1.0f;
  std::vector<AnimatorCall> history_;
};
