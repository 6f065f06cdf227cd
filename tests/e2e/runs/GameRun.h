#pragma once
// The scripted runs of the game screen share these seeds and script pieces: open a stage from the map, play, shoot
// from the simulated table, run, and the windows at the end.
#include <functional>
#include <initializer_list>
#include <string>

#include "RunSteps.h"
#include "ScriptedRun.h"
#include "core/channels/GameViewUtil.h"
#include "core/userdata/PersistentData.h"

class GameRun : public ScriptedRun {
 protected:
  // A save with the intro watched and the given stages open.
  static void SeedOpened(std::initializer_list<GameViewUtil::Stage> opened, const std::function<void(PersistentData&)>& more = {}) {
    SeedSave([&](PersistentData& data) {
      data.introWatched = true;
      data.playableStageList.assign(opened.begin(), opened.end());
      if (more) more(data);
    });
  }
  // From the title into the stage behind a map icon.
  static std::string Open(const std::string& icon) {
    return RunSteps::kToTheMap +
           "wait 0.5\n"
           "click " + icon + "/IconBg\n"
           "wait-until-screen Game\n"
           "wait 1\n";
  }
  static constexpr const char* kHelpOff = "click PreviewUI/HelpToggle/Bg\n";
  static constexpr const char* kPlay = "click PreviewUI/PlayButton\n";
  // Waits for the route picture and closes it with a tap.
  static std::string Route(const std::string& route) {
    return "wait-until-active Routes/" + route + "\n"
           "tap 1280 720\n"
           "wait 0.5\n";
  }
  // A shot of the layout on the table into the main program; before is put just before the shutter.
  static std::string Shoot(const std::string& layout, const std::string& before = "") {
    return "click ProgramColumn/GameButtons/ShotButton\n"
           "wait 0.5\n"
           "table " + layout + "\n"
           "wait 2\n" + before +
           "click ShutterButtons/ShutterButtonProgram\n";
  }
  // Out of shot mode and play; before is put just before the play button.
  static std::string Run(const std::string& before = "") {
    return "click ShutterBar/BackButton\n"
           "wait 0.5\n" + before +
           "click CommandPanelTab/GamePlayButton\n";
  }
  // The in-game menu's map answer.
  static constexpr const char* kMenuToMap =
      "click MenuOverlay/TimeButton\n"
      "wait 0.7\n"
      "click GameMenuWindow/Horizontal/MapButton\n";
  static constexpr const char* kCatcher = "GameCompleteWindow/LearningLevelAndStarHit";
};

