#pragma once

class Transform;

namespace SceneAreas {

// "UI/StageSelect": backdrops, the stage map with its 39 icons, the three buttons and the small overlay; wires the
// fields of "StageSelectState".
void BuildStageSelectScreen(Transform* ui);

}  // namespace SceneAreas
