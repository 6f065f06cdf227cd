#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/math/Color.h"

class AudioClip;
class Texture2D;

// The assets the game loads by path ("Texture/SliderNumber/0", "Audio/Games/NORMAL_WALK", "Prefabs/..."), filled
// by the scene builder. Each path holds at most one asset of each type; a load returns the registered instance.
class Resources {
 public:
  // The asset of type T at the path, or null and a warning line when there is none.
  template <typename T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
  }
  // True when an asset of type T is registered at the path; no warning.
  template <typename T>
  static bool Contains(const std::string& path) {
    return FindAny(typeid(T), path) != nullptr;
  }
  // Registers (or replaces) the asset of type T at the path; a null asset is refused with a warning.
  template <typename T>
  static void Register(const std::string& path, std::shared_ptr<T> asset) {
    RegisterAny(typeid(T), path, std::move(asset));
  }

  // Registers a placeholder texture of the given size in one colour, named after the path's last part.
  static std::shared_ptr<Texture2D> RegisterTexture(const std::string& path, int width, int height,
                                                    Color32 fill = Color32(255, 255, 255, 255));
  // Registers a clip of the given length, named after the path's last part.
  static std::shared_ptr<AudioClip> RegisterClip(const std::string& path, float lengthSeconds);

  // The game's request to free assets nothing uses; only counted.
  static void UnloadUnusedAssets();
  static int unloadUnusedAssetsCount();
  // Loads that found nothing, since the last reset.
  static int missCount();

  // Forgets every asset and count.
  static void Reset();

 private:
  static std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path);
  static const std::shared_ptr<void>* FindAny(std::type_index type, const std::string& path);
  static void RegisterAny(std::type_index type, const std::string& path, std::shared_ptr<void> asset);
};
