/*
 * Keeps the game's save record in memory and converts it to and from JSON text. The first call of
 * instance() loads the file, and later calls hand out the same object, whose fields callers change
 * directly before SaveData rewrites the whole file. The three stage maps have no JSON form of
 * their own: they pass through paired key and value lists, filled just before writing and emptied
 * right after reading. When a file cannot be read, the record starts from its initial values and
 * carries a flag that makes the next save move the old file away first.
 */
#include "core/userdata/PersistentData.h"

#include <algorithm>
#include <limits>

#include "core/flow/GameReset.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"

namespace {

using Stage = GameViewUtil::Stage;
using StageList = PersistentData::StageList;

// The UTF-8 byte-order mark, put in front of the JSON on writing and taken off, if present, before
// parsing.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Kept as a function-local static so that it exists on first use, even when that happens during
// another file's static initialisation.
std::string& PathOverride() {
  static std::string path;
  return path;
}

// An empty override means none is set, so the application's folder is then asked for anew on each
// call.
std::string PersistentDataPath() {
  return PathOverride().empty() ? Application::persistentDataPath() : PathOverride();
}

// Owns the loaded record; null means nothing is loaded yet. Resetting it destroys the object, so a
// reference obtained from instance() must not be kept across a reset.
std::unique_ptr<PersistentData>& Instance() {
  static std::unique_ptr<PersistentData> instance;
  return instance;
}

// A new process has loaded no record and follows the application's folder.
[[maybe_unused]] const bool kReset = GameReset::Register("PersistentData", [] {
  // Nothing is written here, so changes that were not saved are dropped with the record.
  Instance().reset();
  PathOverride().clear();
});

// Takes 64 bits so that a number from the file is checked before it is narrowed: 0 and 38 pass, -1
// and 39 do not.
bool IsPlayableStage(int64_t number) { return number >= 0 && number < GameViewUtil::kStageCount; }

// Stages are stored by their enum number, so renumbering the enum would change the meaning of
// existing save files.
JsonValue StageArray(const StageList& list) {
  JsonValue a = JsonValue::MakeArray();
  for (Stage s : list) a.Append(static_cast<int>(s));
  return a;
}

JsonValue BoolArray(const std::vector<bool>& list) {
  JsonValue a = JsonValue::MakeArray();
  // The copy into a plain bool turns the proxy element of vector<bool> into a real boolean before
  // Append sees it.
  for (bool b : list) a.Append(b);
  return a;
}

// An absent key or a value of another type leaves the field alone, which is how a file without a
// newer key still loads with that field's initial value.
void ReadBool(const JsonValue& object, std::string_view key, bool& field) {
  if (const JsonValue* v = object.Find(key); v && v->IsBool()) field = v->AsBool();
}

void ReadInt(const JsonValue& object, std::string_view key, int32_t& field) {
  const JsonValue* v = object.Find(key);
  if (!v || !v->IsInt()) return;
  int64_t n = v->AsInt();
  // A number beyond 32 bits is refused instead of cut: 4294967346 would otherwise wrap to 50 and
  // pass for a real setting.
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return;
  field = static_cast<int32_t>(n);
}

void ReadString(const JsonValue& object, std::string_view key, std::string& field) {
  if (const JsonValue* v = object.Find(key); v && v->IsString()) field = v->AsString();
}

// Reads a list of stages; an element that is not one of the 39 stage numbers cannot stand for a stage and is
// dropped, and so is a repeat, since every list holds each stage once.
void ReadStageSet(const JsonValue& object, std::string_view key, StageList& field) {
  const JsonValue* v = object.Find(key);
  if (!v || !v->IsArray()) return;
  // Collected apart and moved in at the end. A missing key therefore keeps the initial list, while
  // an array that is present but has no usable element replaces it with an empty one.
  StageList list;
  for (const JsonValue& e : v->items()) {
    // The type test has to come before AsInt. For example, [0, 99, 0, 3] ends up as stages 0 and
    // 3, in file order.
    if (!e.IsInt() || !IsPlayableStage(e.AsInt())) continue;
    Stage s = static_cast<Stage>(e.AsInt());
    if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
  }
  field = std::move(list);
}

// Pairs a key list with its value list up to the shorter length, keeping only pairs of a stage and a boolean; false
// when either list is absent or not an array, so the map keeps its initial entries as any other bad key does.
bool ReadPairedLists(const JsonValue& object, std::string_view keysKey, std::string_view valuesKey,
                     StageList& keyList, std::vector<bool>& valueList) {
  const JsonValue* keys = object.Find(keysKey);
  const JsonValue* values = object.Find(valuesKey);
  if (!keys || !keys->IsArray() || !values || !values->IsArray()) return false;
  keyList.clear();
  valueList.clear();
  // With three keys and two values, the third key is left out.
  const size_t n = std::min(keys->size(), values->size());
  for (size_t i = 0; i < n; ++i) {
    const JsonValue& k = (*keys)[i];
    const JsonValue& v = (*values)[i];
    // One bad half drops the whole pair, so both lists stay aligned and equally long. Repeated
    // stages pass here and are merged later by MapFromLists.
    if (!k.IsInt() || !IsPlayableStage(k.AsInt()) || !v.IsBool()) continue;
    keyList.push_back(static_cast<Stage>(k.AsInt()));
    valueList.push_back(v.AsBool());
  }
  return true;
}

// Both lists follow the map's own order, so element i of one belongs to element i of the other.
void FillLists(const PersistentData::StageMap& map, StageList& keys, std::vector<bool>& values) {
  keys.clear();
  values.clear();
  for (const auto& [stage, value] : map) {
    keys.push_back(stage);
    values.push_back(value);
  }
}

// A repeated stage keeps its first position and takes its last value: keys 4, 7, 4 with true,
// true, false give 4 false, then 7 true.
PersistentData::StageMap MapFromLists(const StageList& keys, const std::vector<bool>& values) {
  PersistentData::StageMap map;
  const size_t n = std::min(keys.size(), values.size());
  for (size_t i = 0; i < n; ++i) map.Set(keys[i], values[i]);
  return map;
}

// Removes one leading mark at most; a text shorter than three bytes cannot match and passes
// unchanged.
std::string WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  return std::string(text);
}

}  // namespace

// Going through Set gives literal tables the same treatment as later changes: repeats merge and
// out-of-range stages are ignored.
PersistentData::StageMap::StageMap(std::initializer_list<Entry> entries) {
  for (const auto& [stage, value] : entries) Set(stage, value);
}

void PersistentData::StageMap::Set(Stage stage, bool value) {
  const auto number = static_cast<int32_t>(stage);
  if (!IsPlayableStage(number)) return;
  uint8_t& slot = index_[static_cast<size_t>(number)];
  if (slot != 0) {
    // Overwriting in place keeps the stage's position, so changing a flag does not reorder the
    // save file.
    entries_[slot - 1].second = value;
    return;
  }
  entries_.emplace_back(stage, value);
  // After the push, the size is the new entry's position plus one: the first entry stores 1 and a
  // 39th stores 39, which fits a uint8_t. No method removes a single entry, so stored positions
  // stay valid.
  slot = static_cast<uint8_t>(entries_.size());
}

// Tells a stage stored as false from one without an entry; callers that do not care add
// value_or(false).
std::optional<bool> PersistentData::StageMap::Find(Stage stage) const {
  const auto number = static_cast<int32_t>(stage);
  if (!IsPlayableStage(number)) return std::nullopt;
  uint8_t slot = index_[static_cast<size_t>(number)];
  if (slot == 0) return std::nullopt;
  return entries_[slot - 1].second;
}

// Equal sizes and a match for each entry are enough, because a stage occurs at most once per map.
// An absent stage comes back as an empty optional, which differs from both true and false.
bool PersistentData::StageMap::operator==(const StageMap& other) const {
  if (size() != other.size()) return false;
  for (const auto& [stage, value] : entries_)
    if (other.Find(stage) != value) return false;
  return true;
}

const PersistentData::StageMap PersistentData::defaultCompleteStageMap{};
const PersistentData::StageMap PersistentData::defaultStaredStageMap{};
// Each new record copies this map through a member initialiser, so no record may be created before
// this file's statics are ready, for instance from another file's static initialiser.
const PersistentData::StageMap PersistentData::defaultGuideStageMap{
    {Stage::SEQUENCE_1, true}, {Stage::SEQUENCE_2, true}, {Stage::SEQUENCE_4, true}, {Stage::SEQUENCE_6, true},
    {Stage::LOOP_1, true},     {Stage::LOOP_3, true},     {Stage::LOOP_5, true},     {Stage::LOOP_7, true},
    {Stage::IF_1, true},       {Stage::IF_4, true},       {Stage::JUMP_1, true},     {Stage::JUMP_2, true}};
// The header gives playableStageList the same initial value separately; the two have to be changed
// together.
const PersistentData::StageList PersistentData::defaultPlayableStageList{Stage::SEQUENCE_1};

// Only the paths change. A record already loaded stays in memory and would be saved into the new
// folder, so Reset has to follow when the new folder's file is to be read.
void PersistentData::SetPersistentDataPath(std::string path) { PathOverride() = std::move(path); }

// With no folder set this yields "/vexbit" at the root, which is why instance() and SaveData()
// test for an empty folder before touching the disk.
std::string PersistentData::PersistentDir() {
  return PersistentDataPath() + "/" + std::string(PERSISTENT_DIR_NAME);
}

std::string PersistentData::PersistentFilePath() { return PersistentDir() + "/" + std::string(PERSISTENT_FILE); }

// The keep-aside flag goes with the record; if the file is still unreadable, the next load sets it
// again.
void PersistentData::Reset() { Instance().reset(); }

// Ends in one of three ways: the parsed file, initial values with the keep-aside flag for an
// unreadable file, or plain initial values when there is no folder or no file. Loading itself
// writes nothing.
PersistentData& PersistentData::instance() {
  auto& instance = Instance();
  if (instance) return *instance;
  const std::string path = PersistentFilePath();
  // A missing file is a first launch, not a failure, and is not worth a line.
  if (!PersistentDataPath().empty() && File::Exists(path)) {
    std::optional<std::string> bytes = File::ReadAllBytes(path);
    // Stays empty both when the bytes cannot be read and when they do not parse, so the two
    // failures share the path below.
    std::optional<PersistentData> loaded;
    if (bytes) loaded = FromFileText(*bytes);
    if (loaded) {
      instance = std::make_unique<PersistentData>(std::move(*loaded));
      return *instance;
    }
    LogWarning("PersistentData: the save file \"" + path + "\" could not be read; starting afresh and keeping it as \"" +
               std::string(PERSISTENT_FILE) + std::string(BAD_FILE_SUFFIX) + "\"");
    instance = std::make_unique<PersistentData>();
    // The move waits for the first save; a run that saves nothing leaves the file in place to be
    // tried again at the next launch.
    instance->keepAsideBeforeWrite_ = true;
    return *instance;
  }
  instance = std::make_unique<PersistentData>();
  return *instance;
}

// The text is built before the disk is touched, and the early returns leave the existing file as
// it was. Callers get no result, so the record in memory may be ahead of the file.
void PersistentData::SaveData() {
  if (PersistentDataPath().empty()) {
    LogError("PersistentData: no persistent-data folder is set; the save file was not written");
    return;
  }
  const std::string text = ToFileText();
  const std::string dir = PersistentDir();
  // Without the folder nothing can be written; the changes stay in memory and the next save tries
  // again.
  if (!Directory::Create(dir)) return;
  const std::string path = PersistentFilePath();
  if (keepAsideBeforeWrite_) {
    // The unreadable file may still hold a player's progress; writing over it before it is safe would lose it.
    const std::string bad = path + std::string(BAD_FILE_SUFFIX);
    // A file that has disappeared meanwhile needs no move. When the move fails the flag stays set,
    // so the next save attempts it again.
    if (File::Exists(path) && !File::Move(path, bad)) {
      LogError("PersistentData: could not keep the unreadable save file aside; the save file was not written");
      return;
    }
    // Cleared once the old file is out of the way; otherwise the next save would move the newly
    // written file over the kept one.
    keepAsideBeforeWrite_ = false;
  }
  File::AtomicReplace(path, text);
}

// The pairing is part of the file format: the first pair carries the stars, the second the
// completions, the third the guides. OnAfterDeserialize has to use the same one.
void PersistentData::OnBeforeSerialize() {
  FillLists(staredStageMap, _keyList, _valueList);
  FillLists(completeStageMap, _keyList2, _valueList2);
  FillLists(guideStageMap, _keyListGuide, _valueListGuide);
}

// Replaces all three maps outright, so a pair of empty lists yields an empty map and not the
// initial entries.
void PersistentData::OnAfterDeserialize() {
  staredStageMap = MapFromLists(_keyList, _valueList);
  _keyList.clear();
  _valueList.clear();
  completeStageMap = MapFromLists(_keyList2, _valueList2);
  _keyList2.clear();
  _valueList2.clear();
  guideStageMap = MapFromLists(_keyListGuide, _valueListGuide);
  _keyListGuide.clear();
  _valueListGuide.clear();
}

// A new saved field has to be added here, in FromFileText and in operator==; otherwise it is not
// written, not restored or not compared.
std::string PersistentData::ToFileText() {
  OnBeforeSerialize();
  JsonValue o = JsonValue::MakeObject();
  o.Set("doneTutorialList", StageArray(doneTutorialList));
  o.Set("playableStageList", StageArray(playableStageList));
  o.Set("SoundOn", SoundOn);
  o.Set("HelpOn", HelpOn);
  o.Set("introWatched", introWatched);
  o.Set("allLastSnackComplete", allLastSnackComplete);
  o.Set("useDeepLearningPlugin", useDeepLearningPlugin);
  o.Set("mixCertificateShown", mixCertificateShown);
  o.Set("masterCertificateShown", masterCertificateShown);
  o.Set("marboEraserWatched", marboEraserWatched);
  o.Set("dravoEraserWatched", dravoEraserWatched);
  o.Set("trindleEraserWatched", trindleEraserWatched);
  o.Set("sequenceBronzeMedal", sequenceBronzeMedal);
  o.Set("sequenceSilverMedal", sequenceSilverMedal);
  o.Set("sequenceGoldMedal", sequenceGoldMedal);
  o.Set("loopBronzeMedal", loopBronzeMedal);
  o.Set("loopSilverMedal", loopSilverMedal);
  o.Set("loopGoldMedal", loopGoldMedal);
  o.Set("ifBronzeMedal", ifBronzeMedal);
  o.Set("ifSilverMedal", ifSilverMedal);
  o.Set("ifGoldMedal", ifGoldMedal);
  o.Set("version", version);
  o.Set("cvParam", static_cast<int>(cvParam));
  o.Set("privateField", static_cast<int>(privateField));
  o.Set("isDebug", isDebug);
  o.Set("isAutoMode", isAutoMode);
  o.Set("_keyList", StageArray(_keyList));
  o.Set("_valueList", BoolArray(_valueList));
  o.Set("_keyList2", StageArray(_keyList2));
  o.Set("_valueList2", BoolArray(_valueList2));
  o.Set("_keyListGuide", StageArray(_keyListGuide));
  o.Set("_valueListGuide", BoolArray(_valueListGuide));
  // The lists only carry the maps through the file; between writes the maps alone hold the data.
  _keyList.clear();
  _valueList.clear();
  _keyList2.clear();
  _valueList2.clear();
  _keyListGuide.clear();
  _valueListGuide.clear();
  return std::string(kByteOrderMark) + JsonWrite(o);
}

std::optional<PersistentData> PersistentData::FromFileText(std::string_view text) {
  JsonParseResult parsed = JsonParse(WithoutByteOrderMark(text));
  // A top-level array or number is valid JSON but still counts as unreadable, which makes
  // instance() start afresh and keep the file.
  if (!parsed.ok || !parsed.value.IsObject()) return std::nullopt;
  const JsonValue& o = parsed.value;
  PersistentData d;
  ReadStageSet(o, "doneTutorialList", d.doneTutorialList);
  ReadStageSet(o, "playableStageList", d.playableStageList);
  ReadBool(o, "SoundOn", d.SoundOn);
  ReadBool(o, "HelpOn", d.HelpOn);
  ReadBool(o, "introWatched", d.introWatched);
  ReadBool(o, "allLastSnackComplete", d.allLastSnackComplete);
  ReadBool(o, "useDeepLearningPlugin", d.useDeepLearningPlugin);
  ReadBool(o, "mixCertificateShown", d.mixCertificateShown);
  ReadBool(o, "masterCertificateShown", d.masterCertificateShown);
  ReadBool(o, "marboEraserWatched", d.marboEraserWatched);
  ReadBool(o, "dravoEraserWatched", d.dravoEraserWatched);
  ReadBool(o, "trindleEraserWatched", d.trindleEraserWatched);
  ReadBool(o, "sequenceBronzeMedal", d.sequenceBronzeMedal);
  ReadBool(o, "sequenceSilverMedal", d.sequenceSilverMedal);
  ReadBool(o, "sequenceGoldMedal", d.sequenceGoldMedal);
  ReadBool(o, "loopBronzeMedal", d.loopBronzeMedal);
  ReadBool(o, "loopSilverMedal", d.loopSilverMedal);
  ReadBool(o, "loopGoldMedal", d.loopGoldMedal);
  ReadBool(o, "ifBronzeMedal", d.ifBronzeMedal);
  ReadBool(o, "ifSilverMedal", d.ifSilverMedal);
  ReadBool(o, "ifGoldMedal", d.ifGoldMedal);
  ReadString(o, "version", d.version);
  ReadInt(o, "cvParam", d.cvParam);
  ReadInt(o, "privateField", d.privateField);
  ReadBool(o, "isDebug", d.isDebug);
  ReadBool(o, "isAutoMode", d.isAutoMode);

  // Set aside because OnAfterDeserialize rebuilds every map: without the guide lists in the file,
  // the twelve initial guide entries would be lost.
  StageMap stared = d.staredStageMap, complete = d.completeStageMap, guide = d.guideStageMap;
  const bool hasStared = ReadPairedLists(o, "_keyList", "_valueList", d._keyList, d._valueList);
  const bool hasComplete = ReadPairedLists(o, "_keyList2", "_valueList2", d._keyList2, d._valueList2);
  const bool hasGuide = ReadPairedLists(o, "_keyListGuide", "_valueListGuide", d._keyListGuide, d._valueListGuide);
  d.OnAfterDeserialize();
  // Restores a map only when its lists were missing or not arrays. Two empty arrays count as read
  // and leave the map empty.
  if (!hasStared) d.staredStageMap = stared;
  if (!hasComplete) d.completeStageMap = complete;
  if (!hasGuide) d.guideStageMap = guide;
  return d;
}

// Outside a read or write the key and value lists are normally empty on both sides. The keep-aside
// flag is left out because it describes the file on disk, not the saved data.
bool PersistentData::operator==(const PersistentData& other) const {
  return completeStageMap == other.completeStageMap && staredStageMap == other.staredStageMap &&
         guideStageMap == other.guideStageMap && doneTutorialList == other.doneTutorialList &&
         playableStageList == other.playableStageList && SoundOn == other.SoundOn && HelpOn == other.HelpOn &&
         introWatched == other.introWatched && allLastSnackComplete == other.allLastSnackComplete &&
         useDeepLearningPlugin == other.useDeepLearningPlugin && mixCertificateShown == other.mixCertificateShown &&
         masterCertificateShown == other.masterCertificateShown && marboEraserWatched == other.marboEraserWatched &&
         dravoEraserWatched == other.dravoEraserWatched && trindleEraserWatched == other.trindleEraserWatched &&
         sequenceBronzeMedal == other.sequenceBronzeMedal && sequenceSilverMedal == other.sequenceSilverMedal &&
         sequenceGoldMedal == other.sequenceGoldMedal && loopBronzeMedal == other.loopBronzeMedal &&
         loopSilverMedal == other.loopSilverMedal && loopGoldMedal == other.loopGoldMedal &&
         ifBronzeMedal == other.ifBronzeMedal && ifSilverMedal == other.ifSilverMedal &&
         ifGoldMedal == other.ifGoldMedal && version == other.version && cvParam == other.cvParam &&
         privateField == other.privateField && isDebug == other.isDebug && isAutoMode == other.isAutoMode &&
         _keyList == other._keyList && _valueList == other._valueList && _keyList2 == other._keyList2 &&
         _valueList2 == other._valueList2 && _keyListGuide == other._keyListGuide &&
         _valueListGuide == other._valueListGuide;
}
