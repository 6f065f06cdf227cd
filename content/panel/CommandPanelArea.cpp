#include "content/panel/CommandPanelArea.h"

#include <memory>
#include <string>

#include "capture/panel/CommandPanel.h"
#include "capture/panel/CommandPanelTab.h"
#include "capture/panel/CommandText.h"
#include "capture/panel/HintContent.h"
#include "capture/panel/PanelCode.h"
#include "capture/panel/PlayPauseIndicator.h"
#include "capture/panel/PlusButton.h"
#include "capture/panel/ShutterBar.h"
#include "content/UiParts.h"
#include "content/screens/PreviewPager.h"
#include "core/ui/BaseButton.h"
#include "core/ui/RectTransformChangeObserver.h"
#include "engine/media/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/layout/SafeAreaUI.h"
#include "screens/preview/StageName.h"
#include "tutorials/TutorialAttention.h"

namespace {

using namespace UiParts;

constexpr Vector2 kBottomLeft{0, 0};
constexpr Vector2 kBottomRight{1, 0};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};

// A column in the game state: 804 x 1040 from the panel's top-left corner; the open states add 400.
constexpr Vector2 kColumnSize{CommandPanel::kColumnWidth, 1040};
constexpr Vector2 kIconSize{160, 160};
constexpr float kRowHeight = 64;

// The three columns' colours, in column order, for the placeholder pictures that differ per column.
constexpr Color32 kColumnColours[] = {Color32(250, 200, 90, 255), Color32(240, 120, 120, 255),
                                      Color32(110, 160, 240, 255)};

// One placeholder picture per column, named prefix plus the column's name.
struct PerColumn {
  std::shared_ptr<Sprite> program, a, b;

  explicit PerColumn(const std::string& prefix) {
    program = FlatSprite(prefix + "Program", kColumnColours[0]);
    a = FlatSprite(prefix + "A", kColumnColours[1]);
    b = FlatSprite(prefix + "B", kColumnColours[2]);
  }
};

// A vertical layout that sizes its children from their preferred sizes.
VerticalLayoutGroup* Column(GameObject* object, float spacing) {
  auto* layout = object->AddComponent<VerticalLayoutGroup>();
  layout->SetSpacing(spacing);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(true);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  return layout;
}

void PreferredHeight(GameObject* object, float height) {
  object->AddComponent<LayoutElement>()->SetPreferredHeight(height);
}

// The pictures of the piece codes every icon and loop block chooses from.
struct CodePictures {
  std::shared_ptr<Sprite> up = FlatSprite("ActionMoveUp", Color32(120, 200, 120, 255));
  std::shared_ptr<Sprite> down = FlatSprite("ActionMoveDown", Color32(120, 170, 220, 255));
  std::shared_ptr<Sprite> right = FlatSprite("ActionMoveRight", Color32(230, 170, 90, 255));
  std::shared_ptr<Sprite> left = FlatSprite("ActionMoveLeft", Color32(210, 130, 200, 255));
  std::shared_ptr<Sprite> loop = FlatSprite("ActionLoop", Color32(250, 230, 120, 255));
  std::shared_ptr<Sprite> random = FlatSprite("ActionRandom", Color32(240, 110, 130, 255));

  void FillInto(PanelCode* code) const {
    code->ActionMoveUp = up;
    code->ActionMoveDown = down;
    code->ActionMoveRight = right;
    code->ActionMoveLeft = left;
    code->ActionLoop = loop;
    code->ActionRandom = random;
  }
};

GameObject* InvalidMark(Transform* parent) {
  GameObject* mark = Placed("InvalidIcon", parent, kTopRight, kTopRight, Vector2(0, 0), Vector2(48, 48));
  AddImage(mark, false, Color(0.9f, 0.1f, 0.1f, 1));
  return mark;
}

// One icon: a piece code, a canvas group and its picture on the child "Bg"; no image of its own.
Prefab PanelIconPrefab(std::shared_ptr<CodePictures> pictures) {
  return Prefab{"PanelIcon", [pictures] {
                  GameObject* root = CreateUiObject("PanelIcon");
                  UiParts::Rect(root)->SetSizeDelta(kIconSize);
                  PreferredHeight(root, kIconSize.y);
                  root->AddComponent<CanvasGroup>();
                  Picture("Bg", root->transform());
                  auto* code = root->AddComponent<PanelCode>();
                  pictures->FillInto(code);
                  code->InvalidIcon = MakeRef(InvalidMark(root->transform()));
                  return root;
                }};
}

// One loop block: its own picture over a body that holds the loop's icons, with a placeholder while it is empty.
Prefab LoopCodePrefab(std::shared_ptr<CodePictures> pictures) {
  return Prefab{"LoopCode", [pictures] {
                  GameObject* root = CreateUiObject("LoopCode");
                  UiParts::Rect(root)->SetSizeDelta(Vector2(kIconSize.x + 80, kIconSize.y * 2));
                  AddImage(root, false);
                  auto* code = root->AddComponent<PanelCode>();
                  pictures->FillInto(code);
                  root->AddComponent<CanvasGroup>();
                  VerticalLayoutGroup* layout = Column(root, 0);
                  layout->SetPadding(RectOffset{40, 40, 60, 20});
                  GameObject* body = CreateUiObject("Body", root->transform());
                  UiParts::Rect(body)->SetSizeDelta(kIconSize);
                  Column(body, 8);
                  GameObject* holder = CreateUiObject("PlaceHolder", body->transform());
                  UiParts::Rect(holder)->SetSizeDelta(kIconSize);
                  PreferredHeight(holder, kIconSize.y);
                  AddImage(holder, false, Color(1, 1, 1, 0.3f));
                  code->InvalidIcon = MakeRef(InvalidMark(root->transform()));
                  return root;
                }};
}

// One pseudo-code line: a canvas group and the line's text on the child "Label".
Prefab ScriptRowPrefab() {
  return Prefab{"ScriptRow", [] {
                  GameObject* root = CreateUiObject("ScriptRow");
                  UiParts::Rect(root)->SetSizeDelta(Vector2(kColumnSize.x - 80, kRowHeight));
                  PreferredHeight(root, kRowHeight);
                  root->AddComponent<CanvasGroup>();
                  GameObject* label = Full("Label", root->transform());
                  auto* text = label->AddComponent<Text>();
                  text->SetRaycastTarget(false);
                  text->SetFontSize(40);
                  auto* line = label->AddComponent<CommandText>();
                  line->_selectedColor = Color(1, 0.85f, 0.2f, 1);
                  line->_normalColor = Color::white();
                  return root;
                }};
}

struct ColumnTemplates {
  std::shared_ptr<CodePictures> pictures = std::make_shared<CodePictures>();
  Prefab icon = PanelIconPrefab(pictures);
  Prefab loop = LoopCodePrefab(pictures);
  Prefab row = ScriptRowPrefab();
  std::shared_ptr<Sprite> actionViewBg = FlatSprite("ActionViewBg", Color32(250, 246, 235, 255));
  std::shared_ptr<Sprite> scriptViewBg = FlatSprite("ScriptViewBg", Color32(40, 44, 52, 255));
};

// One command column. Its tab handles stand beside its right edge, each column's at its own height, so the handles
// of the columns behind lie outside the front column and its scroll view, where a tap reaches them.
CommandPanel* CommandColumn(const std::string& name, Transform* columns, int index, const ColumnTemplates& templates) {
  GameObject* column = Placed(name, columns, kTopLeft, kTopLeft, Vector2(0, 0), kColumnSize);
  AddImage(column, false, kColumnColours[index].ToColor());
  auto* panel = column->AddComponent<CommandPanel>();
  Transform* c = column->transform();

  // The camera button stands below the scroll area, which covers the whole column in the game state.
  // PROGRAM starts in front: its handle hidden; the others start behind with their camera buttons unusable.
  const bool front = index == 0;
  GameObject* gameButtons = Full("GameButtons", c);
  gameButtons->AddComponent<CanvasGroup>()->SetInteractable(front);
  AddButton(Placed("ShotButton", gameButtons->transform(), Vector2(0, 0), kTopLeft, Vector2(40, -20),
                   Vector2(340, 200)));

  // Anchored at the column's left, so the safe-area shift at Init keeps them at its widened right edge.
  const Vector2 tabPosition(kColumnSize.x, -40.0f - 240.0f * static_cast<float>(index));
  const Vector2 tabSize(140, 220);
  GameObject* activeTab = Full("ActiveTab", c);
  AddImage(Placed("Tab", activeTab->transform(), kTopLeft, kTopLeft, tabPosition, tabSize, front), false,
           kColumnColours[index].ToColor());
  GameObject* deactiveTab = Full("DeactiveTab", c);
  GameObject* handle = Placed("Tab", deactiveTab->transform(), kTopLeft, kTopLeft, tabPosition, tabSize, !front);
  AddImage(handle, true, kColumnColours[index].ToColor());
  handle->AddComponent<Button>();

  Picture("AutoPanel", c, false);

  // The column's full height and its width from the left edge; Init widens it with the column and the states
  // move its bottom.
  GameObject* scrollObject = CreateUiObject("Scroll View", c);
  UiParts::Rect(scrollObject)
      ->SetLayout(Vector2(0, 0), Vector2(0, 1), kTopLeft, Vector2(0, 0), Vector2(kColumnSize.x, 0));
  AddImage(scrollObject, true, Color(1, 1, 1, 0));
  auto* scroll = scrollObject->AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);
  BaseButton* scrollButton = AddButton(scrollObject);
  scrollButton->useScaleAction = false;
  GameObject* viewport = Full("Viewport", scrollObject->transform());
  AddImage(viewport, false, Color(1, 1, 1, 0));
  viewport->AddComponent<Mask>()->SetShowMaskGraphic(false);
  GameObject* content = CreateUiObject("Content", viewport->transform());
  UiParts::Rect(content)->SetLayout(Vector2(0, 1), Vector2(1, 1), Vector2(0.5f, 1), Vector2(0, 0), Vector2(0, 0));
  content->AddComponent<RectTransformChangeObserver>();
  Column(content, 0)->SetPadding(RectOffset{40, 40, 40, 40});
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetContent(UiParts::Rect(content));
  scroll->SetViewport(UiParts::Rect(viewport));
  GameObject* actions = CreateUiObject("ActionContainer", content->transform());
  Column(actions, 12);
  GameObject* scripts = CreateUiObject("ScriptContainer", content->transform());
  Column(scripts, 4);

  GameObject* close = Placed("ScriptCloseButton", c, kTopRight, kTopRight, Vector2(-20, -20), Vector2(100, 100), false);
  AddImage(close, false);

  panel->actionContainer = MakeRef(actions->transform());
  panel->scriptContainer = MakeRef(scripts->transform());
  panel->icon = templates.icon;
  panel->loop = templates.loop;
  panel->row = templates.row;
  panel->actionViewBg = templates.actionViewBg;
  panel->scriptViewBg = templates.scriptViewBg;
  panel->scriptCloseButton = MakeRef(close);
  return panel;
}

// The tutorials' example picture, hidden until a tutorial shows it, with its eighteen placeholder pictures.
void ExampleImage(Transform* set) {
  GameObject* object = Placed("TutorialExampleImage", set, kTopLeft, kTopLeft, Vector2(830, -40), Vector2(560, 420),
                              false);
  AddImage(object, false);
  auto* example = object->AddComponent<TutorialExampleImage>();
  const int w = 560, h = 420;
  struct Slot {
    const char* name;
    std::shared_ptr<Sprite> TutorialExampleImage::* field;
  };
  using E = TutorialExampleImage;
  const Slot slots[] = {
      {"SEQUENCE_1", &E::SEQUENCE_1}, {"SEQUENCE_2", &E::SEQUENCE_2}, {"SEQUENCE_4_1", &E::SEQUENCE_4_1},
      {"SEQUENCE_4_2", &E::SEQUENCE_4_2}, {"SEQUENCE_6", &E::SEQUENCE_6}, {"LOOP_1", &E::LOOP_1},
      {"LOOP_3", &E::LOOP_3}, {"LOOP_5", &E::LOOP_5}, {"LOOP_7", &E::LOOP_7}, {"LOOP_7_2", &E::LOOP_7_2},
      {"IF_1_1", &E::IF_1_1}, {"IF_1_2", &E::IF_1_2}, {"IF_4_1", &E::IF_4_1}, {"IF_4_2", &E::IF_4_2},
      {"IF_4_3", &E::IF_4_3}, {"JUMP_1", &E::JUMP_1}, {"JUMP_2", &E::JUMP_2}, {"JUMP_2_2", &E::JUMP_2_2},
  };
  for (const Slot& slot : slots) example->*slot.field = LabelledSprite(slot.name, w, h);
}

// The column set's object, anchored at the top-left corner: the three columns, the play button, the stage label
// and the tutorials' example picture.
void ColumnSet(Transform* game) {
  GameObject* set = Placed("CommandPanelTab", game, kTopLeft, kTopLeft, Vector2(0, 0), Vector2(1000, 1440));
  auto* tab = set->AddComponent<CommandPanelTab>();
  Transform* s = set->transform();
  GameObject* columns = Full("Columns", s);
  const ColumnTemplates templates;
  const char* names[] = {"ProgramColumn", "AColumn", "BColumn"};
  Ref<CommandPanel>* slots[] = {&tab->LeftColumnProgram, &tab->LeftColumnA, &tab->LeftColumnB};
  for (int i = 0; i < 3; ++i) *slots[i] = MakeRef(CommandColumn(names[i], columns->transform(), i, templates));
  tab->gamePlayButton =
      MakeRef(AddButton(Placed("GamePlayButton", s, kTopLeft, kTopLeft, Vector2(424, -1060), Vector2(340, 200))));
  GameObject* label = Placed("StageName", s, kTopLeft, kTopLeft, Vector2(40, -1300), Vector2(260, 110));
  AddImage(label, false);
  auto* stageName = label->AddComponent<StageName>();
  SceneAreas::FillStageNameDigits(stageName);
  tab->stageName = MakeRef(stageName);
  ExampleImage(s);
}

BaseButton* PlacedButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                         bool active = true) {
  return AddButton(Placed(name, parent, anchor, anchor, position, size, active));
}

// The sensitivity slider's group: its background, the slider (0-100, whole numbers) with a handle, and the number
// picture that rides above the handle.
void SliderGroup(ShutterBar* bar, Transform* barTransform) {
  GameObject* group = Placed("SliderGroup", barTransform, kBottomLeft, kBottomLeft, Vector2(860, 40),
                             Vector2(600, 300));
  Transform* g = group->transform();
  GameObject* bg = Full("SliderBg", g);
  bar->cvSliderBg = MakeRef(AddImage(bg, false));

  GameObject* sliderObject = Placed("Slider", g, Vector2(0, 0.5f), Vector2(0, 0.5f), Vector2(20, -40),
                                    Vector2(560, 80));
  AddImage(sliderObject, true, Color(0.3f, 0.3f, 0.3f, 1));
  GameObject* handle = Placed("Handle", sliderObject->transform(), kCentre, kCentre, Vector2(0, 0), Vector2(60, 100));
  AddImage(handle, false);
  auto* slider = sliderObject->AddComponent<Slider>();
  slider->SetMinValue(0);
  slider->SetMaxValue(100);
  slider->SetWholeNumbers(true);
  slider->SetHandleRect(UiParts::Rect(handle));
  bar->cvSlider = MakeRef(slider);
  auto* hooks = sliderObject->AddComponent<PointerEvents>();
  Ref<ShutterBar> barRef = MakeRef(bar);
  hooks->onPointerDown.Add([barRef](const PointerEventData&) {
    if (ShutterBar* b = barRef.get()) b->OnSliderPointerDown();
  });
  hooks->onPointerUp.Add([barRef](const PointerEventData&) {
    if (ShutterBar* b = barRef.get()) b->OnSliderPointerUp();
  });

  // Anchored like the slider, so the handle's place along the track is the picture's x.
  GameObject* number = Placed("SliderNumber", g, Vector2(0, 0.5f), Vector2(0.5f, 0), Vector2(20, 20),
                              Vector2(96, 64));
  bar->sliderTextImage = MakeRef(AddImage(number, false));
}

void ShotBar(Transform* game) {
  // Anchored along the bottom edge; Init parks it 420 units down until shot mode slides it in.
  GameObject* object = CreateUiObject("ShutterBar", game);
  UiParts::Rect(object)->SetLayout(Vector2(0, 0), Vector2(1, 0), Vector2(0.5f, 0), Vector2(0, 0), Vector2(0, 420));
  AddImage(object, false);
  auto* bar = object->AddComponent<ShutterBar>();
  const PerColumn bars("ShutterBar"), sliderBgs("SliderBg"), pluses("PlusButton");
  bar->barProgram = bars.program;
  bar->barA = bars.a;
  bar->barB = bars.b;
  bar->sliderBgProgram = sliderBgs.program;
  bar->sliderBgA = sliderBgs.a;
  bar->sliderBgB = sliderBgs.b;
  Transform* t = object->transform();

  // Under the wipe picture (528 x 440 at (40, 40)), so a tap on the wipe lands on it.
  bar->thumbnailBgButton = MakeRef(
      AddButton(Placed("ThumbnailBg", t, kBottomLeft, kBottomLeft, Vector2(40, 40), Vector2(528, 440))));
  bar->shotBackButton = MakeRef(PlacedButton("BackButton", t, kBottomLeft, Vector2(600, 40), Vector2(220, 220)));

  BaseButton* remove = PlacedButton("RemoveButton", t, kBottomRight, Vector2(-660, 40), Vector2(200, 200));
  bar->removeButton = MakeRef(remove);
  GameObject* attention = Placed("Attention", remove->transform(), kCentre, kCentre, Vector2(0, 0), Vector2(260, 260),
                                 false);
  AddImage(attention, false, Color(1, 0.9f, 0.2f, 0.6f));
  bar->removeButtonAttn = MakeRef(attention);

  GameObject* plusObject = Placed("PlusButton", t, kBottomRight, kBottomRight, Vector2(-900, 40), Vector2(200, 200));
  AddImage(plusObject, true)->SetSprite(pluses.program);
  auto* plus = plusObject->AddComponent<PlusButton>();
  AddButton(plusObject);
  plus->programButton = pluses.program;
  plus->aButton = pluses.a;
  plus->bButton = pluses.b;
  bar->plusButton = MakeRef(plus);

  // Centred where a bottom inset raises it to (-468, 140).
  GameObject* shutters = Placed("ShutterButtons", t, kBottomRight, kCentre, Vector2(-468, 110), Vector2(300, 300));
  shutters->AddComponent<SafeAreaShutterUI>();
  const std::shared_ptr<Sprite> plusLook = FlatSprite("ShutterPlus", Color32(255, 255, 255, 255));
  const char* names[] = {"ShutterButtonProgram", "ShutterButtonA", "ShutterButtonB"};
  Ref<BaseButton>* slots[] = {&bar->buttonProgram, &bar->buttonA, &bar->buttonB};
  for (int i = 0; i < 3; ++i) {
    GameObject* shutter = Full(names[i], shutters->transform());
    AddImage(shutter, true, Color::white())->SetSprite(FlatSprite(std::string(names[i]), kColumnColours[i]));
    BaseButton* button = AddButton(shutter, "shutter");
    button->tempSprite = plusLook;
    *slots[i] = MakeRef(button);
  }
  SliderGroup(bar, t);
}

// The shot shutter, OK and cancel buttons beside the panel; the column set hides them at Init.
void ShotButtons(Transform* game) {
  PlacedButton("ShotShutterButton", game, kBottomRight, Vector2(-200, 240), Vector2(320, 320));
  PlacedButton("ShotOkButton", game, kBottomRight, Vector2(-200, 600), Vector2(240, 160));
  PlacedButton("ShotCancelButton", game, kBottomRight, Vector2(-480, 600), Vector2(240, 160));
}

void ABButtons(Transform* game) {
  GameObject* group = Full("ABButtons", game);
  group->AddComponent<SafeAreaOffsetUI>();
  const std::shared_ptr<Sprite> noProgram = FlatSprite("NoProgramButton", Color32(200, 200, 200, 255));
  const char* names[] = {"AButton", "BButton"};
  for (int i = 0; i < 2; ++i) {
    GameObject* object = Placed(names[i], group->transform(), kBottomRight, kCentre,
                                Vector2(-180.0f - 300.0f * static_cast<float>(1 - i), 200), Vector2(240, 240));
    AddImage(object, true)->SetSprite(FlatSprite(std::string(names[i]), kColumnColours[i + 1]));
    AddButton(object)->tempSprite = noProgram;
  }
}

// Over the stage area, taking no touches; its picture starts invisible.
void Indicator(Transform* game) {
  GameObject* object = Placed("PlayPauseIndicator", game, Vector2(0.5f, 0.5f), kCentre, Vector2(400, 0),
                              Vector2(360, 360));
  AddImage(object, false, Color(1, 1, 1, 0));
  auto* indicator = object->AddComponent<PlayPauseIndicator>();
  indicator->playSprite = FlatSprite("play", Color32(255, 255, 255, 255));
  indicator->pauseSprite = FlatSprite("pause", Color32(240, 240, 240, 255));
}

}  // namespace

void BuildCommandPanel(Transform* game) {
  ColumnSet(game);
  ShotBar(game);
  ShotButtons(game);
  ABButtons(game);
  Indicator(game);
}

void AttachHintContent() {
  GameObject* content = GameObject::Find("HintWindow/HintContent");
  if (!content || content->GetComponent<HintContent>()) return;
  auto* hint = content->AddComponent<HintContent>();
  for (auto [name, slot] : {std::pair{"SliderImage", &hint->sliderImage}, std::pair{"HintImage", &hint->hintImage}}) {
    Transform* picture = content->transform()->Find(name);
    *slot = MakeRef(picture ? picture->gameObject() : nullptr);
  }
}
