#pragma once
#include <functional>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

class GameViewController;
class Image;
class SafeAreaUI;

// Places the 3D stage picture on the screen through the main camera's viewport and depth: full screen, the small
// wipe picture in the lower-left corner during a shot, or the game area right of the command columns.
class GameViewScaler : public Component {
 public:
  // The game area starts this many canvas units from the left edge, right of the command columns.
  static constexpr int kGameAreaLeft = 804;
  // The wipe picture's size, its least distance from the left edge and its lift above the bottom, in canvas units.
  static constexpr int kWipeWidth = 488;
  static constexpr int kWipeHeight = 400;
  static constexpr int kWipeMinLeft = 60;
  static constexpr int kWipeBottom = 60;
  // The wipe picture comes up from this far below its place.
  static constexpr int kWipeRise = 302;

  // The game view whose camera rotation the layouts switch (set in the scene).
  GameViewController* gameViewController = nullptr;
  // Gives the screen-to-canvas scale of the wipe's left inset (set in the scene); without it the root canvas's own
  // scale is used.
  Ref<SafeAreaUI> targetViewSA;
  // Backdrop behind the wipe picture (set in the scene).
  Ref<Image> bgThumbnail;

  // True while the wipe layout is in force.
  bool isMinimaized() const { return _isMinimaized; }

  // The viewport of a rectangle given in canvas units from the top-left corner, from the bottom-left in fractions.
  static Rect GetRect(int x, int y, int w, int h);
  // Full screen: tweened over 0.2 s and returned when ease, else at once with an empty handle.
  Tween ToStartGameSize(bool ease);
  // The wipe picture, rising into the lower-left corner over duration.
  void ToWipeGameSize(float duration);
  // The game area: tweened over 0.3 s with the stage re-framed on the way and action called at the end when ease;
  // else at once, with an empty handle and action not called.
  Tween ToNormalGameSize(bool ease, std::function<void()> action = {});
  // True when a main camera exists and the screen point (pixels) lies strictly inside its viewport.
  bool HitTestScreenObject(Vector2 pos) const;

 private:
  // Stops the layout still animating, so that the newest layout is the one that stays.
  void StopLayout();
  void ShowBgThumbnail(bool shown);
  // Canvas units per screen pixel across.
  float ScreenToCanvasX() const;

  bool _isMinimaized = true;
  Tween layoutTween;
  Tween cameraMoveTween;
};
