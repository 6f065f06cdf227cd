#include "content/panel/CommandPanelArea.h"

#include <memory>
#include <string>

#include "capture/panel/PlayPauseIndicator.h"
#include "capture/panel/PlusButton.h"
#include "capture/panel/ShutterBar.h"
#include "content/UiParts.h"
#include "core/ui/BaseButton.h"
#include "engine/media/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace {

using namespace UiParts;

constexpr Vector2 kBottomLeft{0, 0};
constexpr Vector2 kBottomRight{1, 0};
constexpr Vector2 kCentre{0.5f, 0.5f};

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

  BaseButton* remove = PlacedButton("RemoveButton", t, kBottomRight, Vector2(-440, 40), Vector2(200, 200));
  bar->removeButton = MakeRef(remove);
  GameObject* attention = Placed("Attention", remove->transform(), kCentre, kCentre, Vector2(0, 0), Vector2(260, 260),
                                 false);
  AddImage(attention, false, Color(1, 0.9f, 0.2f, 0.6f));
  bar->removeButtonAttn = MakeRef(attention);

  GameObject* plusObject = Placed("PlusButton", t, kBottomRight, kBottomRight, Vector2(-680, 40), Vector2(200, 200));
  AddImage(plusObject, true)->SetSprite(pluses.program);
  auto* plus = plusObject->AddComponent<PlusButton>();
  AddButton(plusObject);
  plus->programButton = pluses.program;
  plus->aButton = pluses.a;
  plus->bButton = pluses.b;
  bar->plusButton = MakeRef(plus);

  GameObject* shutters = Placed("ShutterButtons", t, kBottomRight, kBottomRight, Vector2(-40, 40), Vector2(360, 360));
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
  ShotBar(game);
  ShotButtons(game);
  ABButtons(game);
  Indicator(game);
}
