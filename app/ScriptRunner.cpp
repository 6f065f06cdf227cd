/*
 * Turns a text script into checked commands and plays them against a running game. Reading splits
 * the text into lines, and each becomes a command or an error with its line number, so mistakes in
 * form show up before any frame runs. Playing takes the commands in order: gestures are queued in
 * the input injector and frames run until it is idle, while screenshots and log checks look at the
 * game as it stands at that moment. Time passes only through the frames that the commands
 * themselves run.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "app/CameraChoice.h"
#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Engine.h"
#include "engine/loop/EngineRunner.h"
#include "engine/loop/GameClock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "platform/sdl/SoftwareRenderer.h"
#include "platform/sim/SimulatedTable.h"

namespace {

using Kind = ScriptCommand::Kind;

// A wait longer than a day of game time is a typing error, not a wish.
constexpr double kLongestWait = 86400;
// A swipe is a quick gesture; a minute is already far beyond one.
constexpr double kLongestSwipe = 60;
// Far outside any canvas, yet small enough that scaling it stays exact enough and finite.
constexpr double kFarthestPoint = 1e6;

// Includes the carriage return, so a script with Windows line ends reads the same as one without.
constexpr std::string_view kSpaces = " \t\r\n\f\v";

// The result points into the caller's text and is empty when there is nothing but white space.
std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(kSpaces);
  return s.substr(first, last - first + 1);
}

// Runs of white space count as one gap, so "tap  10 20" gives three words. They are views into s
// and must not outlive its text.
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

// A whole word as a finite number within limit either way.
bool ReadNumber(std::string_view word, double limit, double& value) {
  // strtod needs a terminated string, which a view into the middle of a line is not, hence the
  // copy.
  const std::string text(word);
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The whole word must be used up, so "12x" is refused. strtod also takes "inf" and "nan" and
  // overflows to infinity on "1e999"; the finiteness test turns those away. value is overwritten
  // even when the result is false.
  return end == text.c_str() + text.size() && std::isfinite(value) && std::abs(value) <= limit;
}

// Takes either case, so "shot.PNG" passes, but the bare name ".png" does not. The cast to unsigned
// char matters because tolower is undefined for negative values.
bool EndsWithPng(std::string_view path) {
  if (path.size() <= 4) return false;
  std::string_view ext = path.substr(path.size() - 4);
  const char* png = ".png";
  for (size_t i = 0; i < 4; ++i)
    if (std::tolower(static_cast<unsigned char>(ext[i])) != png[i]) return false;
  return true;
}

// Reads one command line (not blank, not a comment) into command; the reason when it cannot.
std::string ReadCommand(std::string_view line, ScriptCommand& command) {
  // Needs a trimmed line that is not blank: front() must exist, and the name must start at the
  // first character for the cut below to fall right behind it. ReadScript ensures both.
  const std::vector<std::string_view> words = Words(line);
  const std::string_view name = words.front();
  // Everything after the command's name, for arguments that may hold spaces of their own.
  const std::string_view rest = Trim(line.substr(name.size()));
  const size_t args = words.size() - 1;
  // Gives an empty string when the number of arguments fits and the error text otherwise, the same
  // convention as ReadCommand itself.
  auto count = [&](size_t wanted, const char* usage) -> std::string {
    return args == wanted ? std::string() : std::string("\"") + std::string(name) + "\" takes " + usage;
  };
  // Fills the targets from the words after the name, in order. It does not check how many words
  // there are, so count must have passed first.
  auto numbers = [&](const char* usage, std::initializer_list<double*> out) -> std::string {
    size_t i = 1;
    for (double* value : out) {
      if (!ReadNumber(words[i], kFarthestPoint, *value))
        return "\"" + std::string(words[i]) + "\" is not a number; \"" + std::string(name) + "\" takes " + usage;
      ++i;
    }
    return {};
  };

  if (name == "wait") {
    command.kind = Kind::Wait;
    if (auto error = count(1, "SECONDS"); !error.empty()) return error;
    double seconds = 0;
    if (!ReadNumber(words[1], kLongestWait, seconds) || seconds < 0)
      return "wait \"" + std::string(words[1]) + "\" must be a number of seconds from 0 to " +
             ToText(kLongestWait);
    command.seconds = static_cast<float>(seconds);
    return {};
  }
  if (name == "tap") {
    command.kind = Kind::Tap;
    const char* usage = "X Y (canvas units)";
    if (auto error = count(2, usage); !error.empty()) return error;
    double x = 0, y = 0;
    if (auto error = numbers(usage, {&x, &y}); !error.empty()) return error;
    command.from = Vector2(static_cast<float>(x), static_cast<float>(y));
    return {};
  }
  if (name == "swipe") {
    command.kind = Kind::Swipe;
    const char* usage = "X1 Y1 X2 Y2 SECONDS";
    if (auto error = count(5, usage); !error.empty()) return error;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (auto error = numbers(usage, {&x1, &y1, &x2, &y2}); !error.empty()) return error;
    double seconds = 0;
    // The time is read apart from the four coordinates because it has its own, much smaller limit
    // and may not be negative.
    if (!ReadNumber(words[5], kLongestSwipe, seconds) || seconds < 0)
      return "swipe time \"" + std::string(words[5]) + "\" must be a number of seconds from 0 to " +
             ToText(kLongestSwipe);
    command.from = Vector2(static_cast<float>(x1), static_cast<float>(y1));
    command.to = Vector2(static_cast<float>(x2), static_cast<float>(y2));
    command.seconds = static_cast<float>(seconds);
    return {};
  }
  if (name == "click") {
    command.kind = Kind::Click;
    // Uses the rest of the line instead of single words, so an object path may contain spaces.
    if (rest.empty()) return "\"click\" takes the scene path of an object";
    command.text = std::string(rest);
    return {};
  }
  if (name == "key") {
    command.kind = Kind::Key;
    // The count is tested first, since words[1] does not exist when "key" stands alone.
    if (args != 1 || words[1] != "escape") return "\"key\" knows only \"escape\"";
    return {};
  }
  if (name == "table") {
    command.kind = Kind::Table;
    // The table itself knows which letters it can lay; an empty layout is an empty table.
    std::vector<PlacedStick> ignored;
    std::string error;
    // A trial on a throwaway table, made only for its error message. The command keeps the text,
    // and the real table receives it during the run.
    if (!SimulatedTable{}.Place(rest, ignored, error)) return "table \"" + std::string(rest) + "\": " + error;
    command.text = std::string(rest);
    return {};
  }
  if (name == "app") {
    command.kind = Kind::App;
    if (args != 1 || (words[1] != "pause" && words[1] != "resume")) return "\"app\" takes pause or resume";
    command.pause = words[1] == "pause";
    return {};
  }
  if (name == "screenshot") {
    command.kind = Kind::Screenshot;
    if (!EndsWithPng(rest)) return "\"screenshot\" takes a file name ending in .png";
    command.text = std::string(rest);
    return {};
  }
  if (name == "expect-log") {
    command.kind = Kind::ExpectLog;
    if (rest.empty()) return "\"expect-log\" takes the text to look for";
    command.text = std::string(rest);
    return {};
  }
  return "unknown command \"" + std::string(name) +
         "\" (wait, tap, click, swipe, key, table, app, screenshot, expect-log)";
}

}  // namespace

std::vector<ScriptCommand> ReadScript(std::string_view text, std::vector<std::string>& errors) {
  std::vector<ScriptCommand> commands;
  int number = 0;
  size_t start = 0;
  // The comparison includes the end of the text, so a final line break produces one more empty
  // line, which is skipped as blank. The last line sets start to one past the size, and that ends
  // the loop.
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
      // Good lines are kept even when others fail, so the result is the whole script only if no
      // errors were added.
      commands.push_back(std::move(command));
    } else {
      errors.push_back("line " + std::to_string(number) + ": " + error);
    }
  }
  return commands;
}

// Neither the engine nor the table is owned; both must outlive the runner.
ScriptRunner::ScriptRunner(EngineRunner& engine, SimulatedTableSource* table, float frameSeconds)
    : engine_(engine), table_(table), frameSeconds_(frameSeconds) {}

// Defined here, where SoftwareRenderer is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
ScriptRunner::~ScriptRunner() = default;

Vector2 ScriptRunner::CanvasToScreen(Vector2 canvasPoint) const {
  // Canvas units are those of the first root canvas with a scaler, as the test kit's taps take them.
  for (Canvas* canvas : Canvas::RootCanvases()) {
    // With a scale factor of 2 the canvas point (100, 50) becomes the pixel (200, 100). When no
    // root canvas has a scaler, the point is taken as pixels already.
    if (auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>()) return canvasPoint * scaler->scaleFactor();
  }
  return canvasPoint;
}

void ScriptRunner::Wait(float seconds) {
  // At least one tick, so a very short frame length cannot lead to a division by zero.
  const int64_t perFrame = std::max<int64_t>(1, SecondsToTicks(frameSeconds_));
  // Rounds up to whole frames: with 10 ticks a frame, a wait of 25 gives (25 + 9) / 10 = 3 frames.
  // A wait of 0 runs none.
  const int64_t frames = (SecondsToTicks(seconds) + perFrame - 1) / perFrame;
  for (int64_t i = 0; i < frames && !engine_.engine().hasQuit(); ++i) engine_.RunFrame(frameSeconds_);
}

void ScriptRunner::PlayOutGesture(float seconds) {
  // The gesture ends by itself: down, its length, up. The bound only guards against an injector that never lets go.
  const int64_t perFrame = std::max<int64_t>(1, SecondsToTicks(frameSeconds_));
  // The extra 8 frames leave room for the press and the release; for a tap or a key, whose length
  // is 0, they are the whole allowance.
  const int64_t limit = SecondsToTicks(seconds) / perFrame + 8;
  for (int64_t i = 0; i < limit && InputInjector::busy() && !engine_.engine().hasQuit(); ++i)
    engine_.RunFrame(frameSeconds_);
}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::ostream& err) {
  // Writes the reason and returns the exit status, so a case can report and stop the script in one
  // statement.
  auto fail = [&err](const ScriptCommand& c, const std::string& reason) {
    err << "line " << c.line << ": " << reason << "\n";
    return 1;
  };
  for (const ScriptCommand& c : commands) {
    // After a quit there is no game left to act on; what it logged can still be checked.
    if (engine_.engine().hasQuit() && c.kind != Kind::ExpectLog) {
      // A skipped line is not a failure, so a script that outlives the game can still end with 0.
      err << "line " << c.line << ": the game has quit; the line is skipped\n";
      continue;
    }
    switch (c.kind) {
      case Kind::Wait:
        Wait(c.seconds);
        break;
      case Kind::Tap:
        InputInjector::Tap(CanvasToScreen(c.from));
        PlayOutGesture(0);
        break;
      case Kind::Click: {
        Vector2 point;
        // The object is looked up when the line is played, so it may have appeared or moved since
        // the script was read. The point is already in screen pixels and must not be scaled again.
        if (!RectTransformUtility::ScreenCenterOf(c.text, point))
          return fail(c, "no object with a rectangle at \"" + c.text + "\" to click");
        InputInjector::Tap(point);
        PlayOutGesture(0);
        break;
      }
      case Kind::Swipe:
        InputInjector::Swipe(CanvasToScreen(c.from), CanvasToScreen(c.to), c.seconds);
        PlayOutGesture(c.seconds);
        break;
      case Kind::Key:
        InputInjector::PressKey(KeyCode::Escape);
        PlayOutGesture(0);
        break;
      case Kind::Table:
        if (!table_) return fail(c, "the table can only be laid with the simulated camera");
        // No frame runs here, so the game gets time to notice the new layout only from later lines
        // that run frames.
        table_->SetLayout(c.text);
        break;
      case Kind::App:
        Application::SimulatePause(c.pause);
        // The event is delivered at the start of a frame; the next line should see the game after it.
        engine_.RunFrame(frameSeconds_);
        break;
      case Kind::Screenshot:
        // Kept for the rest of the run, so later screenshots use the same renderer.
        if (!renderer_) renderer_ = std::make_unique<SoftwareRenderer>();
        if (!renderer_->RenderToPng(c.text)) return fail(c, "could not write the screenshot " + c.text);
        break;
      case Kind::ExpectLog:
        // Looks once and does not wait, so a message that takes time to appear needs a "wait" line
        // before this one.
        if (!LogSink::Contains(c.text)) return fail(c, "the log holds no line with \"" + c.text + "\"");
        break;
    }
  }
  return 0;
}
