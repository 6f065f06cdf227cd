#include "core/ui/AsyncLoadImage.h"

#include "core/catalogue/ResourcePathModel.h"

void AsyncLoadImage::LoadImage() { ResourcePathModel::LoadImage(gameObject(), basePath + resoucePath); }

void AsyncLoadImage::OnEnable() {
  if (autoLoadOnEnable) LoadImage();
}

void AsyncLoadImage::OnDisable() {
  // The picture is held only while the object is enabled.
  if (autoLoadOnEnable) ResourcePathModel::UnloadImage(gameObject());
}
