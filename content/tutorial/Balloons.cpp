/*
 * Turns a course's table into a group of stage objects and fills each stage with its balloons.
 * BuildCourse creates the stage holders first, then walks the table and calls BuildBalloon for
 * each entry, which reads the tag letters to decide on a button and on arrows. Names are assembled
 * from the stage number and the table's suffix, so a suffix edited in a table renames the object.
 */
#include "content/tutorial/Balloons.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/UiParts.h"
#include "content/tutorial/RoutePictures.h"
#include "core/ui/BaseButton.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace TutorialBalloons {

namespace {

using namespace UiParts;

// Balloons sit at the top right of the canvas, clear of the columns' buttons, the shot bar and the example picture.
constexpr Vector2 kTopRight{1, 1};
constexpr Vector2 kBalloonPosition{-160, -60};
constexpr Vector2 kBalloonSize{1200, 360};
// The arrows lie inside the balloon's lower corners.
constexpr Vector2 kArrowSize{160, 120};
constexpr float kArrowInset = 30;
constexpr int kArrowClickMargin = 40;
// The placeholder pictures' pixel sizes; the images are sized by their rectangles.
constexpr int kPlaceholderSide = 32;

// Pads to two digits, so 4 gives "04". The buffer holds three characters and the terminator; a
// number above 999 would be cut short.
std::string StageNumber(int stage) {
  char text[4];
  std::snprintf(text, sizeof text, "%02d", stage);
  return text;
}

void Arrow(const char* name, Transform* balloon, bool right) {
  const Vector2 corner(right ? 1.0f : 0.0f, 0);
  // The same corner serves as anchor and pivot, so the inset must point inwards: (-30, 30) for the
  // right arrow, (30, 30) for the left.
  const Vector2 position(right ? -kArrowInset : kArrowInset, kArrowInset);
  GameObject* arrow = Placed(name, balloon, corner, corner, position, kArrowSize);
  AddImage(arrow, true)->SetSprite(LabelledSprite(name, kPlaceholderSide, kPlaceholderSide));
  BaseButton* button = AddButton(arrow);
  button->expandClickableSize = kArrowClickMargin;
}

void BuildBalloon(Transform* stage, const std::string& label, const std::string& name, std::string_view tags) {
  GameObject* balloon = Placed(name, stage, kTopRight, kTopRight, kBalloonPosition, kBalloonSize, false);
  // Tags are looked up letter by letter, so their order is free and an unknown letter has no
  // effect.
  const bool isButton = tags.find('B') != std::string_view::npos;
  AddImage(balloon, isButton)->SetSprite(LabelledSprite(label, kPlaceholderSide, kPlaceholderSide));
  balloon->AddComponent<CanvasGroup>();
  if (isButton) AddButton(balloon);
  if (tags.find('P') != std::string_view::npos) Arrow("prev", balloon->transform(), false);
  if (tags.find('N') != std::string_view::npos) Arrow("next", balloon->transform(), true);
}

}  // namespace

void BuildCourse(Transform* explanation, const char* course, int stageCount,
                 std::initializer_list<StageBalloons> table) {
  Transform* group = Full(course, explanation)->transform();
  std::vector<Transform*> stages;
  for (int k = 1; k <= stageCount; ++k) stages.push_back(Full("Stage" + std::to_string(k), group)->transform());
  for (const StageBalloons& entry : table) {
    // Stages count from 1 while the vector counts from 0; an entry outside 1 to stageCount is
    // skipped before it can index past the end.
    if (entry.stage < 1 || entry.stage > stageCount) continue;
    Transform* stage = stages[static_cast<size_t>(entry.stage - 1)];
    if (entry.route) RoutePicture("Route", stage);
    const std::string stem = "Stage_" + StageNumber(entry.stage) + "_shot_comment";
    // For course "If", stage 4 and suffix "9", the object is "Stage_04_shot_comment9" and its
    // sprite label is "If/Stage4/Stage_04_shot_comment9".
    const std::string where = std::string(course) + "/Stage" + std::to_string(entry.stage) + "/";
    for (const Balloon& b : entry.balloons) {
      const std::string name = stem + b.suffix;
      BuildBalloon(stage, where + name, name, b.tags);
    }
  }
}

}  // namespace TutorialBalloons
