#pragma once
#include <utility>

#include "engine/rx/ReactiveProperty.h"

// An event channel over an enum: a reactive property whose value is a payload only while it is delivered.
// Between dispatches it holds T's default, and a subscriber is always handed that default at once.
template <typename T>
class ReactivePropertyEvent : public ReactiveProperty<T> {
 public:
  // Publishes `t` to every subscriber, then goes back to T's default without telling anyone. The default itself,
  // or the value already being delivered, reaches nobody.
  void Dispatch(T t) {
    this->SetValue(t);
    this->SetValueSilently(T{});
  }

 protected:
  // Never the value in flight: a subscriber joining during a delivery sees the default, as at any other time.
  T ValueOnSubscribe() const override { return T{}; }
};
