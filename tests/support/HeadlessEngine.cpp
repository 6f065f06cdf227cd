#include "support/HeadlessEngine.h"

#include <cstdio>
#include <cstdlib>

namespace {
// A test must never fall back to the player's own data folder.
const std::string& RequireFolder(const std::string& path) {
  if (path.empty()) {
    std::fputs("HeadlessEngine: no temporary data folder could be made\n", stderr);
    std::abort();
  }
  return path;
}
}  // namespace

HeadlessEngine::HeadlessEngine(const std::function<void()>& builder)
    : TempFolder(),
      EngineRunner({.steppedBackgroundWork = true, .instantSleeps = true, .persistentDataPath = RequireFolder(path())}) {
  if (builder) LoadScene(builder);
}
