#include "content/GameReset.h"

#include "capture/CommandParser.h"
#include "capture/VexbitModel.h"
#include "core/ApplicationGlobal.h"
#include "core/AudioManager.h"
#include "core/BaseState.h"
#include "core/GAManager.h"
#include "core/InputManager.h"
#include "core/SoundManager.h"
#include "core/StateManager.h"
#include "core/TutorialModel.h"
#include "core/UserModel.h"
#include "core/ViewUtils.h"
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
  BaseState::lookups() = {};
  LogSink::SetEnabled(false);
}
