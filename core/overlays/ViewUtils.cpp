/*
 * Offers static helpers for moving controls between parents, showing tutorial dialogs, running
 * timers, reaching the overlays and animating UI parts. Its shared state is the cached canvas and
 * three lists: parent changes, shown dialogs and timers. ChangeParent, ShowTutorialDialog and
 * SetTimer add to those lists; BackObjects, HideAllTutorialDialog and UnsetAllTimer empty them.
 * The animation helpers return their tween, and when the target lacks the needed component they
 * return a plain wait of equal length, so the callback still arrives.
 */
#include "core/overlays/ViewUtils.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/flow/GameReset.h"
#include "core/overlays/Effect.h"
#include "core/overlays/TempRootGuard.h"
#include "core/ui/BaseButton.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/media/GC.h"
#include "engine/media/Resources.h"
#include "engine/render/Camera.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/tween/transform/TransformTweens.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// The common show and hide end their fade this much before their scale.
constexpr float kCommonFadeLead = 0.06f;
constexpr float kFadeInSeconds = 0.14f;
constexpr float kCommonStartScale = 0.9f;
constexpr float kAttentionStartScale = 0.7f;
constexpr float kDefaultCameraDepth = -1;
constexpr float kFrontCameraDepth = 5;

// Used in warnings, so it has to cope with a target that leads to no object.
std::string Describe(ViewTarget obj) {
  GameObject* go = obj.gameObject();
  return go ? "\"" + go->name() + "\"" : "no object";
}

// The component an operation needs, with a warning when the target lacks it.
template <typename T>
T* Need(ViewTarget obj, const char* operation, const char* kind) {
  T* found = ViewUtils::GetTargetComponent<T>(obj);
  if (!found) LogWarning(std::string("ViewUtils: ") + operation + " finds no " + kind + " on " + Describe(obj));
  return found;
}

// Stands in for an animation that cannot run, so that its callback still comes when the animation would have ended.
Tween Wait(float delay, float duration, ViewUtils::Callback callback) {
  // The tween has empty accessors and changes nothing. FadeIn with a delay of 0.5 s and its fixed
  // 0.14 s would call back after 0.64 s.
  Tween wait = tw::Custom({}, {}, duration);
  wait.SetDelay(delay).OnComplete(std::move(callback));
  return wait;
}

// The shared ending of most animations below. The callback may be empty, as it is for the fades
// inside the common show and hide.
Tween Finish(Tween tween, float delay, Ease ease, ViewUtils::Callback callback) {
  tween.SetDelay(delay).SetEase(ease).OnComplete(std::move(callback));
  return tween;
}

// A duration of 0.3 s gives a fade of 0.24 s. At 0.05 s the difference would be negative, so it is
// held at 0.
float CommonFadeSeconds(float duration) { return std::max(0.0f, duration - kCommonFadeLead); }

Vector3 AnchoredPosition3D(const Transform* t) {
  // Makes the same choice between anchored and local position as ParentChangeData::backTransform;
  // the two must agree, or a control would be restored with the wrong kind of coordinate.
  if (auto* rect = dynamic_cast<const RectTransform*>(t)) return rect->anchoredPosition3D();
  return t->localPosition();
}

[[maybe_unused]] const bool kReset = GameReset::Register("ViewUtils", [] { ViewUtils::Reset(); });

void DropForgottenTimers() {
  // SetTimer calls this from a handle's own dispose action, so that handle leaves the list at once
  // only if it already counts as disposed at that moment.
  std::erase_if(ViewUtils::tutorialTimerDisposableList, [](const Disposable& d) { return d.isDisposed(); });
}
}  // namespace

Ref<Canvas> ViewUtils::rootCanvas;
std::vector<ParentChangeData> ViewUtils::changedObjects;
std::vector<Ref<GameObject>> ViewUtils::tutorialShownObjects;
std::vector<Disposable> ViewUtils::tutorialTimerDisposableList;

void ViewUtils::Reset() {
  // Timers are cancelled, but lifted controls are not moved back and dialogs are not hidden; their
  // records are simply forgotten.
  UnsetAllTimer();
  changedObjects.clear();
  tutorialShownObjects.clear();
  rootCanvas = nullptr;
}

RectTransform* ViewUtils::GetRect(ViewTarget obj) { return GetTargetComponent<RectTransform>(obj); }

Image* ViewUtils::GetImage(ViewTarget obj) { return GetTargetComponent<Image>(obj); }

Text* ViewUtils::GetText(ViewTarget obj) { return GetTargetComponent<Text>(obj); }

// ---- Re-parenting ----

ParentChangeData ViewUtils::ChangeParent(Transform* targetTransform, Transform* parent, int index, bool fromPcd) {
  if (!targetTransform || targetTransform->gameObject()->destroyed()) {
    LogWarning("ViewUtils: ChangeParent without a control to move");
    // An empty record is the sign of failure: callers test its targetTransform, which is set on
    // success.
    return {};
  }
  ParentChangeData record;
  // The index has to be read before the move, while the control still stands among its old
  // siblings.
  record.index = targetTransform->GetSiblingIndex();
  // A control without a parent leaves this reference unset, which the overloads below tell apart
  // from a parent that has since gone.
  if (Transform* old = targetTransform->parent()) record.parent = MakeRef(old);
  record.targetTransform = MakeRef(targetTransform);
  // Taken before the move, in the old parent's space, so that putting the control back restores it exactly.
  record.originalAnchoredPosition3D = AnchoredPosition3D(targetTransform);

  targetTransform->SetParent(parent, true);
  // Checks that the move really took place; if not, nothing is recorded and the empty record is
  // returned.
  if (targetTransform->parent() != parent) return {};
  // An index of -1, the default in ParentChangeData, leaves the control where SetParent placed it.
  if (index >= 0) targetTransform->SetSiblingIndex(index);
  // Undoing a move passes fromPcd as true; without this test BackObjects would fill the list again
  // with its own moves.
  if (!fromPcd) changedObjects.push_back(record);
  return record;
}

ParentChangeData ViewUtils::ChangeParent(Transform* targetTransform, const ParentChangeData& pcd) {
  Transform* parent = pcd.parent.get();
  // No parent and no token means that the control belongs at the top level, which is a valid
  // destination. A token without an object means that the parent existed and is gone.
  if (!parent && pcd.parent.token()) {
    LogWarning("ViewUtils: ChangeParent to a parent that is gone");
    return {};
  }
  // Passes false, so this move is recorded too and BackObjects can undo it.
  return ChangeParent(targetTransform, parent, pcd.index, false);
}

ParentChangeData ViewUtils::ChangeParent(const ParentChangeData& pcd) {
  Transform* parent = pcd.parent.get();
  if (!parent && pcd.parent.token()) {
    LogWarning("ViewUtils: the old parent of a lifted control is gone; the control stays where it is");
    return {};
  }
  return ChangeParent(pcd.targetTransform.get(), parent, pcd.index, true);
}

void ViewUtils::BackObjects() {
  std::vector<ParentChangeData> records;
  // The swap empties the shared list up front, so skipped records are not tried again later. As an
  // example of the reverse order, take siblings A, B, C, with A lifted from index 0 and then B,
  // now also at 0. Undoing B first gives B, C and then A, B, C; undoing A first would end as B, A,
  // C.
  records.swap(changedObjects);
  // Undone in reverse, so that a control lifted twice passes back through its first container to its own parent,
  // and sibling indices are restored in the order they were taken.
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    if (!it->targetTransform) {
      LogWarning("ViewUtils: BackObjects skips a lifted control that is gone");
      continue;
    }
    // After a failed move the control is not under its old parent, so the recorded position would
    // have no meaning there.
    if (!ChangeParent(*it).targetTransform) continue;
    it->backTransform();
  }
}

// ---- Tutorial dialogs ----

void ViewUtils::ShowTutorialDialog(BaseButton* button, float duration) {
  if (!button || !button->gameObject() || button->gameObject()->destroyed()) {
    LogWarning("ViewUtils: ShowTutorialDialog without a button");
    return;
  }
  button->gameObject()->SetActive(true);
  // Remembered for HideAllTutorialDialog. A dialog shown twice is listed twice, and
  // HideTutorialDialog removes both entries.
  tutorialShownObjects.push_back(MakeRef(button->gameObject()));
  ShowCommonAnimation(button, duration, 0, {});
}

void ViewUtils::ShowTutorialDialog(GameObject* obj, float duration, bool noScale) {
  if (!obj || obj->destroyed()) {
    LogWarning("ViewUtils: ShowTutorialDialog without an object");
    return;
  }
  obj->SetActive(true);
  tutorialShownObjects.push_back(MakeRef(obj));
  if (noScale) {
    // Fades in from the present alpha, because fromZero is false; the scaled variant starts from
    // alpha 0.
    FadeInImage(obj, duration, 0, {}, false);
  } else {
    ShowCommonAnimation(obj, duration, 0, {});
  }
}

void ViewUtils::HideTutorialDialog(GameObject* obj) {
  if (!obj || obj->destroyed()) {
    LogWarning("ViewUtils: HideTutorialDialog without an object");
    return;
  }
  obj->SetActive(false);
  // Entries whose objects have gone are cleared out in the same pass.
  std::erase_if(tutorialShownObjects, [obj](const Ref<GameObject>& shown) { return !shown || shown.get() == obj; });
}

void ViewUtils::HideTutorialDialog(BaseButton* button) {
  HideTutorialDialog(button ? button->gameObject() : nullptr);
}

void ViewUtils::HideAllTutorialDialog() {
  std::vector<Ref<GameObject>> shown;
  shown.swap(tutorialShownObjects);
  for (const Ref<GameObject>& obj : shown)
    if (GameObject* go = obj.get()) go->SetActive(false);
  // The overlays and the guard are switched off even if no dialog was listed.
  if (Effect* effect = Effect::instance()) {
    effect->HideBlackOverlay();
    effect->HideTransparentOverlay();
  } else {
    LogWarning("ViewUtils: no overlay component to hide the black and transparent overlays");
  }
  if (TempRootGuard* guard = TempRootGuard::Instance()) {
    guard->HideTutorialGuard();
  } else {
    LogWarning("ViewUtils: no tutorial guard to hide");
  }
}

// ---- Timers ----

Disposable ViewUtils::SetTimer(float delay, Callback action) {
  // The handle's dispose action needs the timer, and the timer's action needs the handle. The
  // shared pointer lets the handle be built first and the timer be filled in afterwards.
  auto timer = std::make_shared<Disposable>();
  // Disposing the handle, through UnsetTimer or directly, cancels the timer and drops the handle from the list.
  Disposable handle([timer] {
    timer->Dispose();
    DropForgottenTimers();
  });
  *timer = Timer(delay, [handle, action = std::move(action)] {
    // The handle is disposed once the action has returned, so a timer that has fired leaves the
    // list just as a cancelled one does.
    if (action) action();
    UnsetTimer(handle);
  });
  tutorialTimerDisposableList.push_back(handle);
  return handle;
}

// Takes the handle by value, so a caller may pass an entry of the timer list itself: disposal
// erases that entry while this copy stays valid.
void ViewUtils::UnsetTimer(Disposable handle) {
  if (!handle) return;
  handle.Dispose();
}

void ViewUtils::UnsetAllTimer() {
  std::vector<Disposable> pending;
  // Each Dispose below erases from the shared list, so the loop has to walk a separate one;
  // iterating over the shared list would invalidate the iterators.
  pending.swap(tutorialTimerDisposableList);
  for (Disposable& handle : pending) handle.Dispose();
}

// ---- Overlay shortcuts ----

namespace {
Effect* Overlays(const char* operation) {
  // Looked up on every call and not cached, since the component can be replaced or destroyed.
  // Without one, the shortcuts below just log the warning.
  Effect* effect = Effect::instance();
  if (!effect) LogWarning(std::string("ViewUtils: ") + operation + " finds no overlay component");
  return effect;
}
}  // namespace

void ViewUtils::ShowTransparentOverlay() {
  if (Effect* effect = Overlays("ShowTransparentOverlay")) effect->ShowTransparentOverlay();
}

void ViewUtils::HideTransparentOverlay() {
  if (Effect* effect = Overlays("HideTransparentOverlay")) effect->HideTransparentOverlay();
}

void ViewUtils::SetClickTransparentOverlay(Callback callback) {
  if (Effect* effect = Overlays("SetClickTransparentOverlay")) effect->SetClickTransparentOverlay(std::move(callback));
}

void ViewUtils::UnsetClickTransparentOverlay() {
  if (Effect* effect = Overlays("UnsetClickTransparentOverlay")) effect->UnsetClickTransparentOverlay();
}

// ---- Canvas, camera and memory ----

Canvas* ViewUtils::GetRootCanvas() {
  // The cached reference turns null when the canvas is gone, and the search then runs again. A
  // failed search is not remembered, so the next call retries.
  if (Canvas* cached = rootCanvas.get()) return cached;
  GameObject* go = GameObject::Find(UI_ROOT_CANVAS);
  Canvas* canvas = go ? go->GetComponent<Canvas>() : nullptr;
  if (!canvas) {
    LogWarning(std::string("ViewUtils: no canvas at ") + UI_ROOT_CANVAS);
    return nullptr;
  }
  rootCanvas = MakeRef(canvas);
  return canvas;
}

Vector2 ViewUtils::GetCanvasSizeDelta() {
  Canvas* canvas = GetRootCanvas();
  RectTransform* rect = canvas ? canvas->rectTransform() : nullptr;
  // Without a canvas the size is zero, and ScreentToCanvasPos then returns (0, 0) for any finite
  // position.
  return rect ? rect->sizeDelta() : Vector2::zero();
}

Vector2 ViewUtils::ScreentToCanvasPos(Vector2 pos, bool fromCenter) {
  const Vector2 canvas = GetCanvasSizeDelta();
  // One ratio, taken from the widths, scales both axes; the lower bound of 1 prevents a division
  // by zero. With a canvas of 1000 by 500 on a screen 2000 wide the ratio is 0.5, so (800, 600)
  // scales to (400, 300). That gives (-100, 50) from the centre and (400, -200) otherwise.
  const float ratio = canvas.x / static_cast<float>(std::max(Screen::width(), 1));
  const Vector2 scaled = pos * ratio;
  if (fromCenter) return {scaled.x - canvas.x / 2, scaled.y - canvas.y / 2};
  return {scaled.x, scaled.y - canvas.y};
}

namespace {
void SetMainCameraDepth(float depth) {
  if (Camera* camera = Camera::main()) {
    camera->SetDepth(depth);
    return;
  }
  LogWarning("ViewUtils: no main camera to reorder");
}
}  // namespace

void ViewUtils::MainCameraToDefault() { SetMainCameraDepth(kDefaultCameraDepth); }

void ViewUtils::MainCameraToFront() { SetMainCameraDepth(kFrontCameraDepth); }

void ViewUtils::RelaseMemoery() {
  GC::Collect();
  Resources::UnloadUnusedAssets();
}

void ViewUtils::Show(GameObject* obj) {
  // Does nothing outside play mode, and a null object is passed over without a warning.
  if (obj && Application::isPlaying()) obj->SetActive(true);
}

void ViewUtils::Hide(GameObject* obj) {
  if (obj && Application::isPlaying()) obj->SetActive(false);
}

// ---- Tweens ----

Tween ViewUtils::ScaleAnimation(ViewTarget rect, float delay, float duration, float firstScale, Callback callback) {
  RectTransform* rt = Need<RectTransform>(rect, "ScaleAnimation", "rectangle");
  if (!rt) return Wait(delay, duration, std::move(callback));
  // Set immediately and not after the delay, so the target waits at firstScale. ShowAnimation
  // passes 0 and thus keeps it invisible until the tween starts.
  rt->SetLocalScale(Vector3(firstScale, firstScale, 1));
  // OutBack runs slightly past the end value, so the target grows a little beyond 1 before it
  // settles.
  return Finish(tw::Scale(rt, Vector3(1, 1, 1), duration), delay, Ease::OutBack, std::move(callback));
}

Tween ViewUtils::ShowAnimation(ViewTarget rect, float delay, float duration, Callback callback) {
  return ScaleAnimation(rect, delay, duration, 0, std::move(callback));
}

Tween ViewUtils::AttentionToCodeAnimation(ViewTarget rect, float delay, float duration, Callback callback) {
  return ScaleAnimation(rect, delay, duration, kAttentionStartScale, std::move(callback));
}

Tween ViewUtils::FadeIn(ViewTarget group, float delay, Callback callback) {
  CanvasGroup* g = Need<CanvasGroup>(group, "FadeIn", "canvas group");
  if (!g) return Wait(delay, kFadeInSeconds, std::move(callback));
  // The group turns transparent at once, even when the fade itself is delayed.
  g->SetAlpha(0);
  return Finish(tw::Fade(g, 1, kFadeInSeconds), delay, Ease::Linear, std::move(callback));
}

Tween ViewUtils::FadeCanvasGroup(ViewTarget obj, float alpha, float duration, float delay, Callback callback) {
  CanvasGroup* g = Need<CanvasGroup>(obj, "FadeCanvasGroup", "canvas group");
  if (!g) return Wait(delay, duration, std::move(callback));
  // No starting alpha is set here, so the fade runs from whatever value the group has.
  return Finish(tw::Fade(g, alpha, duration), delay, Ease::Linear, std::move(callback));
}

Tween ViewUtils::FadeInCanvasGroup(ViewTarget obj, float duration, float delay, Callback callback) {
  return FadeCanvasGroup(obj, 1, duration, delay, std::move(callback));
}

Tween ViewUtils::FadeOutCanvasGroup(ViewTarget obj, float duration, float delay, Callback callback) {
  return FadeCanvasGroup(obj, 0, duration, delay, std::move(callback));
}

Tween ViewUtils::FadeImage(ViewTarget obj, float alpha, float duration, float delay, Callback callback) {
  Image* image = Need<Image>(obj, "FadeImage", "image");
  if (!image) return Wait(delay, duration, std::move(callback));
  return Finish(tw::Fade(image, alpha, duration), delay, Ease::Linear, std::move(callback));
}

Tween ViewUtils::FadeInImage(ViewTarget obj, float duration, float delay, Callback callback, bool fromZero) {
  // Looks the image up without a warning, because FadeImage reports a missing one just below.
  if (fromZero)
    if (Image* image = GetImage(obj)) image->SetAlpha(0);
  return FadeImage(obj, 1, duration, delay, std::move(callback));
}

Tween ViewUtils::FadeOutImage(ViewTarget obj, float duration, float delay, Callback callback, bool fromOne) {
  if (fromOne)
    if (Image* image = GetImage(obj)) image->SetAlpha(1);
  return FadeImage(obj, 0, duration, delay, std::move(callback));
}

Tween ViewUtils::FadeSlideImage(ViewTarget obj, float diffX, float diffY, float duration, float delay,
                                Callback callback) {
  RectTransform* rt = Need<RectTransform>(obj, "FadeSlideImage", "rectangle");
  if (!rt) return Wait(delay, duration, std::move(callback));
  // The present position is the end of the slide, so the target should be at rest when this is
  // called. With a home of (100, 50) and a difference of (30, 0) it starts at (70, 50).
  const Vector2 home = rt->anchoredPosition();
  rt->SetAnchoredPosition(home - Vector2(diffX, diffY));
  Tween slide = tw::AnchorPos(rt, home, duration);
  slide.SetDelay(delay).OnComplete(std::move(callback));
  if (Image* image = Need<Image>(obj, "FadeSlideImage", "image")) {
    image->SetAlpha(0);
    // The image is opaque halfway through: a slide of 0.4 s has a fade of 0.2 s. The fade is a
    // tween of its own, and the returned one is just the slide.
    tw::Fade(image, 1, duration / 2).SetDelay(delay);
  }
  return slide;
}

Tween ViewUtils::MoveX(ViewTarget obj, float value, float duration, float delay, Callback callback) {
  RectTransform* rt = Need<RectTransform>(obj, "MoveX", "rectangle");
  if (!rt) return Wait(delay, duration, std::move(callback));
  // The value is an absolute anchored position to reach, not a distance from the present one.
  return Finish(tw::AnchorPosX(rt, value, duration), delay, kDefaultEase, std::move(callback));
}

Tween ViewUtils::MoveY(ViewTarget obj, float value, float duration, float delay, Callback callback, Ease easing) {
  RectTransform* rt = Need<RectTransform>(obj, "MoveY", "rectangle");
  if (!rt) return Wait(delay, duration, std::move(callback));
  return Finish(tw::AnchorPosY(rt, value, duration), delay, easing, std::move(callback));
}

Tween ViewUtils::AnimateRectScale(ViewTarget obj, float scale, float duration, float delay, Callback callback) {
  RectTransform* rt = Need<RectTransform>(obj, "AnimateRectScale", "rectangle");
  if (!rt) return Wait(delay, duration, std::move(callback));
  // Runs from the present scale, so a caller that wants a fixed start sets it first, as
  // ShowCommonAnimation does.
  return Finish(tw::Scale(rt, Vector3(scale, scale, 1), duration), delay, Ease::InOutCubic, std::move(callback));
}

Tween ViewUtils::ShowCommonAnimation(ViewTarget obj, float duration, float delay, Callback callback) {
  const float fade = CommonFadeSeconds(duration);
  // A canvas group is sought only for targets that count as scene objects; in all other cases, or
  // when there is none, the image is faded.
  CanvasGroup* group = obj.isSceneObject() ? GetTargetComponent<CanvasGroup>(obj) : nullptr;
  if (group) {
    group->SetAlpha(0);
    // This fade has no callback, because the scale tween ends last and carries it: for a duration
    // of 0.3 s the fade ends at 0.24 s and the scale at 0.3 s.
    FadeCanvasGroup(obj, 1, fade, delay, {});
  } else {
    FadeInImage(obj, fade, delay, {}, true);
  }
  // Must come before the tween below, which starts from the present scale and would otherwise have
  // nothing to grow from.
  SetRectScale(obj, kCommonStartScale);
  return AnimateRectScale(obj, 1, duration, delay, std::move(callback));
}

Tween ViewUtils::HideCommonAnimation(ViewTarget obj, float duration, Callback callback) {
  // Fades the image from its present alpha. The object ends up at scale 0.9 and still active, so
  // switching it off is up to the caller.
  FadeOutImage(obj, CommonFadeSeconds(duration), 0, {}, false);
  return AnimateRectScale(obj, kCommonStartScale, duration, 0, std::move(callback));
}

// ---- Setters ----

void ViewUtils::SetCanvasGroupAlpha(ViewTarget obj, float value) {
  // This setter and those below take effect at once; a target without the component gets a warning
  // and no change.
  if (CanvasGroup* g = Need<CanvasGroup>(obj, "SetCanvasGroupAlpha", "canvas group")) g->SetAlpha(value);
}

void ViewUtils::SetCanvasGroupAlphaOne(ViewTarget obj) { SetCanvasGroupAlpha(obj, 1); }

void ViewUtils::SetCanvasGroupAlphaZero(ViewTarget obj) { SetCanvasGroupAlpha(obj, 0); }

void ViewUtils::SetImageColorAlpha(ViewTarget obj, float value) {
  if (Image* image = Need<Image>(obj, "SetImageColorAlpha", "image")) image->SetAlpha(value);
}

void ViewUtils::SetImageColorAlphaOne(ViewTarget obj) { SetImageColorAlpha(obj, 1); }

void ViewUtils::SetImageColorAlphaZero(ViewTarget obj) { SetImageColorAlpha(obj, 0); }

void ViewUtils::SetTextColorAlpha(ViewTarget obj, float value) {
  if (Text* text = Need<Text>(obj, "SetTextColorAlpha", "text")) text->SetAlpha(value);
}

void ViewUtils::SetTextColorAlphaOne(ViewTarget obj) { SetTextColorAlpha(obj, 1); }

void ViewUtils::SetTextColorAlphaZero(ViewTarget obj) { SetTextColorAlpha(obj, 0); }

void ViewUtils::SetRectAnchorX(ViewTarget obj, float value) {
  // Anchored positions are set as a pair, so the other coordinate is read back and passed on
  // unchanged.
  if (RectTransform* rt = Need<RectTransform>(obj, "SetRectAnchorX", "rectangle"))
    rt->SetAnchoredPosition(Vector2(value, rt->anchoredPosition().y));
}

void ViewUtils::SetRectAnchorY(ViewTarget obj, float value) {
  if (RectTransform* rt = Need<RectTransform>(obj, "SetRectAnchorY", "rectangle"))
    rt->SetAnchoredPosition(Vector2(rt->anchoredPosition().x, value));
}

void ViewUtils::SetRectScale(ViewTarget obj, float scale) {
  // The depth scale is fixed at 1, matching the end values of the scale tweens.
  if (RectTransform* rt = Need<RectTransform>(obj, "SetRectScale", "rectangle"))
    rt->SetLocalScale(Vector3(scale, scale, 1));
}
