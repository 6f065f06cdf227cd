#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Severity of a log line.
enum class LogLevel { Info, Warning, Error };

// One line as the capture keeps it.
struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  int64_t frame = 0;
  bool switchOn = false;
};

// Writes an information line; callable from any thread.
void Log(std::string_view text);
// Writes a warning line; callable from any thread.
void LogWarning(std::string_view text);
// Writes an error line; callable from any thread.
void LogError(std::string_view text);

// The engine's log switch, the capture that tests read and the sinks lines go to when the switch is on.
namespace LogSink {
// Turns console and file output on or off; the capture keeps every line either way.
void SetEnabled(bool on);
bool IsEnabled();
// Mirrors lines to this file while the switch is on (empty path: no file).
void SetFile(const std::string& path);
// Mirrors lines to standard error while the switch is on.
void SetConsole(bool on);
// Sets the frame number stamped on the following lines.
void SetFrame(int64_t frame);
// A copy of every captured line, oldest first.
std::vector<LogLine> Lines();
// Forgets every captured line.
void Clear();
// True when a captured line contains the text.
bool Contains(std::string_view text);
// How many captured lines contain the text.
int Count(std::string_view text);
}  // namespace LogSink

// Text forms used in log lines: "True"/"False" and the shortest round-trip form of a float.
std::string ToText(bool v);
std::string ToText(float v);
std::string ToText(double v);
