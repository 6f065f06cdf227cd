/*
 * Pins how objects are found by name or path, and how sibling order, which is also search order,
 * can be changed. The fixture builds one tree with repeated names, so a test can tell the first
 * match in pre-order from a later one. GameObject::Find searches the whole scene, whereas
 * Transform::Find starts at one transform and can climb with "..". Tags, layers and lookup aliases
 * are covered as well.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

namespace {
// Views/3D/_GameView/zub, Views/2D/UI/Common, a second "zub" elsewhere, an inactive branch and a stage icon list.
class Finding : public ::testing::Test {
 public:
  void SetUp() override {
    engine.LoadScene([this] {
      auto* first = GameObject::Create("First");
      // Made before Views, so a bare "zub" meets this one first. Likewise the "UI" below Views
      // comes before the root "UI" made last, which only "/UI" reaches until the roots are
      // reordered.
      firstZub = GameObject::Create("zub", first->transform());
      auto* views = GameObject::Create("Views");
      auto* v3 = GameObject::Create("3D", views->transform());
      gameView = GameObject::Create("_GameView", v3->transform());
      gameZub = GameObject::Create("zub", gameView->transform());
      auto* v2 = GameObject::Create("2D", views->transform());
      ui = GameObject::Create("UI", v2->transform());
      common = GameObject::Create("Common", ui->transform());
      // Keeps the whole icon branch inactive, so the lookups below it also prove that inactive
      // objects are found.
      common->SetActive(false);
      auto* container = GameObject::Create("MarboIconContainer", common->transform());
      for (int i = 1; i <= 12; ++i) GameObject::Create("StageIcon (" + std::to_string(i) + ")", container->transform());
      shutter = GameObject::Create("ShotShutterButton", ui->transform());
      GameObject::Create("GameViewController");
      topUi = GameObject::Create("UI");
    });
  }

  HeadlessEngine engine;
  GameObject *firstZub = nullptr, *gameView = nullptr, *gameZub = nullptr, *ui = nullptr, *common = nullptr,
             *shutter = nullptr, *topUi = nullptr;
};

TEST_F(Finding, NamesAndPathsFindTheFirstPreOrderMatch) {
  struct Case {
    const char* path;
    // Names a fixture field, which the loop reads through this->* for the running test.
    GameObject* Finding::*expected;
  };
  const Case cases[] = {
      {"zub", &Finding::firstZub},
      {"_GameView/zub", &Finding::gameZub},
      {"3D/_GameView/zub", &Finding::gameZub},
      {"Views/3D/_GameView", &Finding::gameView},
      {"/Views/3D/_GameView", &Finding::gameView},
      {"UI/Common", &Finding::common},
      {"Views/2D/UI", &Finding::ui},
      {"UI", &Finding::ui},
      {"/UI", &Finding::topUi},
  };
  for (const auto& c : cases) EXPECT_EQ(GameObject::Find(c.path), this->*c.expected) << c.path;
  EXPECT_NE(GameObject::Find("GameViewController"), nullptr);
  EXPECT_NE(GameObject::Find("StageIcon (12)"), nullptr) << "inactive objects are found";

  // Each segment must be a direct child of the one before, so "Views/zub" misses; a leading slash
  // ties the first segment to a root, so "/3D/_GameView" misses; and case counts, so "Zub" misses.
  for (const char* miss : {"", "/", "nothing", "Views/zub", "/3D/_GameView", "2D/_GameView", "Zub"})
    EXPECT_EQ(GameObject::Find(miss), nullptr) << miss;
  EXPECT_EQ(GameObject::Find("zub/"), firstZub) << "a trailing slash adds no segment";

  Destroy(firstZub);
  EXPECT_EQ(GameObject::Find("zub"), gameZub) << "destroyed objects are never found";
}

TEST_F(Finding, TransformFindIsRelativeAndWalksUpWithDotDot) {
  Transform* icons = common->transform()->Find("MarboIconContainer");
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->childCount(), 12);
  EXPECT_EQ(common->transform()->Find("MarboIconContainer/StageIcon (12)"), icons->GetChild(11));
  EXPECT_EQ(icons->Find("../../ShotShutterButton"), shutter->transform());
  // From StageIcon (1) the five steps up reach MarboIconContainer, Common, UI, 2D and Views; from
  // there the path goes down through 3D.
  EXPECT_EQ(icons->GetChild(0)->Find("../../../../../3D/_GameView/zub"), gameZub->transform());
  EXPECT_EQ(gameView->transform()->Find("zub"), gameZub->transform());
  EXPECT_EQ(gameView->transform()->Find("First"), nullptr) << "only below or through ..";
  EXPECT_EQ(gameView->transform()->Find("../../../.."), nullptr) << ".. above a root misses";
  EXPECT_EQ(gameView->transform()->Find("StageIcon (1)"), nullptr) << "a bare name is a direct child";
  EXPECT_EQ(ui->transform()->Find(""), nullptr);
}

TEST_F(Finding, SiblingOrderIsCreationOrderAndCanBeChanged) {
  Transform* icons = common->transform()->Find("MarboIconContainer");
  auto names = [icons] {
    std::string out;
    // Drops the ten characters of "StageIcon ", which leaves "(1)" and so on.
    for (int i = 0; i < 4; ++i) out += icons->GetChild(i)->gameObject()->name().substr(10) + " ";
    return out;
  };
  EXPECT_EQ(names(), "(1) (2) (3) (4) ");
  Transform* third = icons->GetChild(2);
  third->SetAsFirstSibling();
  EXPECT_EQ(names(), "(3) (1) (2) (4) ");
  EXPECT_EQ(third->GetSiblingIndex(), 0);
  // The index is the final position: third leaves place 0, the others close up, and it lands at 2,
  // between (2) and (4).
  third->SetSiblingIndex(2);
  EXPECT_EQ(names(), "(1) (2) (3) (4) ");
  icons->GetChild(0)->SetAsLastSibling();
  EXPECT_EQ(icons->GetChild(11)->gameObject()->name(), "StageIcon (1)");
  // Out-of-range indexes are clamped to the ends: with twelve children, 99 becomes 11 and -5
  // becomes 0. GetChild does not clamp and gives null instead.
  third->SetSiblingIndex(99);
  EXPECT_EQ(third->GetSiblingIndex(), 11);
  third->SetSiblingIndex(-5);
  EXPECT_EQ(third->GetSiblingIndex(), 0);
  EXPECT_EQ(icons->GetChild(12), nullptr);
  EXPECT_EQ(icons->GetChild(-1), nullptr);

  GameObject* fresh = GameObject::Create("Fresh", icons);
  EXPECT_EQ(fresh->transform()->GetSiblingIndex(), 12) << "new children go last";
  EXPECT_EQ(Scene::Instance().GetRoot(Scene::Instance().rootCount() - 1), topUi);
  topUi->transform()->SetAsFirstSibling();
  EXPECT_EQ(GameObject::Find("UI"), topUi) << "root order is search order";
}

TEST(SceneObject, TagLayerAndNames) {
  HeadlessEngine engine;
  auto* obj = GameObject::Create("zub");
  EXPECT_EQ(obj->tag(), "Untagged");
  obj->SetTag("Game_Player");
  EXPECT_TRUE(obj->CompareTag("Game_Player"));
  obj->SetLayer(8);
  // Values outside 0-31 are refused and logged, and the layer set before them stays.
  obj->SetLayer(32);
  obj->SetLayer(-1);
  EXPECT_EQ(obj->layer(), 8);
  EXPECT_TRUE(LogSink::Contains("layer 32 is out of 0-31 on \"zub\""));
}
}  // namespace

TEST_F(Finding, ALookupAliasAnswersBareNamesOnly) {
  auto* view = GameObject::Find("/GameViewController");
  // The object that really has this name must go first, or the bare lookup would not show that the
  // alias answered.
  Destroy(view);
  gameView->SetLookupAlias("GameViewController");
  EXPECT_EQ(GameObject::Find("GameViewController"), gameView);
  EXPECT_EQ(GameObject::Find("3D/GameViewController"), nullptr) << "paths use the real name";
  EXPECT_EQ(GameObject::Find("_GameView"), gameView);
}
