#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/channels/GameViewUtil.h"

// The one record of everything the game keeps between launches, loaded from and written to the save file.
class PersistentData {
 public:
  using Stage = GameViewUtil::Stage;
  using StageList = std::vector<Stage>;

  // Stage flags in the order their stages were first added, which is the order the save file lists them in.
  class StageMap {
   public:
    using Entry = std::pair<Stage, bool>;

    StageMap() = default;
    StageMap(std::initializer_list<Entry> entries);

    // Sets the stage's flag, adding the stage at the end when absent; stages outside the 39 are ignored.
    void Set(Stage stage, bool value);
    // The stage's flag, or nothing when the stage has no entry.
    std::optional<bool> Find(Stage stage) const;
    // True when the stage has an entry.
    bool Contains(Stage stage) const { return Find(stage).has_value(); }
    // The entries in enumeration order.
    const std::vector<Entry>& entries() const { return entries_; }
    // Number of entries.
    size_t size() const { return entries_.size(); }
    // True when no stage has an entry.
    bool empty() const { return entries_.empty(); }
    // Walks the entries in enumeration order.
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }
    // Equal when both hold the same entries, whatever their order.
    bool operator==(const StageMap& other) const;

   private:
    std::vector<Entry> entries_;
    // Position of each stage's entry plus one, 0 when absent.
    std::array<uint8_t, GameViewUtil::kStageCount> index_{};
  };

  // Name of the folder inside the application's persistent-data folder.
  static constexpr std::string_view PERSISTENT_DIR_NAME = "vexbit";
  // Name of the save file.
  static constexpr std::string_view PERSISTENT_FILE = "pdata1707";
  // Suffix of the copy kept aside when the save file could not be read.
  static constexpr std::string_view BAD_FILE_SUFFIX = ".bad";

  // Stages cleared at least once.
  StageMap completeStageMap;
  // What clearing all completions restores.
  static const StageMap defaultCompleteStageMap;
  // Stages whose bonus star was earned.
  StageMap staredStageMap;
  // What clearing all stars restores.
  static const StageMap defaultStaredStageMap;
  // The twelve guided stages, each on: what resetting the guides restores.
  static const StageMap defaultGuideStageMap;
  // Stages that still offer their guided tutorial.
  StageMap guideStageMap = defaultGuideStageMap;
  // Stages cleared while played as a tutorial.
  StageList doneTutorialList;
  // Opened stages, in the order they were opened.
  StageList playableStageList{Stage::SEQUENCE_1};
  // What closing or opening all stages starts from.
  static const StageList defaultPlayableStageList;
  // Sound setting.
  bool SoundOn = true;
  // Help setting of the stage preview.
  bool HelpOn = true;
  // The intro has been watched once.
  bool introWatched = false;
  // Written only by the progress reset; nothing reads it.
  bool allLastSnackComplete = false;
  // The detector switch as last set in the settings.
  bool useDeepLearningPlugin = true;
  // The mixed-stages certificate was shown.
  bool mixCertificateShown = false;
  // The master certificate was shown.
  bool masterCertificateShown = false;
  // Written only by the progress reset; nothing reads them.
  bool marboEraserWatched = false;
  bool dravoEraserWatched = false;
  bool trindleEraserWatched = false;
  // Medals already announced by the learning-level window.
  bool sequenceBronzeMedal = false;
  bool sequenceSilverMedal = false;
  bool sequenceGoldMedal = false;
  bool loopBronzeMedal = false;
  bool loopSilverMedal = false;
  bool loopGoldMedal = false;
  bool ifBronzeMedal = false;
  bool ifSilverMedal = false;
  bool ifGoldMedal = false;
  // Application version, written at every start-up.
  std::string version;
  // Detector sensitivity of the shot bar's slider.
  int32_t cvParam = 50;
  // Never changed by the game.
  int32_t privateField = 123;
  // Never changed by the game; kept in the file at false.
  bool isDebug = false;
  bool isAutoMode = false;
  // The three maps as parallel key and value lists; filled only while the record is written or read.
  StageList _keyList;
  std::vector<bool> _valueList;
  StageList _keyList2;
  std::vector<bool> _valueList2;
  StageList _keyListGuide;
  std::vector<bool> _valueListGuide;

  // The process's record, loaded from the save file on the first call.
  static PersistentData& instance();
  // Writes the whole record to the save file through a temporary file, so an interrupted write keeps the old one.
  void SaveData();

  // Turns the maps into their key and value lists before the record is written.
  void OnBeforeSerialize();
  // Turns the key and value lists back into the maps after the record is read, then empties the lists.
  void OnAfterDeserialize();

  // The save file's exact content for this record: byte-order mark and compact JSON with the 32 keys in order.
  std::string ToFileText();
  // A record read from save-file text; nothing when the text is not a JSON object. Values of the wrong type
  // keep their initial values and stage numbers outside the 39 stages are dropped.
  static std::optional<PersistentData> FromFileText(std::string_view text);

  // Sets the persistent-data folder whose "vexbit" folder holds the save file; empty (the default) follows the
  // application's persistent-data folder.
  static void SetPersistentDataPath(std::string path);
  // The folder holding the save file.
  static std::string PersistentDir();
  // The save file's full path.
  static std::string PersistentFilePath();
  // Forgets the loaded record, so the next call of instance reads the file again as a new process would.
  static void Reset();

  // Equal when every saved value is equal (maps as sets of entries, lists in order).
  bool operator==(const PersistentData& other) const;

 private:
  // The file that failed to load still has to be kept aside before it is written over.
  bool keepAsideBeforeWrite_ = false;
};
