/*
 * Derives the height of the camera picture from the measured width of the root canvas and the
 * camera's aspect. The canvas object is looked up once in Start, and Update rereads its size, so a
 * change of the canvas reaches the next FitSize. Until one measurement has succeeded, FitSize
 * leaves the height alone but still scales the column.
 */
#include "capture/camera/ScalableQuad.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

void ScalableQuad::Show() {
  if (rightColumn) rightColumn->SetActive(true);
}

void ScalableQuad::Hide() {
  if (rightColumn) rightColumn->SetActive(false);
}

void ScalableQuad::Expand() {
  isExpand = true;
  scaleRatio = maxRatio;
}

void ScalableQuad::FitSize(int camWidth, int camHeight) {
  if (image && image->rectTransform() && rootMeasured_) {
    if (camWidth > 0) {
      noWidthReported_ = false;
      // On a root 1280 units wide the column has 1280 - 740 = 540, so a 1280 x 720 frame gives a
      // height of 540 * 720 / 1280 = 303.75.
      const float height = (rootWidth - kColumnLeft) * static_cast<float>(camHeight) / static_cast<float>(camWidth);
      image->rectTransform()->SetSizeDelta(Vector2(0, height));
    } else if (!noWidthReported_) {
      // The same missing size comes every frame until a camera delivers; once in the log is enough.
      LogWarning("ScalableQuad: the camera reports a width of " + std::to_string(camWidth) +
                 "; the picture keeps its size");
      noWidthReported_ = true;
    }
  }
  // The ratio is a percentage, so 100 gives a scale of 1.
  if (rightColumn) rightColumn->transform()->SetLocalScale(Vector3(scaleRatio / 100, scaleRatio / 100, 1));
}

void ScalableQuad::AttachToRightBottom() {
  if (image && image->rectTransform()) image->rectTransform()->SetAnchoredPosition(Vector2(0, kBottomOffset));
}

void ScalableQuad::UpdateTexture(std::shared_ptr<Texture> texture) {
  if (image) image->SetTexture(std::move(texture));
}

void ScalableQuad::Start() {
  root2d = GameObject::Find("UI");
  ReadRootSize();
}

void ScalableQuad::Update() { ReadRootSize(); }

void ScalableQuad::ReadRootSize() {
  auto* rect = root2d ? dynamic_cast<RectTransform*>(root2d->transform()) : nullptr;
  if (!rect) {
    if (!rootMissingReported_) LogWarning("ScalableQuad: no root canvas \"UI\" to measure; the picture keeps its size");
    rootMissingReported_ = true;
    return;
  }
  rootMeasured_ = true;
  const ::Rect size = rect->rect();
  rootWidth = size.width;
  rootHeight = size.height;
}
