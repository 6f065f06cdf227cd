// The stage map on the real scene: the icons' state on a fresh and a seeded save, labels, scrolling, the entry
// that stays busy until the icons are in, the ending button, and the tap that closes the circle on the icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapFixture.h"
#include "core/overlays/Effect.h"
#include "core/overlays/ViewUtils.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "screens/map/ChildIconSprite.h"

namespace {

using Stage = GameViewUtil::Stage;

// Gives an empty string both for an object without an Image and for an Image without a sprite, so
// a missing picture shows up as a failed comparison. The object itself must exist, since it is
// dereferenced unchecked.
std::string PictureOf(GameObject* object) {
  Image* image = object->GetComponent<Image>();
  if (!image || !image->sprite()) return "";
  return image->sprite()->texture()->name();
}

TEST_F(MapFixture, AFreshSaveOpensOnlyTheFirstStageWithTheCryingBoyAndGreysTheEndingButton) {
  LaunchWithSave();
  EnterMap();
  // EnterMap returns while the mixed row is still coming in. The extra half second is what lets
  // the loop below expect every icon to be active.
  headless->RunFor(0.5f);
  Map* map = TheMap();
  // The sizes are asserted first because the loop would pass without checking anything on an empty
  // map.
  ASSERT_EQ(map->allIconMap.size(), 39u);
  ASSERT_EQ(map->iconMap.size(), 39u);
  for (const auto& [stage, icon] : map->iconMap) {
    SCOPED_TRACE(EnumCommon::Name(stage));
    // Every expectation in the loop follows from this flag: one icon gets a face, a number
    // background and a working button, and the other 38 get the lock and an active ShadowOff.
    const bool open = stage == Stage::SEQUENCE_1;
    auto* face = Part(icon, "ChildIcon")->GetComponent<ChildIconSprite>();
    EXPECT_EQ(Part(icon, "ChildIcon")->GetComponent<Image>()->sprite(), open ? face->boyCry : face->lockIcon);
    EXPECT_TRUE(icon->gameObject()->activeSelf()) << "every icon has come in";
    EXPECT_EQ(icon->button->IsInteractable(), open);
    EXPECT_EQ(Part(icon, "IconNoStar")->activeSelf(), open);
    EXPECT_FALSE(Part(icon, "IconStar")->activeSelf());
    EXPECT_EQ(Part(icon, "NumBg")->activeSelf(), open);
    ASSERT_NE(icon->ShadowRoot, nullptr);
    // The shadow hangs in the Shadow/IconContainer branch and not directly under its icon.
    EXPECT_EQ(icon->ShadowRoot->transform()->parent()->gameObject()->name(), "IconContainer");
    EXPECT_EQ(icon->ShadowRoot->transform()->parent()->parent()->gameObject()->name(), "Shadow");
    EXPECT_EQ(icon->ShadowOff->activeSelf(), !open);
  }
  EXPECT_FALSE(map->EdButton->IsInteractable());
  EXPECT_EQ(PictureOf(GameObject::Find("CompleteStatus/NumberNumerator")), "0");
  EXPECT_FLOAT_EQ(RectAt("CompleteStatus/Icon")->anchoredPosition().x, 38);

  // A full second is as long as the tap tests further down allow for the game screen to be
  // entered, so a locked icon that did react would have changed the state by then.
  ASSERT_TRUE(headless->TapObject("DravoIconContainer/StageIcon (1)/IconBg"));
  headless->RunFor(1);
  EXPECT_EQ(StateManager::Instance().currentStateKey, State::StageSelect) << "a locked stage does not open";
  EXPECT_FALSE(Effect::instance()->circleMask->activeSelf());
}

TEST_F(MapFixture, IconsAreLabelledWithTheCourseAndTheNumberAndMixedStagesInBandsOfFive) {
  struct Case {
    Stage stage;
    const char* category;  // empty: no category and no hyphen
    const char* number;
    // With a category and a hyphen in front, the number moves right to 28.95; alone it sits in the
    // middle at 0.
    float numberX;
  };
  // Mixed stages restart their number every five: MIXED_7 is the second of its band and shows 2,
  // MIXED_15 is the fifth of the third band and shows 5. The other courses show their own number
  // behind the course digit.
  const Case cases[] = {
      {Stage::SEQUENCE_1, "1", "1", 28.95f}, {Stage::LOOP_3, "2", "3", 28.95f}, {Stage::IF_6, "3", "6", 28.95f},
      {Stage::JUMP_2, "4", "2", 28.95f},     {Stage::MIXED_1, "", "1", 0},      {Stage::MIXED_7, "", "2", 0},
      {Stage::MIXED_15, "", "5", 0},
  };
  // The map is not entered in this test, so the labels have to be in place once the launch is
  // over.
  LaunchWithSave();
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumCommon::Name(c.stage));
    MapIcon* icon = IconOf(c.stage);
    // The conversion to std::string makes this compare text; two const char pointers would compare
    // addresses.
    const bool prefixed = std::string(c.category) != "";
    EXPECT_EQ(Part(icon, "StageNumber1")->activeSelf(), prefixed);
    EXPECT_EQ(Part(icon, "StageHyphen")->activeSelf(), prefixed);
    if (prefixed) {
      EXPECT_EQ(PictureOf(Part(icon, "StageNumber1")), c.category);
      EXPECT_EQ(PictureOf(Part(icon, "StageHyphen")), "hyphen");
    }
    EXPECT_EQ(PictureOf(Part(icon, "StageNumber2")), c.number);
    EXPECT_FLOAT_EQ(Part(icon, "StageNumber2")->transform()->localPosition().x, c.numberX);
  }
}

TEST_F(MapFixture, SavedProgressShowsFacesStarsAndCounts) {
  // Three clears and one star give the counters 3 and 1 checked at the end. SEQUENCE_3 is cleared
  // without a star, which separates the two flags.
  LaunchWithSave([] {
    for (Stage stage : {Stage::SEQUENCE_1, Stage::SEQUENCE_2, Stage::SEQUENCE_3}) UserModel::ClearStage(stage);
    UserModel::StarStage(Stage::SEQUENCE_2);
  });
  EnterMap();
  auto face = [](Stage stage) { return Part(IconOf(stage), "ChildIcon")->GetComponent<Image>()->sprite(); };
  // The reference sprites are taken from the first icon and compared with those on other icons, so
  // the icons must all use the same set of faces.
  auto* faces = Part(IconOf(Stage::SEQUENCE_1), "ChildIcon")->GetComponent<ChildIconSprite>();
  EXPECT_EQ(face(Stage::SEQUENCE_1), faces->boy1);
  EXPECT_EQ(face(Stage::SEQUENCE_2), faces->girl1);
  EXPECT_EQ(face(Stage::SEQUENCE_4), faces->girlCry) << "opened by the clear before it, not cleared itself";
  // Only the stage directly after a cleared one opens: clearing SEQUENCE_3 opens SEQUENCE_4, and
  // SEQUENCE_5 stays locked because SEQUENCE_4 is not cleared.
  EXPECT_EQ(face(Stage::SEQUENCE_5), faces->lockIcon);
  EXPECT_TRUE(Part(IconOf(Stage::SEQUENCE_2), "IconStar")->activeSelf()) << "shown although set-up hid the flag";
  EXPECT_FALSE(Part(IconOf(Stage::SEQUENCE_2), "IconNoStar")->activeSelf());
  EXPECT_TRUE(Part(IconOf(Stage::SEQUENCE_3), "IconNoStar")->activeSelf());
  EXPECT_EQ(PictureOf(GameObject::Find("CompleteStatus/NumberNumerator")), "3");
  EXPECT_EQ(PictureOf(GameObject::Find("StarStatus/NumberNumerator")), "1");
}

TEST_F(MapFixture, TheMapOpensAtTheStartAndOnTheMixedRowAfterAMixedStage) {
  struct Case {
    Stage lastShown;
    float x;
  };
  LaunchWithSave();
  // A mixed stage stands between cases that open at the start, so an offset kept from the previous
  // entry would show. At -1890 the board's x of 1890, where the mixed row begins, lies at the left
  // edge of the window.
  for (const Case c : {Case{Stage::NONE, 0}, Case{Stage::LOOP_2, 0}, Case{Stage::MIXED_3, -1890},
                       Case{Stage::SEQUENCE_1, 0}, Case{Stage::MIXED_15, -1890}}) {
    SCOPED_TRACE(EnumCommon::Name(c.lastShown));
    // From the second case on, the map is already the current screen. Going to the title first
    // makes each case a real entry; EnterMap's own checks could not tell a skipped one.
    if (StateManager::Instance().currentStateKey == State::StageSelect) {
      StateManager::Instance().Goto(State::Title);
      Frames(1);
    }
    // Left scrolled elsewhere, as a drag would leave it: the entry starts again from the left edge.
    ViewUtils::SetRectAnchorX(TheMap()->ScrollContent.get(), -700);
    EnterMap(c.lastShown);
    EXPECT_FLOAT_EQ(ScrollX(), c.x);
  }
}

TEST_F(MapFixture, TheEntryStaysBusyUntilTheConditionalRowIsInAndRefusesAnEarlierSwitch) {
  LaunchWithSave();
  LogSink::Clear();
  // These are EnterMap's steps without its wait, because the test has to act while the entry is
  // still running.
  ApplicationGlobal::tempStage = Stage::NONE;
  StateManager::Instance().Goto(State::StageSelect);
  Frames(3);
  ASSERT_TRUE(StateManager::Instance().isProcessing);
  // The button still takes the tap, but the state manager turns the switch down with one log line
  // and the map stays current.
  ASSERT_TRUE(headless->TapObject("StageSelect/TitleButton"));
  Frames(2);
  EXPECT_EQ(LogSink::Count("now processing."), 1);
  EXPECT_EQ(StateManager::Instance().currentStateKey, State::StageSelect);

  Map* map = TheMap();
  MapIcon* lastConditional = map->trindleIconList.back();
  MapIcon* lastMixed = map->mix1IconList.back();
  // Waiting for the log line stops at the moment of the report. A fixed, longer wait could run
  // past the short time in which the conditional row is in and the mixed row is not.
  ASSERT_TRUE(headless->RunUntil([] { return LogSink::Contains("[StageSelect] EnterComplete"); }, 2));
  EXPECT_TRUE(lastConditional->gameObject()->activeSelf());
  EXPECT_FALSE(lastMixed->gameObject()->activeSelf()) << "the entry is reported before the mixed row is in";
  EXPECT_FALSE(StateManager::Instance().isProcessing);
  EXPECT_FLOAT_EQ(map->EdButton->transform()->localScale().x, 0);
  headless->RunFor(0.5f);
  EXPECT_TRUE(lastMixed->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(map->EdButton->transform()->localScale().x, 1) << "the ending button grows in last";
}

TEST_F(MapFixture, TheEndingButtonOpensAfterAnyMixedBandAndAResetGreysItAtOnce) {
  LaunchWithSave([] { UserModel::CompleteStage(Stage::MIXED_10); });
  Map* map = TheMap();
  EXPECT_TRUE(map->EdButton->IsInteractable()) << "MIXED_10 alone is enough";
  // No frame runs between the changes to the save and the checks, so the button has to follow
  // within each call.
  UserModel::Reset();
  EXPECT_FALSE(map->EdButton->IsInteractable());
  // Only the end of a band counts: MIXED_4 leaves the button grey and MIXED_5 opens it, just as
  // MIXED_10 did alone.
  UserModel::ClearStage(Stage::MIXED_4);
  EXPECT_FALSE(map->EdButton->IsInteractable());
  UserModel::ClearStage(Stage::MIXED_5);
  EXPECT_TRUE(map->EdButton->IsInteractable());

  EnterMap();
  // The button grows from scale 0 after the icons are in, so it needs this time before it can be
  // tapped.
  headless->RunFor(1);
  ASSERT_TRUE(headless->TapObject("ScrollContent/EdButton"));
  Frames(2);
  // The state key changes within two frames, well before the map's objects are hidden. The key
  // alone therefore does not tell that the exit is over.
  EXPECT_EQ(StateManager::Instance().currentStateKey, State::Ending);
  // The map fades to black for a second before its objects go.
  headless->RunFor(0.5f);
  GameObject* black = Effect::instance()->blackOverlay.get();
  EXPECT_TRUE(black->activeSelf());
  EXPECT_TRUE(GameObject::Find("UI/StageSelect")->activeSelf());
  ASSERT_TRUE(headless->RunUntil([] { return LogSink::Contains("[StageSelect] ExitComplete"); }, 1));
  EXPECT_FALSE(GameObject::Find("UI/StageSelect")->activeSelf());
  // activeSelf is the icon's own flag, so hiding the parent screen would not clear it: the exit
  // has to switch the icon off as well.
  EXPECT_FALSE(TheMap()->iconMap.at(Stage::SEQUENCE_1)->gameObject()->activeSelf());
  EXPECT_NEAR(black->GetComponent<Image>()->color().a, 0.4f, 1e-4) << "back to its dimming alpha for the ending";
}

// Taps an icon and follows the circle close to the game screen's entry.
struct TapCase {
  // Becomes the suffix of the generated test's name, so it must be unique in the suite and made of
  // letters, digits or underscores.
  const char* name;
  // Decides where the map opens, and with it how far the board is scrolled when the icon is
  // tapped.
  Stage lastShown;
  const char* icon;
  Stage stage;
};

class MapTap : public MapFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(MapTap, TheCircleClosesOnTheTappedIconAndTheGameScreenGetsTheStageAndThePoint) {
  const TapCase& c = GetParam();
  // Every stage is opened because a locked icon ignores the tap.
  LaunchWithSave([] { UserModel::OpenAllStage(); });
  EnterMap(c.lastShown);
  headless->RunFor(1);
  RectTransform* bg = RectAt(c.icon);
  ASSERT_NE(bg, nullptr);
  // Measured before the tap, with the entry over and the map still active. The same point is then
  // expected in two forms: in world space for the mask and in canvas units from the top-left
  // corner for the game screen.
  const Vector3 iconCentre = CentreOf(bg);
  const Vector2 expected = FromCanvasTopLeft(iconCentre);

  ASSERT_TRUE(headless->TapObject(c.icon));
  // A quarter of a second falls inside the close: the mask is already active and the game screen
  // has not been entered yet.
  headless->RunFor(0.25f);
  Effect* effect = Effect::instance();
  ASSERT_TRUE(effect->circleMask->activeInHierarchy());
  const Vector3 maskCentre = effect->circleMaskRect->position();
  EXPECT_NEAR(maskCentre.x, iconCentre.x, 2) << "the circle closes on the icon itself";
  EXPECT_NEAR(maskCentre.y, iconCentre.y, 2);
  EXPECT_TRUE(game->entries.empty()) << "the game screen waits for the circle";

  ASSERT_TRUE(headless->RunUntil([this] { return !game->entries.empty(); }, 1));
  ASSERT_EQ(game->entries.size(), 1u);
  EXPECT_EQ(StageOf(game->entries[0]), c.stage);
  const Vector2 handed = ClickPosOf(game->entries[0]);
  EXPECT_NEAR(handed.x, expected.x, 2);
  EXPECT_NEAR(handed.y, expected.y, 2);
  // This comparison has no tolerance, unlike those with the measured centre, because the mask and
  // the option must carry the very same point.
  EXPECT_EQ(effect->circleMaskRect->anchoredPosition(), handed) << "the game screen opens where the map closed";
  EXPECT_FALSE(GameObject::Find("UI/StageSelect")->activeSelf());
}

// The first case taps with the board at 0 and the second with it at -1890. A click point that left
// out the scroll would pass the first and miss by 1890 units in the second.
INSTANTIATE_TEST_SUITE_P(
    EachEndOfTheScroll, MapTap,
    ::testing::Values(TapCase{"Start", Stage::NONE, "MarboIconContainer/StageIcon (1)/IconBg", Stage::SEQUENCE_1},
                      TapCase{"MixedEnd", Stage::MIXED_2, "MixIconContainer/StageIcon (15)/IconBg", Stage::MIXED_15}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

TEST_F(MapFixture, ASecondTapDuringTheCloseChangesNothingUntilTheMapIsEnteredAgain) {
  LaunchWithSave([] { UserModel::OpenAllStage(); });
  EnterMap();
  headless->RunFor(1);
  // Drops the lines logged so far, so the counts of game entries and exits below cover only the
  // two taps.
  LogSink::Clear();
  ASSERT_TRUE(headless->TapObject("MarboIconContainer/StageIcon (2)/IconBg"));
  headless->RunFor(0.2f);
  const Vector2 closingOn = Effect::instance()->circleMaskRect->anchoredPosition();
  ASSERT_TRUE(headless->TapObject("DravoIconContainer/StageIcon (3)/IconBg"));
  headless->RunFor(0.1f);
  EXPECT_EQ(Effect::instance()->circleMaskRect->anchoredPosition(), closingOn) << "the first close goes on";
  // Long enough for the first close to finish and for a second entry, had the later tap caused
  // one, to appear in the records.
  headless->RunFor(1.5f);

  ASSERT_EQ(game->entries.size(), 1u);
  EXPECT_EQ(StageOf(game->entries[0]), Stage::SEQUENCE_2);
  EXPECT_EQ(LogSink::Count("[Game] EnterComplete"), 1);
  EXPECT_EQ(LogSink::Count("[Game] ExitComplete"), 0) << "the stage is not torn down and set up again";

  // Back on the map, an icon takes a tap again.
  EnterMap();
  headless->RunFor(1);
  ASSERT_TRUE(headless->TapObject("DravoIconContainer/StageIcon (3)/IconBg"));
  headless->RunFor(1);
  // The recorder keeps its entries across visits, so the second visit is found at index 1.
  ASSERT_EQ(game->entries.size(), 2u);
  EXPECT_EQ(StageOf(game->entries[1]), Stage::LOOP_3);
}

TEST_F(MapFixture, TheFirstIconOfEveryRowAndTheTwoButtonsAreOnScreenWhenTheMapOpensAtTheStart) {
  LaunchWithSave();
  EnterMap();
  ASSERT_FLOAT_EQ(ScrollX(), 0);
  RectTransform* content = TheMap()->ScrollContent.get();
  RectTransform* viewport = RectAt("StageSelect/Map/Scroll View/Viewport");
  Vector3 view[4];
  viewport->GetWorldCorners(view);
  const char* objects[] = {
      "MarboIconContainer/StageIcon (1)",   "DravoIconContainer/StageIcon (1)", "TrindleIconContainer/StageIcon (1)",
      "JumpIconContainer/StageIcon (1)",    "MixIconContainer/StageIcon (1)",   "ScrollContent/OpButton",
      "ScrollContent/EdButton",
  };
  for (const char* path : objects) {
    SCOPED_TRACE(path);
    RectTransform* rect = RectAt(path);
    ASSERT_NE(rect, nullptr);
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right. They are checked twice: in the
    // board's own units, which do not depend on the scroll, and in world space against the
    // viewport.
    const float left = content->InverseTransformPoint(corners[0]).x;
    const float right = content->InverseTransformPoint(corners[2]).x;
    EXPECT_GE(left, 0);
    EXPECT_LE(right, 2400) << "within the first 2400 units of the board";
    EXPECT_GE(corners[0].x, view[0].x);
    EXPECT_LE(corners[2].x, view[2].x) << "inside the visible window";
    EXPECT_GE(corners[0].y, view[0].y);
    EXPECT_LE(corners[2].y, view[2].y);
  }
  // No mixed icon may begin left of 1890, or it would be cut off when the map opens at -1890. The
  // first one also has to end by 2400, so it is visible from both positions.
  for (MapIcon* icon : TheMap()->mix1IconList) {
    Vector3 corners[4];
    static_cast<RectTransform*>(icon->transform())->GetWorldCorners(corners);
    EXPECT_GE(content->InverseTransformPoint(corners[0]).x, 1890) << icon->gameObject()->name();
  }
}

}  // namespace
