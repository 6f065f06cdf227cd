/*
 * Builds the stage preview as one full-size root under the game screen and wires it as it goes:
 * each piece is created, then stored in the PreviewUI component on the root. The game view
 * controller is looked up once and shared by that component and the two arrows. Digits, hyphen and
 * pictures are flat coloured placeholders made in code. Later children draw over earlier ones, so
 * the order of creation is also the stacking order.
 */
#include "content/screens/PreviewPager.h"

#include <memory>
#include <string>
#include <vector>

#include "content/UiParts.h"
#include "content/windows/WindowParts.h"
#include "core/ui/BaseButton.h"
#include "core/ui/ToggleButton.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "gameplay/GameViewController.h"
#include "screens/layout/SafeAreaUI.h"
#include "screens/preview/PreviewArrows.h"
#include "screens/preview/PreviewTitle.h"
#include "screens/preview/PreviewUI.h"
#include "screens/preview/StageName.h"
#include "screens/windows/StarUI.h"

namespace SceneAreas {

namespace {

using namespace UiParts;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kLeft{0, 0.5f};
constexpr Vector2 kRight{1, 0.5f};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopCentre{0.5f, 1};
constexpr Vector2 kBottomLeft{0, 0};
constexpr Vector2 kBottomRight{1, 0};
constexpr Vector2 kArrowSize{160, 240};
constexpr Vector2 kDigitSize{44, 60};
constexpr Color kButtonColor{1, 0.85f, 0.3f, 1};
constexpr Color kToggleOnColor{0.4f, 0.8f, 0.4f, 1};
constexpr Color kToggleOffColor{0.6f, 0.6f, 0.6f, 1};
constexpr Color32 kDigitColor{236, 236, 236, 255};

// The pivot is the button's centre, so the position says where the centre lies relative to the
// anchor. For the previous arrow, x 140 with a width of 160 leaves 140 - 80 = 60 units to the left
// edge.
BaseButton* PlacedButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* object = Placed(name, parent, anchor, kCentre, position, size);
  BaseButton* button = AddButton(object);
  // AddButton has to come first: the image coloured here is the one it leaves on the object, and
  // it is used without a null check.
  object->GetComponent<Image>()->SetColor(kButtonColor);
  return button;
}

GameObject* PlacedPicture(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                          Color color = Color::white()) {
  GameObject* object = Placed(name, parent, anchor, kCentre, position, size);
  AddImage(object, false, color);
  return object;
}

// Each call makes a new texture of one flat colour. The name goes on the texture, which is all
// that tells one digit's sprite from another, since they look the same.
std::shared_ptr<Sprite> DigitSprite(const std::string& name) {
  const int w = static_cast<int>(kDigitSize.x), h = static_cast<int>(kDigitSize.y);
  auto texture = std::make_shared<Texture2D>(w, h);
  texture->SetName(name);
  // The pixel list must match the texture's size: 44 x 60 gives 2640 entries.
  texture->SetPixels32(std::vector<Color32>(static_cast<size_t>(w * h), kDigitColor));
  return Sprite::Create(texture, ::Rect(0, 0, kDigitSize.x, kDigitSize.y), Vector2(0, 0));
}

StageName* StageNumber(Transform* preview) {
  GameObject* root = PlacedPicture("StageNum", preview, kTopCentre, Vector2(0, -140), Vector2(260, 110));
  root->AddComponent<CanvasGroup>();
  auto* label = root->AddComponent<StageName>();
  // Fills the label's sprite fields only; the three images below are created without a sprite.
  FillStageNameDigits(label);
  Transform* t = root->transform();
  // The three 44-wide images stand 60 apart, which leaves a gap of 16 between neighbours.
  label->StageNumber1 = MakeRef(AddImage(Placed("StageNumber1", t, kCentre, kCentre, Vector2(-60, 0), kDigitSize),
                                         false));
  label->StageHyphen = MakeRef(AddImage(Placed("StageHyphen", t, kCentre, kCentre, Vector2(0, 0), kDigitSize), false));
  label->StageNumber2 = MakeRef(AddImage(Placed("StageNumber2", t, kCentre, kCentre, Vector2(60, 0), kDigitSize),
                                         false));
  return label;
}

// The help toggle: the pressed background under its on and off faces, which let touches through to it.
ToggleButton* HelpToggle(Transform* preview) {
  GameObject* root = Placed("HelpToggle", preview, kBottomLeft, kCentre, Vector2(320, 180), Vector2(360, 160));
  root->AddComponent<CanvasGroup>();
  Transform* t = root->transform();
  // Created before the two faces so that it lies under them. It is clear but takes touches, and as
  // the toggle's bgButton it is the part that gets pressed.
  GameObject* bg = Full("Bg", t);
  AddImage(bg, true, Color::clear());
  auto* toggle = root->AddComponent<ToggleButton>();
  toggle->bgButton = MakeRef(AddButton(bg));
  toggle->buttonOn = MakeRef(PlacedPicture("On", t, kCentre, Vector2(0, 0), Vector2(320, 140), kToggleOnColor));
  toggle->buttonOff = MakeRef(PlacedPicture("Off", t, kCentre, Vector2(0, 0), Vector2(320, 140), kToggleOffColor));
  return toggle;
}

}  // namespace

void FillStageNameDigits(StageName* label) {
  // Pointers to the label's own fields let the loop fill them by index. The order matters: entry i
  // receives the sprite named "num" plus i + 1, so entry 0 is num1 and entry 14 is num15.
  std::shared_ptr<Sprite>* digits[] = {&label->num1,  &label->num2,  &label->num3,  &label->num4,  &label->num5,
                                       &label->num6,  &label->num7,  &label->num8,  &label->num9,  &label->num10,
                                       &label->num11, &label->num12, &label->num13, &label->num14, &label->num15};
  // The limit of 15 must match the length of the array above. Sprites are not shared between
  // labels: every call of this function makes sixteen new ones, the hyphen included.
  for (int i = 0; i < 15; ++i) *digits[i] = DigitSprite("num" + std::to_string(i + 1));
  label->hyphen = DigitSprite("hyphen");
}

PreviewUI* BuildPreviewPager(Transform* game) {
  GameObject* root = Full("PreviewUI", game);
  Transform* t = root->transform();
  // Looked up by path, so the game view must already be in the scene when the pager is built. If
  // it is not found, the pager and both arrows get an empty reference and the rest is still built.
  GameObject* gameView = GameObject::Find("Views/3D/_GameView");
  Ref<GameViewController> view = MakeRef(gameView ? gameView->GetComponent<GameViewController>() : nullptr);
  auto* pager = root->AddComponent<PreviewUI>();
  pager->gameViewController = view;

  BaseButton* prev = PlacedButton("PrevButton", t, kLeft, Vector2(140, 0), kArrowSize);
  prev->gameObject()->AddComponent<PreviewPrevButton>()->gameViewController = view;
  BaseButton* next = PlacedButton("NextButton", t, kRight, Vector2(-140, 0), kArrowSize);
  next->gameObject()->AddComponent<PreviewNextButton>()->gameViewController = view;
  pager->previewPrevButton = MakeRef(prev);
  pager->previewNextButton = MakeRef(next);
  BaseButton* back = PlacedButton("BackButton", t, kTopLeft, Vector2(140, -120), Vector2(200, 160));
  // Only the back button gets this component here; the arrows and the play button keep their fixed
  // offsets.
  back->gameObject()->AddComponent<SafeAreaUI>();
  pager->previewBackButton = MakeRef(back);
  pager->previewPlayButton =
      MakeRef(PlacedButton("PlayButton", t, kBottomRight, Vector2(-300, 180), Vector2(440, 200)));

  GameObject* title = PlacedPicture("Title", t, kTopCentre, Vector2(0, -300), Vector2(1200, 160));
  pager->title = MakeRef(title);
  pager->previewTitle = MakeRef(title->AddComponent<PreviewTitle>());
  pager->stageNum = MakeRef(StageNumber(t));
  pager->starConditional = MakeRef(WindowParts::StarCaption("StarConditional", t, Vector2(0, -300)));
  pager->helpToggleButton = MakeRef(HelpToggle(t));
  return pager;
}

}  // namespace SceneAreas
