#pragma once
#include <memory>

// Liveness of a scene object, shared with everything that holds on to it without owning it.
struct LifeToken {
  bool alive = true;
};
using LifeTokenPtr = std::shared_ptr<LifeToken>;

// A weak handle to a scene object or component: null once its target is destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target, LifeTokenPtr token) : target_(target), token_(std::move(token)) {}

  T* get() const { return token_ && token_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }
  const LifeTokenPtr& token() const { return token_; }

 private:
  T* target_ = nullptr;
  LifeTokenPtr token_;
};
