#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ScriptCommand;
class ScriptRunner;

// The words of one script line after the command's name.
struct ScriptArgs {
  // The command's name as written.
  std::string_view name;
  // The words after the name, split at spaces and tabs.
  std::vector<std::string_view> words;
  // Everything after the name with the outer spaces trimmed, for arguments that hold spaces of their own.
  std::string_view rest;
};

// One command of the script language: its name, its arguments, how a line of it is read and how it is played.
struct ScriptVerb {
  std::string_view name;
  // The arguments as the help shows them, e.g. "X Y".
  std::string_view usage;
  // True for the checks that only read what the run left (the log, the save file, the analytics events); they
  // still run once the game has quit, when every other command fails.
  bool readsOnly = false;
  // Reads the arguments into the command; the reason when they cannot be taken.
  std::string (*read)(const ScriptArgs& args, ScriptCommand& command) = nullptr;
  // Plays a read line against the running game; the reason when it fails.
  std::string (*play)(ScriptRunner& runner, const ScriptCommand& command) = nullptr;
};

// The script language, in the order the help lists it.
std::span<const ScriptVerb> ScriptVerbs();
// The command of that name, or null.
const ScriptVerb* FindScriptVerb(std::string_view name);
