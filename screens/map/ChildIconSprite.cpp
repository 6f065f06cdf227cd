/*
 * Picks the sprite for a map icon in two steps: the stage decides between boy and girl, then its
 * course decides which of four faces; the crying face ignores the course.
 */
#include "screens/map/ChildIconSprite.h"

#include "core/catalogue/StageInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace {
using Stage = GameViewUtil::Stage;
using SnackType = GameViewUtil::SnackType;
}  // namespace

// In the mixed course only MIXED_1 and MIXED_3 get a boy.
bool ChildIconSprite::IsGirl(Stage stage) const {
  if (StageInfo::IsSnackType(stage, SnackType::MIXED)) return stage != Stage::MIXED_1 && stage != Stage::MIXED_3;
  // Within each of the other courses the children take turns, a boy on the odd stages.
  return StageInfo::GetStageNum(stage) % 2 == 1;
}

std::shared_ptr<Sprite> ChildIconSprite::FaceOf(Stage stage) const {
  if (stage == Stage::NONE) return nullptr;
  const bool girl = IsGirl(stage);
  switch (StageInfo::GetStageSnackType(stage)) {
    case SnackType::LOOP:
      return girl ? girl2 : boy2;
    case SnackType::IF:
      return girl ? girl3 : boy3;
    case SnackType::JUMP:
      return girl ? girl4 : boy4;
    // Sequence and mixed stages land here and share the first pair.
    default:
      return girl ? girl1 : boy1;
  }
}

std::shared_ptr<Sprite> ChildIconSprite::CryOf(Stage stage) const {
  if (stage == Stage::NONE) return nullptr;
  return IsGirl(stage) ? girlCry : boyCry;
}

void ChildIconSprite::ChangeIcon(Stage stage, bool complete, bool isLock) {
  Image* image = GetComponent<Image>();
  if (!image) return;
  // The lock is checked first, so it shows even for NONE.
  if (isLock) {
    image->SetSprite(lockIcon);
    return;
  }
  if (stage == Stage::NONE) return;
  image->SetSprite(complete ? FaceOf(stage) : CryOf(stage));
}
