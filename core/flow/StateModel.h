/*
 * Defines the enumerations shared by screens, windows, buttons and events, and lists the names of
 * their members. The name lists stand after the struct, outside it, in the same order as the
 * members. State and Transition drive the screen switches, and the State names also take part in
 * finding the screens' scene objects.
 */
#pragma once
#include "core/channels/EnumCommon.h"

// Holder of the screen, window and channel vocabularies.
struct StateModel {
  // Start-up counts through these values from 0, so they must stay contiguous. None is 0 and means
  // that no screen has been entered yet.
  enum class State : int32_t { None, Notice, Title, StageSelect, Game, Intro, Ending };
  // The state manager moves to its next step on ExitComplete and EnterComplete; None has no effect
  // there.
  enum class Transition : int32_t { None, ExitComplete, EnterComplete };
  enum class ConfirmWindowResult : int32_t { DEFAULT, YES, NO };
  enum class ModalWindowResult : int32_t { DEFAULT, OK, CANCEL, MAP, HOME, REPLAY, NEXT, GO_ENDING };
  enum class ModalWindowContent : int32_t { DEFAULT, READY_BUTTON, READY_TUTORIAL_END };
  enum class WebCamState : int32_t { NONE, PLAY, SHOT, PAUSE, RESUME, PARSE_END, DETECT };
  enum class BaseButton : int32_t {
    NONE, CLICK_NORMAL, CLICK_PRESSED, TO_PRESSED, TO_NORMAL, PRESS_IN, PRESS_OUT, PRESS_END, CLICK
  };
  // There is no neutral member here: a zero-initialised value reads as Trindle.
  enum class PluginCommandType : int32_t { Trindle, Dravo, Stick, Marbo, Kelmo };
  enum class ApplicationGlobal : int32_t { NONE, SELECT_SNACK };
  // Inside this struct the name hides any global Application, so code that uses both writes
  // StateModel::Application for the events, as the start-up component does.
  enum class Application : int32_t { NONE, PAUSE, RESUME, FOCUS_IN, FOCUS_OUT, QUIT };
  enum class TabState : int32_t { PROGRAM, A, B };
  enum class UserModel : int32_t { NONE, CLEAR, STAR, RESET };
  enum class PreviewUI : int32_t { NONE, NEXT, PREV };
  enum class SizeChange : int32_t { NONE, CHANGED };
};

// Renaming an entry here changes the object that start-up searches for: "Game" leads to
// "GameState", so the scene has to be renamed along with it.
VEXBIT_ENUM_NAMES(StateModel::State, "None", "Notice", "Title", "StageSelect", "Game", "Intro", "Ending");
VEXBIT_ENUM_NAMES(StateModel::Transition, "None", "ExitComplete", "EnterComplete");
VEXBIT_ENUM_NAMES(StateModel::ConfirmWindowResult, "DEFAULT", "YES", "NO");
VEXBIT_ENUM_NAMES(StateModel::ModalWindowResult, "DEFAULT", "OK", "CANCEL", "MAP", "HOME", "REPLAY", "NEXT",
                  "GO_ENDING");
VEXBIT_ENUM_NAMES(StateModel::ModalWindowContent, "DEFAULT", "READY_BUTTON", "READY_TUTORIAL_END");
VEXBIT_ENUM_NAMES(StateModel::WebCamState, "NONE", "PLAY", "SHOT", "PAUSE", "RESUME", "PARSE_END", "DETECT");
VEXBIT_ENUM_NAMES(StateModel::BaseButton, "NONE", "CLICK_NORMAL", "CLICK_PRESSED", "TO_PRESSED", "TO_NORMAL",
                  "PRESS_IN", "PRESS_OUT", "PRESS_END", "CLICK");
VEXBIT_ENUM_NAMES(StateModel::PluginCommandType, "Trindle", "Dravo", "Stick", "Marbo", "Kelmo");
VEXBIT_ENUM_NAMES(StateModel::ApplicationGlobal, "NONE", "SELECT_SNACK");
VEXBIT_ENUM_NAMES(StateModel::Application, "NONE", "PAUSE", "RESUME", "FOCUS_IN", "FOCUS_OUT", "QUIT");
VEXBIT_ENUM_NAMES(StateModel::TabState, "PROGRAM", "A", "B");
VEXBIT_ENUM_NAMES(StateModel::UserModel, "NONE", "CLEAR", "STAR", "RESET");
VEXBIT_ENUM_NAMES(StateModel::PreviewUI, "NONE", "NEXT", "PREV");
VEXBIT_ENUM_NAMES(StateModel::SizeChange, "NONE", "CHANGED");
