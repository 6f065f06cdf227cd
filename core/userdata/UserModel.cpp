/*
 * Gives the game static access to the save record: getters read it directly, and setters change it
 * and write the file at once, except SetCvParam, which leaves the writing to SaveCVParam. Some
 * state lives only in memory, namely the sound callback, the tutorial choices and the slider's
 * pressed state. ClearStage and Reset send their event last, so listeners already see the new
 * data. Medal checks are worked out from the starred stages on each call and are independent of
 * the saved medal flags.
 */
#include "core/userdata/UserModel.h"

#include <algorithm>

#include "core/catalogue/StageInfo.h"
#include "core/catalogue/StarData.h"
#include "core/flow/GameReset.h"

namespace {

using Stage = GameViewUtil::Stage;

// An empty function means that nobody listens for sound changes.
std::function<void(bool)>& SoundToggle() {
  static std::function<void(bool)> toggle;
  return toggle;
}

std::map<Stage, bool>& TutorialDictionary() {
  static std::map<Stage, bool> dictionary;
  return dictionary;
}

// The save file only holds the 39 stages, so anything else added to a list would differ from the file.
bool IsPlayableStage(Stage stage) {
  const auto n = static_cast<int32_t>(stage);
  return n >= 0 && n < GameViewUtil::kStageCount;
}

std::vector<bool> FlagsOfEveryStage(bool (*flag)(Stage)) {
  std::vector<bool> list;
  // The bound is inclusive, so the list has 40 flags, for numbers 0 to 39. Number 39 is not a
  // stage and has no entry in the maps, so its flag is false and the counts are unaffected.
  for (int32_t i = 0; i <= GameViewUtil::kStageCount; ++i) list.push_back(flag(static_cast<Stage>(i)));
  return list;
}

// Accumulated in 32-bit floats in stage order, so the sums come out exactly as the medal thresholds expect.
float StarredPoints(const StarData::PointTable& table) {
  float sum = 0.0f;
  for (int32_t i = 0; i < GameViewUtil::kStageCount; ++i) {
    const auto s = static_cast<Stage>(i);
    // A completed stage without its star adds nothing.
    if (UserModel::IsStared(s)) sum += StarData::PointOf(table, s);
  }
  return sum;
}

int32_t CountTrue(const std::vector<bool>& list) {
  return static_cast<int32_t>(std::count(list.begin(), list.end(), true));
}

// The help choices, the slider and the sound toggle as a new process has them; the record is the store's own.
[[maybe_unused]] const bool kReset = GameReset::Register("UserModel", [] {
  TutorialDictionary().clear();
  UserModel::isSliderPointerDown().SetValueSilently(false);
  SoundToggle() = nullptr;
});

}  // namespace

// Asks for the record on each access instead of keeping a reference, because PersistentData::Reset
// destroys the object.
PersistentData& UserModel::Data() { return PersistentData::instance(); }

ReactivePropertyEvent<StateModel::UserModel>& UserModel::eventObserver() {
  static ReactivePropertyEvent<StateModel::UserModel> channel;
  return channel;
}

// Makes a getter and a setter for one boolean field of the record. The setter rewrites the whole
// file even when the value is unchanged; a flag that needs more than that, such as the sound, is
// written out by hand.
#define VEXBIT_SAVED_FLAG(Getter, Setter, field) \
  bool UserModel::Getter() { return Data().field; } \
  void UserModel::Setter(bool value) {             \
    Data().field = value;                          \
    Data().SaveData();                             \
  }

VEXBIT_SAVED_FLAG(help, SetHelp, HelpOn)
VEXBIT_SAVED_FLAG(useDeepLearningPlugin, SetUseDeepLearningPlugin, useDeepLearningPlugin)
VEXBIT_SAVED_FLAG(introWatched, SetIntroWatched, introWatched)
VEXBIT_SAVED_FLAG(mixCertificateShown, SetMixCertificateShown, mixCertificateShown)
VEXBIT_SAVED_FLAG(masterCertificateShown, SetMasterCertificateShown, masterCertificateShown)
VEXBIT_SAVED_FLAG(allLastSnackComplete, SetAllLastSnackComplete, allLastSnackComplete)
VEXBIT_SAVED_FLAG(marboEraserWatched, SetMarboEraserWatched, marboEraserWatched)
VEXBIT_SAVED_FLAG(dravoEraserWatched, SetDravoEraserWatched, dravoEraserWatched)
VEXBIT_SAVED_FLAG(trindleEraserWatched, SetTrindleEraserWatched, trindleEraserWatched)
VEXBIT_SAVED_FLAG(sequenceBronzeMedal, SetSequenceBronzeMedal, sequenceBronzeMedal)
VEXBIT_SAVED_FLAG(sequenceSilverMedal, SetSequenceSilverMedal, sequenceSilverMedal)
VEXBIT_SAVED_FLAG(sequenceGoldMedal, SetSequenceGoldMedal, sequenceGoldMedal)
VEXBIT_SAVED_FLAG(loopBronzeMedal, SetLoopBronzeMedal, loopBronzeMedal)
VEXBIT_SAVED_FLAG(loopSilverMedal, SetLoopSilverMedal, loopSilverMedal)
VEXBIT_SAVED_FLAG(loopGoldMedal, SetLoopGoldMedal, loopGoldMedal)
VEXBIT_SAVED_FLAG(ifBronzeMedal, SetIfBronzeMedal, ifBronzeMedal)
VEXBIT_SAVED_FLAG(ifSilverMedal, SetIfSilverMedal, ifSilverMedal)
VEXBIT_SAVED_FLAG(ifGoldMedal, SetIfGoldMedal, ifGoldMedal)

#undef VEXBIT_SAVED_FLAG

bool UserModel::sound() { return Data().SoundOn; }

// The callback runs after the save and on every call, including one that repeats the current
// value.
void UserModel::SetSound(bool value) {
  Data().SoundOn = value;
  Data().SaveData();
  if (SoundToggle()) SoundToggle()(value);
}

std::string UserModel::version() { return Data().version; }

void UserModel::SetVersion(const std::string& value) {
  Data().version = value;
  Data().SaveData();
}

int32_t UserModel::cvParam() { return Data().cvParam; }

// Changes memory only, so repeated calls cost no file write. The value reaches the file with
// SaveCVParam or with any other save, since a save writes the whole record. No range is enforced
// here.
void UserModel::SetCvParam(int32_t value) { Data().cvParam = value; }

void UserModel::SaveCVParam() { Data().SaveData(); }

// Refers to the live list: it changes as stages open and close, and must not be used after the
// record is reset.
const UserModel::StageList& UserModel::GetOpenedStageList() { return Data().playableStageList; }

bool UserModel::IsOpenedStage(Stage stage) {
  const StageList& list = Data().playableStageList;
  return std::find(list.begin(), list.end(), stage) != list.end();
}

// Built anew on each call from the list; a closed stage is absent from the result, not stored as
// false.
UserModel::StageMap UserModel::GetOpenedStageDictionary() {
  StageMap map;
  for (Stage s : Data().playableStageList) map.Set(s, true);
  return map;
}

// Returns false without saving when nothing changes. Refusing a stage already listed keeps the
// list free of repeats, which lets CloseStage erase a single match.
bool UserModel::OpenStage(Stage key) {
  if (!IsPlayableStage(key) || IsOpenedStage(key)) return false;
  Data().playableStageList.push_back(key);
  Data().SaveData();
  return true;
}

// The remaining stages keep their order. No stage is exempt, so SEQUENCE_1 can be closed as well.
bool UserModel::CloseStage(Stage key) {
  StageList& list = Data().playableStageList;
  auto it = std::find(list.begin(), list.end(), key);
  if (it == list.end()) return false;
  list.erase(it);
  Data().SaveData();
  return true;
}

void UserModel::CloseAllStage() {
  Data().playableStageList = PersistentData::defaultPlayableStageList;
  Data().SaveData();
}

void UserModel::OpenAllStage() {
  // Starting from the default puts SEQUENCE_1 first, and the search below skips it when the loop
  // reaches it. The order in which stages were opened before is lost.
  StageList list = PersistentData::defaultPlayableStageList;
  for (int32_t i = 0; i < GameViewUtil::kStageCount; ++i) {
    const auto s = static_cast<Stage>(i);
    if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
  }
  Data().playableStageList = std::move(list);
  Data().SaveData();
}

// False is stored as an entry, not removed, so the map's size is not the number of completed
// stages; GetCompleteStageCount counts the true flags instead.
void UserModel::SetCompleteStage(Stage key, bool isComplete) {
  Data().completeStageMap.Set(key, isComplete);
  Data().SaveData();
}

void UserModel::CompleteStage(Stage key) { SetCompleteStage(key, true); }

void UserModel::UncompleteStage(Stage key) { SetCompleteStage(key, false); }

bool UserModel::IsComplete(Stage key) { return Data().completeStageMap.Find(key).value_or(false); }

const UserModel::StageMap& UserModel::GetStageCompleteDictionary() { return Data().completeStageMap; }

std::vector<bool> UserModel::GetStageCompleteList() { return FlagsOfEveryStage(&UserModel::IsComplete); }

int32_t UserModel::GetCompleteStageCount() { return CountTrue(GetStageCompleteList()); }

// The default map is empty, so this drops the entries, unlike UncompleteStage, which leaves one at
// false.
void UserModel::UncompleteAllStage() {
  Data().completeStageMap = PersistentData::defaultCompleteStageMap;
  Data().SaveData();
}

// Completion is not consulted or changed; a stage can hold a star without being marked complete.
void UserModel::SetStarStage(Stage key, bool isComplete) {
  Data().staredStageMap.Set(key, isComplete);
  Data().SaveData();
}

void UserModel::StarStage(Stage key) { SetStarStage(key, true); }

void UserModel::UnstarStage(Stage key) { SetStarStage(key, false); }

bool UserModel::IsStared(Stage key) { return Data().staredStageMap.Find(key).value_or(false); }

const UserModel::StageMap& UserModel::GetStageStarDictionary() { return Data().staredStageMap; }

std::vector<bool> UserModel::GetStageStarList() { return FlagsOfEveryStage(&UserModel::IsStared); }

int32_t UserModel::GetHasStarStageCount() { return CountTrue(GetStageStarList()); }

void UserModel::UnstarAllStage() {
  Data().staredStageMap = PersistentData::defaultStaredStageMap;
  Data().SaveData();
}

// Leaves the following stage open, although ClearStage may have opened it. The two steps save
// separately.
void UserModel::UnclearStage(Stage stage) {
  UncompleteStage(stage);
  UnstarStage(stage);
}

// Both changes are saved before the event goes out. Clearing a stage again still sends it, even
// though OpenStage then finds nothing to open; a stage with no successor skips that step. The star
// is set elsewhere.
void UserModel::ClearStage(Stage stage) {
  CompleteStage(stage);
  if (StageInfo::HasNextStageFromAll(stage)) OpenStage(StageInfo::GetNextStageFromAll(stage));
  eventObserver().Dispatch(StateModel::UserModel::CLEAR);
}

// The map ignores a stage outside the 39, but the file is still written.
void UserModel::SetGuide(Stage key, bool isOn) {
  Data().guideStageMap.Set(key, isOn);
  Data().SaveData();
}

bool UserModel::IsGuideOn(Stage key) { return Data().guideStageMap.Find(key).value_or(false); }

// Switches the guides back on, whatever the name suggests: the map returns to the twelve default
// entries, all true, and entries for other stages are dropped.
void UserModel::UnguideAllStage() {
  Data().guideStageMap = PersistentData::defaultGuideStageMap;
  Data().SaveData();
}

const UserModel::StageList& UserModel::GetDoneTutorialList() { return Data().doneTutorialList; }

// Works like OpenStage: an invalid or already listed stage returns false and causes no write.
bool UserModel::DoneTutorial(Stage key) {
  StageList& list = Data().doneTutorialList;
  if (!IsPlayableStage(key) || std::find(list.begin(), list.end(), key) != list.end()) return false;
  list.push_back(key);
  Data().SaveData();
  return true;
}

// Does nothing, not even a save, when the stage is not in the list.
void UserModel::ResetDoneTutorial(Stage key) {
  StageList& list = Data().doneTutorialList;
  auto it = std::find(list.begin(), list.end(), key);
  if (it == list.end()) return;
  list.erase(it);
  Data().SaveData();
}

void UserModel::ResetDoneTutorialList() {
  Data().doneTutorialList.clear();
  Data().SaveData();
}

// Clears progress but keeps the settings: sound, help, the detector switch, cvParam and the
// version stay as they are. Every step saves on its own, so the file passes through partly reset
// states, while the event waits until all steps are done.
void UserModel::Reset() {
  CloseAllStage();
  UncompleteAllStage();
  UnstarAllStage();
  ResetDoneTutorialList();
  UnguideAllStage();
  SetIntroWatched(false);
  SetAllLastSnackComplete(false);
  SetMarboEraserWatched(false);
  SetDravoEraserWatched(false);
  SetTrindleEraserWatched(false);
  SetMixCertificateShown(false);
  SetMasterCertificateShown(false);
  SetSequenceBronzeMedal(false);
  SetSequenceSilverMedal(false);
  SetSequenceGoldMedal(false);
  SetLoopBronzeMedal(false);
  SetLoopSilverMedal(false);
  SetLoopGoldMedal(false);
  SetIfBronzeMedal(false);
  SetIfSilverMedal(false);
  SetIfGoldMedal(false);
  eventObserver().Dispatch(StateModel::UserModel::RESET);
}

// Held in memory only, so the choice is gone in a new process, unlike the guide flags in the
// record.
void UserModel::setTutorial(Stage stage, bool value) { TutorialDictionary()[stage] = value; }

// Looks up with find so that asking about a stage does not add an entry for it; an unknown stage
// counts as false.
bool UserModel::hasTutorial(Stage stage) {
  auto it = TutorialDictionary().find(stage);
  return it != TutorialDictionary().end() && it->second;
}

ReactiveProperty<bool>& UserModel::isSliderPointerDown() {
  static ReactiveProperty<bool> held(false);
  return held;
}

// Each total runs over the same starred stages and differs only in the point table, so giving or
// removing a star takes effect at the next call.
float UserModel::GetSequencePoint() { return StarredPoints(StarData::StarSequencePoints()); }
float UserModel::GetLoopPoint() { return StarredPoints(StarData::StarLoopPoints()); }
float UserModel::GetIfPoint() { return StarredPoints(StarData::StarIfPoints()); }

// Reaching a threshold exactly is enough. Because the totals are recomputed, removing a star can
// take a tier away here while a saved flag such as sequenceBronzeMedal stays set.
bool UserModel::HasBronzeSequence() { return GetSequencePoint() >= StarData::SequenceBronze; }
bool UserModel::HasSilverSequence() { return GetSequencePoint() >= StarData::SequenceSilver; }
bool UserModel::HasGoldSequence() { return GetSequencePoint() >= StarData::SequenceGold; }
bool UserModel::HasBronzeLoop() { return GetLoopPoint() >= StarData::LoopBronze; }
bool UserModel::HasSilverLoop() { return GetLoopPoint() >= StarData::LoopSilver; }
bool UserModel::HasGoldLoop() { return GetLoopPoint() >= StarData::LoopGold; }
bool UserModel::HasBronzeIf() { return GetIfPoint() >= StarData::IfBronze; }
bool UserModel::HasSilverIf() { return GetIfPoint() >= StarData::IfSilver; }
bool UserModel::HasGoldIf() { return GetIfPoint() >= StarData::IfGold; }

// Replaces any earlier callback, and an empty function removes it. The callback is not run with
// the current setting here; it first hears of the next SetSound.
void UserModel::SetSoundToggle(std::function<void(bool)> toggle) { SoundToggle() = std::move(toggle); }
