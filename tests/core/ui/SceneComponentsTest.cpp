/*
 * Checks how scene components react when their objects are enabled, disabled, resized, tapped or
 * destroyed. A test creates its objects inside Build, then drives them through activation, Frames
 * or Tap and reads the state that results. Textures are registered under the path a loader will
 * ask for before the scene is built, because loading happens as the objects come alive. Resources,
 * the log and the camera permission are reached through static calls rather than through the
 * scene.
 */
#include <memory>
#include <string>
#include <vector>

#include "CoreUiFixture.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/overlays/TempRootGuard.h"
#include "core/ui/AsyncLoadImage.h"
#include "core/ui/AutoDestroyMaterials.h"
#include "core/ui/BaseButton.h"
#include "core/ui/RectTransformChangeObserver.h"
#include "core/ui/UserCameraOverlay.h"
#include "engine/device/Permission.h"
#include "engine/log/Log.h"
#include "engine/media/Resources.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace {

class SceneComponents : public CoreUi {
 protected:
  // An image that loads "Texture/State/" + path, with autoLoadOnEnable as given.
  AsyncLoadImage* AddLoader(const std::string& name, const std::string& path, bool autoLoad = true) {
    // Meant to be called inside Build: the path and the flag are set after AddComponent, and both
    // must be in place before the component is enabled and reads them.
    GameObject* go = Panel(name, kCentre, {100, 100})->gameObject();
    auto* loader = go->AddComponent<AsyncLoadImage>();
    loader->resoucePath = path;
    loader->autoLoadOnEnable = autoLoad;
    return loader;
  }
  static Image* ImageOf(const Component* c) { return c->GetComponent<Image>(); }
};

TEST_F(SceneComponents, AnEnabledImageHoldsTheWholeTextureAndLetsItGoWhenDisabled) {
  auto texture = Resources::RegisterTexture("Texture/State/Title/Background", 64, 32);
  AsyncLoadImage* loader = nullptr;
  Build([&] { loader = AddLoader("Background", "Title/Background"); });
  const std::shared_ptr<Sprite>& sprite = ImageOf(loader)->sprite();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture(), texture);
  // A sprite over the whole 64 by 32 texture starts at (0, 0) and has its full size; a partial cut
  // would show in one of these three checks.
  EXPECT_EQ(sprite->rect().width, 64);
  EXPECT_EQ(sprite->rect().height, 32);
  EXPECT_EQ(sprite->rect().position(), Vector2(0, 0));
  EXPECT_EQ(sprite->pivot(), Vector2(0, 0));

  loader->gameObject()->SetActive(false);
  EXPECT_FALSE(ImageOf(loader)->sprite());
  loader->gameObject()->SetActive(true);
  ASSERT_TRUE(ImageOf(loader)->sprite());
  EXPECT_EQ(ImageOf(loader)->sprite()->texture(), texture);
}

TEST_F(SceneComponents, APictureSetInTheSceneIsKeptOnEnableAndDroppedOnDisable) {
  Resources::RegisterTexture("Texture/State/Intro/Slide1", 8, 8);
  // This 2 by 2 picture is a different sprite from anything the loader could make of the 8 by 8
  // texture, so a kept picture can be told from a loaded one.
  auto own = Sprite::Create(Resources::RegisterTexture("Own", 2, 2), Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f));
  AsyncLoadImage* loader = nullptr;
  Build([&] {
    loader = AddLoader("Slide1", "Intro/Slide1");
    ImageOf(loader)->SetSprite(own);
  });
  EXPECT_EQ(ImageOf(loader)->sprite(), own);
  // Disabling the component alone empties the image, even though the picture did not come from the
  // loader.
  loader->SetEnabled(false);
  EXPECT_FALSE(ImageOf(loader)->sprite());
}

TEST_F(SceneComponents, WithoutAutoLoadOnlyAnExplicitLoadFillsTheImage) {
  Resources::RegisterTexture("Texture/State/Ending/Slide2", 8, 8);
  AsyncLoadImage* loader = nullptr;
  Build([&] { loader = AddLoader("Slide2", "Ending/Slide2", false); });
  EXPECT_FALSE(ImageOf(loader)->sprite());
  loader->LoadImage();
  ASSERT_TRUE(ImageOf(loader)->sprite());
  // With autoLoadOnEnable off, the picture stays on disable. Dropping it would lose it, since
  // enabling again would not load it.
  loader->gameObject()->SetActive(false);
  EXPECT_TRUE(ImageOf(loader)->sprite());
}

TEST_F(SceneComponents, AMissingPictureIsReportedAndLeavesTheImageEmpty) {
  AsyncLoadImage* loader = nullptr;
  // No texture is registered for this path, so the load finds nothing. The log must name the full
  // path, prefix included.
  Build([&] { loader = AddLoader("Background", "Notice/Background"); });
  EXPECT_FALSE(ImageOf(loader)->sprite());
  EXPECT_TRUE(LogSink::Contains("Texture/State/Notice/Background"));
}

TEST_F(SceneComponents, AButtonWithoutAPictureLoadsItsOwnWhenItWakes) {
  auto texture = Resources::RegisterTexture("Texture/State/StageSelect/Background", 16, 16);
  BaseButton* button = nullptr;
  Build([&] {
    // Auto-load is off, so the loader's own enable step cannot fill the image and the sprite has
    // to come from the button waking up.
    AsyncLoadImage* loader = AddLoader("MapButton", "StageSelect/Background", false);
    button = loader->gameObject()->AddComponent<BaseButton>();
  });
  ASSERT_TRUE(button->baseSprite);
  EXPECT_EQ(button->baseSprite->texture(), texture);
  EXPECT_EQ(button->image->sprite(), button->baseSprite);
}

TEST_F(SceneComponents, TheSizeObserverReportsOncePerSizeChange) {
  RectTransformChangeObserver* observer = nullptr;
  RectTransform* rt = nullptr;
  Build([&] {
    rt = Panel("Content", kCentre, {200, 100});
    observer = rt->gameObject()->AddComponent<RectTransformChangeObserver>();
  });
  int changes = 0;
  observer->eventObserver.SubscribeChanges([&](StateModel::SizeChange v) {
    EXPECT_EQ(v, StateModel::SizeChange::CHANGED);
    ++changes;
  });
  // Building the scene may already cause a report, so the frames are run first and the count
  // starts again from 0.
  Frames();
  changes = 0;

  // Two changes before the next frame count as one: the height goes from 100 to 150 to 180, and
  // the observer reports once and holds 180.
  rt->SetSizeDelta({200, 150});
  rt->SetSizeDelta({200, 180});
  Frames();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(observer->sizeDelta(), Vector2(200, 180));

  // A move updates the position the observer holds but is no size change, so the count stays at 1.
  rt->SetAnchoredPosition({30, -40});
  Frames(2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(observer->anchoredPosition3D(), Vector3(30, -40, 0));

  // The height is compared with the last one seen, 180, so going back to the 100 it was built with
  // is a second change.
  rt->SetSizeDelta({200, 100});
  Frames();
  EXPECT_EQ(changes, 2);
}

class CameraOverlay : public SceneComponents {
 protected:
  // The permission is static state and would otherwise carry over into the next test.
  void TearDown() override { Permission::Reset(); }
  void Make(bool shown) {
    Build([&] {
      GameObject* go = CreateUiObject("UserCameraOverlay", canvas);
      overlay = go->AddComponent<UserCameraOverlay>();
      overlay->userCameraAndroid = MakeRef(CreateUiObject("Android", go->transform()));
      overlay->userCameraIOS = MakeRef(CreateUiObject("IOS", go->transform()));
      go->SetActive(shown);
    });
  }
  UserCameraOverlay* overlay = nullptr;
};

TEST_F(CameraOverlay, ThePermissionCheckShowsTheAndroidOverlayExactlyWhileThePermissionIsMissing) {
  struct Case {
    bool shownBefore, granted;
  };
  // Both starting states meet both answers, so the check must switch the overlay on as well as
  // off: {false, false} has to end shown and {true, true} hidden.
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "shown before " << c.shownBefore << ", granted " << c.granted);
    Restart();
    Make(c.shownBefore);
    Permission::SetCameraGranted(c.granted);
    ApplicationGlobal::CheckPermission(overlay);
    EXPECT_EQ(overlay->gameObject()->activeSelf(), !c.granted);
    // The children's own flags are read because a granted permission leaves the parent off, and
    // activeInHierarchy would then be false for both.
    EXPECT_FALSE(overlay->userCameraIOS->activeSelf());
    EXPECT_TRUE(overlay->userCameraAndroid->activeSelf());
  }
}

TEST_F(CameraOverlay, ShowHideAndThePlatformVariants) {
  Make(false);
  overlay->Show();
  EXPECT_TRUE(overlay->gameObject()->activeInHierarchy());
  // Despite its name, IsIOS is not a query here: it switches the Android variant off and the iOS
  // one on.
  overlay->IsIOS();
  EXPECT_FALSE(overlay->userCameraAndroid->activeSelf());
  EXPECT_TRUE(overlay->userCameraIOS->activeSelf());
  overlay->Hide();
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

TEST_F(SceneComponents, TheTutorialGuardSwallowsTapsWhileShown) {
  BaseButton* button = nullptr;
  TempRootGuard* guard = nullptr;
  Build([&] {
    button = Panel("NextButton", kCentre, {100, 100})->gameObject()->AddComponent<BaseButton>();
    auto* root = static_cast<RectTransform*>(CreateUiObject("TempRootGuard", canvas)->transform());
    guard = root->gameObject()->AddComponent<TempRootGuard>();
    // The image starts inactive and its root is created after the button, so once shown it lies
    // over the button and takes the tap at the centre.
    Panel("Image", kCentre, {1280, 720}, root)->gameObject()->SetActive(false);
  });
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  EXPECT_EQ(TempRootGuard::Instance(), guard);
  // Nothing in this test assigns the image, so the guard must have found its child by itself,
  // inactive as it is.
  ASSERT_TRUE(guard->image);
  EXPECT_EQ(guard->image->name(), "Image");

  guard->ShowTutorialGuard();
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  guard->HideTutorialGuard();
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);

  Destroy(guard->gameObject());
  // The static instance has to be cleared with the object, or callers would be handed a destroyed
  // guard.
  EXPECT_EQ(TempRootGuard::Instance(), nullptr);
}

TEST_F(SceneComponents, AGuardWithoutItsImageSaysSo) {
  TempRootGuard* guard = nullptr;
  Build([&] { guard = CreateUiObject("TempRootGuard", canvas)->AddComponent<TempRootGuard>(); });
  guard->ShowTutorialGuard();
  EXPECT_TRUE(LogSink::Contains("TempRootGuard"));
}

TEST_F(SceneComponents, MaterialCopiesDieWithTheModel) {
  auto shared = std::make_shared<Material>("BodyMat");
  GameObject* model = nullptr;
  Renderer *body = nullptr, *hat = nullptr;
  Build([&] {
    model = GameObject::Create("KidBoy");
    model->AddComponent<AutoDestroyMaterials>();
    GameObject* wrapper = GameObject::Create("Wrapper", model->transform());
    body = GameObject::Create("Body", wrapper->transform())->AddComponent<MeshRenderer>();
    body->SetSharedMaterial(shared);
    hat = GameObject::Create("Hat", model->transform())->AddComponent<SkinnedMeshRenderer>();
    // The hat already carries a component, so the root must not add a second one: the size checked
    // below has to be 1, not 2.
    hat->gameObject()->AddComponent<AutoDestroyMaterials>()->IsRoot = false;
    hat->SetSharedMaterial(shared);
    GameObject::Create("Sparkles", model->transform())->AddComponent<ParticleSystem>();
  });
  Frames();
  auto countOn = [&](const std::string& path) {
    // Returns the components themselves, not their number, so that IsRoot can be checked too.
    return model->transform()->Find(path)->gameObject()->GetComponents<AutoDestroyMaterials>();
  };
  for (const char* path : {"Wrapper/Body", "Hat", "Sparkles"}) {
    SCOPED_TRACE(path);
    auto found = countOn(path);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0]->IsRoot);
  }
  // Wrapper has no renderer and gets no component, yet the search goes on through it to Body.
  EXPECT_TRUE(countOn("Wrapper").empty());
  EXPECT_EQ(model->GetComponents<AutoDestroyMaterials>().size(), 1u);

  // Asking for material() gives each renderer a copy of its own. These shared pointers keep the
  // copies readable after the model is gone, so that destroyed() can be asked.
  std::shared_ptr<Material> bodyCopy = body->material();
  std::shared_ptr<Material> hatCopy = hat->material();
  Destroy(model);
  EXPECT_TRUE(bodyCopy->destroyed());
  EXPECT_TRUE(hatCopy->destroyed());
  EXPECT_FALSE(shared->destroyed());
}

}  // namespace
