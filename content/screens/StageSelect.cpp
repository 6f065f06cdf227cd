/*
 * Builds the stage selection screen: backdrops, a horizontally scrolled map of stage icons, three
 * corner buttons and the snack overlay. Positions come from small functions that return lists of
 * points; a row turns each point into an icon, and the map component keeps references to the rows,
 * titles, buttons and counters. The map and its icons are wired while they are built, whereas the
 * screen's state component is wired at the end, and only if the scene has it.
 */
#include "content/screens/StageSelect.h"

#include <memory>
#include <string>
#include <vector>

#include "content/UiParts.h"
#include "content/screens/ScreenParts.h"
#include "core/ui/BaseButton.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/OpenSnackOverlay.h"
#include "screens/StageSelectState.h"
#include "screens/layout/BaseScrollRect.h"
#include "screens/layout/SafeAreaUI.h"
#include "screens/map/ChildIconSprite.h"
#include "screens/map/Map.h"
#include "screens/map/MapIcon.h"
#include "screens/map/UserStatus.h"

namespace SceneAreas {

namespace {

using namespace UiParts;
using ScreenParts::LoadedPicture;
using ScreenParts::ScreenRoot;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopCentre{0.5f, 1};
constexpr Vector2 kBottomCentre{0.5f, 0};

// The scrolled board: the four course rows on the left, the mixed stages from x 1890 on.
constexpr float kContentWidth = 4500;
// Icons are 170 wide and a course row steps by 180, so neighbours are 10 apart. The mixed stages
// step by only 170, but they alternate between two heights 200 apart.
constexpr Vector2 kIconSize{170, 170};
// The longest course row has 8 icons: the last centre is at 420 + 7 * 180 = 1680 and its right
// edge at 1765, clear of the mixed area.
constexpr float kRowStartX = 420;
constexpr float kRowStepX = 180;
// Heights are measured from the board's top edge, so they are negative downwards. Course rows lie
// 230 apart, which leaves 60 between icons.
constexpr float kSequenceRowY = -330;
constexpr float kLoopRowY = -560;
constexpr float kIfRowY = -790;
constexpr float kJumpRowY = -1020;
constexpr float kTitleX = 200;
constexpr Vector2 kTitleSize{300, 120};
// With 15 mixed stages the last centre is at 2000 + 14 * 170 = 4380 and its right edge at 4465,
// just inside the content width of 4500. More stages need a wider board.
constexpr float kMixedStartX = 2000;
constexpr float kMixedStepX = 170;
constexpr float kMixedUpperY = -560;
constexpr float kMixedLowerY = -760;
constexpr Vector2 kOpButtonPosition{470, -140};
constexpr Vector2 kEdButtonPosition{2150, -1020};
constexpr Vector2 kMapButtonSize{300, 140};
constexpr Vector2 kShadowOffset{10, -12};

const Color kIconBgColor{1, 1, 1, 0.3f};
const Color kNumBgColor{0.2f, 0.2f, 0.25f, 0.8f};
const Color kStageTitleColor{1, 1, 1, 0.6f};
const Color kStarColor{1, 0.85f, 0.2f, 1};
const Color kNoStarColor{0.6f, 0.6f, 0.6f, 1};
const Color kShadowMixColor{0, 0, 0, 0.35f};
const Color kShadowOffColor{0, 0, 0, 0.15f};
const Color kShadowBaseColor{0, 0, 0, 0.25f};
const Color kTitleColor{0.95f, 0.95f, 0.95f, 1};

GameObject* PlacedPicture(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                          Color color, bool active = true) {
  GameObject* object = Placed(name, parent, anchor, kCentre, position, size, active);
  AddImage(object, false, color);
  return object;
}

// The eleven pictures every icon's face chooses from.
struct Faces {
  // Made once per map and handed to each icon, so the 39 icons do not each create their own set.
  std::shared_ptr<Sprite> boy[4], girl[4], boyCry, girlCry, lock;

  Faces() {
    for (int i = 0; i < 4; ++i) {
      // Gives 120, 160, 200 and 240 for the four faces. A fifth step would be 280, which no longer
      // fits in eight bits.
      const auto shade = static_cast<uint8_t>(120 + 40 * i);
      boy[i] = FlatSprite("boy" + std::to_string(i + 1), Color32(80, 120, shade, 255));
      girl[i] = FlatSprite("girl" + std::to_string(i + 1), Color32(shade, 100, 130, 255));
    }
    boyCry = FlatSprite("boyCry", Color32(90, 110, 160, 255));
    girlCry = FlatSprite("girlCry", Color32(160, 110, 130, 255));
    lock = FlatSprite("lockIcon", Color32(110, 110, 110, 255));
  }

  // The face component has separate named fields, so the arrays are spread out by hand: index 0
  // goes to number 1, index 3 to number 4.
  void FillInto(ChildIconSprite* face) const {
    face->boy1 = boy[0];
    face->boy2 = boy[1];
    face->boy3 = boy[2];
    face->boy4 = boy[3];
    face->girl1 = girl[0];
    face->girl2 = girl[1];
    face->girl3 = girl[2];
    face->girl4 = girl[3];
    face->boyCry = boyCry;
    face->girlCry = girlCry;
    face->lockIcon = lock;
  }
};

// The drop shadow each icon makes of itself: root, Wrapper, and the three looks.
Prefab MapIconShadow() {
  // The prefab holds a function that builds the shadow, rather than a finished object. It captures
  // nothing and uses only constants of this file, so it can run after this function has returned.
  return Prefab{"MapIconShadow", [] {
                  GameObject* root = CreateUiObject("MapIconShadow");
                  UiParts::Rect(root)->SetLayout(kCentre, kCentre, kCentre, Vector2::zero(), kIconSize);
                  GameObject* wrapper = Full("Wrapper", root->transform());
                  // Moving the wrapper shifts all three looks together, 10 to the right and 12
                  // down, and leaves the root at the icon's own position.
                  UiParts::Rect(wrapper)->SetAnchoredPosition(kShadowOffset);
                  AddImage(Full("ShadowMix", wrapper->transform()), false, kShadowMixColor);
                  AddImage(Full("ShadowOff", wrapper->transform()), false, kShadowOffColor);
                  AddImage(Full("ShadowBase", wrapper->transform()), false, kShadowBaseColor);
                  return root;
                }};
}

// Builds one icon, centred on the given point of the row. The children are stacked in the order
// they are created, and each is stored in the MapIcon component. The number appears only in the
// object's name; the digit pictures get no sprite here.
MapIcon* StageIcon(int number, Transform* row, Vector2 position, const Faces& faces) {
  GameObject* icon = Placed("StageIcon (" + std::to_string(number) + ")", row, kTopLeft, kCentre, position, kIconSize);
  auto* map = icon->AddComponent<MapIcon>();
  Transform* t = icon->transform();
  map->IconBase = MakeRef(Picture("IconBase", t));
  GameObject* bg = Full("IconBg", t);
  // This clear-looking layer is the icon's touch surface. The pictures placed over it through
  // PlacedPicture take no touches, so a tap on the face or the digits still reaches this button.
  AddImage(bg, true, kIconBgColor);
  AddButton(bg)->useScaleAction = false;
  map->IconBg = MakeRef(bg);
  GameObject* child = PlacedPicture("ChildIcon", t, kCentre, Vector2(0, 10), Vector2(110, 110), Color::white());
  auto* face = child->AddComponent<ChildIconSprite>();
  faces.FillInto(face);
  map->childIcon = MakeRef(face);
  map->NumBg = MakeRef(PlacedPicture("NumBg", t, kBottomCentre, Vector2(0, 10), Vector2(130, 64), kNumBgColor));
  map->StageTitle =
      MakeRef(PlacedPicture("StageTitle", t, kTopCentre, Vector2(0, -12), Vector2(120, 20), kStageTitleColor));
  // The digits sit at equal distances left and right of the hyphen. The distance is MapIcon's own
  // constant, so the layout built here stays in step with that class if it changes.
  map->StageNumber1 =
      MakeRef(PlacedPicture("StageNumber1", t, kCentre, Vector2(-MapIcon::kNumberAfterHyphenX, -58), Vector2(44, 60),
                            Color::white()));
  map->StageHyphen =
      MakeRef(PlacedPicture("StageHyphen", t, kCentre, Vector2(0, -58), Vector2(44, 60), Color::white()));
  map->StageNumber2 =
      MakeRef(PlacedPicture("StageNumber2", t, kCentre, Vector2(MapIcon::kNumberAfterHyphenX, -58), Vector2(44, 60),
                            Color::white()));
  const Vector2 starAnchor{1, 1};
  // Both stars have the same place and size, so while both are active the later one, IconStar,
  // covers the other.
  map->IconNoStar = MakeRef(PlacedPicture("IconNoStar", t, starAnchor, Vector2(-20, -20), Vector2(50, 50), kNoStarColor));
  map->IconStar = MakeRef(PlacedPicture("IconStar", t, starAnchor, Vector2(-20, -20), Vector2(50, 50), kStarColor));
  // Each icon stores its own template; no shadow object is created at this point.
  map->shadowTemplate = MapIconShadow();
  return map;
}

// A row container over the whole board with its icons at the given points.
GameObject* Row(const std::string& name, Transform* icons, const std::vector<Vector2>& points, const Faces& faces) {
  // The row covers the whole board, so its points are board coordinates measured from the top left
  // corner, and not offsets within a strip.
  GameObject* row = Full(name, icons);
  // Numbers start again at 1 in each row, so names such as "StageIcon (1)" occur once per row and
  // do not identify an icon on their own. An empty list gives an empty row.
  for (size_t i = 0; i < points.size(); ++i) StageIcon(static_cast<int>(i) + 1, row->transform(), points[i], faces);
  return row;
}

// Points run left to right at one height: a count of 3 gives x 420, 600 and 780. A count of 0
// gives an empty list.
std::vector<Vector2> Straight(int count, float y) {
  std::vector<Vector2> points;
  for (int i = 0; i < count; ++i) points.emplace_back(kRowStartX + kRowStepX * static_cast<float>(i), y);
  return points;
}

// Even indexes go to the upper line and odd ones to the lower: (2000, -560), (2170, -760), (2340,
// -560) and so on. Icons on the same line are therefore 340 apart.
std::vector<Vector2> Zigzag(int count) {
  std::vector<Vector2> points;
  for (int i = 0; i < count; ++i)
    points.emplace_back(kMixedStartX + kMixedStepX * static_cast<float>(i), i % 2 == 0 ? kMixedUpperY : kMixedLowerY);
  return points;
}

GameObject* CourseTitle(const std::string& name, Transform* content, float y) {
  GameObject* title = Placed(name, content, kTopLeft, kCentre, Vector2(kTitleX, y), kTitleSize);
  // The visible picture is on the child "Text"; the title object itself only carries the position
  // and size.
  AddImage(Full("Text", title->transform()), false, kTitleColor);
  return title;
}

BaseButton* MapButton(const std::string& name, Transform* content, Vector2 position) {
  return AddButton(Placed(name, content, kTopLeft, kCentre, position, kMapButtonSize));
}

UserStatus* Counter(const std::string& name, Transform* map, Vector2 position) {
  GameObject* counter = Placed(name, map, kTopCentre, kCentre, position, Vector2(300, 140));
  auto* status = counter->AddComponent<UserStatus>();
  GameObject* icon = PlacedPicture("Icon", counter->transform(), kCentre, Vector2(-60, 0), Vector2(100, 100),
                                   kStarColor);
  status->icon = MakeRef(UiParts::Rect(icon));
  // The pivot is the middle of the left edge, so that edge stays at x 60 if the number's width
  // changes. At a width of 90 it ends at 150, the right edge of the 300-wide counter.
  GameObject* number = Placed("NumberNumerator", counter->transform(), kCentre, Vector2(0, 0.5f), Vector2(60, 0),
                              Vector2(90, 100));
  status->number = MakeRef(AddImage(number, false));
  return status;
}

// Builds the map from the outside in: scroll view, viewport, then the wide content that moves
// inside it. Whatever is to scroll goes under the content; the two counters do not.
Map* StageMap(Transform* root) {
  GameObject* mapObject = Full("Map", root);
  auto* map = mapObject->AddComponent<Map>();

  GameObject* scrollView = Full("Scroll View", mapObject->transform());
  // Invisible, but takes touches across the whole view, so a drag can also start in the gaps
  // between icons.
  AddImage(scrollView, true, Color::clear());
  GameObject* viewport = Full("Viewport", scrollView->transform());
  viewport->AddComponent<Mask>()->SetShowMaskGraphic(false);
  GameObject* contentObject = CreateUiObject("ScrollContent", viewport->transform());
  RectTransform* content = UiParts::Rect(contentObject);
  // Anchored to the viewport's left edge over its full height: the height offset of 0 makes the
  // content as tall as the viewport, while the width is fixed at 4500. The pivot on the left edge
  // makes position 0 the start of the board.
  content->SetLayout(Vector2(0, 0), Vector2(0, 1), Vector2(0, 0.5f), Vector2::zero(), Vector2(kContentWidth, 0));
  auto* scroll = scrollView->AddComponent<BaseScrollRect>();
  scrollView->AddComponent<SafeAreaStageScroll>();
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
  scroll->SetContent(content);
  scroll->SetViewport(UiParts::Rect(viewport));

  Transform* c = content;
  // Created before the icons so that it lies under them. Its inner object has the same name as the
  // icons' container, so a search by name alone could find either; the map's IconContainer field
  // refers to the second.
  Full("IconContainer", Full("Shadow", c)->transform());
  GameObject* icons = Full("IconContainer", c);
  // Must exist before the rows, which copy its sprites into their icons.
  const Faces faces;
  // The counts fix the number of stages per course: 8, 8, 6, 2 and 15.
  map->MarboIconContainer = MakeRef(Row("MarboIconContainer", icons->transform(), Straight(8, kSequenceRowY), faces));
  map->DravoIconContainer = MakeRef(Row("DravoIconContainer", icons->transform(), Straight(8, kLoopRowY), faces));
  map->TrindleIconContainer = MakeRef(Row("TrindleIconContainer", icons->transform(), Straight(6, kIfRowY), faces));
  map->JumpIconContainer = MakeRef(Row("JumpIconContainer", icons->transform(), Straight(2, kJumpRowY), faces));
  map->MixIconContainer = MakeRef(Row("MixIconContainer", icons->transform(), Zigzag(15), faces));
  map->IconContainer = MakeRef(icons);
  map->sequenceTitle = MakeRef(CourseTitle("SequenceTitle", c, kSequenceRowY));
  map->loopTitle = MakeRef(CourseTitle("LoopTitle", c, kLoopRowY));
  map->ifTitle = MakeRef(CourseTitle("IfTitle", c, kIfRowY));
  map->OpButton = MakeRef(MapButton("OpButton", c, kOpButtonPosition));
  map->EdButton = MakeRef(MapButton("EdButton", c, kEdButtonPosition));
  map->ScrollContent = MakeRef(content);

  // Placed on the map object and not on the content, so the counters keep their place while the
  // board scrolls. They are created after the scroll view and therefore lie over it.
  map->CompleteStatus = MakeRef(Counter("CompleteStatus", mapObject->transform(), Vector2(-200, -120)));
  map->StarStatus = MakeRef(Counter("StarStatus", mapObject->transform(), Vector2(200, -120)));
  return map;
}

OpenSnackOverlay* SnackOverlay(Transform* root) {
  GameObject* object = Full("OpenSnackOverlay", root);
  auto* snack = object->AddComponent<OpenSnackOverlay>();
  snack->overlay = MakeRef(FullButton("Overlay", object->transform(), false)->GetComponent<BaseButton>());
  // Invisible until Show fades it in; nothing shows it unless the scene starts the overlay active.
  snack->content = MakeRef(PlacedPicture("Content", object->transform(), kCentre, Vector2::zero(), Vector2(1200, 700),
                                         Color(kTitleColor.r, kTitleColor.g, kTitleColor.b, 0)));
  return snack;
}

}  // namespace

void BuildStageSelectScreen(Transform* ui) {
  Transform* root = ScreenRoot("StageSelect", ui);
  // From here on the order of creation is the stacking order: backdrops, map, corner buttons, and
  // the snack overlay on top.
  GameObject* background = LoadedPicture("Background", root, "StageSelect/Background");
  GameObject* stageBg = Picture("StageBg", root);
  Map* map = StageMap(root);
  // For each of the three buttons the anchor and pivot are the same corner, so the offsets are
  // margins of 40 from the screen's edges.
  BaseButton* title =
      AddButton(Placed("TitleButton", root, Vector2(0, 1), Vector2(0, 1), Vector2(40, -40), Vector2(200, 200)));
  BaseButton* learning = AddButton(
      Placed("LearningLevelButton", root, Vector2(0, 0), Vector2(0, 0), Vector2(40, 40), Vector2(400, 160)));
  BaseButton* cannotRead =
      AddButton(Placed("CannotReadButton", root, Vector2(1, 0), Vector2(1, 0), Vector2(-40, 40), Vector2(400, 160)));
  OpenSnackOverlay* snack = SnackOverlay(root);

  GameObject* stateObject = GameObject::Find("StageSelectState");
  auto* screen = stateObject ? stateObject->GetComponent<StageSelectState>() : nullptr;
  // Leaves the finished objects in place and skips only the wiring of the state; the map's own
  // references are already set.
  if (!screen) return;
  screen->background = MakeRef(background);
  screen->stageBg = MakeRef(stageBg);
  // Passes on the reference StageMap stored in the map, so state and map refer to the same
  // scrolled content.
  screen->scrollContent = map->ScrollContent;
  screen->titleButton = MakeRef(title);
  screen->learnigLevelButton = MakeRef(learning);
  screen->cannotReadButton = MakeRef(cannotRead);
  screen->openSnackOverlay = MakeRef(snack);
}

}  // namespace SceneAreas
