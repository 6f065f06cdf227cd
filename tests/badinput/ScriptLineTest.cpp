// Script lines from a generator: every command with arguments good and bad, odd characters and long words. Read,
// each is taken or refused with its own line number and a short reason; played, a run ends with 0, 1 or 2.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/script/ScriptCommand.h"
#include "app/script/ScriptVerbs.h"
#include "badinput/BadInput.h"
#include "support/TempFolder.h"

namespace {

using badinput::ExpectCleanEnd;
using badinput::Random;
using badinput::RunBinary;
using badinput::RunInProcess;

// Words a line's arguments are made of; the numbers stay small so that played lines take little game time.
const std::vector<std::string> kWords = {
    "0", "1", "0.5", "-1", "2", "1e9", "nan", "inf", "0x10", "99999999999999999999", "1.5", "-0", "640", "360",
    "escape", "enter", "pause", "resume", "Title", "Notice", "Game", "title", "Views/2D/UI/Common", "Views/2D/UI",
    "App", "Launch", "Stage", "version", "\"1.0.1\"", "[0,1]", "{", "null", "R", "R U [ L ]", "x", "shot.png",
    "/dev/full", "no/such/folder/s.png", "a.PNG", "#", "--", "\\", "\"", "''", "[Notice]", "EnterComplete"};

std::string Line(Random& random) {
  std::string line;
  const auto verbs = ScriptVerbs();
  if (random.Chance(0.9)) {
    line = std::string(verbs[static_cast<size_t>(random.Between(0, static_cast<int>(verbs.size()) - 1))].name);
  } else {
    line = random.Pick(std::vector<std::string>{"jump", "WAIT", "wait-until", "expect", "tap1", "", " ", "#wait"});
  }
  for (int i = random.Between(0, 5); i > 0; --i) {
    line += random.Chance(0.1) ? "\t" : " ";
    if (random.Chance(0.05)) {
      line += std::string(static_cast<size_t>(random.Between(200, 3000)), 'w');
    } else {
      line += random.Pick(kWords);
    }
    if (random.Chance(0.06)) line += random.Pick(badinput::OddCharacters());
  }
  if (random.Chance(0.03)) line.insert(0, "\xEF\xBB\xBF");
  return line;
}

TEST(BadScriptLines, EveryGeneratedLineIsTakenOrRefusedWithItsNumberAndAShortReason) {
  Random random(1234);
  std::string script;
  const int lines = 1500;
  for (int i = 0; i < lines; ++i) script += Line(random) + (random.Chance(0.05) ? "\r\n" : "\n");
  std::vector<std::string> errors;
  const std::vector<ScriptCommand> commands = ReadScript(script, errors);
  // Each line at most once, in order, taken or refused.
  int last = 0;
  size_t refusal = 0;
  for (const ScriptCommand& command : commands) {
    EXPECT_GT(command.line, last);
    last = command.line;
  }
  for (const std::string& error : errors) {
    ASSERT_EQ(error.rfind("line ", 0), 0u) << error.substr(0, 300);
    EXPECT_LE(error.size(), badinput::kLongestReason) << error.substr(0, 300);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error.substr(0, 300);
    ++refusal;
  }
  EXPECT_LE(commands.size() + errors.size(), static_cast<size_t>(lines));
  EXPECT_GT(commands.size(), 100u);
  EXPECT_GT(refusal, 300u);
}

// A short script of lines that read, for playing: waits and swipes kept short.
std::string PlayableScript(Random& random) {
  std::string script;
  int taken = 0;
  while (taken < 6) {
    const std::string line = Line(random);
    std::vector<std::string> errors;
    // Read where it will stand, after the first line: a byte-order mark is only skipped at the very start.
    const std::vector<ScriptCommand> read = ReadScript((taken == 0 ? "" : "\n") + line, errors);
    if (read.size() != 1 || !errors.empty() || read.front().seconds > 2 || read.front().name() == "table") continue;
    // A wait for a screen or an object with no time of its own waits ten seconds.
    if (read.front().name().starts_with("wait-until")) continue;
    script += line + "\n";
    ++taken;
  }
  return script;
}

TEST(BadScriptLines, PlayedScriptsEndCleanlyInTheProgramAndThroughIt) {
  Random random(88);
  const TempFolder folder("vexbit-badscript");
  const std::string path = folder / "play.txt";
  for (int i = 0; i < 12; ++i) {
    const std::string script = PlayableScript(random);
    std::ofstream(path, std::ios::binary) << script;
    SCOPED_TRACE("script " + std::to_string(i) + ":\n" + script.substr(0, 600));
    const std::vector<std::string> args = {"--headless", "--script", path, "--data-dir", folder / "data"};
    const VexbitRun run = RunInProcess(args);
    ExpectCleanEnd(run, script);
    EXPECT_NE(run.status, 2) << run.err;
    // A sample through the built program gives the same end.
    if (i % 4 == 0) {
      const VexbitRun binary = RunBinary("--headless --script '" + path + "' --data-dir '" + folder / "data" + "'");
      ExpectCleanEnd(binary, script);
      EXPECT_EQ(binary.status, run.status) << binary.err;
    }
  }
}

TEST(BadScriptLines, AfterTheGameQuitsEveryLineThatNeedsItFailsAndTheChecksOfWhatItLeftStillPlay) {
  // One line of every command, with arguments it takes.
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"wait", "wait 1"},
      {"tap", "tap 10 10"},
      {"click", "click Views/2D/UI/Common"},
      {"swipe", "swipe 0 0 10 10 0.2"},
      {"key", "key escape"},
      {"table", "table R"},
      {"app", "app pause"},
      {"screenshot", "screenshot after.png"},
      {"expect-log", "expect-log [Notice] EnterComplete"},
      {"expect-log-count", "expect-log-count 1 [Notice] EnterComplete"},
      {"expect-no-log", "expect-no-log nothing like this"},
      {"expect-screen", "expect-screen Notice"},
      {"expect-active", "expect-active Views/2D/UI/Common"},
      {"expect-inactive", "expect-inactive Views/2D/UI/Title"},
      {"expect-save", "expect-save version \"1.0.1\""},
      {"expect-events", "expect-events 1 App Launch"},
      {"wait-until-screen", "wait-until-screen Notice 1"},
      {"wait-until-active", "wait-until-active Views/2D/UI/Common 1"},
  };
  ASSERT_EQ(lines.size(), ScriptVerbs().size()) << "a command without a case here";
  std::string script = "key escape\n";
  for (const auto& [verb, line] : lines) script += line + "\n";
  const TempFolder folder("vexbit-badscript");
  std::ofstream(folder / "play.txt", std::ios::binary) << script;
  const VexbitRun run =
      RunInProcess({"--headless", "--script", folder / "play.txt", "--data-dir", folder / "data"});
  ExpectCleanEnd(run, script);
  EXPECT_EQ(run.status, 1) << run.err;
  for (size_t i = 0; i < lines.size(); ++i) {
    const ScriptVerb* verb = FindScriptVerb(lines[i].first);
    ASSERT_TRUE(verb) << lines[i].first;
    const std::string failed = "line " + std::to_string(i + 2) + ": the game has quit; \"" + lines[i].first + "\"";
    EXPECT_EQ(run.err.find(failed) != std::string::npos, !verb->readsOnly) << lines[i].second << "\n" << run.err;
  }
  // The checks of what the run left hold, so none of them is among the failures at all.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!FindScriptVerb(lines[i].first)->readsOnly) continue;
    EXPECT_EQ(run.err.find("line " + std::to_string(i + 2) + ":"), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::ifstream(folder / "after.png").good());
}

}  // namespace
