#pragma once
#include <any>
#include <functional>

#include "content/LaunchTest.h"
#include "core/channels/GameViewUtil.h"
#include "screens/preview/PreviewUI.h"

// The tutorial tests start on a stage's game area: launched on the map, the stage entered, play pressed on its
// preview with help on or off, and the start orbit and layout waited out (frames after the press).
class PlayedStage : public LaunchTest {
 protected:
  void PlayStage(GameViewUtil::Stage stage, bool help, int frames, const std::function<void()>& tweak = {}) {
    Launch([&] {
      StartUp()->targetState = StateModel::State::StageSelect;
      if (tweak) tweak();
    });
    Frames(60);
    StateManager::Instance().Goto(StateModel::State::Game, MakeStateOptions({{"stage", std::any(stage)}}));
    Frames(30);
    PreviewUI* preview = PreviewUI::Instance();
    ASSERT_NE(preview, nullptr);
    preview->OnPreviewPlayButtonClick.Invoke(preview, PreviewEventArgs{help});
    Frames(frames);
  }
};
