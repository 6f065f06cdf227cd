/*
 * Collects log lines from any thread into one mutex-guarded list and, while the switch is on,
 * mirrors them to standard error and an optional file. Log, LogWarning and LogError all end in
 * Write, which works on the same state that the LogSink functions read and change. The switch
 * gates only the mirroring, so a line logged while it is off can still be counted later.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <mutex>

namespace {
struct LogState {
  std::mutex mutex;
  std::vector<LogLine> lines;
  bool enabled = false;
  bool console = true;
  std::string filePath;
  FILE* file = nullptr;
};

LogState& State() {
  static LogState state;
  return state;
}

// Atomic and outside the locked state, so SetFrame need not wait for a thread that is busy writing
// to the file.
std::atomic<int64_t> g_frame{0};

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.push_back(LogLine{level, std::string(text), g_frame.load(), s.enabled});
  if (!s.enabled) return;
  // A string_view need not end in a zero byte, so its length is passed as the precision.
  if (s.console) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    std::fflush(s.file);
  }
}
}  // namespace

void Log(std::string_view text) { Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }

namespace LogSink {
void SetEnabled(bool on) {
  std::lock_guard lock(State().mutex);
  State().enabled = on;
}

bool IsEnabled() {
  std::lock_guard lock(State().mutex);
  return State().enabled;
}

void SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.filePath = path;
  // Mode "w" empties an existing file. A failed open leaves null, which Write skips.
  if (!path.empty()) s.file = std::fopen(path.c_str(), "w");
}

void SetConsole(bool on) {
  std::lock_guard lock(State().mutex);
  State().console = on;
}

void SetFrame(int64_t frame) { g_frame.store(frame); }

std::vector<LogLine> Lines() {
  std::lock_guard lock(State().mutex);
  return State().lines;
}

void Clear() {
  std::lock_guard lock(State().mutex);
  State().lines.clear();
}

// Takes no lock itself: Count locks the same non-recursive mutex.
bool Contains(std::string_view text) { return Count(text) > 0; }

// Counts lines, not occurrences: a line "a a" adds 1 for "a".
int Count(std::string_view text) {
  std::lock_guard lock(State().mutex);
  int n = 0;
  for (const auto& line : State().lines)
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}
}  // namespace LogSink

std::string ToText(bool v) { return v ? "True" : "False"; }

std::string ToText(float v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string ToText(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}
