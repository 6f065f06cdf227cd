/*
 * Pins when components receive Wake, OnEnable, Start, Update, OnDisable and OnDestroy, and in
 * which order. Probes write each callback to a shared journal; a test drains it, performs one step
 * or runs a frame, and compares the exact text. Wake and the enable callbacks come inside the call
 * that makes a component active, or once LoadScene has finished building, while Start and Update
 * come from the frame's passes. Prefab copies, messages, component lookups and throwing callbacks
 * are checked on the same set-up.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

namespace {
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  HeadlessEngine engine;
};

TEST_F(Lifecycle, LoadWakesAndEnablesInPreOrderAndStartsBeforeTheFirstUpdates) {
  engine.LoadScene([] {
    auto* a = GameObject::Create("A");
    AddProbe(a, "a1");
    AddProbe(a, "a2");
    auto* off = GameObject::Create("Off", a->transform());
    AddProbe(off, "off");
    off->SetActive(false);
    AddProbe(GameObject::Create("C", a->transform()), "c");
    AddProbe(GameObject::Create("B"), "b");
    // Runs inside the builder, after all probes are added: waking is held back until the builder
    // returns, so components wake into a complete scene.
    EXPECT_EQ(TakeJournal(), "") << "nothing wakes while the scene is being built";
  });
  // Wake and OnEnable come as a pair for each component before the next one is touched. The walk
  // is pre-order, so c below A comes before b, and the switched-off object gives no entry.
  EXPECT_EQ(TakeJournal(), "a1.Wake a1.OnEnable a2.Wake a2.OnEnable c.Wake c.OnEnable b.Wake b.OnEnable");
  // All Starts finish before the first Update, so an Update can rely on every component that began
  // the frame enabled having started.
  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(), "a1.Start a2.Start c.Start b.Start a1.Update a2.Update c.Update b.Update");
  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(), "a1.Update a2.Update c.Update b.Update");
}

TEST_F(Lifecycle, ActivationHappensInsideTheCallThatMakesAComponentActive) {
  auto* obj = GameObject::Create("X");
  AddProbe(obj, "x");
  EXPECT_EQ(TakeJournal(), "x.Wake x.OnEnable") << "AddComponent on an active object";

  auto* parent = GameObject::Create("P");
  parent->SetActive(false);
  auto* child = GameObject::Create("Q", parent->transform());
  child->SetActive(false);
  AddProbe(child, "q");
  // Turns on only the child's own flag. The inactive parent still holds q back, and the Wake comes
  // when the parent is switched on.
  child->SetActive(true);
  EXPECT_EQ(TakeJournal(), "") << "nothing wakes under an inactive ancestor";
  parent->SetActive(true);
  EXPECT_EQ(TakeJournal(), "q.Wake q.OnEnable");

  engine.LoadScene([] {
    auto* d = GameObject::Create("D");
    AddProbe(d, "d")->SetEnabled(false);
  });
  EXPECT_EQ(TakeJournal(), "d.Wake") << "a disabled component wakes but is not enabled";
  GameObject::Find("D")->GetComponent<Probe>()->SetEnabled(true);
  EXPECT_EQ(TakeJournal(), "d.OnEnable");
}

TEST_F(Lifecycle, InstantiateBuildsAFreshNamedCopyThatWakesWithItsFieldsSet) {
  // Filled from inside Wake, which shows that name and parent are already in place then, not set
  // after Instantiate's callbacks.
  std::string seenName, seenParent;
  Prefab loop{"LoopCode", [&] {
                auto* root = GameObject::Create("ignored");
                AddProbe(root, "root", [&](Probe& p, const std::string& cb) {
                  if (cb != "Wake") return;
                  seenName = p.gameObject()->name();
                  seenParent = p.transform()->parent() ? p.transform()->parent()->gameObject()->name() : "";
                });
                AddProbe(GameObject::Create("Body", root->transform()), "body");
                return root;
              }};
  auto* column = GameObject::Create("Column");
  // Moved off the origin so that local and world positions differ: a world x of 1 under a parent
  // at 10 is a local x of -9.
  column->transform()->SetPosition({10, 0, 0});

  GameObject* a = Instantiate(loop, column->transform());
  GameObject* b = Instantiate(loop, column->transform(), Vector3{1, 2, 3});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "LoopCode(Clone)");
  EXPECT_NE(a->name().find("LoopCode"), std::string::npos);
  EXPECT_EQ(seenName, "LoopCode(Clone)");
  EXPECT_EQ(seenParent, "Column");
  EXPECT_EQ(TakeJournal(), "root.Wake root.OnEnable body.Wake body.OnEnable root.Wake root.OnEnable body.Wake body.OnEnable");
  EXPECT_EQ(a->transform()->position(), Vector3(10, 0, 0)) << "local pose kept without a position";
  EXPECT_EQ(b->transform()->position(), Vector3(1, 2, 3)) << "a given position is the world position";
  EXPECT_EQ(b->transform()->localPosition(), Vector3(-9, 2, 3));
  EXPECT_EQ(column->transform()->childCount(), 2);

  column->SetActive(false);
  // Drops the OnDisable entries of the two earlier copies, so the journal shows only what the next
  // copy does.
  TakeJournal();
  Instantiate(loop, column->transform());
  EXPECT_EQ(TakeJournal(), "") << "a copy under an inactive parent does not wake";

  // Three refusals that give null: no factory, a factory that returns null, and one that returns
  // an object that already existed. The last must also leave that object's name alone, with no
  // "(Clone)" added.
  EXPECT_EQ(Instantiate(Prefab{"Empty", {}}), nullptr);
  EXPECT_EQ(Instantiate(Prefab{"Null", [] { return static_cast<GameObject*>(nullptr); }}), nullptr);
  auto* live = GameObject::Create("Live");
  EXPECT_EQ(Instantiate(Prefab{"Live", [live] { return live; }}), nullptr) << "live objects are never handed out";
  EXPECT_EQ(live->name(), "Live");
  EXPECT_TRUE(LogSink::Contains("prefab \"Empty\" has no factory"));
}

TEST_F(Lifecycle, StartRunsOnceInTheFirstStartPassAfterEnabling) {
  Probe* late = nullptr;
  auto* host = GameObject::Create("Host");
  AddProbe(host, "host", [&](Probe& p, const std::string& cb) {
    // By frame 1's Update pass the Start pass is over, so late gets its OnEnable at once, but its
    // Start and first Update wait for frame 2.
    if (cb == "Update" && Time::frameCount() == 1) late->SetEnabled(true);
    // The new probe wakes inside this call. The Start pass goes round again for it, so it has
    // started in time for the same frame's updates.
    if (cb == "Start") AddProbe(p.gameObject(), "spawned");
  });
  engine.LoadScene([&] {
    late = AddProbe(GameObject::Create("Late"), "late");
    late->SetEnabled(false);
  });
  TakeJournal();

  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(),
            "host.Start spawned.Wake spawned.OnEnable spawned.Start host.Update late.OnEnable spawned.Update")
      << "a start that adds a component: the pass repeats; enabled during updates: waits for the next frame";
  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(), "late.Start host.Update late.Update spawned.Update");

  late->SetEnabled(false);
  late->SetEnabled(true);
  // Toggling the object disables and enables both of its components, host and spawned. Neither
  // gets a second Wake or Start.
  host->SetActive(false);
  host->SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(),
            "late.OnDisable late.OnEnable host.OnDisable spawned.OnDisable host.OnEnable spawned.OnEnable "
            "host.Update late.Update spawned.Update")
      << "wake and start never repeat";
}

TEST_F(Lifecycle, PassesRunInExecutionOrderThenCreationOrder) {
  engine.LoadScene([] {
    AddProbe(GameObject::Create("A"), "a");
    // Lower numbers run first, in the Start pass as in the Update pass; a and c share the default
    // and keep creation order between them.
    AddProbe(GameObject::Create("B"), "b")->SetExecutionOrder(-10);
    AddProbe(GameObject::Create("C"), "c");
    AddProbe(GameObject::Create("D"), "d")->SetExecutionOrder(5);
  });
  TakeJournal();
  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(), "b.Start a.Start c.Start d.Start b.Update a.Update c.Update d.Update");
  // The order is set after the probe has woken and still counts in the next frame: at -20, e runs
  // ahead of b although it was made last.
  AddProbe(GameObject::Create("E"), "e")->SetExecutionOrder(-20);
  TakeJournal();
  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(), "e.Start e.Update b.Update a.Update c.Update d.Update");
}

TEST_F(Lifecycle, PassesSkipComponentsDestroyedOrDisabledEarlierInThePass) {
  Probe *victim = nullptr, *sleeper = nullptr;
  engine.LoadScene([&] {
    AddProbe(GameObject::Create("Killer"), "killer", [&](Probe& p, const std::string& cb) {
      // Acts in frame 2 only: by then all four have started, and in later frames victim has been
      // freed and must not be touched.
      if (cb != "Update" || Time::frameCount() != 2) return;
      // Victim and sleeper both come later in this pass, so neither may update any more. The probe
      // added below wakes at once but joins neither Start nor Update before the next frame.
      Destroy(victim->gameObject());
      sleeper->SetEnabled(false);
      AddProbe(p.gameObject(), "added");
    });
    victim = AddProbe(GameObject::Create("Victim"), "victim");
    sleeper = AddProbe(GameObject::Create("Sleeper"), "sleeper");
    AddProbe(GameObject::Create("Last"), "last");
  });
  engine.RunFrames(1);
  TakeJournal();
  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(),
            "killer.Update victim.OnDisable victim.OnDestroy sleeper.OnDisable added.Wake added.OnEnable last.Update");
  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(), "added.Start killer.Update last.Update added.Update");
}

// One step and the journal it must produce. Each case begins with an active root holding r and an
// active child holding c, both already started.
struct ActiveCase {
  const char* name;
  std::function<void(GameObject* root, GameObject* child, Probe* c)> act;
  const char* expected;
};

TEST(LifecycleActive, EnableAndDisableFollowEveryTransition) {
  const ActiveCase cases[] = {
      {"deactivate the child", [](GameObject*, GameObject* child, Probe*) { child->SetActive(false); },
       "c.OnDisable"},
      {"deactivate the root", [](GameObject* root, GameObject*, Probe*) { root->SetActive(false); },
       "r.OnDisable c.OnDisable"},
      {"off and on again",
       [](GameObject* root, GameObject*, Probe*) {
         root->SetActive(false);
         root->SetActive(true);
       },
       "r.OnDisable c.OnDisable r.OnEnable c.OnEnable"},
      {"a child already off stays off",
       [](GameObject* root, GameObject* child, Probe*) {
         // The child keeps its own off flag, so switching the root off and on again re-enables r
         // but not c.
         child->SetActive(false);
         root->SetActive(false);
         root->SetActive(true);
       },
       "c.OnDisable r.OnDisable r.OnEnable"},
      {"the same value twice does nothing",
       [](GameObject* root, GameObject*, Probe*) {
         // The root is already active, so this does nothing, and neither does the second
         // SetActive(false) below.
         root->SetActive(true);
         root->SetActive(false);
         root->SetActive(false);
       },
       "r.OnDisable c.OnDisable"},
      {"the component switch",
       [](GameObject*, GameObject*, Probe* c) {
         c->SetEnabled(false);
         c->SetEnabled(false);
         c->SetEnabled(true);
       },
       "c.OnDisable c.OnEnable"},
      {"a disabled component stays quiet when its object toggles",
       [](GameObject*, GameObject* child, Probe* c) {
         // The component's switch and the object's flag are separate: while the first is off,
         // toggling the object brings no callbacks.
         c->SetEnabled(false);
         child->SetActive(false);
         child->SetActive(true);
       },
       "c.OnDisable"},
      {"moved under an inactive parent and back",
       [](GameObject* root, GameObject* child, Probe*) {
         auto* hidden = GameObject::Create("Hidden");
         hidden->SetActive(false);
         // The move itself makes the child inactive, because its new parent is off. Moving it back
         // under the active root enables it again, with no SetActive on the child.
         child->transform()->SetParent(hidden->transform());
         child->transform()->SetParent(root->transform());
       },
       "c.OnDisable c.OnEnable"},
  };
  for (const auto& tc : cases) {
    // A fresh engine for each case, so objects and frame counts from one case cannot affect the
    // next.
    HeadlessEngine engine;
    GameObject *root = nullptr, *child = nullptr;
    Probe* c = nullptr;
    engine.LoadScene([&] {
      root = GameObject::Create("R");
      AddProbe(root, "r");
      child = GameObject::Create("C", root->transform());
      c = AddProbe(child, "c");
    });
    engine.RunFrames(1);
    // Throws away the Wake, OnEnable, Start and Update entries of the set-up, leaving only what
    // the case does.
    Journal().clear();
    tc.act(root, child, c);
    EXPECT_EQ(TakeJournal(), tc.expected) << tc.name;
    // One more frame shows that no transition in the table brings a second Wake or Start.
    engine.RunFrames(1);
    std::string next = TakeJournal();
    EXPECT_EQ(next.find("Wake"), std::string::npos) << tc.name;
    EXPECT_EQ(next.find("Start"), std::string::npos) << tc.name;
  }
}

TEST_F(Lifecycle, SendMessageCallsEachRegisteredHandlerOfTheObject) {
  auto* obj = GameObject::Create("CameraPicture");
  std::vector<std::string> got;
  auto* a = AddProbe(obj, "a");
  auto* b = AddProbe(obj, "b");
  AddProbe(obj, "none");
  // b registers before a, yet a's handler is called first: the order is that of the components on
  // the object, not of registration.
  b->RegisterMessage("OnCameraUpdate", [&](const std::any& arg) { got.push_back("b:" + std::any_cast<std::string>(arg)); });
  a->RegisterMessage("OnCameraUpdate", [&](const std::any& arg) { got.push_back("a:" + std::any_cast<std::string>(arg)); });
  a->RegisterMessage("Ping", [&] { got.push_back("a:ping"); });

  // The handlers cast to std::string. A bare literal held in a std::any would be a const char*,
  // and the cast would throw.
  obj->SendMessage("OnCameraUpdate", std::string("frame"));
  obj->SendMessage("Ping");
  obj->SendMessage("NobodyListens", 5);
  EXPECT_EQ(got, (std::vector<std::string>{"a:frame", "b:frame", "a:ping"}));
  EXPECT_FALSE(LogSink::Contains("NobodyListens"));

  // No frame runs after this, so the object is still in memory and can be sent a message; its
  // handlers must already be gone.
  Destroy(obj);
  got.clear();
  obj->SendMessage("Ping");
  EXPECT_TRUE(got.empty()) << "no handler runs after OnDestroy";
}

TEST_F(Lifecycle, ComponentLookupsFollowTheTreeAndActivity) {
  auto* root = GameObject::Create("Root");
  auto* mid = GameObject::Create("Mid", root->transform());
  auto* leaf = GameObject::Create("Leaf", mid->transform());
  // The leaf's probe is made before the root's, so finding onRoot first below shows that the
  // search follows the tree and not creation order.
  Probe* onLeaf = AddProbe(leaf, "leaf");
  Probe* onRoot = AddProbe(root, "root");
  Probe* second = AddProbe(leaf, "leaf2");

  EXPECT_EQ(leaf->GetComponent<Probe>(), onLeaf);
  EXPECT_EQ(leaf->GetComponents<Probe>(), (std::vector<Probe*>{onLeaf, second}));
  EXPECT_EQ(leaf->GetComponent<Transform>(), leaf->transform());
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), onRoot) << "self first";
  EXPECT_EQ(mid->GetComponentInChildren<Probe>(), onLeaf);
  EXPECT_EQ(mid->GetComponentInParent<Probe>(), onRoot);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 3u);

  // This makes the leaf inactive too. Without the include-inactive argument only the root's probe
  // is left, so the count falls from three to one.
  mid->SetActive(false);
  EXPECT_EQ(mid->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Probe>(true), onLeaf);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 3u);
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), onRoot) << "inactive objects on the way up are skipped";
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(true), onLeaf);
}

TEST_F(Lifecycle, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  AddProbe(GameObject::Create("Thrower"), "thrower", [](Probe&, const std::string& cb) {
    // Probe writes its journal entry before it calls this handler, so "thrower.Update" is there
    // despite the throw. The "after.Update" behind it proves that the pass carried on.
    if (cb == "Update") throw std::runtime_error("boom");
  });
  AddProbe(GameObject::Create("After"), "after");
  TakeJournal();
  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(), "thrower.Start after.Start thrower.Update after.Update");
  EXPECT_TRUE(LogSink::Contains("exception in Update of \"Thrower\": boom"));
}
}  // namespace
