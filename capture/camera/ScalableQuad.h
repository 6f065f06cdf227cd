#pragma once
#include <memory>

#include "engine/scene/Component.h"

class GameObject;
class RawImage;
class Texture;

// Sizes and places the camera picture in the right-hand column: the picture keeps the camera's aspect across the
// column's width, and the column scales by a percentage.
class ScalableQuad : public Component {
 public:
  // Left edge of the right-hand column in canvas units; the picture spans the rest of the canvas width.
  static constexpr float kColumnLeft = 740;
  // The picture's anchored position when attached to the bottom of the column.
  static constexpr float kBottomOffset = 131;

  // Smallest and largest column scale, in percent.
  float minRatio = 20;
  float maxRatio = 100;
  // The right column's scale in percent.
  float scaleRatio = 100;
  // The picture is shown at full size.
  bool isExpand = false;
  // The camera picture; set in the scene.
  RawImage* image = nullptr;
  // The column that holds the picture; set in the scene.
  GameObject* rightColumn = nullptr;
  // The root canvas object "UI" and its current size in canvas units.
  GameObject* root2d = nullptr;
  float rootWidth = 0;
  float rootHeight = 0;

  // Shows the right column.
  void Show();
  // Hides the right column.
  void Hide();
  // Sets the picture to full size.
  void Expand();
  // Gives the picture the camera's aspect across the column and scales the column; a camera without a width, or a
  // root canvas not measured yet, leaves the picture's height as it is.
  void FitSize(int camWidth, int camHeight);
  // Puts the picture at its place at the bottom of the column.
  void AttachToRightBottom();
  // Shows a texture in the picture.
  void UpdateTexture(std::shared_ptr<Texture> texture);

  void Start() override;
  void Update() override;

 private:
  // Reads the root canvas's size.
  void ReadRootSize();

  bool rootMeasured_ = false;
  bool rootMissingReported_ = false;
  bool noWidthReported_ = false;
};
