/*
 * Holds the script language as a table of commands, pairing a read function with a play function.
 * ReadCommand finds the verb and calls its read function, which checks the words and stores the
 * results in a ScriptCommand. ScriptRunner::Run later calls the play function, which sends input,
 * changes the simulated table, runs frames or checks what the game did. Both return an empty
 * string for success and otherwise the reason, to which the caller adds the line number. Reading
 * does not touch the running game, so a malformed argument is reported before its line is played.
 */
#include "app/script/ScriptVerbs.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <vector>

#include "app/Arguments.h"
#include "app/script/ScriptCommand.h"
#include "app/script/ScriptRunner.h"
#include "core/flow/StateManager.h"
#include "core/userdata/PersistentData.h"
#include "engine/device/Analytics.h"
#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"
#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/EngineRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "platform/sdl/SoftwareRenderer.h"
#include "platform/sim/SimulatedTable.h"
#include "platform/sim/SimulatedTableSource.h"

namespace {

using State = StateModel::State;

// A wait longer than a day of game time is a typing error, not a wish.
constexpr double kLongestWait = 86400;
// A swipe is a quick gesture; a minute is already far beyond one.
constexpr double kLongestSwipe = 60;
// Far outside any canvas, yet small enough that scaling it stays exact enough and finite.
constexpr double kFarthestPoint = 1e6;
// How long a wait for a condition lasts when the line does not say.
constexpr float kDefaultLongestWait = 10;
// More log lines or events than any run could hold.
constexpr int64_t kLargestCount = 1000000000;

// The same characters the script reader splits and trims by. AfterFirstWord and ReadLongestWait
// cut args.rest by word lengths and rely on both sides agreeing on what a space is.
constexpr std::string_view kSpaces = " \t\r\n\f\v";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// ---- Reading arguments ----

// Text from the line in quotes, cut short when it is long.
std::string Quoted(std::string_view text) { return "\"" + Excerpt(text) + "\""; }

// The usual ending of a read failure, so the writer of the script sees the expected form. The
// usage passed in may say more than the verb's usage in kVerbs, such as the unit of a tap.
std::string Takes(const ScriptArgs& args, std::string_view usage) {
  return Quoted(args.name) + " takes " + std::string(usage);
}

std::string_view TrimFront(std::string_view s) {
  const size_t first = s.find_first_not_of(kSpaces);
  return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

std::string_view TrimBack(std::string_view s) {
  const size_t last = s.find_last_not_of(kSpaces);
  return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

// The rest of the line after its first word.
std::string_view AfterFirstWord(const ScriptArgs& args) {
  // The rest is trimmed and so begins with the first word; cutting that word's length leaves the
  // remainder with its inner spaces intact. "2 a  b" gives "a  b", which joining the words again
  // would not. There must be at least one word, which callers check first.
  return TrimFront(args.rest.substr(args.words.front().size()));
}

// True when strtod takes the whole word.
bool ParsesAsNumber(std::string_view word, double& value) {
  // strtod needs a terminated string, and a word is only a view into the middle of a line.
  const std::string text(word);
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // A stop before the end means trailing characters, so "5s" is no number.
  return end == text.c_str() + text.size();
}

// A whole word as a finite number within limit either way.
bool ReadNumber(std::string_view word, double limit, double& value) {
  // strtod also accepts "inf" and "nan" and turns an overflowing number into infinity; the finite
  // check refuses these.
  return ParsesAsNumber(word, value) && std::isfinite(value) && std::abs(value) <= limit;
}

// A whole word as a time from 0 to limit seconds; the reason when it is not one.
std::string ReadSeconds(std::string_view what, std::string_view word, double limit, float& seconds) {
  double value = 0;
  // Zero is allowed: "wait 0" runs no frame, and a wait for a condition with 0 seconds checks it
  // once.
  if (!ReadNumber(word, limit, value) || value < 0)
    return std::string(what) + " " + Quoted(word) + " must be a number of seconds from 0 to " + ToText(limit);
  seconds = static_cast<float>(value);
  return {};
}

// A whole word of digits as a count; the reason when it is not one.
std::string ReadCount(const ScriptArgs& args, std::string_view usage, std::string_view word, int64_t& count) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, count);
  // from_chars reports overflow through ec and stops at the first character it cannot use, so "3x"
  // fails because ptr is short of the end. It accepts a minus sign, hence the separate check for a
  // negative count.
  if (ec != std::errc() || ptr != end || count < 0 || count > kLargestCount)
    return Quoted(word) + " is not a count; " + Takes(args, usage);
  return {};
}

// The first words as numbers, one for each pointer.
std::string ReadNumbers(const ScriptArgs& args, std::string_view usage, std::initializer_list<double*> out) {
  size_t i = 0;
  for (double* value : out) {
    // The words are indexed without a bounds check, so the caller must first make sure there are
    // at least as many words as pointers. After a failure the earlier values are already written;
    // callers return the error without using them.
    if (!ReadNumber(args.words[i], kFarthestPoint, *value))
      return Quoted(args.words[i]) + " is not a number; " + Takes(args, usage);
    ++i;
  }
  return {};
}

std::string ScreenNames() {
  std::string names;
  for (std::string_view name : EnumTraits<State>::names) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

std::string ReadScreen(std::string_view word, State& screen) {
  // The failure lists the valid names, taken from the enum itself, so a new screen shows up
  // without a change here.
  if (!EnumCommon::TryParse(word, false, screen)) return Quoted(word) + " is not a screen (" + ScreenNames() + ")";
  return {};
}

// A last word that reads as a number is the longest wait; what comes before it is the condition's argument.
std::string ReadLongestWait(const ScriptArgs& args, std::string_view& before, float& seconds) {
  // "Menu/Play 5" gives the path "Menu/Play" and 5 seconds; "Menu/Play" alone gives the default of
  // 10. A name that itself ends in a number needs an explicit time after it: "Slot 2" is read as
  // the path "Slot" with 2 seconds, while "Slot 2 10" waits for "Slot 2".
  seconds = kDefaultLongestWait;
  before = args.rest;
  double ignored = 0;
  // Asks only whether the word has the form of a number, not whether it is in range. That way "-1"
  // or "inf" reaches ReadSeconds and is refused as a time instead of silently becoming part of the
  // path.
  if (args.words.empty() || !ParsesAsNumber(args.words.back(), ignored)) return {};
  // The rest is trimmed at its end and so finishes with the last word; cutting that word's length
  // removes exactly it. When the number is the sole word, the argument before it is empty and the
  // caller must refuse that.
  before = TrimBack(args.rest.substr(0, args.rest.size() - args.words.back().size()));
  return ReadSeconds(std::string(args.name) + " time", args.words.back(), kLongestWait, seconds);
}

bool EndsWithPng(std::string_view path) {
  // The name needs at least one character before the extension, so ".png" alone is refused.
  if (path.size() <= 4) return false;
  std::string_view ext = path.substr(path.size() - 4);
  // Lower case, because the loop lowers the letters of the path before comparing: "shot.PNG"
  // passes. The cast to unsigned char is needed because tolower is undefined for negative values,
  // which bytes outside ASCII can have.
  const char* png = ".png";
  for (size_t i = 0; i < 4; ++i)
    if (std::tolower(static_cast<unsigned char>(ext[i])) != png[i]) return false;
  return true;
}

// ---- Looking at the game ----

std::string ScreenName(State state) { return std::string(EnumCommon::Name(state)); }

// What the state machine is doing, as a failure names it.
std::string ScreenNow() {
  const StateManager& states = StateManager::Instance();
  return states.isProcessing ? "the game is still switching to " + ScreenName(states.currentStateKey)
                             : "the screen is " + ScreenName(states.currentStateKey);
}

bool OnScreen(State screen) {
  const StateManager& states = StateManager::Instance();
  // A switch in progress does not count as being on the screen, even when the current key already
  // names it. Without this a script could go on in the middle of a transition.
  return !states.isProcessing && states.currentStateKey == screen;
}

bool IsActive(const std::string& path) {
  // A missing object counts as not active, so a wait can begin before the object has been created.
  const GameObject* object = GameObject::Find(path);
  return object && object->activeInHierarchy();
}

// The object's place in the scene, root first, as a path finds it.
std::string PathOf(const GameObject* object) {
  std::string path;
  // Climbs from the object to the root and puts each parent's name in front: "Label", then
  // "Button/Label", then "Canvas/Button/Label".
  for (const Transform* t = object->transform(); t; t = t->parent())
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  return path;
}

// Equal as JSON values: numbers by value, whatever their form, and objects whatever the order of their keys.
bool SameJson(const JsonValue& a, const JsonValue& b) {
  if (a.IsNumber() && b.IsNumber()) {
    // Two integers are compared as integers, since large ones can lose digits as doubles and then
    // look equal. When one of them is not an integer both are compared as doubles, so 3 equals
    // 3.0.
    if (a.IsInt() && b.IsInt()) return a.AsInt() == b.AsInt();
    return a.AsDouble() == b.AsDouble();
  }
  // Numbers are dealt with above, so their different forms never reach this check.
  if (a.type() != b.type()) return false;
  if (a.IsArray()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameJson(a[i], b[i])) return false;
    return true;
  }
  if (a.IsObject()) {
    // Equal member counts come first; the loop looks only for the members of a in b and would not
    // notice an extra one in b. The lookup by key is what makes the order irrelevant, while arrays
    // above are compared position by position.
    if (a.members().size() != b.members().size()) return false;
    for (const JsonValue::Member& member : a.members()) {
      const JsonValue* other = b.Find(member.first);
      if (!other || !SameJson(member.second, *other)) return false;
    }
    return true;
  }
  // Arrays, objects and pairs of numbers have returned by now; what is left is two simple values
  // of one type.
  return a == b;
}

// Serves both expect-log-count and expect-no-log; the latter is a count of 0. The match is exact,
// so more lines than asked for fail as well as fewer.
std::string LogCountFailure(const ScriptCommand& c) {
  const int64_t seen = LogSink::Count(c.text);
  if (seen == c.count) return {};
  return "the log holds " + std::to_string(seen) + " lines with " + Quoted(c.text) + ", not " +
         std::to_string(c.count);
}

// ---- The commands: each reads its arguments, then plays its line ----

std::string ReadWait(const ScriptArgs& args, ScriptCommand& c) {
  if (args.words.size() != 1) return Takes(args, "SECONDS");
  return ReadSeconds("wait", args.words[0], kLongestWait, c.seconds);
}

std::string PlayWait(ScriptRunner& runner, const ScriptCommand& c) {
  // Time is rounded up to whole frames, and the wait ends early when the game quits. That is no
  // failure of this line; a later line that needs the game reports it.
  runner.Wait(c.seconds);
  return {};
}

std::string ReadTap(const ScriptArgs& args, ScriptCommand& c) {
  constexpr std::string_view usage = "X Y (canvas units)";
  if (args.words.size() != 2) return Takes(args, usage);
  double x = 0, y = 0;
  if (auto error = ReadNumbers(args, usage, {&x, &y}); !error.empty()) return error;
  c.from = Vector2(static_cast<float>(x), static_cast<float>(y));
  return {};
}

std::string PlayTap(ScriptRunner& runner, const ScriptCommand& c) {
  runner.engine().TapCanvas(c.from);
  // A tap has no length of its own, so the runner's bound comes to 0 + 8 frames. Playing it out
  // here means the next line starts after the finger is up, unless the bound or a quit comes
  // first.
  runner.PlayOutGesture(0);
  return {};
}

std::string ReadPath(const ScriptArgs& args, ScriptCommand& c) {
  // Takes the whole rest instead of one word, since object names may hold spaces. The text is
  // copied because args only views the script, while the command is kept for playing.
  if (args.rest.empty()) return Takes(args, "the scene path of an object");
  c.text = std::string(args.rest);
  return {};
}

std::string PlayClick(ScriptRunner& runner, const ScriptCommand& c) {
  Vector2 point;
  // Must come before the lookup below: target is used without a null check on the strength of a
  // centre having been found for the same path.
  if (!RectTransformUtility::ScreenCenterOf(c.text, point))
    return "no object with a rectangle at " + Quoted(c.text) + " to click";
  const GameObject* target = GameObject::Find(c.text);
  // Checked before the raycast, so that an inactive object is named as such and not reported as
  // covered or as taking no touch.
  if (!target->activeInHierarchy()) return Quoted(c.text) + " is not active, so it cannot be clicked";
  // A finger lands on whatever is in front; a click that would reach something else must not pass as this one.
  const std::vector<RaycastResult> hits = EventSystem::current()->RaycastAll(point);
  if (hits.empty()) return "nothing at the centre of " + Quoted(c.text) + " takes a touch";
  const GameObject* front = hits.front().gameObject;
  // A hit on something below the target in the scene, such as the label on a button, still counts
  // as reaching it. Anything else in front fails the line and is named by its path.
  if (!front->transform()->IsChildOf(target->transform()))
    return Quoted(c.text) + " is covered at its centre by " + Quoted(PathOf(front));
  InputInjector::Tap(point);
  runner.PlayOutGesture(0);
  return {};
}

std::string ReadSwipe(const ScriptArgs& args, ScriptCommand& c) {
  constexpr std::string_view usage = "X1 Y1 X2 Y2 SECONDS";
  // The exact word count is checked first, because ReadNumbers takes words 0 to 3 and the time is
  // word 4.
  if (args.words.size() != 5) return Takes(args, usage);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (auto error = ReadNumbers(args, usage, {&x1, &y1, &x2, &y2}); !error.empty()) return error;
  if (auto error = ReadSeconds("swipe time", args.words[4], kLongestSwipe, c.seconds); !error.empty()) return error;
  c.from = Vector2(static_cast<float>(x1), static_cast<float>(y1));
  c.to = Vector2(static_cast<float>(x2), static_cast<float>(y2));
  return {};
}

std::string PlaySwipe(ScriptRunner& runner, const ScriptCommand& c) {
  // The script gives canvas units but the injector works in screen points, so both ends are
  // converted when the line is played, not when it is read.
  InputInjector::Swipe(EngineRunner::CanvasToScreen(c.from), EngineRunner::CanvasToScreen(c.to), c.seconds);
  // The length extends the runner's bound: a swipe of 50 ticks at 10 ticks a frame may take up to
  // 5 + 8 = 13 frames.
  runner.PlayOutGesture(c.seconds);
  return {};
}

std::string ReadKey(const ScriptArgs& args, ScriptCommand&) {
  // Nothing is stored in the command, as PlayKey presses the one key accepted here. Another key
  // needs a field for it and a change in both functions.
  if (args.words.size() != 1 || args.words[0] != "escape") return Quoted(args.name) + " knows only \"escape\"";
  return {};
}

std::string PlayKey(ScriptRunner& runner, const ScriptCommand&) {
  InputInjector::PressKey(KeyCode::Escape);
  runner.PlayOutGesture(0);
  return {};
}

std::string ReadTable(const ScriptArgs& args, ScriptCommand& c) {
  // The table itself knows which letters it can lay; an empty layout is an empty table.
  std::vector<PlacedStick> ignored;
  std::string error;
  // A trial on a throwaway table: the placed sticks are dropped and just the verdict and its
  // reason are kept. The layout is stored as text and laid when the line is played.
  if (!SimulatedTable{}.Place(args.rest, ignored, error)) return "table " + Quoted(args.rest) + ": " + error;
  c.text = std::string(args.rest);
  return {};
}

std::string PlayTable(ScriptRunner& runner, const ScriptCommand& c) {
  // The runner may have been made without a simulated table, which cannot be known while the line
  // is read.
  if (!runner.table()) return "the table can only be laid with the simulated camera";
  // No frame is run here, so the game has had no frame with the new layout until a later line runs
  // one.
  runner.table()->SetLayout(c.text);
  return {};
}

std::string ReadApp(const ScriptArgs& args, ScriptCommand& c) {
  if (args.words.size() != 1 || (args.words[0] != "pause" && args.words[0] != "resume"))
    return Takes(args, "pause or resume");
  // The check above leaves two possible words, so false means resume.
  c.pause = args.words[0] == "pause";
  return {};
}

std::string PlayApp(ScriptRunner& runner, const ScriptCommand& c) {
  Application::SimulatePause(c.pause);
  // The event is delivered at the start of a frame; the next line should see the game after it.
  runner.Step();
  return {};
}

std::string ReadScreenshot(const ScriptArgs& args, ScriptCommand& c) {
  // The rest is used whole, so a file name may hold spaces.
  if (!EndsWithPng(args.rest)) return Takes(args, "a file name ending in .png");
  c.text = std::string(args.rest);
  return {};
}

std::string PlayScreenshot(ScriptRunner& runner, const ScriptCommand& c) {
  std::string reason;
  if (runner.renderer().RenderToPng(c.text, &reason)) return {};
  // The reason names the file in full; the line's file name is quoted short like any other text of the line.
  const std::string named = "cannot write picture " + c.text + ": ";
  // Drops the renderer's own opening, which would repeat the file name in the message. A reason
  // that starts differently is kept as it is.
  if (reason.starts_with(named)) reason.erase(0, named.size());
  return "could not write the screenshot " + Quoted(c.text) + ": " + reason;
}

std::string ReadLogText(const ScriptArgs& args, ScriptCommand& c) {
  if (args.rest.empty()) return Takes(args, "the text to look for");
  c.text = std::string(args.rest);
  return {};
}

std::string PlayExpectLog(ScriptRunner&, const ScriptCommand& c) {
  if (!LogSink::Contains(c.text)) return "the log holds no line with " + Quoted(c.text);
  return {};
}

std::string ReadLogCount(const ScriptArgs& args, ScriptCommand& c) {
  constexpr std::string_view usage = "N TEXT";
  // A count and at least one word of text are needed; an empty text is thus refused here, as
  // ReadLogText does for the other log checks.
  if (args.words.size() < 2) return Takes(args, usage);
  if (auto error = ReadCount(args, usage, args.words[0], c.count); !error.empty()) return error;
  c.text = std::string(AfterFirstWord(args));
  return {};
}

std::string PlayLogCount(ScriptRunner&, const ScriptCommand& c) { return LogCountFailure(c); }

std::string ReadNoLog(const ScriptArgs& args, ScriptCommand& c) {
  // Fixes the expected count, so that PlayLogCount can play this command too.
  c.count = 0;
  return ReadLogText(args, c);
}

std::string ReadScreenCheck(const ScriptArgs& args, ScriptCommand& c) {
  if (args.words.size() != 1) return Takes(args, "the name of a screen");
  return ReadScreen(args.words[0], c.screen);
}

std::string PlayExpectScreen(ScriptRunner&, const ScriptCommand& c) {
  // Looks once and runs no frame. After an input that leads to another screen, wait-until-screen
  // is the line that gives the switch time to finish.
  if (OnScreen(c.screen)) return {};
  return "expected the screen " + ScreenName(c.screen) + ", but " + ScreenNow();
}

std::string PlayExpectActive(ScriptRunner&, const ScriptCommand& c) {
  const GameObject* object = GameObject::Find(c.text);
  if (!object) return "no object at " + Quoted(c.text);
  if (!object->activeInHierarchy()) return Quoted(c.text) + " is not active";
  return {};
}

std::string PlayExpectInactive(ScriptRunner&, const ScriptCommand& c) {
  const GameObject* object = GameObject::Find(c.text);
  // A missing object fails here as it does for expect-active, so a misspelt path cannot pass for
  // an inactive object.
  if (!object) return "no object at " + Quoted(c.text);
  if (object->activeInHierarchy()) return Quoted(c.text) + " is active";
  return {};
}

std::string ReadExpectSave(const ScriptArgs& args, ScriptCommand& c) {
  constexpr std::string_view usage = "KEY JSON";
  if (args.words.size() < 2) return Takes(args, usage);
  // The key is a single word, and what follows is the JSON with its spaces kept. A string value
  // must keep its JSON quotes: "abc" with quotes is a value, abc without them is refused.
  c.text = std::string(args.words[0]);
  const std::string_view json = AfterFirstWord(args);
  JsonParseResult parsed = JsonParse(json);
  if (!parsed.ok) return Quoted(json) + " is not JSON (" + parsed.error + "); " + Takes(args, usage);
  c.value = std::move(parsed.value);
  return {};
}

std::string PlayExpectSave(ScriptRunner&, const ScriptCommand& c) {
  // The file is read as the next launch would read it, not the record the game keeps in memory.
  const std::string path = PersistentData::PersistentFilePath();
  // Asked separately so that a save never written and one that cannot be read give different
  // reasons.
  if (!File::Exists(path)) return "there is no save file at " + path;
  std::optional<std::string> text = File::ReadAllText(path);
  if (!text) return "the save file " + path + " cannot be read";
  std::string_view json = *text;
  // A leading byte-order mark is taken off before parsing, as it is no part of the JSON.
  if (json.starts_with(kByteOrderMark)) json.remove_prefix(kByteOrderMark.size());
  const JsonParseResult saved = JsonParse(json);
  if (!saved.ok || !saved.value.IsObject()) return "the save file " + path + " holds no JSON object";
  // The key is looked up in the file's outermost object; to check something nested, the line gives
  // the whole value of the key that holds it.
  const JsonValue* value = saved.value.Find(c.text);
  if (!value) return "the save file has no key " + Quoted(c.text);
  // SameJson lets 3 match a saved 3.0 and ignores the order of keys, so the line need not copy the
  // form in which the game wrote the value.
  if (!SameJson(*value, c.value))
    return "the save file holds " + Excerpt(c.text) + " = " + Excerpt(JsonWrite(*value)) + ", not " +
           Excerpt(JsonWrite(c.value));
  return {};
}

std::string ReadExpectEvents(const ScriptArgs& args, ScriptCommand& c) {
  constexpr std::string_view usage = "N CATEGORY ACTION [LABEL]";
  if (args.words.size() != 3 && args.words.size() != 4) return Takes(args, usage);
  if (auto error = ReadCount(args, usage, args.words[0], c.count); !error.empty()) return error;
  c.category = std::string(args.words[1]);
  c.action = std::string(args.words[2]);
  // Without a fourth word the label stays unset, which PlayExpectEvents takes as "whatever the
  // label".
  if (args.words.size() == 4) c.label = std::string(args.words[3]);
  return {};
}

std::string PlayExpectEvents(ScriptRunner&, const ScriptCommand& c) {
  int64_t sent = 0;
  // Counts the events of the run up to this line, not those since the last check. For two events
  // of one category and action with the labels a and b, a line without a label counts 2 and a line
  // with a counts 1.
  for (const AnalyticsEvent& event : Analytics::Events())
    if (event.category == c.category && event.action == c.action && (!c.label || event.label == c.label)) ++sent;
  if (sent == c.count) return {};
  std::string what = Quoted(c.category) + " " + Quoted(c.action);
  if (c.label) what += " " + Quoted(*c.label);
  return "the run sent " + std::to_string(sent) + " events " + what + ", not " + std::to_string(c.count);
}

std::string ReadWaitUntilScreen(const ScriptArgs& args, ScriptCommand& c) {
  constexpr std::string_view usage = "NAME [MAX_SECONDS]";
  // A screen's name is one word, so the number of words alone tells whether a time was given; no
  // guess from the last word is needed as for paths.
  if (args.words.empty() || args.words.size() > 2) return Takes(args, usage);
  c.seconds = kDefaultLongestWait;
  if (args.words.size() == 2) {
    if (auto error = ReadSeconds(std::string(args.name) + " time", args.words[1], kLongestWait, c.seconds);
        !error.empty())
      return error;
  }
  return ReadScreen(args.words[0], c.screen);
}

std::string PlayWaitUntilScreen(ScriptRunner& runner, const ScriptCommand& c) {
  if (runner.WaitUntil([&c] { return OnScreen(c.screen); }, c.seconds)) return {};
  // WaitUntil gives false both for a quit and for time running out, so the quit is asked about
  // first to name the right cause.
  if (runner.hasQuit()) return "the game quit before the screen was " + ScreenName(c.screen);
  return "the screen was not " + ScreenName(c.screen) + " within " + ToText(c.seconds) + " s; " + ScreenNow();
}

std::string ReadWaitUntilActive(const ScriptArgs& args, ScriptCommand& c) {
  std::string_view path;
  if (auto error = ReadLongestWait(args, path, c.seconds); !error.empty()) return error;
  // Also catches a line holding nothing but a number, which ReadLongestWait has taken as the time.
  if (path.empty()) return Takes(args, "PATH [MAX_SECONDS]");
  c.text = std::string(path);
  return {};
}

std::string PlayWaitUntilActive(ScriptRunner& runner, const ScriptCommand& c) {
  if (runner.WaitUntil([&c] { return IsActive(c.text); }, c.seconds)) return {};
  if (runner.hasQuit()) return "the game quit before " + Quoted(c.text) + " was active";
  // IsActive treats a missing object and an inactive one alike; this second lookup tells them
  // apart for the message.
  const std::string now = GameObject::Find(c.text) ? "it is not active" : "there is no such object";
  return Quoted(c.text) + " was not active within " + ToText(c.seconds) + " s; " + now;
}

// The order here is the order in the help and in the list shown for an unknown command. The third
// value is readsOnly: it is true where play needs just the log, the save file or the events, and
// false for checks of screens and objects, which need the live game. A new command needs an entry
// here with its two functions. The name "table" is also compared in ScriptCommand::laysTable, so
// the two must change together.
constexpr std::array kVerbs = {
    ScriptVerb{"wait", "SECONDS", false, ReadWait, PlayWait},
    ScriptVerb{"tap", "X Y", false, ReadTap, PlayTap},
    ScriptVerb{"click", "PATH", false, ReadPath, PlayClick},
    ScriptVerb{"swipe", "X1 Y1 X2 Y2 SECONDS", false, ReadSwipe, PlaySwipe},
    ScriptVerb{"key", "escape", false, ReadKey, PlayKey},
    ScriptVerb{"table", "LAYOUT", false, ReadTable, PlayTable},
    ScriptVerb{"app", "pause|resume", false, ReadApp, PlayApp},
    ScriptVerb{"screenshot", "FILE.png", false, ReadScreenshot, PlayScreenshot},
    ScriptVerb{"expect-log", "TEXT", true, ReadLogText, PlayExpectLog},
    ScriptVerb{"expect-log-count", "N TEXT", true, ReadLogCount, PlayLogCount},
    ScriptVerb{"expect-no-log", "TEXT", true, ReadNoLog, PlayLogCount},
    ScriptVerb{"expect-screen", "NAME", false, ReadScreenCheck, PlayExpectScreen},
    ScriptVerb{"expect-active", "PATH", false, ReadPath, PlayExpectActive},
    ScriptVerb{"expect-inactive", "PATH", false, ReadPath, PlayExpectInactive},
    ScriptVerb{"expect-save", "KEY JSON", true, ReadExpectSave, PlayExpectSave},
    ScriptVerb{"expect-events", "N CATEGORY ACTION [LABEL]", true, ReadExpectEvents, PlayExpectEvents},
    ScriptVerb{"wait-until-screen", "NAME [MAX_SECONDS]", false, ReadWaitUntilScreen, PlayWaitUntilScreen},
    ScriptVerb{"wait-until-active", "PATH [MAX_SECONDS]", false, ReadWaitUntilActive, PlayWaitUntilActive},
};

}  // namespace

std::span<const ScriptVerb> ScriptVerbs() { return kVerbs; }

// Matches the whole name, case included. The pointer leads into the constant table and stays valid
// for the whole run, so a command can keep it; an unknown name gives null, which the reader turns
// into a failure.
const ScriptVerb* FindScriptVerb(std::string_view name) {
  for (const ScriptVerb& verb : kVerbs)
    if (verb.name == name) return &verb;
  return nullptr;
}
