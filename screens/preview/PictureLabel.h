#pragma once
#include <memory>
#include <string>

class Image;
class Sprite;

namespace PictureLabel {
// Puts the sprite on the image and sizes the image to it; a null image or sprite changes nothing.
void Show(Image* image, const std::shared_ptr<Sprite>& sprite);
// Loads the texture at the resource path as a sprite of the whole picture (pivot bottom-left) and shows it.
void Load(Image* image, const std::string& path);
}  // namespace PictureLabel
