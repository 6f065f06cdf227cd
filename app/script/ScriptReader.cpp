#include <string>
#include <utility>

#include "app/script/ScriptCommand.h"
#include "app/script/ScriptVerbs.h"

namespace {

constexpr std::string_view kSpaces = " \t\r\n\f\v";

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(kSpaces);
  return s.substr(first, last - first + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    i = s.find_first_not_of(kSpaces, i);
    if (i == std::string_view::npos) break;
    size_t end = s.find_first_of(kSpaces, i);
    if (end == std::string_view::npos) end = s.size();
    words.push_back(s.substr(i, end - i));
    i = end;
  }
  return words;
}

std::string CommandNames() {
  std::string names;
  for (const ScriptVerb& verb : ScriptVerbs()) {
    if (!names.empty()) names += ", ";
    names += verb.name;
  }
  return names;
}

// Reads one command line (not blank, not a comment) into command; the reason when it cannot.
std::string ReadCommand(std::string_view line, ScriptCommand& command) {
  std::vector<std::string_view> words = Words(line);
  ScriptArgs args;
  args.name = words.front();
  args.rest = Trim(line.substr(args.name.size()));
  words.erase(words.begin());
  args.words = std::move(words);

  command.verb = FindScriptVerb(args.name);
  if (!command.verb) return "unknown command \"" + std::string(args.name) + "\" (" + CommandNames() + ")";
  return command.verb->read(args, command);
}

}  // namespace

std::string_view ScriptCommand::name() const { return verb ? verb->name : std::string_view(); }

bool ScriptCommand::laysTable() const { return name() == "table"; }

std::vector<ScriptCommand> ReadScript(std::string_view text, std::vector<std::string>& errors) {
  std::vector<ScriptCommand> commands;
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    ++number;
    if (line.empty() || line.front() == '#') continue;
    ScriptCommand command;
    command.line = number;
    const std::string error = ReadCommand(line, command);
    if (error.empty()) {
      commands.push_back(std::move(command));
    } else {
      errors.push_back("line " + std::to_string(number) + ": " + error);
    }
  }
  return commands;
}

std::string ScriptCommandUsages() {
  std::string usages;
  for (const ScriptVerb& verb : ScriptVerbs()) {
    if (!usages.empty()) usages += ", ";
    usages += verb.name;
    if (!verb.usage.empty()) usages += " " + std::string(verb.usage);
  }
  return usages;
}
