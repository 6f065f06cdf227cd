/*
 * Keeps the application-wide settings, the quit flag, the queued events and the data folder in one
 * static state. Quit and the Simulate calls only record a request, which the frame loop later
 * collects through quitRequested and TakeEvents. Nothing here locks, so calls from different
 * threads must not overlap.
 */
#include "engine/loop/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/log/Log.h"

namespace {
constexpr const char* kAppName = "vexbit";

struct AppState {
  int targetFrameRate = 30;
  bool editor = false;
  bool quit = false;
  std::vector<Application::LifecycleEvent> events;
  bool pathSet = false;
  std::string path;
  std::function<void(const std::string&)> opener;
};

AppState& State() {
  static AppState s;
  return s;
}
}  // namespace

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
bool Application::isEditor() { return State().editor; }
void Application::SetIsEditor(bool editor) { State().editor = editor; }
void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }

void Application::SimulatePause(bool paused) { State().events.push_back({true, paused}); }
void Application::SimulateFocus(bool focused) { State().events.push_back({false, focused}); }

void Application::TakeEvents(std::vector<LifecycleEvent>& out) {
  out.clear();
  // The swap leaves the queue empty, so an event queued while the caller walks the taken list
  // waits for the next take.
  out.swap(State().events);
}

std::string Application::DefaultPersistentDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The base directory rules ignore a relative XDG_DATA_HOME.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kAppName;
  const char* home = std::getenv("HOME");
  std::string base;
  // An unset or empty HOME falls through to the user's password entry, and only then to the
  // working folder.
  if (home && home[0]) {
    base = home;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0]) {
    base = pw->pw_dir;
  } else {
    LogWarning("no home folder known: saved files go under the working folder");
    base = ".";
  }
  return base + "/.local/share/" + kAppName;
}

const std::string& Application::persistentDataPath() {
  AppState& s = State();
  // A separate flag rather than a test for an empty path, so a folder set explicitly is kept even
  // when it is empty. The environment is read once, at the first call.
  if (!s.pathSet) {
    s.path = DefaultPersistentDataPath();
    s.pathSet = true;
  }
  return s.path;
}

void Application::SetPersistentDataPath(std::string path) {
  State().path = std::move(path);
  State().pathSet = true;
}

void Application::OpenURL(const std::string& url) {
  if (!State().opener) {
    LogWarning("OpenURL with no opener installed: " + url);
    return;
  }
  State().opener(url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { State().opener = std::move(opener); }

// Drops the URL opener too, so it has to be installed again after a reset.
void Application::Reset() { State() = AppState{}; }
