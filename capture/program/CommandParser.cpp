/*
 * Collects detection frames over a 1.5 second window, picks the frame contents seen most often and
 * turns them into piece codes. Update has to run before Parse in each frame, because Parse reads
 * the clock that Update advances to decide when the window ends. The chosen frame goes through two
 * list-editing passes that leave only closed, unnested loops, and only then is each remaining
 * direction mapped to a code. All state is static, so a window carries over from call to call
 * until it closes or Reset drops it.
 */
#include "capture/program/CommandParser.h"

#include <algorithm>
#include <cctype>

#include "core/flow/GameReset.h"
#include "engine/loop/GameClock.h"

namespace {

using Vexbit = GameViewUtil::Vexbit;

// Every field as at process start, the clock and a running pause included.
[[maybe_unused]] const bool kReset = GameReset::Register("CommandParser", [] {
  CommandParser::currentTime = 0;
  CommandParser::nowTime = -1;
  CommandParser::pauseReleaseTime = 0;
  CommandParser::samplingList.clear();
  CommandParser::tabState = StateModel::TabState::PROGRAM;
});

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool IsStick(const FoundObject& object) { return Upper(CommandParser::LabelName(object.Type)) == "TRINDLE"; }

// A loop start numbered by the parser: "Slant" directly followed by a digit.
bool IsNumberedStart(std::string_view name) {
  for (size_t at = name.find("Slant"); at != std::string_view::npos; at = name.find("Slant", at + 1)) {
    size_t next = at + 5;
    if (next < name.size() && std::isdigit(static_cast<unsigned char>(name[next]))) return true;
  }
  return false;
}

int32_t DirectionIndex(std::string_view name) {
  const auto& table = CommandParser::directionTypeList;
  auto it = std::find(table.begin(), table.end(), name);
  return it == table.end() ? -1 : static_cast<int32_t>(it - table.begin());
}

// Pass 1: numbers loop starts, drops ends without a start and empty loops.
void NumberLoopStarts(std::vector<FoundObject>& list) {
  // The direction table names fifteen numbered starts; later consecutive starts share the last number.
  constexpr int kLastNumber = 15;
  int open = 0;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    if (!IsStick(list[i])) continue;
    std::string_view name = CommandParser::DirectionName(list[i].direction);
    if (name == "SlantRight") {
      // While a start is open, another one removes the detection just before it; pass 2 drops what
      // is left of the earlier loop. SlantRight, SlantRight, Top, SlantLeft becomes Slant2, Top,
      // SlantLeft.
      if (open > 0 && i >= 1) {
        list.erase(list.begin() + (i - 1));
        --i;
      }
      ++open;
      list[i].direction = DirectionIndex("Slant" + std::to_string(std::min(open, kLastNumber)));
    } else if (name == "SlantLeft") {
      if (open == 0) {
        list.erase(list.begin() + i);
        --i;
        continue;
      }
      open = 0;
      // A start directly before this end makes the loop empty, so both go, the later index first
      // to keep the earlier one valid. Stepping back two lets ++i land on whatever moved into the
      // gap.
      if (i >= 1 && IsNumberedStart(CommandParser::DirectionName(list[i - 1].direction))) {
        list.erase(list.begin() + i);
        list.erase(list.begin() + (i - 1));
        i -= 2;
      }
    }
  }
}

// Pass 2: keeps one open loop at a time and cuts off a loop that never closes, with all that follows it.
void KeepClosedLoops(std::vector<FoundObject>& list) {
  bool isOpen = false;
  int start = -1;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    if (IsStick(list[i])) {
      std::string_view name = CommandParser::DirectionName(list[i].direction);
      if (IsNumberedStart(name)) {
        if (isOpen) {
          // The new start slides down to the old start's index, so i follows it there and start
          // keeps its value.
          list.erase(list.begin() + start, list.begin() + i);
          i = start;
        } else {
          start = i;
        }
        isOpen = true;
      } else if (name == "SlantLeft") {
        isOpen = false;
        start = -1;
      }
    }
    // Tested for every detection, not just Trindles, so a last detection of another label still
    // triggers the cut. Top, Slant1, Left ends up as Top.
    if (i == static_cast<int>(list.size()) - 1 && isOpen) list.erase(list.begin() + start, list.end());
  }
}

}  // namespace

int64_t CommandParser::currentTime = 0;
int64_t CommandParser::nowTime = -1;
int64_t CommandParser::pauseReleaseTime = 0;
std::vector<std::vector<FoundObject>> CommandParser::samplingList;
StateModel::TabState CommandParser::tabState = StateModel::TabState::PROGRAM;

void CommandParser::Update() { currentTime += GameClock::Instance().scaledDeltaTicks; }

std::optional<std::vector<Vexbit>> CommandParser::Parse(const std::vector<FoundObject>& objects) {
  // A pause skips sampling but does not close an open window: Update keeps counting, so the first
  // frame after a long pause can end the window at once. Call Reset too if the old samples must
  // go.
  if (GameClock::Instance().unscaledTicks < pauseReleaseTime) return std::nullopt;

  std::vector<FoundObject> frame;
  // Label 7 is "Unknown". A frame left empty by this filter is still stored and can open the
  // window.
  for (const FoundObject& object : objects)
    if (object.centroid.x != 0.0f && object.Type != 7) frame.push_back(object);
  samplingList.push_back(std::move(frame));

  if (nowTime < 0) nowTime = currentTime;
  // The frame is stored before this test, so the one that closes the window also votes. Exactly
  // 1.5 seconds still counts as open.
  if (currentTime - nowTime <= SecondsToTicks(maxSamplingTime)) return std::nullopt;

  std::vector<FoundObject> winner = GetMostAppearList(samplingList);
  nowTime = -1;
  samplingList.clear();
  return convertToCommandList(winner);
}

void CommandParser::Reset() {
  nowTime = -1;
  samplingList.clear();
}

void CommandParser::SetPauseTime(float seconds) {
  pauseReleaseTime = GameClock::Instance().unscaledTicks + SaturatingSecondsToTicks(seconds);
}

void CommandParser::ChangeState(StateModel::TabState tab) { tabState = tab; }

// Empty key lists score 0, so one frame holding a detection beats ten empty ones. The strict
// comparison below keeps the earliest frame on a tie.
std::vector<FoundObject> CommandParser::GetMostAppearList(const std::vector<std::vector<FoundObject>>& frames) {
  if (frames.empty()) return {};
  std::vector<std::vector<std::string>> keys = GetString2dList(frames);
  size_t best = 0;
  int bestCount = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    int count = 0;
    for (const auto& other : keys)
      if (!other.empty() && other == keys[i]) ++count;
    if (count > bestCount) {
      best = i;
      bestCount = count;
    }
  }
  return frames[best];
}

// Position is left out of the key, so small shifts between frames do not split the vote, but the
// order of detections does count. A Trindle pointing left gives "0:3".
std::vector<std::vector<std::string>> CommandParser::GetString2dList(
    const std::vector<std::vector<FoundObject>>& frames) {
  std::vector<std::vector<std::string>> out;
  out.reserve(frames.size());
  for (const auto& frame : frames) {
    std::vector<std::string> keys;
    keys.reserve(frame.size());
    for (const FoundObject& object : frame)
      keys.push_back(std::to_string(object.Type) + ":" + std::to_string(object.direction));
    out.push_back(std::move(keys));
  }
  return out;
}

// Pass 2 recognises only the numbered starts written by pass 1, so the two cannot be swapped.
std::vector<Vexbit> CommandParser::convertToCommandList(std::vector<FoundObject>& objects) {
  NumberLoopStarts(objects);
  KeepClosedLoops(objects);

  std::vector<Vexbit> codes;
  for (const FoundObject& object : objects) {
    if (Upper(LabelName(object.Type)).find("TRINDLE") == std::string::npos) continue;
    codes.push_back(DirectionToVexbit(object.direction));
  }
  return codes;
}

std::string_view CommandParser::LabelName(int32_t type) {
  if (type < 0 || type >= static_cast<int32_t>(commandTypeList.size())) return {};
  return commandTypeList[static_cast<size_t>(type)];
}

std::string_view CommandParser::DirectionName(int32_t direction) {
  if (direction < 0 || direction >= static_cast<int32_t>(directionTypeList.size())) return {};
  return directionTypeList[static_cast<size_t>(direction)];
}

// A number without a name, or the name "Unknown", ends as HEART_KELMO, for which VexbitCompiler
// has no action.
Vexbit CommandParser::DirectionToVexbit(int32_t direction) {
  std::string_view name = DirectionName(direction);
  if (name == "Vertical" || name == "Top") return Vexbit::TRINDLE_UP;
  if (name == "Bottom") return Vexbit::TRINDLE_DOWN;
  if (name == "Horizontal" || name == "Right") return Vexbit::TRINDLE_RIGHT;
  if (name == "Left") return Vexbit::TRINDLE_LEFT;
  if (name == "SlantLeft") return Vexbit::TRINDLE_SLANT_LEFT;
  if (name == "SlantRight" || IsNumberedStart(name)) return Vexbit::TRINDLE_SLANT_RIGHT;
  return Vexbit::HEART_KELMO;
}
