#include <string>
#include <utility>

#include "app/Arguments.h"
#include "app/script/ScriptCommand.h"
#include "app/script/ScriptVerbs.h"

namespace {

constexpr std::string_view kSpaces = " \t\r\n\f\v";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
  if (!command.verb) return "unknown command \"" + Excerpt(args.name) + "\" (" + CommandNames() + ")";
  return command.verb->read(args, command);
}

}  // namespace

std::string_view ScriptCommand::name() const { return verb ? verb->name : std::string_view(); }

bool ScriptCommand::laysTable() const { return name() == "table"; }

std::vector<ScriptCommand> ReadScript(std::string_view text, std::vector<std::string>& errors) {
  std::vector<ScriptCommand> commands;
  // Some editors start a UTF-8 file with a byte-order mark; it is no part of the first line.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view written = text.substr(start, end - start);
    // A line ended the Windows way is still one line.
    if (written.ends_with('\r')) written.remove_suffix(1);
    const std::string_view line = Trim(written);
    start = end + 1;
    ++number;
    if (line.empty() || line.front() == '#') continue;
    ScriptCommand command;
    command.line = number;
    // A character that cannot be seen would make the line mean something other than it shows.
    const std::string invisible = InvisibleCharacter(written);
    const std::string error = !invisible.empty() ? invisible + " in \"" + Excerpt(line) + "\"" : ReadCommand(line, command);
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
