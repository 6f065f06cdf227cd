#include "content/camera/CameraColumn.h"

#include "capture/bridge/OCVPlugin_Android.h"
#include "capture/camera/ScalableQuad.h"
#include "capture/camera/WebCamController.h"
#include "content/UiParts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using UiParts::AddImage;
using UiParts::Full;
using UiParts::kReferenceSize;

WebCamController* BuildCameraColumn(Transform* game) {
  // From x 740 to the right edge at full height; the pivot in the bottom-right corner keeps the column there when
  // the panel scales it.
  GameObject* column = CreateUiObject("RightColumn", game);
  RectTransform* columnRect = UiParts::Rect(column);
  columnRect->SetLayout(Vector2(0, 0), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0), Vector2(0, 0));
  columnRect->SetOffsetMin(Vector2(ScalableQuad::kColumnLeft, 0));
  columnRect->SetOffsetMax(Vector2(0, 0));

  // Across the column, standing on its bottom edge; the panel gives it the camera's aspect every frame.
  GameObject* picture = CreateUiObject("CameraPicture", column->transform());
  const float width = kReferenceSize.x - ScalableQuad::kColumnLeft;
  const float height = width * WebCamController::kPluginCameraHeight / WebCamController::kPluginCameraWidth;
  UiParts::Rect(picture)->SetLayout(Vector2(0, 0), Vector2(1, 0), Vector2(0.5f, 0), Vector2(0, ScalableQuad::kBottomOffset),
                           Vector2(0, height));
  auto* image = picture->AddComponent<RawImage>();
  image->SetRaycastTarget(false);
  auto* controller = picture->AddComponent<WebCamController>();
  auto* quad = picture->AddComponent<ScalableQuad>();
  quad->image = image;
  quad->rightColumn = column;
  picture->AddComponent<OCVPlugin_Android>();

  GameObject* flash = Full("Flash", column->transform(), false);
  controller->flash = AddImage(flash, false, Color::white());
  return controller;
}
