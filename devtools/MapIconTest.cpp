/*
 * Dresses the MapIcon on its own object for one fixed stage, setting the stage, base colour, child
 * icon and stage number once at start.
 */
#include "devtools/MapIconTest.h"

#include "core/catalogue/StageInfo.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/map/ChildIconSprite.h"
#include "screens/map/MapIcon.h"

void MapIconTest::Start() {
  using Stage = GameViewUtil::Stage;
  auto* icon = GetComponent<MapIcon>();
  if (!icon) {
    LogWarning("MapIconTest: no map icon on " + gameObject()->name());
    return;
  }
  constexpr Stage kStage = Stage::IF_1;
  icon->SetStage(kStage);
  // The base, its image and the child icon may each be missing; that part is then skipped.
  if (GameObject* base = icon->IconBase.get())
    if (auto* image = base->GetComponent<Image>()) image->SetColor(StageInfo::GetStageColor(kStage, false, false));
  if (ChildIconSprite* face = icon->childIcon.get()) face->ChangeIcon(kStage, false, false);
  icon->SetStageNum(kStage);
}
