/*
 * Makes sprites from texture resources and puts them on, or takes them off, the Image component of
 * an object. LoadImage gets its sprite from LoadSprite, and both image methods do nothing for a
 * null object or one without an Image.
 */
#include "core/catalogue/ResourcePathModel.h"

#include "engine/media/Resources.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

// Has to stay first: strings in one source file are initialised from top to bottom, and the paths
// below are built from this one.
const std::string ResourcePathModel::tRoot = "Texture";
const std::string ResourcePathModel::MainTitle = tRoot + "/Title/MainTitle";
const std::string ResourcePathModel::Notice = tRoot + "/Notice/Notice";
const std::string ResourcePathModel::EndingClear = tRoot + "/Ending/AllClear";
const std::string ResourcePathModel::EndingMaster = tRoot + "/Ending/MasterContent";
const std::string ResourcePathModel::EndingSlide1 = tRoot + "/Ending/Slide1";
const std::string ResourcePathModel::EndingSlide2 = tRoot + "/Ending/Slide2";
const std::string ResourcePathModel::EndingSlide3 = tRoot + "/Ending/Slide3";

std::shared_ptr<Sprite> ResourcePathModel::LoadSprite(const std::string& path) {
  std::shared_ptr<Texture2D> texture = Resources::Load<Texture2D>(path);
  if (!texture) return nullptr;
  Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return Sprite::Create(texture, whole, Vector2(0, 0));
}

void ResourcePathModel::LoadImage(GameObject* target, const std::string& path) {
  Image* image = target ? target->GetComponent<Image>() : nullptr;
  // Testing for a picture before loading makes repeated calls cheap. If the load fails the image
  // stays empty, so a later call tries again.
  if (!image || image->sprite()) return;
  image->SetSprite(LoadSprite(path));
}

void ResourcePathModel::UnloadImage(GameObject* target) {
  Image* image = target ? target->GetComponent<Image>() : nullptr;
  if (image && image->sprite()) image->SetSprite(nullptr);
}

void ResourcePathModel::Unload() { Resources::UnloadUnusedAssets(); }
