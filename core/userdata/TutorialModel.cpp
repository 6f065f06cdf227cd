/*
 * Answers which stages are guided or practised and which program each one expects. The tables are
 * filled once in the constructor and only looked up afterwards; what changes is the set of
 * finished marks and currentMarbo6Count, which the game sets from outside. GetValideCodes picks a
 * table by column and can be overridden by that count. End links this object to the save record:
 * it sets a mark in memory and switches the saved guide off through UserModel.
 */
#include "core/userdata/TutorialModel.h"

#include <algorithm>
#include <string_view>

#include "core/channels/VexbitLetters.h"
#include "core/flow/GameReset.h"
#include "core/userdata/UserModel.h"

namespace {

[[maybe_unused]] const bool kReset = GameReset::Register("TutorialModel", [] { TutorialModel::Instance().Reset(); });

using Stage = GameViewUtil::Stage;
using Vexbit = GameViewUtil::Vexbit;
using Codes = TutorialModel::Codes;

// Programs are written as the design writes them: U D R L for the four directions, [ and ] around a loop.
Codes P(std::string_view pieces) { return VexbitLetters::ReadCompact(pieces).value_or(Codes{}); }

bool Contains(const std::vector<Stage>& list, Stage stage) {
  return std::find(list.begin(), list.end(), stage) != list.end();
}

// Uses find because operator[] would need a mutable map and would insert an entry; an unlisted
// stage gives an empty program.
Codes Lookup(const TutorialModel::CodesMap& map, Stage stage) {
  auto it = map.find(stage);
  return it == map.end() ? Codes{} : it->second;
}

}  // namespace

TutorialModel& TutorialModel::Instance() {
  static TutorialModel model;
  return model;
}

TutorialModel::TutorialModel() {
  using S = Stage;
  // These are the same twelve stages as PersistentData::defaultGuideStageMap; a stage added to one
  // alone would be guided here without its guide starting on, or the reverse.
  tutorialModalStageList_ = {S::SEQUENCE_1, S::SEQUENCE_2, S::SEQUENCE_4, S::SEQUENCE_6, S::LOOP_1, S::LOOP_3,
                             S::LOOP_5,     S::LOOP_7,     S::IF_1,       S::IF_4,       S::JUMP_1, S::JUMP_2};
  // Equal to the list above in content, but queried separately, so changing one does not change
  // the other.
  tutorialCameraStageList_ = {S::SEQUENCE_1, S::SEQUENCE_2, S::SEQUENCE_4, S::SEQUENCE_6, S::LOOP_1, S::LOOP_3,
                              S::LOOP_5,     S::LOOP_7,     S::IF_1,       S::IF_4,       S::JUMP_1, S::JUMP_2};
  // Shares no stage with the guided list: SEQUENCE_1, 2, 4 and 6 are guided, SEQUENCE_3, 5, 7 and
  // 8 are practices. MIXED stages are in neither.
  tutorialPracticeStageList_ = {S::SEQUENCE_3, S::SEQUENCE_5, S::SEQUENCE_7, S::SEQUENCE_8, S::LOOP_2, S::LOOP_4,
                                S::LOOP_6,     S::LOOP_8,     S::IF_2,       S::IF_3,       S::IF_5,   S::IF_6};
  // SEQUENCE_3 is a practice, so this list cannot be derived from the guided one.
  tutorialDisablePlusShotStageList_ = {S::SEQUENCE_1, S::SEQUENCE_2, S::SEQUENCE_3};

  // P turns text it cannot read into an empty program without reporting it, so a typing slip here
  // looks like a stage with no program. MIXED_2 and MIXED_4 have no main program, only entries for
  // columns A and B.
  validCodesMap_ = {
      {S::SEQUENCE_1, P("R")},
      {S::SEQUENCE_2, P("R D D")},
      {S::SEQUENCE_3, P("R D R D")},
      {S::SEQUENCE_4, P("R R D R R U")},
      {S::SEQUENCE_5, P("R D R R U R")},
      {S::SEQUENCE_6, P("L U")},
      {S::SEQUENCE_7, P("L D D R D D")},
      {S::SEQUENCE_8, P("R R U U U L L D")},
      {S::LOOP_1, P("[ R ]")},
      {S::LOOP_2, P("[ D ]")},
      {S::LOOP_3, P("[ R D ]")},
      {S::LOOP_4, P("[ R U ]")},
      {S::LOOP_5, P("[ R R U ] U")},
      {S::LOOP_6, P("[ U U R ] R R")},
      {S::LOOP_7, P("[ R ] D D [ L ]")},
      {S::LOOP_8, P("[ R U ] R D [ D L ]")},
      {S::IF_1, P("[ R ]")},
      {S::IF_2, P("[ R ]")},
      {S::IF_3, P("[ R U ]")},
      {S::IF_4, P("[ R ]")},
      {S::IF_5, P("[ U ]")},
      {S::IF_6, P("[ R ]")},
      {S::JUMP_1, P("D R D")},
      {S::JUMP_2, P("[ R ] [ U ] [ L ]")},
      {S::MIXED_1, P("[ U ]")},
      {S::MIXED_3, P("[ R U ]")},
      {S::MIXED_5, P("[ R U ]")},
      {S::MIXED_6, P("[ R D ]")},
      {S::MIXED_7, P("[ R ] [ L ]")},
      {S::MIXED_8, P("[ D R ]")},
      {S::MIXED_9, P("[ R U ]")},
      {S::MIXED_10, P("[ D L D ]")},
      {S::MIXED_11, P("[ L U R ]")},
      {S::MIXED_12, P("[ R ] [ L ]")},
      {S::MIXED_13, P("[ U D R ]")},
      {S::MIXED_14, P("[ R ]")},
      {S::MIXED_15, P("[ R U ] [ D L ]")},
  };
  validACodesMap_ = {
      {S::IF_1, P("U")},     {S::IF_2, P("D")},     {S::IF_3, P("R")},     {S::IF_4, P("U")},
      {S::IF_5, P("R")},     {S::IF_6, P("D")},     {S::MIXED_1, P("R")},  {S::MIXED_2, P("R")},
      {S::MIXED_4, P("L")},  {S::MIXED_6, P("R")},  {S::MIXED_7, P("D")},  {S::MIXED_9, P("L")},
      {S::MIXED_12, P("U")}, {S::MIXED_14, P("U L D")},
  };
  // Every stage listed here also has a column A program, but not the other way round: IF_1 has
  // only A.
  validBCodesMap_ = {
      {S::IF_4, P("D")},    {S::IF_5, P("L")},    {S::IF_6, P("U")},    {S::MIXED_1, P("L")},
      {S::MIXED_2, P("U")}, {S::MIXED_4, P("U")}, {S::MIXED_6, P("U")}, {S::MIXED_12, P("D")},
  };
}

bool TutorialModel::IsTutorialModal(Stage stage) const { return Contains(tutorialModalStageList_, stage); }

bool TutorialModel::IsTutorialCameraParse(Stage stage) const { return Contains(tutorialCameraStageList_, stage); }

bool TutorialModel::IsPracticeStage(Stage stage) const { return Contains(tutorialPracticeStageList_, stage); }

bool TutorialModel::DisabledPlusShot(Stage stage) const {
  return Contains(tutorialDisablePlusShotStageList_, stage);
}

TutorialModel::Codes TutorialModel::GetValideCodes(Stage stage, StateModel::TabState tab) const {
  switch (tab) {
    case StateModel::TabState::B: return Lookup(validBCodesMap_, stage);
    case StateModel::TabState::A: return Lookup(validACodesMap_, stage);
    case StateModel::TabState::PROGRAM:
      // The count affects the main program alone; columns A and B ignore it. Values other than 1
      // and 2 use the table.
      if (currentMarbo6Count == 1 || currentMarbo6Count == 2) return GetMarbo6TutorialValideCodes(currentMarbo6Count);
      return Lookup(validCodesMap_, stage);
  }
  // Reached only for a tab value without a case above.
  return {};
}

// The first half of the stage's full program, R R D R R U. It is written out separately, as are
// the two below, so a change in the table has to be repeated here.
TutorialModel::Codes TutorialModel::GetSequence4TutorialValideCodes() const { return P("R R D"); }

TutorialModel::Codes TutorialModel::GetLoop7TutorialValideCodes() const { return P("[ R ] D D"); }

TutorialModel::Codes TutorialModel::GetJump2TutorialValideCodes() const { return P("[ R ] [ U ]"); }

TutorialModel::Codes TutorialModel::GetMarbo6TutorialValideCodes(int32_t) const { return {}; }

// The mark lasts until Reset, while the guide flag goes to the save file and outlives the process.
// Each call writes the file, even for a stage already ended.
void TutorialModel::End(Stage stage) {
  cleardStageMap_[stage] = true;
  UserModel::SetGuide(stage, false);
}

bool TutorialModel::IsEnd(Stage stage) const {
  auto it = cleardStageMap_.find(stage);
  return it != cleardStageMap_.end() && it->second;
}

// Saved guide flags stay off, and the tables and currentMarbo6Count are not touched.
void TutorialModel::Reset() { cleardStageMap_.clear(); }
