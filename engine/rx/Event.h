#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/Disposable.h"

// Names one handler added to an event, for removing it later; the default token names nothing.
struct EventToken {
  uint64_t id = 0;
  // True for a token that names a handler.
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventToken&) const = default;
};

// A multicast event: handlers run synchronously in the order they were added.
template <typename... A>
class Event {
 public:
  // A handler's callback.
  using Handler = std::function<void(A...)>;
  // Names an added handler.
  using Token = EventToken;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Handlers still waiting in a running Invoke are skipped once the event is gone.
  ~Event() {
    for (auto& e : core_->entries) e->removed = true;
  }

  // Adds a handler at the end of the list; an empty function adds nothing and gives an empty token.
  Token Add(Handler fn) {
    if (!fn) return {};
    auto entry = std::make_shared<Entry>(Entry{++core_->lastId, std::move(fn), false});
    core_->entries.push_back(entry);
    return Token{entry->id};
  }

  // Adds a handler and returns a handle that removes it, for keeping in a bag.
  Disposable Subscribe(Handler fn) {
    Token token = Add(std::move(fn));
    if (!token) return {};
    std::weak_ptr<Core> weak = core_;
    return Disposable([weak, token] {
      if (auto core = weak.lock()) Core::Remove(*core, token);
    });
  }

  // Removes the handler the token names; an unknown or empty token does nothing.
  void Remove(Token token) { Core::Remove(*core_, token); }

  // Removes every handler.
  void Clear() {
    for (auto& e : core_->entries) e->removed = true;
    core_->entries.clear();
  }

  // Calls every handler present when the call starts, skipping those removed meanwhile.
  void Invoke(A... args) {
    if (core_->entries.empty()) return;
    // A snapshot: handlers may add or remove handlers, their own included, while they run.
    std::vector<std::shared_ptr<Entry>> snapshot = core_->entries;
    for (auto& e : snapshot) {
      if (!e->removed) e->fn(args...);
    }
  }

  // Number of handlers currently added.
  std::size_t count() const { return core_->entries.size(); }

 private:
  struct Entry {
    uint64_t id;
    Handler fn;
    bool removed;
  };
  struct Core {
    std::vector<std::shared_ptr<Entry>> entries;
    uint64_t lastId = 0;

    static void Remove(Core& core, Token token) {
      auto it = std::find_if(core.entries.begin(), core.entries.end(),
                             [&](const std::shared_ptr<Entry>& e) { return e->id == token.id; });
      if (it == core.entries.end()) return;
      (*it)->removed = true;
      core.entries.erase(it);
    }
  };
  std::shared_ptr<Core> core_ = std::make_shared<Core>();
};
