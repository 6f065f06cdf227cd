#include "content/GameScene.h"

#include <memory>
#include <string>

#include "content/UiParts.h"
#include "core/audio/AudioManager.h"
#include "core/audio/SoundManagerEntity.h"
#include "core/channels/EnumCommon.h"
#include "core/channels/GameViewUtil.h"
#include "core/ui/BaseButton.h"
#include "engine/media/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// One clip's file name, without its folder, and its length in seconds.
struct ClipLength {
  const char* name;
  float seconds;
};

constexpr ClipLength kInterfaceClips[] = {
    {"select", 0.2f},   {"cancel", 0.2f},   {"click", 0.1f},    {"code", 0.15f},          {"shutter", 0.4f},
    {"whistle", 0.8f},  {"complete", 2.5f}, {"get_star", 1.0f}, {"circle_attention", 0.5f},
};
// These go into the same folder as the interface clips but share one length, so the table needs no
// seconds.
constexpr const char* kMusicClips[] = {"intro", "ending", "titleBGM", "stageSelectBGM", "gameBGM1", "gameBGM2"};
constexpr float kMusicSeconds = 20;
// Kept apart from the interface clips because they are registered under the folder of
// Game::AudioManager, not that of SoundManagerEntity.
constexpr ClipLength kEffectClips[] = {
    {"NORMAL_WALK", 0.3f}, {"NORMAL_JUMP", 0.5f},        {"SKATE_MOVE", 1.0f},       {"SKATE_MOVE_START_A", 0.4f},
    {"SKATE_MOVE_STOP_A", 0.4f}, {"SKATE_JUMP", 0.5f},   {"SKATE_DOWN", 0.6f},       {"SKATE_STAY", 1.0f},
    {"SKATE_STAR", 0.8f},  {"SCALE_UP", 0.6f},           {"SCALE_DOWN", 0.6f},       {"GAME_OVER", 1.5f},
    {"STONE_BREAK", 0.7f},
};

// Screen backgrounds are stretched over the canvas, so their placeholders need not be canvas-sized.
constexpr int kBackgroundWidth = 320;
// With the width this is one eighth of the 2560 x 1440 reference canvas each way, so stretching
// keeps the proportions.
constexpr int kBackgroundHeight = 180;
constexpr const char* kStatePictures[] = {
    "Notice/Background", "Title/Background", "Intro/Background", "StageSelect/Background", "Ending/Background",
    "Intro/Slide1",      "Intro/Slide2",     "Intro/Slide3",     "Ending/Slide1",           "Ending/Slide2",
    "Ending/Slide3",
};

// Folder and name are joined as they are, so the folder has to end in a slash:
// "Texture/SliderNumber/" and "-50" give "Texture/SliderNumber/-50".
void Textures(const std::string& folder, const std::string& name, int width, int height, Color32 fill) {
  Resources::RegisterTexture(folder + name, width, height, fill);
}

void RegisterTextures() {
  const Color32 number(236, 236, 236), caption(250, 226, 150), title(190, 220, 250), scenery(140, 200, 140);
  // Both ends are included, which makes 101 pictures with zero among them.
  for (int n = -50; n <= 50; ++n) Textures("Texture/SliderNumber/", std::to_string(n), 96, 64, number);
  for (int n = 1; n <= 8; ++n) Textures("Texture/MapStateNumber/", std::to_string(n), 44, 60, number);
  Textures("Texture/MapStateNumber/", "hyphen", 44, 60, number);
  // Runs up to and including the stage count, so there is one picture more than there are stages,
  // starting with 0.
  for (int n = 0; n <= GameViewUtil::kStageCount; ++n)
    Textures("Texture/UserStatusNumberNumerator/", std::to_string(n), 90, 100, number);
  // Stages are numbered from 0, and each gets five pictures; the suffixes "_comp" and "_o" mark
  // the second version of a star text and of a preview title.
  for (int32_t s = 0; s < GameViewUtil::kStageCount; ++s) {
    const std::string stage(EnumCommon::Name(static_cast<GameViewUtil::Stage>(s)));
    Textures("Texture/StageNumber/", stage, 260, 110, number);
    Textures("Texture/StarText/", stage, 900, 80, caption);
    Textures("Texture/StarText/", stage + "_comp", 900, 80, caption);
    Textures("Texture/PreviewTitle/", stage, 1200, 160, title);
    Textures("Texture/PreviewTitle/", stage + "_o", 1200, 160, title);
  }
  for (const char* picture : kStatePictures)
    Textures("Texture/State/", picture, kBackgroundWidth, kBackgroundHeight, scenery);
}

void RegisterClips() {
  for (const ClipLength& clip : kInterfaceClips)
    Resources::RegisterClip(std::string(SoundManagerEntity::kClipFolder) + clip.name, clip.seconds);
  for (const char* music : kMusicClips)
    Resources::RegisterClip(std::string(SoundManagerEntity::kClipFolder) + music, kMusicSeconds);
  for (const ClipLength& clip : kEffectClips)
    Resources::RegisterClip(std::string(Game::AudioManager::kClipFolder) + clip.name, clip.seconds);
}

void RegisterPrefabs() {
  // The prefab holds a function, so the click area is created when that function is called and not
  // at registration.
  auto clickArea = std::make_shared<Prefab>(Prefab{"ButtonClickArea", [] {
    GameObject* area = CreateUiObject("ButtonClickArea");
    // Fully transparent but still a raycast target, so it takes touches without being seen.
    UiParts::AddImage(area, true, Color::clear());
    return area;
  }});
  Resources::Register<Prefab>(BaseButton::kClickAreaPrefab, clickArea);
}

}  // namespace

void RegisterPlaceholderResources() {
  RegisterTextures();
  RegisterClips();
  RegisterPrefabs();
}
