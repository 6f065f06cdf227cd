#pragma once
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class CanvasScaler;
class RectTransform;

// Keeps a corner or edge control clear of the screen's cut-outs: pushes its x inwards into the safe area once,
// when it wakes.
class SafeAreaUI : public Component {
 public:
  // How the element is anchored to its parent.
  enum class AnchorPoint : int {
    LeftTop = 0, LeftMid = 1, LeftBottom = 2, CenterTop = 3, CenterMid = 4, CenterBottom = 5,
    RightTop = 6, RightMid = 7, RightBottom = 8, Other = 9
  };

  // Canvas units per screen pixel and its inverse, per axis; (1, 1) until computed.
  Vector2 screenToCanvasScale{1, 1};
  Vector2 canvasToScreenScale{1, 1};
  // Only the horizontal position is adjusted.
  bool isHorizonal = true;
  // The rectangle and scaler of the canvas above the element.
  RectTransform* canvasTransf = nullptr;
  CanvasScaler* canvasScaler = nullptr;

  // The named point of a rectangle's anchors, or Other when they are stretched or elsewhere.
  static AnchorPoint GetAnchorPoint(const RectTransform* rect);

  // Finds the nearest canvas scaler at or above owner, with the rectangle of its object; warns and gives false
  // when there is none.
  static bool FindCanvas(const Component* owner, CanvasScaler*& scaler, RectTransform*& rect);

  void Wake() override;
};

// Moves a control right by the safe area's left inset, in canvas units, once, when it wakes.
class SafeAreaOffsetUI : public Component {
 public:
  // The left inset in canvas units.
  float safeLeft = 0;
  // The position the component set; (0, 0) before.
  Vector2 adjustPos{0, 0};

  void Wake() override;
};

// Raises the shutter buttons above a bottom inset, once, when it starts.
class SafeAreaShutterUI : public Component {
 public:
  // Where the buttons sit when the screen has a bottom inset.
  static constexpr Vector2 kInsetPosition{-468, 140};

  void Start() override;
};

// Starts the stage map's scroll view right of the left inset, once, when it starts.
class SafeAreaStageScroll : public Component {
 public:
  void Start() override;
};
