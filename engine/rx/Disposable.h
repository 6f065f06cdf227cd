#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CompositeDisposable;

// A handle that ends a subscription, timer or handler; copies share one subscription and disposing twice does nothing.
class Disposable {
 public:
  // An empty handle: disposing it does nothing.
  Disposable() = default;

  // A handle that runs `onDispose` once, on the first Dispose of any of its copies.
  explicit Disposable(std::function<void()> onDispose)
      : state_(std::make_shared<State>(State{std::move(onDispose), false})) {}

  // Ends what this handle stands for; safe inside any handler, the disposed one's own included.
  void Dispose() {
    if (!state_ || state_->disposed) return;
    state_->disposed = true;
    // Moved out first so that a Dispose re-entered from the action finds nothing left to run.
    std::function<void()> action = std::move(state_->action);
    state_->action = nullptr;
    if (action) action();
  }

  // True once Dispose ran on this handle or a copy of it; an empty handle counts as disposed.
  bool isDisposed() const { return !state_ || state_->disposed; }

  // True for a handle made from an action, disposed or not.
  explicit operator bool() const { return state_ != nullptr; }

  // Hands this handle to a bag that disposes it with the rest; returns the handle for chaining.
  Disposable& AddTo(CompositeDisposable& bag);

 private:
  struct State {
    std::function<void()> action;
    bool disposed;
  };
  std::shared_ptr<State> state_;
};

// A bag of handles disposed together, for example with the component or screen that owns them.
class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;

  // Disposes whatever is still held.
  ~CompositeDisposable() { Dispose(); }

  // Keeps `d` until the bag is disposed or cleared; a bag already disposed disposes it at once.
  void Add(Disposable d) {
    if (disposed_) {
      d.Dispose();
      return;
    }
    items_.push_back(std::move(d));
  }

  // Disposes every held handle in the order added; handles added afterwards are disposed as they arrive.
  void Dispose() {
    disposed_ = true;
    DisposeHeld();
  }

  // Disposes every held handle but keeps the bag open for new ones.
  void Clear() { DisposeHeld(); }

  // True once Dispose ran.
  bool isDisposed() const { return disposed_; }

  // Number of handles currently held.
  std::size_t count() const { return items_.size(); }

 private:
  void DisposeHeld() {
    // Swapped out first: a handle's action may add to or dispose this bag again.
    std::vector<Disposable> held;
    held.swap(items_);
    for (Disposable& d : held) d.Dispose();
  }

  std::vector<Disposable> items_;
  bool disposed_ = false;
};

inline Disposable& Disposable::AddTo(CompositeDisposable& bag) {
  bag.Add(*this);
  return *this;
}

// Free form of Disposable::AddTo, so `AddTo(handle, bag)` reads as naturally as `handle.AddTo(bag)`.
inline Disposable AddTo(Disposable d, CompositeDisposable& bag) {
  bag.Add(d);
  return d;
}
