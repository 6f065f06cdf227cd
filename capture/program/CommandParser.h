#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/bridge/FoundObject.h"
#include "core/channels/GameViewUtil.h"
#include "core/flow/StateModel.h"

// Turns the detections of a shot into a program: samples frames for 1.5 s, votes for the row of sticks seen most
// often and converts it, left to right, into piece codes. Process-wide and main thread only.
class CommandParser {
 public:
  // The detector's label names, indexed by label number.
  static constexpr std::array<std::string_view, 8> commandTypeList = {
      "Trindle", "Dravo", "Stick", "Marbo", "Kelmo", "Coriel", "Strawberry", "Unknown"};
  // The direction names, indexed by direction number; 9 and above are given by the parser to loop starts.
  static constexpr std::array<std::string_view, 24> directionTypeList = {
      "Top",     "Right",   "Bottom",  "Left",    "Horizontal", "Vertical", "SlantLeft", "SlantRight",
      "Unknown", "Slant1",  "Slant2",  "Slant3",  "Slant4",     "Slant5",   "Slant6",    "Slant7",
      "Slant8",  "Slant9",  "Slant10", "Slant11", "Slant12",    "Slant13",  "Slant14",   "Slant15"};

  // Length of the sampling window in seconds.
  static constexpr float maxSamplingTime = 1.5f;
  // The window clock in ticks, advanced by the scaled frame time of every frame.
  static int64_t currentTime;
  // The window clock at the window's first sampled frame; negative while no window is open.
  static int64_t nowTime;
  // Unscaled game ticks before which no frame is sampled.
  static int64_t pauseReleaseTime;
  // The frames of the open window, each in the order its detections arrived.
  static std::vector<std::vector<FoundObject>> samplingList;
  // The column being shot; the camera controller reads it for its automatic-command mode.
  static StateModel::TabState tabState;

  // The clock step: adds this frame's scaled frame time to the window clock; called once a frame before Parse.
  static void Update();
  // Samples one frame; gives the program of the window this frame closes, or nothing while it stays open.
  static std::optional<std::vector<GameViewUtil::Vexbit>> Parse(const std::vector<FoundObject>& objects);
  // Closes any open window and drops its frames; the clock and a running pause stay.
  static void Reset();
  // Samples no frame until the unscaled time reaches now plus the given seconds; 0 or NaN ends a pause at once, and
  // an infinite pause lasts as long as the clock can count.
  static void SetPauseTime(float seconds);
  // Sets the column being shot.
  static void ChangeState(StateModel::TabState tab);

  // The vote: the frame whose key list was seen most often, the earliest on a tie, the first when all are empty.
  static std::vector<FoundObject> GetMostAppearList(const std::vector<std::vector<FoundObject>>& frames);
  // The key lists ("label:direction" per detection) of the given frames, in the same order.
  static std::vector<std::vector<std::string>> GetString2dList(const std::vector<std::vector<FoundObject>>& frames);
  // Converts one frame's detections into piece codes, applying the loop rules; changes the list it is given.
  static std::vector<GameViewUtil::Vexbit> convertToCommandList(std::vector<FoundObject>& objects);

  // The label name of a label number, or "" outside the table.
  static std::string_view LabelName(int32_t type);
  // The direction name of a direction number, or "" outside the table.
  static std::string_view DirectionName(int32_t direction);
  // The piece code a direction number converts to.
  static GameViewUtil::Vexbit DirectionToVexbit(int32_t direction);
};
