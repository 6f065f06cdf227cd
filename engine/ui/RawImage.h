#pragma once
#include <memory>

#include "engine/math/Rect.h"
#include "engine/media/Texture.h"
#include "engine/ui/Graphic.h"

// A graphic that shows a whole texture (a camera picture, a made texture) through a rectangle of its UV space.
class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
  // The part of the texture shown, in UV units; (0, 0, 1, 1) is all of it.
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect r) { uvRect_ = r; }

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};
