#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "core/channels/ReactivePropertyEvent.h"
#include "core/flow/StateModel.h"
#include "core/userdata/PersistentData.h"
#include "engine/rx/ReactiveProperty.h"

// The player's saved progress and settings: every change is written to the save file before the call returns.
class UserModel {
 public:
  using Stage = GameViewUtil::Stage;
  using StageList = PersistentData::StageList;
  using StageMap = PersistentData::StageMap;

  UserModel() = delete;

  // Channel on which CLEAR (after ClearStage) and RESET (after Reset) are announced, once the file is written.
  static ReactivePropertyEvent<StateModel::UserModel>& eventObserver();

  // Sound setting; the setter saves, then switches the music and interface volume.
  static bool sound();
  static void SetSound(bool value);
  // Help setting of the stage preview.
  static bool help();
  static void SetHelp(bool value);
  // The detector switch as last set in the settings.
  static bool useDeepLearningPlugin();
  static void SetUseDeepLearningPlugin(bool value);
  // The intro has been watched once.
  static bool introWatched();
  static void SetIntroWatched(bool value);
  // The mixed-stages certificate was shown.
  static bool mixCertificateShown();
  static void SetMixCertificateShown(bool value);
  // The master certificate was shown.
  static bool masterCertificateShown();
  static void SetMasterCertificateShown(bool value);
  // One-time flags that only the progress reset writes.
  static bool allLastSnackComplete();
  static void SetAllLastSnackComplete(bool value);
  static bool marboEraserWatched();
  static void SetMarboEraserWatched(bool value);
  static bool dravoEraserWatched();
  static void SetDravoEraserWatched(bool value);
  static bool trindleEraserWatched();
  static void SetTrindleEraserWatched(bool value);
  // Medals the learning-level window has already announced.
  static bool sequenceBronzeMedal();
  static void SetSequenceBronzeMedal(bool value);
  static bool sequenceSilverMedal();
  static void SetSequenceSilverMedal(bool value);
  static bool sequenceGoldMedal();
  static void SetSequenceGoldMedal(bool value);
  static bool loopBronzeMedal();
  static void SetLoopBronzeMedal(bool value);
  static bool loopSilverMedal();
  static void SetLoopSilverMedal(bool value);
  static bool loopGoldMedal();
  static void SetLoopGoldMedal(bool value);
  static bool ifBronzeMedal();
  static void SetIfBronzeMedal(bool value);
  static bool ifSilverMedal();
  static void SetIfSilverMedal(bool value);
  static bool ifGoldMedal();
  static void SetIfGoldMedal(bool value);
  // Application version, written at every start-up.
  static std::string version();
  static void SetVersion(const std::string& value);
  // Detector sensitivity; the setter does not save, SaveCVParam does.
  static int32_t cvParam();
  static void SetCvParam(int32_t value);
  // Saves the detector sensitivity set last.
  static void SaveCVParam();

  // The opened stages in opening order.
  static const StageList& GetOpenedStageList();
  // True when the stage is opened.
  static bool IsOpenedStage(Stage stage);
  // A new map of every opened stage to true, in opening order.
  static StageMap GetOpenedStageDictionary();
  // Opens the stage and saves; false when it was already opened.
  static bool OpenStage(Stage key);
  // Closes the stage and saves; false when it was not opened.
  static bool CloseStage(Stage key);
  // Leaves only the first stage opened; saves.
  static void CloseAllStage();
  // Opens every stage in number order; saves once.
  static void OpenAllStage();

  // Sets the stage's completion, keeping an entry with false when uncompleted; saves.
  static void SetCompleteStage(Stage key, bool isComplete);
  static void CompleteStage(Stage key);
  static void UncompleteStage(Stage key);
  // The stage's completion; false when it has no entry.
  static bool IsComplete(Stage key);
  // The completed map.
  static const StageMap& GetStageCompleteDictionary();
  // IsComplete of every stage value in number order, NONE included.
  static std::vector<bool> GetStageCompleteList();
  // How many stages are complete.
  static int32_t GetCompleteStageCount();
  // Forgets every completion; saves.
  static void UncompleteAllStage();

  // The same for the bonus stars.
  static void SetStarStage(Stage key, bool isComplete);
  static void StarStage(Stage key);
  static void UnstarStage(Stage key);
  static bool IsStared(Stage key);
  static const StageMap& GetStageStarDictionary();
  static std::vector<bool> GetStageStarList();
  static int32_t GetHasStarStageCount();
  static void UnstarAllStage();

  // Forgets the stage's completion and star (two saves); for the debug tools.
  static void UnclearStage(Stage stage);
  // Completes the stage, opens the next one in play order and announces CLEAR.
  static void ClearStage(Stage stage);

  // Sets whether the stage still offers its guided tutorial; saves.
  static void SetGuide(Stage key, bool isOn);
  // True when the stage still offers its guided tutorial.
  static bool IsGuideOn(Stage key);
  // Turns the guides of the twelve guided stages back on; saves.
  static void UnguideAllStage();

  // Stages cleared while played as a tutorial.
  static const StageList& GetDoneTutorialList();
  // Records the stage as done as a tutorial and saves; false when it was already recorded.
  static bool DoneTutorial(Stage key);
  // Forgets that the stage was done as a tutorial, saving only when it was recorded.
  static void ResetDoneTutorial(Stage key);
  // Forgets every done tutorial; saves.
  static void ResetDoneTutorialList();

  // The settings' progress reset: progress, guides and one-time flags back to their first-launch values, then
  // RESET is announced. Settings and the detector sensitivity stay.
  static void Reset();

  // True while the shot bar's sensitivity slider is held down; read by the engine-camera detector path.
  static ReactiveProperty<bool>& isSliderPointerDown();

  // Whether the current play of the stage runs with help; memory only.
  static void setTutorial(Stage stage, bool value);
  static bool hasTutorial(Stage stage);

  // Skill points from the starred stages: the weights of the learning-point tables summed in stage order.
  static float GetSequencePoint();
  static float GetLoopPoint();
  static float GetIfPoint();
  // Whether a skill's points reach a medal's threshold.
  static bool HasBronzeSequence();
  static bool HasSilverSequence();
  static bool HasGoldSequence();
  static bool HasBronzeLoop();
  static bool HasSilverLoop();
  static bool HasGoldLoop();
  static bool HasBronzeIf();
  static bool HasSilverIf();
  static bool HasGoldIf();

  // Installs what switches the music and interface volume when the sound setting changes (the sound facade).
  static void SetSoundToggle(std::function<void(bool)> toggle);

 private:
  static PersistentData& Data();
};
