/*
 * Builds a small 2D scene in a headless engine and gives tests the handles and helpers to drive
 * it. The constructor clears the game's static state and then starts the engine with Build as its
 * scene callback, which fills the pointers below; derived fixtures add their own objects in their
 * constructors after that. The engine owns the scene, so the raw pointers are valid while headless
 * is alive and the object has not been destroyed by the test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/overlay/EffectLayer.h"
#include "core/flow/GameReset.h"
#include "core/overlays/Effect.h"
#include "core/overlays/TempRootGuard.h"
#include "core/overlays/ViewUtils.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/HeadlessEngine.h"

// The 2D layers the overlays and helpers work with: "Views/2D/UI" (depth 0), "Views/2D/Overlay" (depth 3) with the
// real effect layer, and "Views/2D/TutorialUI" (depth 4) with its two highlight containers and the touch guard.
// The screen is 1280 x 720, so every canvas is 2560 x 1440 units at scale 0.5; frames are 1/30 s.
class OverlayScene : public ::testing::Test {
 protected:
  static constexpr Vector2 kCanvas{2560, 1440};

  OverlayScene() {
    GameReset::ResetAll();
    // Build must have run by the time this returns, because derived constructors use ui and
    // container straight away.
    headless = std::make_unique<HeadlessEngine>([this] { Build(); });
  }
  // The reverse of the set-up: the scene goes first, so whatever its teardown leaves in static
  // state is cleared by the reset that follows.
  ~OverlayScene() override {
    headless.reset();
    GameReset::ResetAll();
  }

  static RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

  // A rectangle with an image under parent, centred on it with the given offset and size.
  static RectTransform* Panel(const std::string& name, Transform* parent, Vector2 offset = {},
                              Vector2 size = {200, 100}) {
    GameObject* go = CreateUiObject(name, parent);
    RectOf(go)->SetAnchoredPosition(offset);
    RectOf(go)->SetSizeDelta(size);
    go->AddComponent<Image>();
    return RectOf(go);
  }

  void Frames(int n = 1) { headless->RunFrames(n); }

  // Dereferenced without a check, so an Effect must be alive.
  Effect& effect() { return *Effect::instance(); }
  // Takes a path relative to the effect layer, such as "CircleMask/Image"; a path that matches
  // nothing is not caught here.
  GameObject* Child(const char* name) { return effectObject->transform()->Find(name)->gameObject(); }
  float ImageAlpha(GameObject* go) { return go->GetComponent<Image>()->color().a; }

  std::unique_ptr<HeadlessEngine> headless;
  RectTransform* ui = nullptr;
  RectTransform* overlay = nullptr;
  RectTransform* tutorial = nullptr;
  RectTransform* container = nullptr;
  RectTransform* container2 = nullptr;
  GameObject* effectObject = nullptr;
  GameObject* guardImage = nullptr;

 private:
  static RectTransform* RootCanvas(const std::string& name, Transform* parent, int order) {
    GameObject* go = CreateUiObject(name, parent);
    go->AddComponent<CanvasScaler>();
    go->AddComponent<Canvas>()->SetSortingOrder(order);
    return RectOf(go);
  }
  static RectTransform* Full(const std::string& name, Transform* parent) {
    GameObject* go = CreateUiObject(name, parent);
    // Anchors from zero to one with no size delta make the rectangle fill its parent at whatever
    // size that has.
    RectOf(go)->SetLayout(Vector2::zero(), Vector2::one(), {0.5f, 0.5f}, Vector2::zero(), Vector2::zero());
    return RectOf(go);
  }

  void Build() {
    GameObject* views = GameObject::Create("Views");
    GameObject* layers = GameObject::Create("2D", views->transform());
    ui = RootCanvas("UI", layers->transform(), 0);
    overlay = RootCanvas("Overlay", layers->transform(), 3);
    effectObject = BuildEffectLayer(overlay);
    tutorial = RootCanvas("TutorialUI", layers->transform(), 4);
    container = Full("Container", tutorial);
    container2 = Full("Container2", tutorial);
    GameObject* guard = Full("TempRootGuard", tutorial)->gameObject();
    guardImage = Full("Image", guard->transform())->gameObject();
    guardImage->AddComponent<Image>();
    guardImage->SetActive(false);
    // Added last, so that its image child already exists, switched off, when the component joins
    // the scene.
    guard->AddComponent<TempRootGuard>();
  }
};
