/*
 * Stores assets as shared_ptr<void> in one map keyed by type and path, so a texture and a clip can
 * share a path. The public templates turn T into the key's type and cast the result back to T,
 * which is sound because the key records the type the pointer was stored under. Loads and Contains
 * both look up through FindAny, but only a load counts and logs a miss.
 */
#include "engine/media/Resources.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Texture2D.h"

namespace {

struct ResourceState {
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
  int unloadCount = 0;
  int missCount = 0;
};

ResourceState& State() {
  static ResourceState state;
  return state;
}

std::string TypeName(std::type_index type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type.name();
  // The demangled text is a malloc buffer owned by the caller, so it is copied into name first and
  // then freed.
  std::free(readable);
  return name;
}

std::string LastPart(const std::string& path) {
  // "Audio/Games/NORMAL_WALK" gives "NORMAL_WALK"; a path without a slash comes back whole.
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

const std::shared_ptr<void>* Resources::FindAny(std::type_index type, const std::string& path) {
  auto& assets = State().assets;
  auto it = assets.find({type, path});
  // Points into the map: later registrations do not move the entry, but Reset destroys it.
  return it == assets.end() ? nullptr : &it->second;
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, const std::string& path) {
  if (const std::shared_ptr<void>* found = FindAny(type, path)) return *found;
  ++State().missCount;
  LogWarning("Resources.Load: no " + TypeName(type) + " at \"" + path + "\"");
  return nullptr;
}

void Resources::RegisterAny(std::type_index type, const std::string& path, std::shared_ptr<void> asset) {
  if (!asset) {
    LogWarning("Resources: no " + TypeName(type) + " given for \"" + path + "\"; nothing registered");
    return;
  }
  State().assets[{type, path}] = std::move(asset);
}

std::shared_ptr<Texture2D> Resources::RegisterTexture(const std::string& path, int width, int height, Color32 fill) {
  auto texture = std::make_shared<Texture2D>(width, height);
  texture->SetName(LastPart(path));
  std::vector<Color32> pixels(texture->pixels().size(), fill);
  texture->SetPixels32(pixels);
  Register<Texture2D>(path, texture);
  return texture;
}

std::shared_ptr<AudioClip> Resources::RegisterClip(const std::string& path, float lengthSeconds) {
  auto clip = AudioClip::Create(LastPart(path), lengthSeconds);
  Register<AudioClip>(path, clip);
  return clip;
}

void Resources::UnloadUnusedAssets() { ++State().unloadCount; }
int Resources::unloadUnusedAssetsCount() { return State().unloadCount; }
int Resources::missCount() { return State().missCount; }

// Drops the map's shares only; an asset the game still holds lives on.
void Resources::Reset() { State() = ResourceState{}; }
