#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "core/overlays/ParentChangeData.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class BaseButton;
class Canvas;
class GameViewController;
class Image;
class RectTransform;
class Text;

// What a ViewUtils operation acts on: a scene object, or any component on one, in which case the operation uses
// the component of the kind it needs found on that same object.
class ViewTarget {
 public:
  ViewTarget(std::nullptr_t) {}
  ViewTarget(GameObject* obj) : object_(obj), isSceneObject_(true) {}
  ViewTarget(const Component* component) : object_(component ? component->gameObject() : nullptr) {}

  // The object named, or null when none was given or it has been destroyed.
  GameObject* gameObject() const { return object_ && !object_->destroyed() ? object_ : nullptr; }
  // True when a scene object itself was given rather than one of its components.
  bool isSceneObject() const { return isSceneObject_; }

 private:
  GameObject* object_ = nullptr;
  bool isSceneObject_ = false;
};

// The user-interface chores shared by the screens, windows, command panel and tutorials: short tweens of alpha,
// position and scale, the common show and hide, lifting controls above the overlays and putting them back,
// tutorial dialogs, cancellable one-shot timers, screen-to-canvas conversion and a few camera and memory chores.
// Main thread only.
class ViewUtils {
 public:
  // A completion callback; an empty one is not called.
  using Callback = std::function<void()>;

  // Scene path of the root canvas.
  static constexpr const char* UI_ROOT_CANVAS = "Views/2D/UI";
  // The canvas at UI_ROOT_CANVAS, looked up on first use and again once the cached one is gone.
  static Ref<Canvas> rootCanvas;
  // The recorded moves of controls to other parents, oldest first.
  static std::vector<ParentChangeData> changedObjects;
  // The objects shown as tutorial dialogs.
  static std::vector<Ref<GameObject>> tutorialShownObjects;
  // The handles of the pending one-shot timers of SetTimer.
  static std::vector<Disposable> tutorialTimerDisposableList;

  // Forgets the three lists (cancelling the pending timers) and the cached canvas, as at launch.
  static void Reset();

  // The component of type T on the target's object, or null.
  template <typename T>
  static T* GetTargetComponent(ViewTarget obj) {
    GameObject* go = obj.gameObject();
    return go ? go->GetComponent<T>() : nullptr;
  }
  // The target's rectangle, image or text, or null.
  static RectTransform* GetRect(ViewTarget obj);
  static Image* GetImage(ViewTarget obj);
  static Text* GetText(ViewTarget obj);

  // Moves a control under parent keeping its place on screen, at sibling index when index is 0 or more (else
  // last); records the move in changedObjects unless fromPcd, and returns the record.
  static ParentChangeData ChangeParent(Transform* targetTransform, Transform* parent, int index = -1,
                                       bool fromPcd = false);
  // Moves a control under a record's parent at its index, and records the move.
  static ParentChangeData ChangeParent(Transform* targetTransform, const ParentChangeData& pcd);
  // Moves a record's control back under the record's parent at its index, without recording.
  static ParentChangeData ChangeParent(const ParentChangeData& pcd);
  // Puts every recorded control back under its old parent at its old index and anchored position, newest move
  // first so that a control moved twice ends where it started; then empties changedObjects.
  static void BackObjects();

  // Switches a button on as a tutorial dialog and plays the common show.
  static void ShowTutorialDialog(BaseButton* button, float duration);
  // Switches an object on as a tutorial dialog: faded in when noScale, else the common show.
  static void ShowTutorialDialog(GameObject* obj, float duration, bool noScale = false);
  // Switches a tutorial dialog off and forgets it.
  static void HideTutorialDialog(GameObject* obj);
  static void HideTutorialDialog(BaseButton* button);
  // Switches every tutorial dialog off and forgets them, then hides the black and transparent overlays and the
  // tutorial input guard.
  static void HideAllTutorialDialog();

  // Calls action once after delay seconds of game time and returns the timer's handle, kept in
  // tutorialTimerDisposableList until it fires or is cancelled.
  static Disposable SetTimer(float delay, Callback action);
  // Cancels a pending timer and forgets its handle; an empty or spent handle does nothing.
  static void UnsetTimer(Disposable handle);
  // Cancels every pending timer and empties the list.
  static void UnsetAllTimer();

  // Shortcuts to the overlay component.
  static void ShowTransparentOverlay();
  static void HideTransparentOverlay();
  static void SetClickTransparentOverlay(Callback callback);
  static void UnsetClickTransparentOverlay();

  // The root canvas (cached).
  static Canvas* GetRootCanvas();
  // The size of the root canvas in canvas units; zero, with a warning, when there is none.
  static Vector2 GetCanvasSizeDelta();
  // A screen position in pixels as canvas units: from the canvas centre when fromCenter, else from its top-left
  // corner (y from -height to 0).
  static Vector2 ScreentToCanvasPos(Vector2 pos, bool fromCenter);
  // Draws the main camera under every 2D layer again.
  static void MainCameraToDefault();
  // Draws the main camera above every 2D layer.
  static void MainCameraToFront();
  // Collects garbage and unloads unused resources.
  static void RelaseMemoery();
  // Switches an object on or off while the application plays.
  static void Show(GameObject* obj);
  static void Hide(GameObject* obj);

  // Sets the scale to firstScale and scales to 1 over duration after delay, ease OutBack.
  static Tween ScaleAnimation(ViewTarget rect, float delay, float duration, float firstScale, Callback callback = {});
  // ScaleAnimation from 0.
  static Tween ShowAnimation(ViewTarget rect, float delay, float duration, Callback callback = {});
  // ScaleAnimation from 0.7.
  static Tween AttentionToCodeAnimation(ViewTarget rect, float delay, float duration, Callback callback = {});
  // Sets a canvas group's alpha to 0 and fades it to 1 over 0.14 s after delay.
  static Tween FadeIn(ViewTarget group, float delay, Callback callback = {});
  // Fades the canvas group's alpha to alpha over duration after delay, linear.
  static Tween FadeCanvasGroup(ViewTarget obj, float alpha, float duration, float delay = 0, Callback callback = {});
  static Tween FadeInCanvasGroup(ViewTarget obj, float duration, float delay = 0, Callback callback = {});
  static Tween FadeOutCanvasGroup(ViewTarget obj, float duration, float delay = 0, Callback callback = {});
  // Fades the image's alpha to alpha over duration after delay, linear, keeping its colour.
  static Tween FadeImage(ViewTarget obj, float alpha, float duration, float delay = 0, Callback callback = {});
  // Fades the image in, from 0 when fromZero, else from its current alpha.
  static Tween FadeInImage(ViewTarget obj, float duration, float delay = 0, Callback callback = {},
                           bool fromZero = false);
  // Fades the image out, from 1 when fromOne, else from its current alpha.
  static Tween FadeOutImage(ViewTarget obj, float duration, float delay = 0, Callback callback = {},
                            bool fromOne = false);
  // Moves the object back by (diffX, diffY) and slides it to where it was over duration after delay, fading its
  // image in from 0 over the first half; returns the slide.
  static Tween FadeSlideImage(ViewTarget obj, float diffX, float diffY, float duration, float delay = 0,
                              Callback callback = {});
  // Tweens the anchored x to value.
  static Tween MoveX(ViewTarget obj, float value, float duration, float delay = 0, Callback callback = {});
  // Tweens the anchored y to value with the given ease.
  static Tween MoveY(ViewTarget obj, float value, float duration, float delay = 0, Callback callback = {},
                     Ease easing = kDefaultEase);
  // Tweens the scale to (scale, scale, 1), ease InOutCubic.
  static Tween AnimateRectScale(ViewTarget obj, float scale, float duration, float delay = 0,
                                Callback callback = {});
  // The common show of windows, balloons and buttons: alpha 0 to 1 over duration - 0.06 s (no time for shorter
  // durations) and scale 0.9 to 1 over duration, both after delay; callback on the scale. A scene object with a
  // canvas group fades the group, anything else its image. Returns the scale tween.
  static Tween ShowCommonAnimation(ViewTarget obj, float duration, float delay = 0, Callback callback = {});
  // The common hide: image alpha to 0 over duration - 0.06 s (no time for shorter durations) and scale to 0.9 over
  // duration; callback on the scale; the object stays on. Returns the scale tween.
  static Tween HideCommonAnimation(ViewTarget obj, float duration, Callback callback = {});

  // Sets a canvas group's alpha.
  static void SetCanvasGroupAlpha(ViewTarget obj, float value);
  static void SetCanvasGroupAlphaOne(ViewTarget obj);
  static void SetCanvasGroupAlphaZero(ViewTarget obj);
  // Sets the alpha of an image's colour, keeping red, green and blue.
  static void SetImageColorAlpha(ViewTarget obj, float value);
  static void SetImageColorAlphaOne(ViewTarget obj);
  static void SetImageColorAlphaZero(ViewTarget obj);
  // Sets the alpha of a text's colour, keeping red, green and blue.
  static void SetTextColorAlpha(ViewTarget obj, float value);
  static void SetTextColorAlphaOne(ViewTarget obj);
  static void SetTextColorAlphaZero(ViewTarget obj);
  // Sets one coordinate of the anchored position, keeping the other.
  static void SetRectAnchorX(ViewTarget obj, float value);
  static void SetRectAnchorY(ViewTarget obj, float value);
  // Sets the scale to (scale, scale, 1).
  static void SetRectScale(ViewTarget obj, float scale);

  // Seconds a route picture stays up when nobody taps it.
  static constexpr float kRouteShowSeconds = 3.5f;
  // The character's screen position in canvas units from the canvas centre.
  static Vector2 GetZubZubPosition(const GameViewController* gameViewController);
  // The goal figure's screen position in canvas units from the canvas centre.
  static Vector2 GetChildPosition(const GameViewController* gameViewController);
  // The corners of the box spanned by two points: (min x, max y), (max x, max y), (max x, min y), (min x, min y).
  static std::vector<Vector2> GetCornerPositionList(Vector2 pos1, Vector2 pos2);
  // Where a stage's route picture goes, in canvas units from the canvas centre: its top-left corner at (x, y), sized
  // to fill the box between the character and the goal figure with the picture's proportions.
  static Rect GetRouteRect(const GameViewController* gameViewController, GameObject* route, GameViewUtil::Stage stage);
  // Shows a route picture over the transparent overlay until a tap or kRouteShowSeconds, whichever comes first;
  // then hides both and calls callback once.
  static void ShowRoute(const GameViewController* gameViewController, GameObject* route, GameViewUtil::Stage stage,
                        Callback callback = {});
};
