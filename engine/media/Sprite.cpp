/*
 * Makes a sprite only after its rectangle has been checked against the texture, and then shares
 * ownership of that texture.
 */
#include "engine/media/Sprite.h"

#include <string>

#include "engine/log/Log.h"

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    LogError("Sprite.Create: no texture");
    return nullptr;
  }
  // Edges may coincide with the texture's: on a 64 x 64 texture, x 32 with width 32 ends at 64 and
  // passes. NaN fails these comparisons and is refused.
  bool inside = rect.width >= 0 && rect.height >= 0 && rect.xMin() >= 0 && rect.yMin() >= 0 &&
                rect.xMax() <= static_cast<float>(texture->width()) &&
                rect.yMax() <= static_cast<float>(texture->height());
  if (!inside) {
    LogError("Sprite.Create: rectangle (" + ToText(rect.x) + ", " + ToText(rect.y) + ", " + ToText(rect.width) +
             ", " + ToText(rect.height) + ") lies outside the " + std::to_string(texture->width()) + " x " +
             std::to_string(texture->height()) + " texture \"" + texture->name() + "\"");
    return nullptr;
  }
  std::shared_ptr<Sprite> sprite(new Sprite());
  // The name is read before the move below, which leaves texture null.
  sprite->name_ = texture->name();
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  sprite->pixelsPerUnit_ = pixelsPerUnit;
  return sprite;
}
