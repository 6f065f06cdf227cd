/*
 * Pins down the save file's exact text and what loading does with files that are incomplete,
 * malformed or absent. Most tests write bytes to the save path, call Reload to drop the record in
 * memory and load it again, then compare the result with an expected record or with the bytes a
 * later save leaves. The record is a single shared instance that the UserModel setters change and
 * save, so a change made through one is seen through the other. Loading by itself must not touch
 * the disk; an unreadable file is moved to the .bad path only when the next save comes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SaveFolder.h"
#include "core/userdata/PersistentData.h"
#include "core/userdata/UserModel.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"

namespace {

using Stage = GameViewUtil::Stage;

// The exact bytes of a first save: a three-byte UTF-8 mark, then compact JSON with no line end.
// Key order matters, because it is compared byte for byte here and reused as the reference order
// for other records. The twelve guide stages are the default guide map, written as two lists of
// equal length.
const std::string kFreshInstallText =
    "\xEF\xBB\xBF{\"doneTutorialList\":[],\"playableStageList\":[0],\"SoundOn\":true,\"HelpOn\":true,"
    "\"introWatched\":false,\"allLastSnackComplete\":false,\"useDeepLearningPlugin\":true,"
    "\"mixCertificateShown\":false,\"masterCertificateShown\":false,\"marboEraserWatched\":false,"
    "\"dravoEraserWatched\":false,\"trindleEraserWatched\":false,\"sequenceBronzeMedal\":false,"
    "\"sequenceSilverMedal\":false,\"sequenceGoldMedal\":false,\"loopBronzeMedal\":false,"
    "\"loopSilverMedal\":false,\"loopGoldMedal\":false,\"ifBronzeMedal\":false,\"ifSilverMedal\":false,"
    "\"ifGoldMedal\":false,\"version\":\"1.0.1\",\"cvParam\":50,\"privateField\":123,\"isDebug\":false,"
    "\"isAutoMode\":false,\"_keyList\":[],\"_valueList\":[],\"_keyList2\":[],\"_valueList2\":[],"
    "\"_keyListGuide\":[0,1,3,5,8,10,12,14,16,19,22,23],"
    "\"_valueListGuide\":[true,true,true,true,true,true,true,true,true,true,true,true]}";

// A record where every saved value differs from its initial one and the maps were filled out of number order.
PersistentData RichRecord() {
  // The stage numbers behind these names show up in the written lists: LOOP_2 is 9, SEQUENCE_1 is
  // 0 and MIXED_15 is 38, so this map is written as 9, 0, 38 and a sorted map would be noticed.
  PersistentData d;
  d.completeStageMap.Set(Stage::LOOP_2, true);
  d.completeStageMap.Set(Stage::SEQUENCE_1, false);
  d.completeStageMap.Set(Stage::MIXED_15, true);
  d.staredStageMap.Set(Stage::IF_3, true);
  d.staredStageMap.Set(Stage::SEQUENCE_2, true);
  // LOOP_1 is already among the default guides, so its value changes in place, while MIXED_2 is
  // new and goes to the end.
  d.guideStageMap.Set(Stage::LOOP_1, false);
  d.guideStageMap.Set(Stage::MIXED_2, true);
  d.doneTutorialList = {Stage::LOOP_3, Stage::SEQUENCE_1};
  d.playableStageList = {Stage::SEQUENCE_1, Stage::JUMP_2, Stage::SEQUENCE_2};
  d.SoundOn = false;
  d.HelpOn = false;
  d.introWatched = true;
  d.allLastSnackComplete = true;
  d.useDeepLearningPlugin = false;
  d.mixCertificateShown = true;
  d.masterCertificateShown = true;
  d.marboEraserWatched = true;
  d.dravoEraserWatched = true;
  d.trindleEraserWatched = true;
  d.sequenceBronzeMedal = d.sequenceSilverMedal = d.sequenceGoldMedal = true;
  d.loopBronzeMedal = d.loopSilverMedal = d.loopGoldMedal = true;
  d.ifBronzeMedal = d.ifSilverMedal = d.ifGoldMedal = true;
  // Two-byte UTF-8 letters and quotation marks make sure that text is escaped and read back
  // without loss.
  d.version = "2.0 \xC3\xA9t\xC3\xA9 \"q\"";
  d.cvParam = -7;
  // The largest 32-bit value, so a reader or writer that narrows or rounds numbers would fail the
  // round trip.
  d.privateField = 2147483647;
  d.isDebug = true;
  d.isAutoMode = true;
  return d;
}

JsonValue AsObject(const std::string& fileText) {
  // Skips the three bytes of the mark, which the text must therefore have; substr throws on
  // anything shorter than that.
  JsonParseResult r = JsonParse(fileText.substr(3));
  EXPECT_TRUE(r.ok) << r.error;
  return r.value;
}

std::string ToText(const JsonValue& object) { return "\xEF\xBB\xBF" + JsonWrite(object); }

// Builds a copy that lacks one key and keeps the others in their order, to stand for a file in
// which that key was never written.
JsonValue Without(const JsonValue& object, std::string_view key) {
  JsonValue out = JsonValue::MakeObject();
  for (const auto& [k, v] : object.members())
    if (k != key) out.Set(k, v);
  return out;
}

std::vector<std::string> Keys(const JsonValue& object) {
  std::vector<std::string> keys;
  for (const auto& m : object.members()) keys.push_back(m.first);
  return keys;
}

using PersistentDataTest = SaveFolderTest;

TEST_F(PersistentDataTest, FirstLaunchWritesTheFreshInstallTextOnceStartUpSavesTheVersion) {
  PersistentData& d = PersistentData::instance();
  EXPECT_EQ(d, PersistentData{});
  // This has to be checked before SetVersion, which saves and so creates the file.
  EXPECT_FALSE(File::Exists(SavePath())) << "loading alone must not write";
  EXPECT_TRUE(LogSink::Lines().empty()) << "a first launch is not worth a log line";

  UserModel::SetVersion("1.0.1");
  EXPECT_EQ(SavedBytes(), kFreshInstallText);
  EXPECT_FALSE(TemporaryFileLeft());
}

TEST_F(PersistentDataTest, RoundTripKeepsEveryValueAndTheMapsOrder) {
  PersistentData rich = RichRecord();
  const std::string text = rich.ToFileText();
  WriteSaveFile(text);

  PersistentData& loaded = Reload();
  EXPECT_EQ(loaded, rich);
  // The entries are compared as sequences as well, so the order of insertion is checked explicitly
  // and does not rest on how the records compare.
  EXPECT_EQ(loaded.completeStageMap.entries(), rich.completeStageMap.entries());
  EXPECT_EQ(loaded.guideStageMap.entries(), rich.guideStageMap.entries());
  EXPECT_EQ(loaded.version, rich.version);
  // The lists only carry the maps through the file.
  EXPECT_TRUE(loaded._keyList.empty() && loaded._valueList.empty() && loaded._keyList2.empty() &&
              loaded._valueList2.empty() && loaded._keyListGuide.empty() && loaded._valueListGuide.empty());

  // Saving what was just loaded must give the same bytes, which shows that loading lost neither a
  // value nor the order.
  loaded.SaveData();
  EXPECT_EQ(SavedBytes(), text);
  EXPECT_TRUE(loaded._keyListGuide.empty() && loaded._valueList2.empty()) << "lists are emptied after a write";
}

TEST_F(PersistentDataTest, WrittenTextHasThe32KeysInOrderAndMapsAsParallelLists) {
  PersistentData rich = RichRecord();
  JsonValue o = AsObject(rich.ToFileText());
  EXPECT_EQ(Keys(o), Keys(AsObject(kFreshInstallText)));
  // _keyList2 and _valueList2 carry completeStageMap, while _keyList and _valueList carry
  // staredStageMap. Swapping the pairs would load old files into the wrong maps.
  EXPECT_EQ(JsonWrite(o["_keyList2"]), "[9,0,38]");
  EXPECT_EQ(JsonWrite(o["_valueList2"]), "[true,false,true]");
  EXPECT_EQ(JsonWrite(o["_keyList"]), "[18,1]");
  // The twelve defaults keep their places, and 25 for MIXED_2 comes last. Stage 8 is the fifth
  // key, so the false set for LOOP_1 is the fifth value below.
  EXPECT_EQ(JsonWrite(o["_keyListGuide"]), "[0,1,3,5,8,10,12,14,16,19,22,23,25]");
  EXPECT_EQ(JsonWrite(o["_valueListGuide"]), "[true,true,true,true,false,true,true,true,true,true,true,true,true]");
  EXPECT_EQ(JsonWrite(o["playableStageList"]), "[0,23,1]");
  EXPECT_EQ(JsonWrite(o["privateField"]), "2147483647");
}

TEST_F(PersistentDataTest, MissingKeysKeepTheirInitialValuesAndUnknownKeysAreDropped) {
  // Only SoundOn and one completed stage are given; key 4 is SEQUENCE_5. All other values must
  // come out as in a new record.
  WriteSaveFile("\xEF\xBB\xBF{\"SoundOn\":false,\"_keyList2\":[4],\"_valueList2\":[true],\"futureKey\":[1,2]}");
  PersistentData expected;
  expected.SoundOn = false;
  expected.completeStageMap.Set(Stage::SEQUENCE_5, true);

  PersistentData& loaded = Reload();
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(loaded.guideStageMap.entries(), PersistentData::defaultGuideStageMap.entries())
      << "a file without the guide lists keeps the default guides";

  loaded.SaveData();
  std::string saved = SavedBytes().value_or("");
  EXPECT_EQ(saved.find("futureKey"), std::string::npos);
  // The save writes the full set of keys again, including those the loaded file lacked.
  EXPECT_EQ(Keys(AsObject(saved)).size(), 32u);
}

TEST_F(PersistentDataTest, AKeyOfTheWrongTypeActsAsIfItWereMissing) {
  const JsonValue rich = AsObject(RichRecord().ToFileText());
  // One value of each unfit kind, plus the two integers just outside the 32-bit range, 2147483648
  // and -2147483649. There is no array among them, so list keys are tested with every candidate.
  const std::vector<JsonValue> candidates = {JsonValue(nullptr), JsonValue(true), JsonValue(7), JsonValue(1.5),
                                             JsonValue(1e30),    JsonValue("x"),  JsonValue::MakeObject(),
                                             JsonValue(int64_t{2147483648}), JsonValue(int64_t{-2147483649})};
  for (const auto& [key, value] : rich.members()) {
    // The expectation comes from the same file with the key left out. For one half of a key and
    // value pair this also covers what happens to the half that remains.
    const auto expected = PersistentData::FromFileText(ToText(Without(rich, key)));
    ASSERT_TRUE(expected);
    for (const JsonValue& wrong : candidates) {
      // An integer of the right type still counts as wrong when it does not fit 32 bits. For
      // cvParam, 7 is skipped as a valid value, while 2147483648 must act like a missing key.
      const bool fitsInt32 = wrong.AsInt() >= INT32_MIN && wrong.AsInt() <= INT32_MAX;
      const bool sameKind = wrong.type() == value.type() && (!value.IsInt() || fitsInt32);
      if (sameKind) continue;
      JsonValue o = rich;
      o.Set(key, wrong);
      auto loaded = PersistentData::FromFileText(ToText(o));
      ASSERT_TRUE(loaded) << key;
      EXPECT_EQ(*loaded, *expected) << key << " = " << JsonWrite(wrong);
    }
  }
}

TEST_F(PersistentDataTest, StageNumbersOutsideTheStagesAndUnpairedEntriesAreDropped) {
  struct Case {
    const char* what;
    const char* json;
    std::vector<Stage> playable;
    std::vector<PersistentData::StageMap::Entry> complete;
  };
  // Stages run from 0 to 38, so 39, 40 and -1 are dropped; 1.0, "3" and true are dropped because
  // they are not integers. Keys and values are paired by position before anything is dropped: keys
  // 3, 39, 7, 8, -2 with true, true, "no", false, true leave only 3 as true and 8 as false. When
  // one list is longer, its surplus is ignored. Where the playable list is not given, its initial
  // content, stage 0, is expected.
  const Case cases[] = {
      {"bad stage numbers in a list", R"({"playableStageList":[0,39,-1,40,5,1.0,"3",true,1000000000000]})",
       {Stage::SEQUENCE_1, Stage::SEQUENCE_6}, {}},
      {"a repeated stage in a list", R"({"playableStageList":[2,0,2]})", {Stage::SEQUENCE_3, Stage::SEQUENCE_1}, {}},
      {"an empty opened list stays empty", R"({"playableStageList":[]})", {}, {}},
      {"longer value list", R"({"_keyList2":[3,7],"_valueList2":[true,false,true,true]})",
       {Stage::SEQUENCE_1},
       {{Stage::SEQUENCE_4, true}, {Stage::SEQUENCE_8, false}}},
      {"longer key list", R"({"_keyList2":[3,7,9,10],"_valueList2":[false]})",
       {Stage::SEQUENCE_1},
       {{Stage::SEQUENCE_4, false}}},
      {"bad keys and values drop their pairs", R"({"_keyList2":[3,39,7,8,-2],"_valueList2":[true,true,"no",false,true]})",
       {Stage::SEQUENCE_1},
       {{Stage::SEQUENCE_4, true}, {Stage::LOOP_1, false}}},
      {"a repeated key keeps its first place and last value", R"({"_keyList2":[4,6,4],"_valueList2":[true,true,false]})",
       {Stage::SEQUENCE_1},
       {{Stage::SEQUENCE_5, false}, {Stage::SEQUENCE_7, true}}},
      {"a key list without its value list", R"({"_keyList2":[3,7]})", {Stage::SEQUENCE_1}, {}},
  };
  for (const Case& c : cases) {
    auto loaded = PersistentData::FromFileText(c.json);
    ASSERT_TRUE(loaded) << c.what;
    EXPECT_EQ(loaded->playableStageList, c.playable) << c.what;
    EXPECT_EQ(loaded->completeStageMap.entries(), c.complete) << c.what;
    // None of the cases has guide lists, so damage elsewhere must not disturb the default guides.
    EXPECT_EQ(loaded->guideStageMap, PersistentData::defaultGuideStageMap) << c.what;
  }
}

TEST_F(PersistentDataTest, TextThatIsNotARecordGivesTheFreshRecord) {
  // Some of these are valid JSON but not an object, such as [] and null. Others are cut off, or
  // have text after the closing brace.
  const char* texts[] = {"", "\xEF\xBB\xBF", "   ", "{", "{\"SoundOn\":false", "[]", "null", "42", "\"text\"",
                         "{\"SoundOn\":false}trailing", "\xEF\xBB\xBF\xEF\xBB\xBF{}x"};
  for (const char* text : texts) EXPECT_FALSE(PersistentData::FromFileText(text)) << text;
  // An empty object is a readable record in which every key is missing, and the mark in front is
  // optional.
  EXPECT_TRUE(PersistentData::FromFileText("{}"));
  EXPECT_TRUE(PersistentData::FromFileText("\xEF\xBB\xBF{}"));
}

TEST_F(PersistentDataTest, AnUnreadableFileIsKeptAsideBeforeTheFirstWrite) {
  const std::string broken = "\xEF\xBB\xBF{\"doneTutorialList\":[3],\"playableStageList\":[0,1,2";
  // This call is made for the folder it creates, which the .bad file needs; its bytes are replaced
  // two lines further down.
  WriteSaveFile("an older bad file");
  ASSERT_TRUE(File::WriteAllBytes(BadPath(), "an older bad file"));
  WriteSaveFile(broken);

  PersistentData& d = Reload();
  EXPECT_EQ(d, PersistentData{});
  EXPECT_TRUE(LogSink::Contains("pdata1707.bad"));
  EXPECT_EQ(SavedBytes(), broken) << "loading alone writes nothing";

  UserModel::SetVersion("1.0.1");
  EXPECT_EQ(File::ReadAllBytes(BadPath()), broken) << "the unreadable file replaces the older copy";
  EXPECT_EQ(SavedBytes(), kFreshInstallText);

  // The file on disk is now a good one, so moving it aside again would overwrite the only copy of
  // the broken bytes.
  UserModel::SetHelp(false);
  EXPECT_EQ(File::ReadAllBytes(BadPath()), broken) << "only the first write keeps the file aside";
  EXPECT_FALSE(Reload().HelpOn);
}

TEST_F(PersistentDataTest, TheUnreadableFileIsNotWrittenOverWhileItCannotBeKeptAside) {
  WriteSaveFile("{broken");
  Reload();
  // With renames failing, the broken file cannot be moved to the .bad path, so the save has to
  // give up and leave it where it is.
  FileFaults::FailRenames(true);
  UserModel::SetHelp(false);
  EXPECT_EQ(SavedBytes(), "{broken");
  EXPECT_FALSE(File::Exists(BadPath()));
  EXPECT_FALSE(UserModel::help()) << "the record in memory keeps the change";

  FileFaults::FailRenames(false);
  // The second save succeeds and writes the whole record, so the earlier HelpOn change reaches the
  // disk along with SoundOn.
  UserModel::SetSound(false);
  EXPECT_EQ(File::ReadAllBytes(BadPath()), "{broken");
  PersistentData& reloaded = Reload();
  EXPECT_FALSE(reloaded.HelpOn);
  EXPECT_FALSE(reloaded.SoundOn);
}

TEST_F(PersistentDataTest, EmptyOrMissingFilesStartAfreshAndTheNextSaveRecreatesFolderAndFile) {
  struct Case {
    const char* what;
    bool makeFile;
    const char* bytes;
    bool keptAside;
  };
  // A missing file leaves nothing to keep aside, but a file of zero bytes or of the mark alone
  // exists and is unreadable, so it is moved like any other broken file.
  const Case cases[] = {{"no folder", false, "", false},
                        {"an empty file", true, "", true},
                        {"a byte-order mark alone", true, "\xEF\xBB\xBF", true}};
  for (const Case& c : cases) {
    std::error_code ec;
    // Also removes the .bad file of the case before, which would spoil the last check. The error
    // code keeps a missing folder from throwing.
    std::filesystem::remove_all(dataPath + "/vexbit", ec);
    if (c.makeFile) WriteSaveFile(c.bytes);
    EXPECT_EQ(Reload(), PersistentData{}) << c.what;
    UserModel::SetVersion("1.0.1");
    EXPECT_EQ(SavedBytes(), kFreshInstallText) << c.what;
    EXPECT_EQ(File::Exists(BadPath()), c.keptAside) << c.what;
  }
}

TEST_F(PersistentDataTest, AGoodFileIsNeverKeptAside) {
  WriteSaveFile(RichRecord().ToFileText());
  Reload();
  UserModel::SetHelp(true);
  EXPECT_FALSE(File::Exists(BadPath()));
  EXPECT_FALSE(LogSink::Contains("pdata1707.bad"));
}

TEST_F(PersistentDataTest, TheFolderFollowsTheApplicationsPersistentDataFolderByDefault) {
  const std::string appFolder = dataPath + "/app";
  Application::SetPersistentDataPath(appFolder);
  // Clears the folder the fixture set, so that the application's own folder is used.
  PersistentData::SetPersistentDataPath({});
  UserModel::SetVersion("1.0.1");
  EXPECT_EQ(File::ReadAllBytes(appFolder + "/vexbit/pdata1707"), kFreshInstallText);

  Application::SetPersistentDataPath({});
  // Neither folder is set now, so the save has no place to go and must log that instead of
  // building a path that starts at "/vexbit".
  PersistentData& d = Reload();
  d.SoundOn = false;
  d.SaveData();
  EXPECT_TRUE(LogSink::Contains("no persistent-data folder")) << "an empty folder is not the file system's root";
  Application::Reset();
}

}  // namespace
