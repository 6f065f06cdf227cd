/*
 * Records each address the program asks to open and can start a separate program with it. Open
 * logs and records first, then looks at the launcher flag and the address, so a refused address is
 * still in the record. The list and the flag share one mutex, which is let go before a process is
 * started.
 */
#include "engine/device/Urls.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"

extern char** environ;

namespace {

struct State {
  std::mutex lock;
  std::vector<std::string> opened;
  bool launcher = false;
};

State& TheState() {
  static State* state = new State;
  return *state;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return s.size() > i;
}

void Launch(const std::string& url) {
  // The argument array takes pointers to writable characters, so both strings are copied into
  // locals that outlive the spawn call.
  std::string program = Urls::kOpener;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp runs the opener directly: the address is one argv entry and never reaches a shell.
  int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    LogWarning("Urls: could not start " + program + " for " + url);
    return;
  }
  // Reaped off the main thread, so the frame loop never waits for the opener.
  std::thread([pid] {
    // Without this wait a finished opener would stay in the process table as a zombie.
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace

namespace Urls {

bool IsLaunchable(const std::string& url) {
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
  // Read as unsigned, bytes of 0x80 and above pass; as negative signed values they would fail the
  // first test.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

void Open(const std::string& url) {
  Log("OpenURL: " + url);
  auto& s = TheState();
  bool launch;
  {
    std::lock_guard guard(s.lock);
    s.opened.push_back(url);
    launch = s.launcher;
  }
  if (!launch) return;
  if (!IsLaunchable(url)) {
    LogWarning("Urls: not opened, only plain http and https addresses are: " + url);
    return;
  }
  Launch(url);
}

std::vector<std::string> Opened() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return s.opened;
}

void SetLauncherEnabled(bool on) {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  s.launcher = on;
}

bool launcherEnabled() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return s.launcher;
}

void Reset() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  s.opened.clear();
  s.launcher = false;
}

}  // namespace Urls
