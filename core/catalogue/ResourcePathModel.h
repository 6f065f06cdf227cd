#pragma once
#include <memory>
#include <string>

class GameObject;
class Sprite;

// Resource paths of the fixed pictures, and loading a texture resource into an object's image as a sprite.
class ResourcePathModel {
 public:
  ResourcePathModel() = delete;

  // Root folder of the picture resources.
  static const std::string tRoot;
  // Paths of the fixed pictures, formed from tRoot; nothing reads them.
  static const std::string MainTitle;
  static const std::string Notice;
  static const std::string EndingClear;
  static const std::string EndingMaster;
  static const std::string EndingSlide1;
  static const std::string EndingSlide2;
  static const std::string EndingSlide3;

  // A sprite of the whole texture at the path, pivot bottom-left; null (with a warning) when there is none.
  static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
  // Gives the object's image the sprite of the path when it has none; an image with a picture is left alone.
  static void LoadImage(GameObject* target, const std::string& path);
  // Takes the picture off the object's image.
  static void UnloadImage(GameObject* target);
  // Asks the resources to free what nothing uses.
  static void Unload();
};
