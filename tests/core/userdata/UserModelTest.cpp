/*
 * Drives UserModel's static calls and checks three things side by side: the value in memory, the
 * record parsed back from the save file, and the number of file writes each call costs. The
 * fixture also subscribes to the model's events and copies the file's bytes when one arrives,
 * which lets tests prove that saving comes before the announcement. Later tests cover play order,
 * what a reset keeps, and how starred stages turn into points and medals. Since the model is
 * static, each test relies on the fixture for a fresh folder and write counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "SaveFolder.h"
#include "core/userdata/PersistentData.h"
#include "core/userdata/UserModel.h"
#include "engine/io/File.h"

namespace {

using Stage = GameViewUtil::Stage;
using Event = StateModel::UserModel;

// Both ends are included and the numbers are the enum's own, so Stages(0, 38) is all 39 stages and
// Stages(16, 21) the six IF stages. A start above the end gives an empty list.
std::vector<Stage> Stages(int from, int to) {
  std::vector<Stage> list;
  for (int i = from; i <= to; ++i) list.push_back(static_cast<Stage>(i));
  return list;
}

// Keeps the events seen and a copy of the file at the latest one, and offers OnDisk and Writes so
// tests can tell a change in memory from a saved one.
class UserModelTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    UserModel::SetVersion("1.0.1");
    // NONE is dropped so that tests can compare the event list exactly with a lone CLEAR or RESET.
    // The file is copied inside the callback, because looking at it afterwards could not show
    // whether the write or the event came first.
    subscription = UserModel::eventObserver().Subscribe([this](Event e) {
      if (e == Event::NONE) return;
      events.push_back(e);
      fileAtEvent = SavedBytes().value_or("");
    });
    // Comes last, so nothing the setup itself may write is counted; several tests expect Writes()
    // to start at 0.
    FileFaults::Reset();
  }
  // The callback captures this and writes to the fixture's members, so it is dropped before the
  // rest is taken down.
  void TearDown() override {
    subscription.Dispose();
    SaveFolderTest::TearDown();
  }
  // The record as the next launch would read it from the file.
  PersistentData OnDisk() const {
    // A missing file is parsed as empty text. If parsing fails, the expectation below records it
    // and a default record is returned, so the calling test goes on to its own checks instead of
    // reading an empty optional.
    auto d = PersistentData::FromFileText(SavedBytes().value_or(""));
    EXPECT_TRUE(d);
    return d.value_or(PersistentData{});
  }
  int Writes() const { return FileFaults::writeCount(); }

  Disposable subscription;
  std::vector<Event> events;
  // Overwritten by each event, so it shows the file as it was at the latest one only.
  std::string fileAtEvent;
};

// One row per setting ties its getter and setter to the record field they must share. A setter
// wired to a neighbouring field fails on the field check, and one that saves twice or not at all
// fails on the write count.
TEST_F(UserModelTest, EverySavedSettingIsWrittenOnceAndReadBack) {
  struct Flag {
    const char* name;
    bool (*get)();
    void (*set)(bool);
    bool PersistentData::*field;
  };
  const Flag flags[] = {
      {"sound", &UserModel::sound, &UserModel::SetSound, &PersistentData::SoundOn},
      {"help", &UserModel::help, &UserModel::SetHelp, &PersistentData::HelpOn},
      {"useDeepLearningPlugin", &UserModel::useDeepLearningPlugin, &UserModel::SetUseDeepLearningPlugin,
       &PersistentData::useDeepLearningPlugin},
      {"introWatched", &UserModel::introWatched, &UserModel::SetIntroWatched, &PersistentData::introWatched},
      {"mixCertificateShown", &UserModel::mixCertificateShown, &UserModel::SetMixCertificateShown,
       &PersistentData::mixCertificateShown},
      {"masterCertificateShown", &UserModel::masterCertificateShown, &UserModel::SetMasterCertificateShown,
       &PersistentData::masterCertificateShown},
      {"allLastSnackComplete", &UserModel::allLastSnackComplete, &UserModel::SetAllLastSnackComplete,
       &PersistentData::allLastSnackComplete},
      {"marboEraserWatched", &UserModel::marboEraserWatched, &UserModel::SetMarboEraserWatched,
       &PersistentData::marboEraserWatched},
      {"dravoEraserWatched", &UserModel::dravoEraserWatched, &UserModel::SetDravoEraserWatched,
       &PersistentData::dravoEraserWatched},
      {"trindleEraserWatched", &UserModel::trindleEraserWatched, &UserModel::SetTrindleEraserWatched,
       &PersistentData::trindleEraserWatched},
      {"sequenceBronzeMedal", &UserModel::sequenceBronzeMedal, &UserModel::SetSequenceBronzeMedal,
       &PersistentData::sequenceBronzeMedal},
      {"sequenceSilverMedal", &UserModel::sequenceSilverMedal, &UserModel::SetSequenceSilverMedal,
       &PersistentData::sequenceSilverMedal},
      {"sequenceGoldMedal", &UserModel::sequenceGoldMedal, &UserModel::SetSequenceGoldMedal,
       &PersistentData::sequenceGoldMedal},
      {"loopBronzeMedal", &UserModel::loopBronzeMedal, &UserModel::SetLoopBronzeMedal,
       &PersistentData::loopBronzeMedal},
      {"loopSilverMedal", &UserModel::loopSilverMedal, &UserModel::SetLoopSilverMedal,
       &PersistentData::loopSilverMedal},
      {"loopGoldMedal", &UserModel::loopGoldMedal, &UserModel::SetLoopGoldMedal, &PersistentData::loopGoldMedal},
      {"ifBronzeMedal", &UserModel::ifBronzeMedal, &UserModel::SetIfBronzeMedal, &PersistentData::ifBronzeMedal},
      {"ifSilverMedal", &UserModel::ifSilverMedal, &UserModel::SetIfSilverMedal, &PersistentData::ifSilverMedal},
      {"ifGoldMedal", &UserModel::ifGoldMedal, &UserModel::SetIfGoldMedal, &PersistentData::ifGoldMedal},
  };
  // Flipping the current value guarantees a real change whatever the default is, so a write is
  // always due.
  for (const Flag& f : flags) {
    const bool flipped = !f.get();
    const int before = Writes();
    f.set(flipped);
    EXPECT_EQ(Writes(), before + 1) << f.name;
    EXPECT_EQ(OnDisk().*f.field, flipped) << f.name;
    EXPECT_EQ(f.get(), flipped) << f.name;
  }
  // Each flag was flipped once from its default, so flipping the same fields of a default record
  // gives the whole expected file. Comparing full records also catches a setter that touched some
  // other field; the version differs from the default record because the fixture set it.
  PersistentData expected;
  for (const Flag& f : flags) expected.*f.field = !(expected.*f.field);
  expected.version = "1.0.1";
  EXPECT_EQ(Reload(), expected) << "a new launch reads every setting back";
}

// The value changes in memory at once while the file still holds 50, and only the separate save
// call brings it to 73.
TEST_F(UserModelTest, TheSensitivityIsWrittenOnlyBySaveCVParam) {
  UserModel::SetCvParam(73);
  EXPECT_EQ(Writes(), 0);
  EXPECT_EQ(UserModel::cvParam(), 73);
  EXPECT_EQ(OnDisk().cvParam, 50);
  UserModel::SaveCVParam();
  EXPECT_EQ(OnDisk().cvParam, 73);
}

TEST_F(UserModelTest, TheSoundSettingIsSavedBeforeTheVolumeIsSwitched) {
  std::vector<std::pair<bool, bool>> calls;
  // Each pair holds the value passed to the toggle and the value in the file at that moment. Were
  // the volume switched before saving, the second pair would read {true, false}, since the file
  // would still hold the first call's false.
  UserModel::SetSoundToggle([&](bool on) { calls.emplace_back(on, OnDisk().SoundOn); });
  UserModel::SetSound(false);
  UserModel::SetSound(true);
  EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
  UserModel::SetHelp(false);
  EXPECT_EQ(calls.size(), 2u) << "only the sound setting switches the volume";
}

// SEQUENCE_1 starts out open and LOOP_4 closed, so the first two calls have nothing to do; they
// return false and must not touch the file.
TEST_F(UserModelTest, OpeningAndClosingStagesSavesOnlyWhenSomethingChanges) {
  EXPECT_FALSE(UserModel::OpenStage(Stage::SEQUENCE_1));
  EXPECT_FALSE(UserModel::CloseStage(Stage::LOOP_4));
  EXPECT_FALSE(UserModel::OpenStage(Stage::NONE)) << "the file has no place for a stage outside the 39";
  EXPECT_EQ(Writes(), 0);

  EXPECT_TRUE(UserModel::OpenStage(Stage::LOOP_4));
  EXPECT_TRUE(UserModel::OpenStage(Stage::SEQUENCE_3));
  EXPECT_EQ(Writes(), 2);
  // The list keeps the order of opening, not of stage numbers: LOOP_4 stands before SEQUENCE_3
  // because it was opened first.
  EXPECT_EQ(OnDisk().playableStageList, (std::vector<Stage>{Stage::SEQUENCE_1, Stage::LOOP_4, Stage::SEQUENCE_3}));
  EXPECT_TRUE(UserModel::IsOpenedStage(Stage::LOOP_4));
  EXPECT_EQ(UserModel::GetOpenedStageDictionary().entries(),
            (std::vector<PersistentData::StageMap::Entry>{
                {Stage::SEQUENCE_1, true}, {Stage::LOOP_4, true}, {Stage::SEQUENCE_3, true}}));

  EXPECT_TRUE(UserModel::CloseStage(Stage::LOOP_4));
  EXPECT_FALSE(UserModel::IsOpenedStage(Stage::LOOP_4));
  EXPECT_EQ(OnDisk().playableStageList, (std::vector<Stage>{Stage::SEQUENCE_1, Stage::SEQUENCE_3}));

  // Closing all leaves SEQUENCE_1 open, so the player still has a stage to start from.
  UserModel::CloseAllStage();
  EXPECT_EQ(OnDisk().playableStageList, std::vector<Stage>{Stage::SEQUENCE_1});
}

TEST_F(UserModelTest, OpenAllStageGivesTheStagesInNumberOrderWithOneWrite) {
  // Leaves a list with the first stage missing and MIXED_3 ahead of LOOP_1. Merely appending the
  // absent stages would keep that order and fail the comparison with 0 to 38.
  UserModel::CloseStage(Stage::SEQUENCE_1);
  UserModel::OpenStage(Stage::MIXED_3);
  UserModel::OpenStage(Stage::LOOP_1);
  const int before = Writes();
  UserModel::OpenAllStage();
  EXPECT_EQ(Writes(), before + 1);
  EXPECT_EQ(UserModel::GetOpenedStageList(), Stages(0, 38));
  EXPECT_EQ(OnDisk().playableStageList, Stages(0, 38));
}

// Undoing a stage stores false instead of removing its entry, and unstarring MIXED_9, which had no
// star, adds a false one. Only the calls for all stages empty the maps.
TEST_F(UserModelTest, CompletionAndStarsKeepFalseEntriesAndCountEveryStage) {
  UserModel::CompleteStage(Stage::IF_2);
  UserModel::CompleteStage(Stage::SEQUENCE_3);
  UserModel::UncompleteStage(Stage::IF_2);
  UserModel::StarStage(Stage::JUMP_1);
  UserModel::UnstarStage(Stage::MIXED_9);

  EXPECT_FALSE(UserModel::IsComplete(Stage::IF_2));
  EXPECT_TRUE(UserModel::IsComplete(Stage::SEQUENCE_3));
  EXPECT_FALSE(UserModel::IsComplete(Stage::LOOP_1));
  EXPECT_FALSE(UserModel::IsComplete(Stage::NONE));
  EXPECT_EQ(OnDisk().completeStageMap.entries(),
            (std::vector<PersistentData::StageMap::Entry>{{Stage::IF_2, false}, {Stage::SEQUENCE_3, true}}));
  EXPECT_EQ(OnDisk().staredStageMap.entries(),
            (std::vector<PersistentData::StageMap::Entry>{{Stage::JUMP_1, true}, {Stage::MIXED_9, false}}));

  // The list is indexed by stage number and has 40 places, one more than there are stages. Only
  // index 2, SEQUENCE_3, is true: IF_2 has an entry, but a false one, and so is not counted
  // either.
  std::vector<bool> complete(40, false);
  complete[2] = true;
  EXPECT_EQ(UserModel::GetStageCompleteList(), complete);
  EXPECT_EQ(UserModel::GetCompleteStageCount(), 1);
  EXPECT_EQ(UserModel::GetStageStarList().size(), 40u);
  EXPECT_EQ(UserModel::GetHasStarStageCount(), 1);

  UserModel::UnclearStage(Stage::SEQUENCE_3);
  EXPECT_EQ(UserModel::GetCompleteStageCount(), 0);
  UserModel::UncompleteAllStage();
  UserModel::UnstarAllStage();
  EXPECT_TRUE(OnDisk().completeStageMap.empty());
  EXPECT_TRUE(OnDisk().staredStageMap.empty());
}

// Clearing does three things in turn: it marks the stage complete, opens the one after it, and
// announces CLEAR once the file is up to date.
TEST_F(UserModelTest, ClearingAStageOpensTheNextInPlayOrderAndAnnouncesClear) {
  struct Case {
    Stage cleared;
    std::vector<Stage> opened;
  };
  // The cases sit at the edges between groups: SEQUENCE_8 leads to LOOP_1 and JUMP_2 to MIXED_1,
  // while MIXED_15 is last and opens nothing. SEQUENCE_1 is in every list because CloseAllStage
  // leaves it open.
  const Case cases[] = {
      {Stage::SEQUENCE_1, {Stage::SEQUENCE_1, Stage::SEQUENCE_2}},
      {Stage::SEQUENCE_8, {Stage::SEQUENCE_1, Stage::LOOP_1}},
      {Stage::JUMP_2, {Stage::SEQUENCE_1, Stage::MIXED_1}},
      {Stage::MIXED_5, {Stage::SEQUENCE_1, Stage::MIXED_6}},
      {Stage::MIXED_15, {Stage::SEQUENCE_1}},
  };
  for (const Case& c : cases) {
    UserModel::CloseAllStage();
    UserModel::UncompleteAllStage();
    events.clear();
    UserModel::ClearStage(c.cleared);
    EXPECT_TRUE(UserModel::IsComplete(c.cleared)) << EnumCommon::Name(c.cleared);
    EXPECT_EQ(UserModel::GetOpenedStageList(), c.opened) << EnumCommon::Name(c.cleared);
    EXPECT_EQ(events, std::vector<Event>{Event::CLEAR}) << EnumCommon::Name(c.cleared);
    // The copy taken during the event must equal the file now; a write that changed the file after
    // the announcement would make them differ.
    EXPECT_EQ(fileAtEvent, SavedBytes()) << "CLEAR comes after the file is written";
  }

  // With MIXED_15 open beforehand, clearing MIXED_14 has nothing to open, which leaves a single
  // write.
  UserModel::OpenStage(Stage::MIXED_15);
  const int before = Writes();
  UserModel::ClearStage(Stage::MIXED_14);
  EXPECT_EQ(Writes(), before + 1) << "the next stage was already open: only the completion is written";
  EXPECT_EQ(events.back(), Event::CLEAR);
}

// Sets settings and progress alike away from their defaults, so that afterwards each field shows
// which side of the line it falls on.
TEST_F(UserModelTest, ResetRestoresProgressButKeepsTheSettings) {
  UserModel::SetSound(false);
  UserModel::SetHelp(false);
  UserModel::SetUseDeepLearningPlugin(false);
  UserModel::SetCvParam(12);
  UserModel::SaveCVParam();
  UserModel::OpenAllStage();
  // Touches every stage in each of the tables, so a reset that skipped a stage would leave a trace
  // in the file.
  for (Stage s : Stages(0, 38)) {
    UserModel::CompleteStage(s);
    UserModel::StarStage(s);
    UserModel::SetGuide(s, false);
    UserModel::DoneTutorial(s);
  }
  UserModel::SetIntroWatched(true);
  UserModel::SetAllLastSnackComplete(true);
  UserModel::SetMarboEraserWatched(true);
  UserModel::SetMixCertificateShown(true);
  UserModel::SetIfGoldMedal(true);
  UserModel::SetLoopSilverMedal(true);
  UserModel::setTutorial(Stage::LOOP_2, true);

  const int before = Writes();
  UserModel::Reset();
  // Pins the exact cost: the reset saves in 21 separate writes and sends a single RESET after the
  // last one. The completions before it announced nothing, as the event list holds no other entry.
  EXPECT_EQ(Writes(), before + 21);
  EXPECT_EQ(events, std::vector<Event>{Event::RESET});
  EXPECT_EQ(fileAtEvent, SavedBytes()) << "RESET comes after the last write";

  // A default record with just the four settings and the version put back, so any progress field
  // that survived the reset breaks the comparison.
  PersistentData expected;
  expected.version = "1.0.1";
  expected.SoundOn = false;
  expected.HelpOn = false;
  expected.useDeepLearningPlugin = false;
  expected.cvParam = 12;
  EXPECT_EQ(OnDisk(), expected);
  EXPECT_EQ(OnDisk().guideStageMap.entries(), PersistentData::defaultGuideStageMap.entries());
  EXPECT_TRUE(UserModel::hasTutorial(Stage::LOOP_2)) << "help choices are not part of the progress";
}

TEST_F(UserModelTest, GuidesAndDoneTutorials) {
  EXPECT_TRUE(UserModel::IsGuideOn(Stage::LOOP_7));
  EXPECT_FALSE(UserModel::IsGuideOn(Stage::LOOP_8)) << "a stage without a guide entry";
  UserModel::SetGuide(Stage::LOOP_7, false);
  UserModel::SetGuide(Stage::MIXED_1, true);
  EXPECT_EQ(OnDisk().guideStageMap.Find(Stage::LOOP_7), false);
  EXPECT_EQ(OnDisk().guideStageMap.Find(Stage::MIXED_1), true);
  // Despite its name this does not switch every guide off; it puts the default table back. LOOP_7
  // is on again and the added entry for MIXED_1 is gone.
  UserModel::UnguideAllStage();
  EXPECT_EQ(OnDisk().guideStageMap.entries(), PersistentData::defaultGuideStageMap.entries());

  // The return value tells whether the stage was newly added. A repeat gives false and saves
  // nothing, and removing a stage that is not in the list, as with JUMP_1 below, saves nothing
  // either.
  EXPECT_TRUE(UserModel::DoneTutorial(Stage::IF_1));
  EXPECT_TRUE(UserModel::DoneTutorial(Stage::SEQUENCE_2));
  int before = Writes();
  EXPECT_FALSE(UserModel::DoneTutorial(Stage::IF_1));
  UserModel::ResetDoneTutorial(Stage::JUMP_1);
  EXPECT_EQ(Writes(), before) << "nothing changed, nothing written";
  UserModel::ResetDoneTutorial(Stage::IF_1);
  EXPECT_EQ(OnDisk().doneTutorialList, std::vector<Stage>{Stage::SEQUENCE_2});
  UserModel::ResetDoneTutorialList();
  EXPECT_TRUE(OnDisk().doneTutorialList.empty());
}

// A stage without a choice counts as false. The choices are kept apart from the record, which is
// why no write is expected and why a progress reset leaves them alone.
TEST_F(UserModelTest, HelpChoicesLiveInMemoryOnly) {
  EXPECT_FALSE(UserModel::hasTutorial(Stage::SEQUENCE_4));
  UserModel::setTutorial(Stage::SEQUENCE_4, true);
  UserModel::setTutorial(Stage::SEQUENCE_5, false);
  EXPECT_TRUE(UserModel::hasTutorial(Stage::SEQUENCE_4));
  EXPECT_FALSE(UserModel::hasTutorial(Stage::SEQUENCE_5));
  EXPECT_EQ(Writes(), 0);
}

TEST_F(UserModelTest, TableViewsCannotChangeTheRecord) {
  // Checked by the compiler: the getters return types through which a caller cannot alter the
  // record and so bypass saving.
  static_assert(std::is_const_v<std::remove_reference_t<decltype(UserModel::GetOpenedStageList())>>);
  static_assert(std::is_const_v<std::remove_reference_t<decltype(UserModel::GetDoneTutorialList())>>);
  static_assert(std::is_const_v<std::remove_reference_t<decltype(UserModel::GetStageCompleteDictionary())>>);
  static_assert(std::is_const_v<std::remove_reference_t<decltype(UserModel::GetStageStarDictionary())>>);
  // The opened dictionary is a fresh map: changing it leaves the opened list alone.
  auto opened = UserModel::GetOpenedStageDictionary();
  opened.Set(Stage::LOOP_5, true);
  EXPECT_FALSE(UserModel::IsOpenedStage(Stage::LOOP_5));
}

// One starred stage can earn points in several subjects at once, so each case checks all three
// scores and all nine medals together.
TEST_F(UserModelTest, PointsAndMedalsComeFromStarredStagesOnly) {
  struct Case {
    const char* what;
    std::vector<Stage> starred;
    float sequence, loop, conditional;
    std::vector<bool> medals;  // bronze, silver, gold of sequence, loop, conditional
  };
  // Float values of 100/23, 100/48 and 100/17, the points IF_3 earns in sequence, loop and
  // conditional. The loop share is half of the full loop weight of 100/24.
  const float a = 4.347826f, d = 2.0833333f, e = 5.882353f;
  // Eight sequence stages give 8 x 4.347826 = 34.78, enough for bronze, while the 17.39 the IF
  // stages earn in sequence is not. With every stage starred the sums are 99.99997 and 100.01447:
  // float rounding must not cost the gold medal, and the loop score is not capped at 100.
  const Case cases[] = {
      {"nothing", {}, 0, 0, 0, {false, false, false, false, false, false, false, false, false}},
      {"IF_3 alone", {Stage::IF_3}, a, d, e, {false, false, false, false, false, false, false, false, false}},
      {"the eight sequence stages", Stages(0, 7), 34.782608f, 0, 0,
       {true, false, false, false, false, false, false, false, false}},
      {"the six IF stages", Stages(16, 21), 17.391304f, 12.5f, 35.294117f,
       {false, false, false, false, false, false, true, false, false}},
      {"every stage", Stages(0, 38), 99.99997f, 100.01447f, 100.0f,
       {true, true, true, true, true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    // Stars add up, so the previous case's have to go before the next one is scored.
    UserModel::UnstarAllStage();
    for (Stage s : c.starred) UserModel::StarStage(s);
    // The scores are sums of rounded floats, hence a tolerance instead of exact equality.
    EXPECT_NEAR(UserModel::GetSequencePoint(), c.sequence, 1e-4) << c.what;
    EXPECT_NEAR(UserModel::GetLoopPoint(), c.loop, 1e-4) << c.what;
    EXPECT_NEAR(UserModel::GetIfPoint(), c.conditional, 1e-4) << c.what;
    const std::vector<bool> medals = {
        UserModel::HasBronzeSequence(), UserModel::HasSilverSequence(), UserModel::HasGoldSequence(),
        UserModel::HasBronzeLoop(),     UserModel::HasSilverLoop(),     UserModel::HasGoldLoop(),
        UserModel::HasBronzeIf(),       UserModel::HasSilverIf(),       UserModel::HasGoldIf()};
    EXPECT_EQ(medals, c.medals) << c.what;
  }

  // All stages are completed but none is starred, so a score based on completion would show up as
  // a value above zero.
  UserModel::UnstarAllStage();
  for (Stage s : Stages(0, 38)) UserModel::CompleteStage(s);
  EXPECT_EQ(UserModel::GetSequencePoint(), 0.0f) << "completion alone earns nothing";
}

TEST_F(UserModelTest, TheLoopSilverMedalNeedsSixtySixPoints) {
  // 16 loop weights of 100/24 (LOOP_2..LOOP_8 and MIXED_6..MIXED_14) come to about 66.67; one fewer to 62.5.
  const std::vector<Stage> loops = {Stage::LOOP_2,  Stage::LOOP_3,  Stage::LOOP_4,   Stage::LOOP_5,
                                    Stage::LOOP_6,  Stage::LOOP_7,  Stage::LOOP_8,   Stage::MIXED_6,
                                    Stage::MIXED_7, Stage::MIXED_8, Stage::MIXED_9,  Stage::MIXED_10,
                                    Stage::MIXED_11, Stage::MIXED_12, Stage::MIXED_13, Stage::MIXED_14};
  // The bound leaves out the last entry, so 15 stages are starred and the score stays at 62.5.
  // Starring MIXED_14 afterwards lifts it to about 66.67, which must bring silver but not yet
  // gold.
  for (size_t i = 0; i + 1 < loops.size(); ++i) UserModel::StarStage(loops[i]);
  EXPECT_FALSE(UserModel::HasSilverLoop());
  UserModel::StarStage(loops.back());
  EXPECT_TRUE(UserModel::HasSilverLoop());
  EXPECT_FALSE(UserModel::HasGoldLoop());
}

}  // namespace
