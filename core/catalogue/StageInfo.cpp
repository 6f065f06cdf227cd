/*
 * Derives a stage's course, number, neighbours, label and colour from its value name and its place
 * in the enum, and asks UserModel what the player has opened, completed or starred.
 * GetStageSnackType and GetStageNum take the name apart, and the order, label and colour methods
 * build on them. The stage lists are made on first use and then shared by reference. Renaming or
 * reordering stage values therefore changes the answers given here.
 */
#include "core/catalogue/StageInfo.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "core/userdata/UserModel.h"

namespace {

using Stage = GameViewUtil::Stage;
using SnackType = GameViewUtil::SnackType;

constexpr int32_t kTypeCount = EnumTraits<SnackType>::count;

// Accepts 0 to 38; NONE is 39 and fails, although it is a named value and appears in the full
// stage list.
bool IsPlayable(Stage stage) {
  auto n = static_cast<int32_t>(stage);
  return n >= 0 && n < GameViewUtil::kStageCount;
}

std::array<std::vector<Stage>, kTypeCount> MakeCourseLists() {
  std::array<std::vector<Stage>, kTypeCount> lists;
  for (int32_t t = 0; t < kTypeCount; ++t) {
    std::string_view course = EnumCommon::Name(static_cast<SnackType>(t));
    for (Stage stage : StageInfo::GetStageList()) {
      // Matches the course name anywhere in the stage name. This puts each stage in one list
      // because no course name occurs inside another course's stage names; a new name that broke
      // this would land in two lists.
      if (EnumCommon::Name(stage).find(course) != std::string_view::npos) lists[t].push_back(stage);
    }
  }
  return lists;
}

constexpr Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

}  // namespace

StageInfo::SnackType StageInfo::GetStageSnackType(Stage stage) {
  std::string_view name = EnumCommon::Name(stage);
  // "LOOP_3" is cut to "LOOP". "NONE" has no underscore, so it stays whole, matches none of the
  // four courses and falls through to SEQUENCE, as does the empty name of an unknown number. A
  // SEQUENCE answer alone does not prove that the stage is playable.
  std::string_view course = name.substr(0, name.find('_'));
  for (SnackType type : {SnackType::MIXED, SnackType::IF, SnackType::LOOP, SnackType::JUMP}) {
    if (course == EnumCommon::Name(type)) return type;
  }
  return SnackType::SEQUENCE;
}

bool StageInfo::IsSnackType(Stage stage, SnackType type) { return GetStageSnackType(stage) == type; }

int32_t StageInfo::GetStageNum(Stage stage) {
  std::string_view name = EnumCommon::Name(stage);
  size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return -1;
  std::string_view digits = name.substr(underscore + 1);
  int32_t number = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The digits must be used up to the end, so a suffix with trailing text gives -1 rather than a
  // partial number. "LOOP_3" parses as 3 and returns 2.
  if (ec != std::errc() || end != digits.data() + digits.size()) return -1;
  return number - 1;
}

std::string StageInfo::GetStageCategoryString(Stage stage) {
  switch (GetStageSnackType(stage)) {
    case SnackType::SEQUENCE: return "1";
    case SnackType::LOOP: return "2";
    case SnackType::IF: return "3";
    case SnackType::JUMP: return "4";
    default: return "0";
  }
}

StageInfo::Stage StageInfo::GetStage(SnackType type, int32_t stageIndex) {
  Stage stage = Stage::NONE;
  // Widening to 64 bits keeps the + 1 from overflowing at the largest index. LOOP with 2 forms
  // "LOOP_3"; an index of -1 forms "LOOP_0", which matches nothing.
  std::string name = std::string(EnumCommon::Name(type)) + "_" + std::to_string(int64_t{stageIndex} + 1);
  // A failed parse resets the result to value 0, which is SEQUENCE_1, so NONE has to be returned
  // explicitly.
  if (!EnumCommon::TryParse(name, stage)) return Stage::NONE;
  return stage;
}

bool StageInfo::HasStage(SnackType type, int32_t stageIndex) {
  Stage stage = Stage::NONE;
  std::string name = std::string(EnumCommon::Name(type)) + "_" + std::to_string(int64_t{stageIndex} + 1);
  return EnumCommon::TryParse(name, stage);
}

const std::vector<StageInfo::Stage>& StageInfo::GetStageList() {
  static const std::vector<Stage> all = [] {
    std::vector<Stage> list;
    for (int32_t i = 0; i < EnumTraits<Stage>::count; ++i) list.push_back(static_cast<Stage>(i));
    return list;
  }();
  return all;
}

const std::vector<StageInfo::Stage>& StageInfo::GetStageList(SnackType type) {
  static const auto lists = MakeCourseLists();
  static const std::vector<Stage> none;
  auto t = static_cast<int32_t>(type);
  if (t < 0 || t >= kTypeCount) return none;
  return lists[t];
}

const std::vector<StageInfo::SnackType>& StageInfo::GetSnackTypeList() {
  static const std::vector<SnackType> all = [] {
    std::vector<SnackType> list;
    for (int32_t i = 0; i < kTypeCount; ++i) list.push_back(static_cast<SnackType>(i));
    return list;
  }();
  return all;
}

bool StageInfo::isSnackLastStage(Stage stage) {
  SnackType type = GetStageSnackType(stage);
  if (type == SnackType::MIXED || type == SnackType::NONE) return false;
  // LOOP_8 has number 7, and 7 + 1 equals the 8 stages of its list. A NONE stage counts as
  // SEQUENCE but has number -1, so it compares 0 with 8 and gives false.
  return GetStageNum(stage) + 1 == static_cast<int32_t>(GetStageList(type).size());
}

bool StageInfo::isLastStage(Stage stage) {
  return stage == Stage::MIXED_5 || stage == Stage::MIXED_10 || stage == Stage::MIXED_15;
}

StageInfo::Stage StageInfo::GetNextStageFromAll(Stage stage) {
  if (!IsPlayable(stage)) return Stage::NONE;
  if (isSnackLastStage(stage)) {
    // These targets agree with the enum order, where LOOP_8 is 15 and IF_1 is 16; a reordering has
    // to keep both in step.
    switch (GetStageSnackType(stage)) {
      case SnackType::SEQUENCE: return Stage::LOOP_1;
      case SnackType::LOOP: return Stage::IF_1;
      case SnackType::IF: return Stage::JUMP_1;
      case SnackType::JUMP: return Stage::MIXED_1;
      default: break;
    }
  }
  // MIXED_15 is followed by the number of NONE.
  return static_cast<Stage>(static_cast<int32_t>(stage) + 1);
}

bool StageInfo::HasNextStageFromAll(Stage stage) { return GetNextStageFromAll(stage) != Stage::NONE; }

StageInfo::Stage StageInfo::GetNextStage(Stage stage) {
  if (!IsPlayable(stage)) return Stage::NONE;
  if (isSnackLastStage(stage) && allLastSnackComplete()) return Stage::MIXED_1;
  auto next = static_cast<Stage>(static_cast<int32_t>(stage) + 1);
  // Stops at the course border: LOOP_8 is followed by IF_1, another course, so the result is NONE
  // until all four course ends are complete. MIXED_5 simply goes on to MIXED_6.
  if (!IsPlayable(next) || GetStageSnackType(next) != GetStageSnackType(stage)) return Stage::NONE;
  return next;
}

StageInfo::Stage StageInfo::GetPlayableStageByDiff(Stage stage, int32_t diff) {
  // The 64-bit sum cannot overflow for any diff. Steps may cross courses: LOOP_1 with -1 reaches
  // SEQUENCE_8.
  int64_t number = int64_t{static_cast<int32_t>(stage)} + diff;
  if (number < 0 || number >= GameViewUtil::kStageCount) return Stage::NONE;
  auto target = static_cast<Stage>(number);
  const auto& opened = UserModel::GetOpenedStageList();
  return std::find(opened.begin(), opened.end(), target) != opened.end() ? target : Stage::NONE;
}

bool StageInfo::allLastSnackComplete() {
  for (SnackType type : {SnackType::SEQUENCE, SnackType::LOOP, SnackType::IF, SnackType::JUMP}) {
    // back() needs a non-empty list, which holds while each of these four courses has at least one
    // stage.
    if (!UserModel::IsComplete(GetStageList(type).back())) return false;
  }
  return true;
}

bool StageInfo::IsLastComplete(const std::vector<Stage>& list) {
  return !list.empty() && UserModel::IsComplete(list.back());
}

// Checks the stages of every course, not just the mixed ones, and stops at the first incomplete
// one.
bool StageInfo::IsAllMixComplete() {
  for (int32_t i = 0; i < GameViewUtil::kStageCount; ++i) {
    if (!UserModel::IsComplete(static_cast<Stage>(i))) return false;
  }
  return true;
}

bool StageInfo::IsMasterMission() {
  for (int32_t i = 0; i < GameViewUtil::kStageCount; ++i) {
    if (!UserModel::IsStared(static_cast<Stage>(i))) return false;
  }
  return true;
}

std::string StageInfo::GetGAStageLabel(Stage stage) {
  if (!IsSnackType(stage, SnackType::MIXED)) return std::string(EnumCommon::Name(stage));
  // The mixed stages fall into bands of five, each counted from 1: MIXED_7 becomes "NORMAL_2" and
  // MIXED_12 becomes "HARD_2".
  int32_t n = GetStageNum(stage) + 1;
  if (n <= 5) return "EASY_" + std::to_string(n);
  if (n <= 10) return "NORMAL_" + std::to_string(n - 5);
  return "HARD_" + std::to_string(n - 10);
}

Color StageInfo::GetStageColor(Stage stage, bool complete, bool isLock) {
  // Tested first, so a locked stage is grey even when complete is set.
  if (isLock) return Rgb(221, 221, 221);
  if (!complete) return Rgb(170, 170, 170);
  switch (GetStageSnackType(stage)) {
    case SnackType::LOOP: return Rgb(38, 183, 219);
    case SnackType::IF: return Rgb(146, 217, 9);
    case SnackType::JUMP: return Rgb(250, 162, 222);
    case SnackType::MIXED: {
      int32_t n = GetStageNum(stage) + 1;
      if (n <= 5) return Rgb(253, 189, 3);
      if (n <= 10) return Rgb(146, 217, 9);
      return Rgb(255, 127, 110);
    }
    // Serves SEQUENCE, and with it NONE and unknown stages, in the same colour as the last mixed
    // band.
    default: return Rgb(255, 127, 110);
  }
}
