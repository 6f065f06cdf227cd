#pragma once
#include <string>
#include <vector>

// Web pages the game asks to open. Each one is recorded; none goes through a shell. An optional launcher (off
// unless turned on) starts the desktop's one fixed opener with the address as its only argument, http(s) only.
namespace Urls {
// Records the address, writes the log line "OpenURL: " and the address and, with the launcher on, opens it.
void Open(const std::string& url);
// Every address asked for, in order.
std::vector<std::string> Opened();
// Turns the launcher on or off.
void SetLauncherEnabled(bool on);
bool launcherEnabled();
// The launcher's program, found on the PATH.
inline constexpr const char* kOpener = "xdg-open";
// True when the launcher would hand the address on: http or https, no spaces or control characters.
bool IsLaunchable(const std::string& url);
// Nothing recorded, launcher off.
void Reset();
}  // namespace Urls
