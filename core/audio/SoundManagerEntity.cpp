/*
 * Turns a fixed table of clip slots into audio sources and keeps them at one shared level.
 * LoadClips fills the slots, Wake makes a source for each filled one and files it in soundMap
 * under the clip's own name, and the play and stop methods look sources up there. Running
 * fade-outs are kept in fades_ under the same names, so that a start can end one first. LoadClips
 * has to come before Wake, which passes over empty slots.
 */
#include "core/audio/SoundManagerEntity.h"

#include <cmath>

#include "core/audio/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/media/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/audio/AudioTweens.h"

const std::vector<SoundManagerEntity::ClipSlot>& SoundManagerEntity::Slots() {
  using E = SoundManagerEntity;
  // Slot and asset name differ for circleAttention, whose asset is circle_attention. Sources are
  // filed under the clip's name, so that is the name to play; the slot name appears here just in
  // the warnings.
  static const std::vector<ClipSlot> slots = {
      {"select", "select", false, &E::select},
      {"cancel", "cancel", false, &E::cancel},
      {"complete", "complete", false, &E::complete},
      {"shutter", "shutter", false, &E::shutter},
      {"whistle", "whistle", false, &E::whistle},
      {"click", "click", false, &E::click},
      {"code", "code", false, &E::code},
      {"get_star", "get_star", false, &E::get_star},
      {"circleAttention", "circle_attention", false, &E::circleAttention},
      {"intro", "intro", true, &E::intro},
      {"ending", "ending", true, &E::ending},
      {"titleBGM", "titleBGM", true, &E::titleBGM},
      {"stageSelectBGM", "stageSelectBGM", true, &E::stageSelectBGM},
      {"gameBGM1", "gameBGM1", true, &E::gameBGM1},
      {"gameBGM2", "gameBGM2", true, &E::gameBGM2},
  };
  return slots;
}

void SoundManagerEntity::LoadClips() {
  for (const ClipSlot& slot : Slots())
    this->*slot.field = Resources::Load<AudioClip>(kClipFolder + std::string(slot.asset));
}

void SoundManagerEntity::Wake() {
  for (const ClipSlot& slot : Slots()) {
    const std::shared_ptr<AudioClip>& clip = this->*slot.field;
    if (!clip) {
      LogWarning(std::string("SoundManagerEntity: no clip in the slot ") + slot.slot);
      continue;
    }
    // Two clips of one name would compete for one key. The first slot in table order keeps it, and
    // the later one gets no source.
    if (soundMap.count(clip->name())) {
      LogWarning("SoundManagerEntity: the clip " + clip->name() + " is in two slots; the slot " + slot.slot +
                 " is left out");
      continue;
    }
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetVolume(maxVolume);
    source->SetLoop(slot.music);
    soundMap[clip->name()] = source;
  }
  // Comes after the loop, so whatever the facade asks of this object finds soundMap already
  // filled.
  SoundManager::Instance().init(this);
  SoundManager::Instance().SetVolume(maxVolume);
}

void SoundManagerEntity::OnDestroy() { SoundManager::Instance().Unregister(this); }

AudioSource* SoundManagerEntity::Find(const std::string& name) const {
  auto it = soundMap.find(name);
  return it == soundMap.end() ? nullptr : it->second;
}

float SoundManagerEntity::LevelOf(const std::string& name) const {
  // At the starting level of 0.3, "select" gets 1.125 * 0.3 = 0.3375 and the others get 0.3.
  return name == "select" ? kSelectGain * maxVolume : maxVolume;
}

void SoundManagerEntity::Start(const std::string& name, AudioSource* source) {
  // A fade-out begun just before would otherwise silence and stop the track that has just been started again.
  auto fade = fades_.find(name);
  if (fade != fades_.end()) {
    fade->second.Kill();
    fades_.erase(fade);
  }
  // A fade that was cut short leaves the source partly silenced, so the level is restored before
  // it plays.
  source->SetVolume(LevelOf(name));
  source->Play();
}

void SoundManagerEntity::FadeOut(const std::string& name, AudioSource* source, float seconds) {
  auto old = fades_.find(name);
  // Two fades on one source would both write its volume, so the older one ends before its entry is
  // replaced.
  if (old != fades_.end()) old->second.Kill();
  fades_[name] = tw::Volume(source, 0, seconds).OnComplete([this, name, source] {
    // The level may have changed during the fade; the next start must be heard at the level of now.
    source->SetVolume(LevelOf(name));
    source->Stop();
  });
}

void SoundManagerEntity::PlayBGM(const std::string& name) {
  if (!currentBgm.empty()) {
    if (currentBgm == name) return;
    // The lookup comes after this, so an unknown name still ends the old track and leaves no music
    // current. With a known name the old track's 0.14-second fade overlaps the start of the new
    // one.
    StopBGM(true);
  }
  AudioSource* source = Find(name);
  if (!source) {
    LogWarning("SoundManagerEntity.PlayBGM: no music named \"" + name + "\"");
    return;
  }
  currentBgm = name;
  Start(name, source);
}

void SoundManagerEntity::StopBGM(bool isFade) {
  if (currentBgm.empty()) return;
  // A copy, because the member is cleared before the name is used for the lookup and the fade.
  std::string name = currentBgm;
  currentBgm.clear();
  AudioSource* source = Find(name);
  if (!source) return;
  if (isFade)
    FadeOut(name, source, kBgmFadeSeconds);
  else
    source->Stop();
}

void SoundManagerEntity::PlaySound(const std::string& name) {
  AudioSource* source = Find(name);
  if (!source) {
    LogWarning("SoundManagerEntity.PlaySound: no sound named \"" + name + "\"");
    return;
  }
  currentSound = name;
  Start(name, source);
}

void SoundManagerEntity::StopSound(const std::string& name) {
  if (AudioSource* source = Find(name)) {
    FadeOut(name, source, kSoundFadeSeconds);
    if (currentSound == name) currentSound.clear();
    return;
  }
  if (currentSound.empty()) return;
  // Reached when the name has no source; unlike the branch above, this cuts the current sound off
  // without a fade.
  if (AudioSource* current = Find(currentSound)) current->Stop();
  currentSound.clear();
}

void SoundManagerEntity::SetVolume(float volume) {
  // NaN or infinity would otherwise reach every source through LevelOf; the old level stays in
  // force instead.
  if (!std::isfinite(volume)) {
    LogWarning("SoundManagerEntity.SetVolume: the level " + ToText(volume) + " is not a number; kept " +
               ToText(maxVolume));
    return;
  }
  maxVolume = volume;
  for (auto& [name, source] : soundMap) source->SetVolume(LevelOf(name));
}
