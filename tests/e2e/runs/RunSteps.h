#pragma once
#include <string>

// Script lines the scripted runs share.
namespace RunSteps {
// From launch to the map on a save whose intro is watched.
inline const std::string kToTheMap =
    "wait-until-screen Title\n"
    "wait 0.5\n"
    "click Title/GameStartButton\n"
    "wait-until-screen StageSelect\n";
// Opens the settings window with the shared settings button.
inline const std::string kSettings =
    "click Overlay/Common/SettingButton\n"
    "wait 0.5\n";
}  // namespace RunSteps
