// The tutorial layer's authored content: every balloon at its path with the arrows or button it needs, the stages'
// route pictures, and balloons that keep clear of the controls the tutorials lift.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/LaunchTest.h"
#include "core/ui/BaseButton.h"
#include "engine/media/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tutorials/TutorialAttention.h"

namespace {

// Ends in a slash because group names are appended to it directly.
constexpr const char* kExplanation = "Views/2D/TutorialUI/Explanation/";

// What one stage must have in the layer. The tags after the colon are P for a prev arrow, N for a
// next arrow and B for a balloon that is itself a button.
struct StageTable {
  const char* group;
  // Counted within its group. It appears as it is in the folder name and padded to two digits in
  // the balloon names.
  int stage;
  // Whether the stage has a Route object. The test requires its absence where this is false.
  bool route;
  // Suffix and tags, as "suffix:tags".
  std::vector<std::string> balloons;
};

// Built on the first call and shared by the tests that walk it. Suffixes are written out because
// numbers may be skipped: Loop 1 has no 8 and Jump 1 goes from 3 to 6. A new balloon or route also
// changes the totals of 149 and 12 checked below.
const std::vector<StageTable>& Table() {
  static const std::vector<StageTable> table = {
      {"Sequence", 1, true, {"1:N", "2:PN", "3:PN", "4:P", "5:PN", "6:P", "7:P", "8:N", "9:P", "10:B", "11:B"}},
      {"Sequence", 2, true, {"1:N", "2:P", "3:PN", "4:PN", "5:P", "6:P", "7:N", "8:P", "9:B", "10:B", "11:B"}},
      {"Sequence", 3, false, {"1:N", "2:B"}},
      {"Sequence", 4, true, {"1:N", "2:P", "3:PN", "4:PN", "5:N", "6:P", "7:P", "8:PN", "9:P", "10:B", "11:B"}},
      {"Sequence", 5, false, {"1:N", "2:B"}},
      {"Sequence", 6, true, {"1:N", "2:P", "3:PN", "4:P", "5:P", "6:P", "7:N", "8:B", "9:B"}},
      {"Sequence", 7, false, {"1:N", "2:B"}},
      {"Sequence", 8, false, {"1:N", "2:B"}},
      {"Loop", 1, true, {"1_next:N", "2_prevcam:P", "3_prevnext:PN", "4_prevshutter:P", "5_next:N", "6_prevstage:P",
                         "7_prev:P", "9_next:N", "10_prevnext:PN", "11_prevnext:PN", "12_prevnext:PN",
                         "13_prevnext:PN", "14_prevnext:PN", "15_prevnext:PN", "16_hit:B"}},
      {"Loop", 2, false, {"1_next:N", "2_hit:B"}},
      {"Loop", 3, true, {"1_next:N", "2_prevcam:P", "3_prevnext:PN", "4_prevshutter:P", "5_next:N", "6_prevstage:P",
                         "7_prevplay:P", "8_next:N", "9_hit:B"}},
      {"Loop", 4, false, {"1_next:N", "2_hit:B"}},
      {"Loop", 5, true, {"1_next:N", "2_prevcam:P", "3_prevnext:PN", "4_prevshutter:P", "5_next:N", "6_prevstage:P",
                         "7_prevplay:P", "8_next:N", "9_hit:B"}},
      {"Loop", 6, false, {"1_next:N", "2_hit:B"}},
      {"Loop", 7, true, {"1_next:N", "2_prevcam:P", "3_prevnext:PN", "4_prevshutter:P", "5_next:N", "7_prevplay:P",
                         "8_next:N", "9_hit:B"}},
      {"Loop", 8, false, {"1_next:N", "2_hit:B"}},
      {"If", 1, true, {"1:N", "2:P", "3:PN", "4:P", "5:N", "6:P", "7:PN", "8:P", "9:B", "10:B", "11:B"}},
      {"If", 2, false, {"1:N", "2:B"}},
      {"If", 3, false, {"1:N", "2:B"}},
      {"If", 4, true, {"1:N", "2:P", "3:PN", "4:P", "5:N", "6:P", "7:PN", "8:P", "9:P", "10:PN", "11:P", "12:P",
                       "13:P", "14:B", "15:B"}},
      {"If", 5, false, {"1:N", "2:B"}},
      {"If", 6, false, {"1:N", "2:B"}},
      {"Jump", 1, true, {"1:N", "2:P", "3:PN", "6:P", "7:N", "8:B", "9:B"}},
      {"Jump", 2, true, {"1:N", "2:P", "3:PN", "5:P", "6:P", "7:N", "8:B", "9:B"}},
      {"Mixed", 1, false, {"1:B"}},
  };
  return table;
}

// Sequence 4 gives Views/2D/TutorialUI/Explanation/Sequence/Stage4, with no zero in front of the
// number.
std::string StagePath(const StageTable& s) { return kExplanation + std::string(s.group) + "/Stage" + std::to_string(s.stage); }

// Stage 1 with suffix 2_prevcam gives Stage_01_shot_comment2_prevcam. The same name serves as
// object name and as the part the sprite's name must contain.
std::string BalloonName(int stage, const std::string& suffix) {
  return std::string("Stage_") + (stage < 10 ? "0" : "") + std::to_string(stage) + "_shot_comment" + suffix;
}

RectTransform* RectOf(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

// Returns null for a missing child instead of failing, so callers can test for absence as well as
// presence.
GameObject* Child(GameObject* parent, const char* name) {
  Transform* t = parent->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

// A rectangle in canvas units as (left, bottom, right, top).
std::vector<float> Box(GameObject* object) {
  // Corners 0 and 2 are taken as lower left and upper right, which describes the whole rectangle
  // only while it is not rotated.
  Vector3 c[4];
  RectOf(object)->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: (0, 0, 10, 10)
// and (10, 0, 20, 10) are clear of each other.
bool Overlaps(const std::vector<float>& a, const std::vector<float>& b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

using TutorialContent = LaunchTest;

TEST_F(TutorialContent, EveryBalloonIsInPlaceWithTheArrowsOrButtonItsTagAsks) {
  Build();
  int count = 0;
  for (const StageTable& stage : Table()) {
    for (const std::string& entry : stage.balloons) {
      // An entry is cut at its colon: 3_prevnext:PN becomes the suffix 3_prevnext and the tags PN.
      const std::string suffix = entry.substr(0, entry.find(':'));
      const std::string tags = entry.substr(entry.find(':') + 1);
      const std::string path = StagePath(stage) + "/" + BalloonName(stage.stage, suffix);
      GameObject* balloon = GameObject::Find(path);
      ASSERT_NE(balloon, nullptr) << path;
      // Counted only after the balloon was found, so the total at the end speaks for objects in
      // the scene.
      ++count;
      EXPECT_FALSE(balloon->activeSelf()) << path;
      EXPECT_NE(balloon->GetComponent<CanvasGroup>(), nullptr) << path;
      auto* image = balloon->GetComponent<Image>();
      ASSERT_NE(image, nullptr) << path;
      ASSERT_NE(image->sprite(), nullptr) << path;
      EXPECT_NE(image->sprite()->name().find(BalloonName(stage.stage, suffix)), std::string::npos) << path;

      const bool isButton = tags.find('B') != std::string::npos;
      // Checked both ways: a balloon without the B tag must not have a button, and its image must
      // not catch taps either.
      EXPECT_EQ(balloon->GetComponent<BaseButton>() != nullptr, isButton) << path;
      EXPECT_EQ(image->raycastTarget(), isButton) << path;
      for (const char* arrow : {"prev", "next"}) {
        // The first letter of the child's name selects the tag, p for P and otherwise N.
        const bool wanted = tags.find(arrow[0] == 'p' ? 'P' : 'N') != std::string::npos;
        GameObject* child = Child(balloon, arrow);
        // Presence must match the tag exactly, so an arrow too many fails like a missing one.
        // After this, a null child is simply one that was not wanted.
        ASSERT_EQ(child != nullptr, wanted) << path << "/" << arrow;
        if (!child) continue;
        auto* button = child->GetComponent<BaseButton>();
        ASSERT_NE(button, nullptr) << path << "/" << arrow;
        EXPECT_EQ(button->expandClickableSize, 40) << path << "/" << arrow;
        EXPECT_TRUE(child->GetComponent<Image>()->raycastTarget()) << path << "/" << arrow;
      }
      // Catches children other than the two arrows. PN must give 2 and B alone 0.
      EXPECT_EQ(balloon->transform()->childCount(), static_cast<int>(tags.find('P') != std::string::npos) +
                                                        static_cast<int>(tags.find('N') != std::string::npos))
          << path;
    }
  }
  // Guards the table itself: dropping an entry would otherwise just check less.
  EXPECT_EQ(count, 149);
}

TEST_F(TutorialContent, TheGuidedStagesHaveTheirOwnHiddenRoutePicture) {
  Build();
  int routes = 0;
  for (const StageTable& stage : Table()) {
    GameObject* route = GameObject::Find(StagePath(stage) + "/Route");
    ASSERT_EQ(route != nullptr, stage.route) << StagePath(stage);
    if (!route) continue;
    ++routes;
    EXPECT_FALSE(route->activeSelf());
    auto* image = route->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    // The picture is authored fully transparent as well as inactive, so activating the object is
    // not enough to make it visible.
    EXPECT_FLOAT_EQ(image->color().a, 0);
    EXPECT_FALSE(image->raycastTarget());
    // The pivot is the upper left corner, so the route's position is that of its upper left
    // corner.
    EXPECT_EQ(RectOf(route)->pivot(), Vector2(0, 1));
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->texture()->width(), 800);
    EXPECT_EQ(image->sprite()->texture()->height(), 600);
  }
  EXPECT_EQ(routes, 12);
}

TEST_F(TutorialContent, BalloonsSitOnTheCanvasClearOfTheControlsTheTutorialsLift) {
  Build();
  const std::vector<float> canvas = Box(GameObject::Find("Views/2D/TutorialUI"));
  // Confirms the canvas units first, since every box below is compared in them.
  ASSERT_FLOAT_EQ(canvas[2] - canvas[0], 2560);
  // The order matters for reading a failure: the number printed after the balloon's path is the
  // index in this list, from 0 for the shot button to 5 for the B button.
  const std::vector<std::vector<float>> controls = {
      Box(GameObject::Find("ProgramColumn/GameButtons/ShotButton")),
      Box(GameObject::Find("CommandPanelTab/GamePlayButton")),
      Box(GameObject::Find("UI/Game/ShutterBar")),
      Box(GameObject::Find("UI/Game/ShotShutterButton")),
      Box(GameObject::Find("UI/Game/ABButtons/AButton")),
      Box(GameObject::Find("UI/Game/ABButtons/BButton")),
  };
  for (const StageTable& stage : Table()) {
    for (const std::string& entry : stage.balloons) {
      const std::string path = StagePath(stage) + "/" + BalloonName(stage.stage, entry.substr(0, entry.find(':')));
      const std::vector<float> box = Box(GameObject::Find(path));
      // Touching the canvas edge is allowed, crossing it is not.
      EXPECT_TRUE(box[0] >= canvas[0] && box[1] >= canvas[1] && box[2] <= canvas[2] && box[3] <= canvas[3]) << path;
      for (size_t i = 0; i < controls.size(); ++i) EXPECT_FALSE(Overlaps(box, controls[i])) << path << " " << i;
    }
  }
}

TEST_F(TutorialContent, TheMarkersSitInTheLayerWithTheirCircles) {
  Build();
  for (const char* name : {"TutorialAttentionCircle", "TutorialAttentionRect", "TutorialAttentionSlider",
                           "TutorialAttentionABtn", "TutorialAttentionABBtn"}) {
    GameObject* marker = GameObject::Find(std::string("Views/2D/TutorialUI/Attention/") + name);
    ASSERT_NE(marker, nullptr) << name;
    // The marker objects stay active and only their circles are hidden, so this must hold before
    // any Show.
    EXPECT_TRUE(marker->activeSelf()) << name;
    for (const char* circle : {"Circle1", "Circle2", "Circle3"}) {
      GameObject* c = Child(marker, circle);
      ASSERT_NE(c, nullptr) << name << "/" << circle;
      // The circles lie over the control they point at and must not take the tap meant for it.
      EXPECT_FALSE(c->GetComponent<Image>()->raycastTarget()) << name << "/" << circle;
    }
  }
}

TEST_F(TutorialContent, TheExamplePictureHoldsEighteenPicturesNamedAfterTheirSlots) {
  Build();
  auto* example = GameObject::Find("CommandPanelTab/TutorialExampleImage")->GetComponent<TutorialExampleImage>();
  ASSERT_NE(example, nullptr);
  using E = TutorialExampleImage;
  // Pairs each name with a pointer to the member that holds the picture, so two pictures swapped
  // between members are noticed although both are set.
  const std::pair<const char*, std::shared_ptr<Sprite> E::*> slots[] = {
      {"SEQUENCE_1", &E::SEQUENCE_1}, {"SEQUENCE_2", &E::SEQUENCE_2}, {"SEQUENCE_4_1", &E::SEQUENCE_4_1},
      {"SEQUENCE_4_2", &E::SEQUENCE_4_2}, {"SEQUENCE_6", &E::SEQUENCE_6}, {"LOOP_1", &E::LOOP_1},
      {"LOOP_3", &E::LOOP_3}, {"LOOP_5", &E::LOOP_5}, {"LOOP_7", &E::LOOP_7}, {"LOOP_7_2", &E::LOOP_7_2},
      {"IF_1_1", &E::IF_1_1}, {"IF_1_2", &E::IF_1_2}, {"IF_4_1", &E::IF_4_1}, {"IF_4_2", &E::IF_4_2},
      {"IF_4_3", &E::IF_4_3}, {"JUMP_1", &E::JUMP_1}, {"JUMP_2", &E::JUMP_2}, {"JUMP_2_2", &E::JUMP_2_2},
  };
  for (const auto& [name, field] : slots) {
    // Applies the member pointer to the scene's component, which reads the field the pair names.
    const std::shared_ptr<Sprite>& sprite = example->*field;
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->name(), name);
    // The same 560 x 420 that SetSprite gives the rectangle, so a picture is shown without being
    // stretched.
    EXPECT_EQ(sprite->texture()->width(), 560) << name;
    EXPECT_EQ(sprite->texture()->height(), 420) << name;
  }
}

}  // namespace
