#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/flow/StateModel.h"
#include "engine/io/Json.h"
#include "engine/math/Vector.h"

struct ScriptVerb;

// One line of a scripted run, read and checked before the run starts.
struct ScriptCommand {
  // The command the line names, with its reader and its handler.
  const ScriptVerb* verb = nullptr;
  // The line's number in the script, counted from 1.
  int line = 0;
  // The time to wait, the length of a swipe or the longest wait for a condition.
  float seconds = 0;
  // The tap's point, or the swipe's start and end, in canvas units (origin bottom-left).
  Vector2 from;
  Vector2 to;
  // The object path, the table layout, the screenshot's file, the log text or the save file's key.
  std::string text;
  // For `expect-events`: the category, the action and the label when one is given.
  std::string category;
  std::string action;
  std::optional<std::string> label;
  // The number of log lines or events expected.
  int64_t count = 0;
  // For `expect-save`: the value the key must hold.
  JsonValue value;
  // For `expect-screen` and `wait-until-screen`: the screen.
  StateModel::State screen = StateModel::State::None;
  // For `app`: true to pause, false to resume.
  bool pause = false;

  // The command's name as the script spells it.
  std::string_view name() const;
  // True for the `table` command, which needs the simulated table camera.
  bool laysTable() const;
};

// Reads a script, one command a line; blank lines and lines starting with # are skipped. Every line that cannot be
// taken adds "line N: reason" to errors, so one read reports all of them.
std::vector<ScriptCommand> ReadScript(std::string_view text, std::vector<std::string>& errors);

// Every command with its arguments, as "wait SECONDS, tap X Y, ...", for the program's help.
std::string ScriptCommandUsages();
