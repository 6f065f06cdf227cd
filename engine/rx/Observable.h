#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/Disposable.h"

// The receiving end handed to an observable's producer: values go to one subscriber until it completes or
// its subscription is disposed; after that both calls do nothing. Copies share that state.
template <typename T>
class Observer {
 public:
  // The subscriber's callback for each value.
  using NextFn = std::function<void(const T&)>;
  // The subscriber's callback for the end of the sequence.
  using CompletedFn = std::function<void()>;

  // An observer that drops everything.
  Observer() = default;

  // Hands a value to the subscriber.
  void OnNext(const T& value) const {
    if (!sink_ || sink_->stopped || !sink_->onNext) return;
    // A copy runs: the handler may dispose its own subscription, which drops the stored one.
    NextFn fn = sink_->onNext;
    fn(value);
  }

  // Ends the sequence: the subscriber's completion runs once and nothing is delivered afterwards.
  void OnCompleted() const {
    if (!sink_ || sink_->stopped) return;
    sink_->stopped = true;
    CompletedFn fn = std::move(sink_->onCompleted);
    sink_->Release();
    if (fn) fn();
  }

  // True once the sequence completed or the subscription was disposed.
  bool isStopped() const { return !sink_ || sink_->stopped; }

 private:
  template <typename U>
  friend class Observable;

  struct Sink {
    NextFn onNext;
    CompletedFn onCompleted;
    bool stopped = false;
    // Lets go of the subscriber's handlers, and whatever they hold, once nothing more can be delivered.
    void Release() {
      onNext = nullptr;
      onCompleted = nullptr;
    }
  };
  explicit Observer(std::shared_ptr<Sink> sink) : sink_(std::move(sink)) {}

  std::shared_ptr<Sink> sink_;
};

// A cold sequence of values: each Subscribe runs the producer afresh. A default-made observable has no
// producer and stands for "no answer": subscribing to it does nothing.
template <typename T>
class Observable {
 public:
  // Starts the work for one subscriber and returns what ends it.
  using Producer = std::function<Disposable(Observer<T>)>;

  // An observable with no producer.
  Observable() = default;

  // An observable whose producer runs on every subscription; the handle it returns is disposed with it.
  static Observable Create(Producer producer) {
    Observable o;
    if (producer) o.producer_ = std::make_shared<Producer>(std::move(producer));
    return o;
  }

  // Runs the producer for a new subscriber; disposing the handle stops delivery and ends the producer's work.
  Disposable Subscribe(typename Observer<T>::NextFn onNext,
                       typename Observer<T>::CompletedFn onCompleted = {}) const {
    if (!producer_) return {};
    auto sink = std::make_shared<typename Observer<T>::Sink>();
    sink->onNext = std::move(onNext);
    sink->onCompleted = std::move(onCompleted);
    // Copied so that the producer may drop its own observable while it runs.
    std::shared_ptr<Producer> producer = producer_;
    Disposable inner = (*producer)(Observer<T>(sink));
    return Disposable([sink, inner]() mutable {
      sink->stopped = true;
      sink->Release();
      inner.Dispose();
    });
  }

  // True when the observable has a producer.
  explicit operator bool() const { return producer_ != nullptr; }

 private:
  std::shared_ptr<Producer> producer_;
};
