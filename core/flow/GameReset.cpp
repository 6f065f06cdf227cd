#include "core/flow/GameReset.h"

#include <map>

namespace {
// Made on first use, so that registrations from other source files' static initialisation find it built.
std::map<std::string, std::function<void()>>& Registry() {
  static std::map<std::string, std::function<void()>> resets;
  return resets;
}
}  // namespace

bool GameReset::Register(const std::string& name, std::function<void()> reset) {
  return Registry().emplace(name, std::move(reset)).second;
}

void GameReset::ResetAll() {
  for (const auto& [name, reset] : Registry()) reset();
}

std::vector<std::string> GameReset::Names() {
  std::vector<std::string> names;
  for (const auto& [name, reset] : Registry()) names.push_back(name);
  return names;
}
