/*
 * Checks which effects of Destroy are immediate and which come later: callbacks, references and
 * lookups change inside the call, while memory is freed by a later frame pass. Probe components
 * write "name.callback" entries to a shared journal, and TakeJournal returns and empties it, so
 * tests drain the set-up entries before the step they measure. Raw pointers to destroyed objects
 * are used only until the next RunFrames, which frees them. Further tests cover delayed destroys,
 * destroys made from callbacks, and scene teardown.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

namespace {
class Destroying : public ::testing::Test {
 protected:
  // The journal is reached through a free function and not owned by the fixture, so entries of an
  // earlier test could otherwise leak into this one.
  void SetUp() override { Journal().clear(); }
  HeadlessEngine engine;
};

TEST_F(Destroying, IsLogicallyImmediateForTheWholeSubtree) {
  GameObject *root = nullptr, *a = nullptr;
  Probe* b = nullptr;
  engine.LoadScene([&] {
    root = GameObject::Create("R");
    AddProbe(root, "r");
    a = GameObject::Create("A", root->transform());
    AddProbe(a, "a1");
    AddProbe(a, "a2");
    b = AddProbe(GameObject::Create("B", a->transform()), "b");
  });
  engine.RunFrames(1);
  TakeJournal();
  // Taken while the objects live; they must turn false at the destroy itself, although the memory
  // behind them is still there.
  Ref<GameObject> refA = MakeRef(a);
  Ref<Probe> refB = MakeRef(b);
  int before = Scene::Instance().objectCount();

  // The subtree is walked twice in pre-order: every OnDisable comes first, then every OnDestroy.
  // No component is destroyed while another in the subtree is still enabled.
  Destroy(a);
  EXPECT_EQ(TakeJournal(), "a1.OnDisable a2.OnDisable b.OnDisable a1.OnDestroy a2.OnDestroy b.OnDestroy");
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refB);
  EXPECT_TRUE(a->destroyed());
  EXPECT_EQ(root->transform()->childCount(), 0);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  EXPECT_EQ(GameObject::Find("R/A/B"), nullptr);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
  EXPECT_EQ(Scene::Instance().objectCount(), before) << "memory is freed in the late pass, not inside the call";

  Destroy(a);
  Destroy(nullptr);
  EXPECT_EQ(TakeJournal(), "") << "a second destroy does nothing";
  // This frame frees A and B, so the count drops by two and the pointers a and b must not be used
  // again. Only r, outside the subtree, still updates.
  engine.RunFrames(1);
  EXPECT_EQ(Scene::Instance().objectCount(), before - 2);
  EXPECT_EQ(TakeJournal(), "r.Update");

  auto* again = GameObject::Create("A", root->transform());
  EXPECT_EQ(GameObject::Find("R/A"), again) << "a same-named object made at once is the one found";
}

TEST_F(Destroying, FromItsOwnCallbacksIsANoOpAndEveryCallbackRunsOnce) {
  // A delay-style component stops (destroys its own object) whenever it is disabled or destroyed.
  auto stopper = [](Probe& p, const std::string& cb) {
    if (cb == "OnDisable" || cb == "OnDestroy") Destroy(p.gameObject());
  };

  auto* deactivated = GameObject::Create("Deactivated");
  AddProbe(deactivated, "d", stopper);
  AddProbe(deactivated, "d2");
  TakeJournal();
  // The Destroy made in d's OnDisable does not cut the deactivation short: d2 is disabled before
  // either OnDestroy runs. The second Destroy, from d's OnDestroy, adds nothing.
  deactivated->SetActive(false);
  EXPECT_EQ(TakeJournal(), "d.OnDisable d2.OnDisable d.OnDestroy d2.OnDestroy");
  EXPECT_TRUE(deactivated->destroyed());

  auto* destroyed = GameObject::Create("Destroyed");
  AddProbe(destroyed, "e", stopper);
  TakeJournal();
  Destroy(destroyed);
  EXPECT_EQ(TakeJournal(), "e.OnDisable e.OnDestroy");

  // A child whose disable destroys its parent: the parent goes too, each callback still once.
  auto* parent = GameObject::Create("Parent");
  AddProbe(parent, "p");
  auto* child = GameObject::Create("Child", parent->transform());
  AddProbe(child, "c", [parent](Probe&, const std::string& cb) {
    if (cb == "OnDisable") Destroy(parent);
  });
  TakeJournal();
  // c's OnDisable starts a nested destroy of the parent, which runs p's two callbacks to the end.
  // It leaves c alone because c is already being destroyed; then the outer call resumes with
  // c.OnDestroy.
  Destroy(child);
  EXPECT_EQ(TakeJournal(), "c.OnDisable p.OnDisable p.OnDestroy c.OnDestroy");
  EXPECT_TRUE(parent->destroyed());
  EXPECT_EQ(Scene::Instance().rootCount(), 0);
  engine.RunFrames(2);
  EXPECT_EQ(Scene::Instance().objectCount(), 0);
}

TEST_F(Destroying, DisposesEachLifetimeRightAfterItsOnDestroyAndSkipsWhatNeverWoke) {
  auto* obj = GameObject::Create("Obj");
  Probe* x = AddProbe(obj, "x");
  Probe* y = AddProbe(obj, "y");
  y->SetEnabled(false);
  x->lifetime().Add(Disposable([] { Journal().push_back("x.disposed"); }));
  y->lifetime().Add(Disposable([] { Journal().push_back("y.disposed"); }));
  auto* hidden = GameObject::Create("Hidden", obj->transform());
  // Switched off before z is added, so z never wakes. It gets neither OnDisable nor OnDestroy, yet
  // its lifetime bag must still be disposed or its subscriptions would leak.
  hidden->SetActive(false);
  Probe* z = AddProbe(hidden, "z");
  z->lifetime().Add(Disposable([] { Journal().push_back("z.disposed"); }));
  TakeJournal();

  Destroy(obj);
  EXPECT_EQ(TakeJournal(), "x.OnDisable x.OnDestroy x.disposed y.OnDestroy y.disposed z.disposed")
      << "no OnDisable for the disabled one; nothing but the bag for the one that never woke";
  Disposable late([] { Journal().push_back("late.disposed"); });
  // No frame has run since the destroy, so x can still be reached. Its closed bag disposes a
  // newcomer at once instead of holding it.
  x->lifetime().Add(late);
  EXPECT_EQ(TakeJournal(), "late.disposed") << "the bag stays closed";
}

TEST_F(Destroying, ADestroyedObjectRefusesNewStructure) {
  auto* target = GameObject::Create("Target");
  auto* obj = GameObject::Create("Obj");
  auto* child = GameObject::Create("Child", obj->transform());
  Destroy(obj);
  TakeJournal();

  // The child died with its parent. Both directions are refused: a destroyed object cannot move,
  // and further down a live one cannot be put under a destroyed one.
  child->transform()->SetParent(target->transform());
  EXPECT_EQ(target->transform()->childCount(), 0);
  GameObject* orphan = GameObject::Create("Orphan");
  orphan->transform()->SetParent(obj->transform());
  EXPECT_EQ(orphan->transform()->parent(), nullptr);
  obj->SetActive(false);
  obj->SetActive(true);
  // The caller gets a component and not null, so code that uses the result at once keeps working,
  // but the component is already marked destroyed.
  Probe* late = AddProbe(obj, "late");
  ASSERT_NE(late, nullptr);
  EXPECT_TRUE(late->destroyed());
  engine.RunFrames(2);
  EXPECT_EQ(TakeJournal(), "") << "a component added to a dead object never runs";
  EXPECT_TRUE(LogSink::Contains("SetParent on destroyed object \"Child\" ignored"));
}

TEST_F(Destroying, WithADelayWaitsForScaledTimeAndNeverFiresInItsCreationFrame) {
  auto* a = GameObject::Create("A");
  AddProbe(a, "a");
  auto* b = GameObject::Create("B");
  AddProbe(b, "b");
  auto* gone = GameObject::Create("Gone");
  Ref<GameObject> refA = MakeRef(a);
  Destroy(a, 1.5f);
  Destroy(b, 1.5f);
  Destroy(gone, 0.5f);
  // Destroyed at once while a delayed destroy is pending. When that falls due, at 0.5 s or frame
  // 15, the object has long been freed, and the timer must do nothing.
  Destroy(gone);
  // One frame short of the 45 that 1.5 s takes, so both objects must still be there.
  engine.RunFrames(44);
  EXPECT_TRUE(refA);
  TakeJournal();
  engine.RunFrames(1);
  EXPECT_EQ(Time::frameCount(), 45);
  EXPECT_FALSE(refA) << "1.5 s at 30 fps is frame 45";
  EXPECT_EQ(TakeJournal(), "a.Update b.Update a.OnDisable a.OnDestroy b.OnDisable b.OnDestroy")
      << "in the timer pass, equal due times in creation order";

  auto* held = GameObject::Create("Held");
  Ref<GameObject> refHeld = MakeRef(held);
  engine.SetTimeScale(0);
  Destroy(held, 0.01f);
  engine.RunFrames(10);
  EXPECT_TRUE(refHeld) << "time scale 0 holds a delayed destroy";
  engine.SetTimeScale(1);
  // One frame adds 1/30 s, about 0.033 s of scaled time, which is past the 0.01 s delay that ten
  // frames at scale 0 did not advance.
  engine.RunFrames(1);
  EXPECT_FALSE(refHeld);

  // A tiny delay set during an update still waits for the next frame.
  auto* quick = GameObject::Create("Quick");
  Ref<GameObject> refQuick = MakeRef(quick);
  int64_t madeIn = 0;
  AddProbe(GameObject::Create("Setter"), "setter", [&](Probe&, const std::string& cb) {
    // The madeIn check lets only the first Update set the delay; otherwise the next frame's Update
    // would ask for another destroy.
    if (cb == "Update" && madeIn == 0) {
      madeIn = Time::frameCount();
      Destroy(quick, 0.0001f);
    }
  });
  engine.RunFrames(1);
  EXPECT_TRUE(refQuick);
  engine.RunFrames(1);
  EXPECT_FALSE(refQuick);
}
}  // namespace

namespace {
// A component that makes a fresh root, carrying another of itself, whenever it is destroyed.
class Respawner : public Component {
 public:
  // Each destruction leaves a new root with the same behaviour, so a teardown that loops until the
  // scene is empty would never end.
  void OnDestroy() override { GameObject::Create("Respawned")->AddComponent<Respawner>(); }
};

TEST_F(Destroying, TeardownTakesRootsMadeDuringItAndNeverLoopsForEver) {
  AddProbe(GameObject::Create("A"), "a", [](Probe&, const std::string& cb) {
    if (cb == "OnDestroy") AddProbe(GameObject::Create("Container"), "container");
  });
  AddProbe(GameObject::Create("B"), "b");
  TakeJournal();
  // The container made in a's OnDestroy is a live root and wakes at once. Teardown reaches it
  // after b, so objects born during the sweep are also destroyed.
  Scene::Instance().Teardown();
  EXPECT_EQ(TakeJournal(),
            "a.OnDisable a.OnDestroy container.Wake container.OnEnable b.OnDisable b.OnDestroy container.OnDisable "
            "container.OnDestroy");
  EXPECT_EQ(Scene::Instance().objectCount(), 0);

  GameObject::Create("Spawner")->AddComponent<Respawner>();
  // Teardown has to give up after a bounded effort: it logs the problem and leaves the one root
  // made last.
  Scene::Instance().Teardown();
  EXPECT_TRUE(LogSink::Contains("teardown left objects that destroy callbacks keep making"));
  EXPECT_EQ(Scene::Instance().rootCount(), 1);
}
}  // namespace
