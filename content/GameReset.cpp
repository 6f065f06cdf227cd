/*
 * Calls one reset after another on modules whose state outlives a scene, so nothing set during one
 * run is still in place when the next scene is built.
 */
#include "content/GameReset.h"

#include "capture/program/CommandParser.h"
#include "capture/program/VexbitModel.h"
#include "core/audio/AudioManager.h"
#include "core/audio/SoundManager.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/GAManager.h"
#include "core/flow/StateManager.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/InputManager.h"
#include "core/userdata/TutorialModel.h"
#include "core/userdata/UserModel.h"
#include "engine/log/Log.h"

void ForgetGameState() {
  StateManager::Instance().Reset();
  SoundManager::instance().Reset();
  UserModel::ResetProcessState();
  ApplicationGlobal::Reset();
  GAManager::ga.reset();
  InputManager::Reset();
  Game::AudioManager::Reset();
  ViewUtils::Reset();
  CommandParser::Reinitialize();
  VexbitModel::instance().Reset();
  TutorialModel::instance().Reset();
  // Switched off last, so anything the resets above log still follows the setting that was in
  // force.
  LogSink::SetEnabled(false);
}
