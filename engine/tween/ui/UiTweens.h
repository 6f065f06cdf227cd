#pragma once
#include "engine/tween/Tween.h"

class CanvasGroup;
class Graphic;
class RectTransform;

// Tween shortcuts for UI rectangles and alphas. Each tween dies silently with the object it moves; a null target
// gives an empty handle and a warning.
namespace tw {
// Moves the anchored position to end over duration seconds.
Tween AnchorPos(RectTransform* rt, Vector2 end, float duration);
// Moves only the anchored x (the y is left to whatever else sets it).
Tween AnchorPosX(RectTransform* rt, float end, float duration);
// Moves only the anchored y.
Tween AnchorPosY(RectTransform* rt, float end, float duration);
// Changes the size delta to end.
Tween SizeDelta(RectTransform* rt, Vector2 end, float duration);
// Fades the alpha of an image's, raw image's or text's colour, keeping red, green and blue.
Tween Fade(Graphic* graphic, float end, float duration);
// Fades a canvas group's alpha.
Tween Fade(CanvasGroup* group, float end, float duration);
}  // namespace tw
