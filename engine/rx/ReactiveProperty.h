#pragma once
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/rx/Disposable.h"

// Values of these types are held atomically, so a worker thread may read them.
template <typename T>
inline constexpr bool kReactiveAtomic = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// Storage of a reactive property's value: atomic for plain numbers, flags and enums, a plain field otherwise.
template <typename T, bool Atomic = kReactiveAtomic<T>>
class ReactiveCell {
 public:
  explicit ReactiveCell(T v) : value_(std::move(v)) {}
  // The held value.
  const T& Load() const { return value_; }
  // Replaces the held value.
  void Store(T v) { value_ = std::move(v); }

 private:
  T value_;
};

template <typename T>
class ReactiveCell<T, true> {
 public:
  explicit ReactiveCell(T v) : value_(v) {}
  // The held value; any thread.
  T Load() const { return value_.load(std::memory_order_acquire); }
  // Replaces the held value.
  void Store(T v) { value_.store(v, std::memory_order_release); }

 private:
  std::atomic<T> value_;
};

// An observable value holder: subscribers hear each change, synchronously, in the order they subscribed.
// Setting and subscribing are main-thread operations; for numbers, flags and enums Value() may be read anywhere.
template <typename T>
class ReactiveProperty {
 public:
  // A subscriber's callback.
  using Handler = std::function<void(const T&)>;
  // What Value() returns: a copy for atomically held values, a reference otherwise.
  using ValueType = std::conditional_t<kReactiveAtomic<T>, T, const T&>;

  // A property holding T's default.
  ReactiveProperty() : cell_(T{}) {}
  // A property holding `initial`.
  explicit ReactiveProperty(T initial) : cell_(std::move(initial)) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  // Subscribers still waiting in a running delivery are skipped once the property is gone.
  virtual ~ReactiveProperty() {
    for (auto& s : core_->subs) s->active = false;
  }

  // The held value.
  ValueType Value() const { return cell_.Load(); }

  // Stores a different value and delivers it to every subscriber; an equal value changes nothing.
  void SetValue(T v) {
    if (cell_.Load() == v) return;
    cell_.Store(v);
    Deliver(v);
  }

  // Stores the value without telling anyone.
  void SetValueSilently(T v) { cell_.Store(std::move(v)); }

  // Calls `fn` at once with the current value, then with every change until the handle is disposed.
  Disposable Subscribe(Handler fn) {
    if (!fn) return {};
    auto sub = AddSubscriber(std::move(fn));
    Disposable handle = HandleFor(sub);
    T first = ValueOnSubscribe();
    sub->fn(first);
    return handle;
  }

  // Calls `fn` with every change from now on, not with the current value.
  Disposable SubscribeChanges(Handler fn) {
    if (!fn) return {};
    return HandleFor(AddSubscriber(std::move(fn)));
  }

  // Number of live subscriptions.
  std::size_t subscriberCount() const { return core_->subs.size(); }

 protected:
  // The value a new subscriber is handed at once.
  virtual T ValueOnSubscribe() const { return T(cell_.Load()); }

 private:
  struct Subscriber {
    Handler fn;
    bool active;
  };
  struct Core {
    std::vector<std::shared_ptr<Subscriber>> subs;
  };

  std::shared_ptr<Subscriber> AddSubscriber(Handler fn) {
    auto sub = std::make_shared<Subscriber>(Subscriber{std::move(fn), true});
    core_->subs.push_back(sub);
    return sub;
  }

  Disposable HandleFor(const std::shared_ptr<Subscriber>& sub) {
    std::weak_ptr<Core> weakCore = core_;
    std::weak_ptr<Subscriber> weakSub = sub;
    return Disposable([weakCore, weakSub] {
      auto s = weakSub.lock();
      if (!s) return;
      s->active = false;
      if (auto core = weakCore.lock()) {
        auto& subs = core->subs;
        subs.erase(std::remove(subs.begin(), subs.end(), s), subs.end());
      }
    });
  }

  void Deliver(const T& v) {
    // A snapshot: subscribers may subscribe, dispose or set the value again while they run; a nested set is
    // delivered in full before this delivery goes on with its own value.
    std::vector<std::shared_ptr<Subscriber>> snapshot = core_->subs;
    for (auto& s : snapshot) {
      if (s->active) s->fn(v);
    }
  }

  ReactiveCell<T> cell_;
  std::shared_ptr<Core> core_ = std::make_shared<Core>();
};
