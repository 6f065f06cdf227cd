#pragma once
#include <functional>
#include <string>
#include <vector>

// The game's way back to its launch state: each singleton and static facade registers its own reset where it is
// defined, and one call runs them all, so that a test or a second run in the same process starts the game afresh.
// The engine's own modules are reset by the engine.
namespace GameReset {
// Adds a reset under a name unique in the game; true, so that a source file can register it from a namespace-scope
// constant. A second reset under a name already taken is refused with false.
bool Register(const std::string& name, std::function<void()> reset);
// Runs every registered reset, in the order of their names, so that the order does not hang on the link order.
void ResetAll();
// The names of the registered resets, in the order ResetAll runs them.
std::vector<std::string> Names();
}  // namespace GameReset
