#pragma once

class PreviewUI;
class StageName;
class Transform;

namespace SceneAreas {

// "UI/Game/PreviewUI": the stage preview with its arrows, back and play buttons, title, stage number, star
// condition and help toggle, wired to the game view.
PreviewUI* BuildPreviewPager(Transform* game);
// Gives a stage-number label its placeholder digit and hyphen sprites.
void FillStageNameDigits(StageName* label);

}  // namespace SceneAreas
