/*
 * Brings the game up from one scene component. The constructor claims the component's place in the
 * run order; Start then sets the log, frame rate, version and analytics, and only in play mode
 * goes on to register the screens and enter the first one. The pause and resume watch and the
 * launch event come last. Update runs separately and feeds the input manager.
 */
#include "core/flow/Initializer.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/audio/SoundManager.h"
#include "core/channels/EnumCommon.h"
#include "core/flow/ApplicationEventManager.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/GAManager.h"
#include "core/flow/StateManager.h"
#include "core/ui/InputManager.h"
#include "core/ui/UserCameraOverlay.h"
#include "core/userdata/UserModel.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr const char* kApplicationEventObject = "ApplicationEventManager";
}  // namespace

Initializer::Initializer() { SetExecutionOrder(kExecutionOrder); }

void Initializer::Start() {
  // The settings window's sound toggle goes through the user model, which must reach the same facade.
  UserModel::SetSoundToggle([](bool on) { SoundManager::Instance().ToggleVolume(on); });

  if (!ApplicationGlobal::IsDebug) LogSink::SetEnabled(false);
  Application::SetTargetFrameRate(kFrameRate);
  UserModel::SetVersion(ApplicationGlobal::androidVersion);
  GAManager::ga = analytics;
  InputManager::Instance()
      .OnEscKey.Subscribe([] {
        if (Input::GetKey(KeyCode::Escape)) Application::Quit();
      })
      .AddTo(lifetime());

  // Outside play mode start-up ends here: the settings and the back key subscription above are in
  // place, but no screen is registered or entered.
  if (!Application::isPlaying()) return;

  std::vector<std::pair<StateModel::State, std::string>> screens;
  for (int32_t number = 0; number < EnumTraits<StateModel::State>::count; ++number) {
    // The cast relies on the State values running from 0 without gaps. Each name plus "State" is
    // the scene object to look for, so Title becomes "TitleState"; None stands for no screen and
    // is left out.
    const auto state = static_cast<StateModel::State>(number);
    if (state == StateModel::State::None) continue;
    screens.emplace_back(state, std::string(EnumCommon::Name(state)) + "State");
  }
  StateManager::Instance().Init(screens, MakeStateOptions({}));
  // Has to follow Init, because Goto turns down a target that has no registered screen.
  StateManager::Instance().Goto(targetState);

  SoundManager::Instance().ToggleVolume(UserModel::sound());
  if (Game::AudioManager* pool = Game::AudioManager::Instance()) pool->Volume = 0;

  SubscribeApplicationEvents();

  GAManager::Send("App", "Launch", "", -1);
}

void Initializer::SubscribeApplicationEvents() {
  GameObject* object = GameObject::Find(kApplicationEventObject);
  // A missing object and a missing component end the same way: an error is logged and the rest of
  // start-up still runs.
  auto* events = object ? object->GetComponent<ApplicationEventManager>() : nullptr;
  if (!events) {
    LogError(std::string("Initializer: no scene object ") + kApplicationEventObject +
             " with its component; pause and resume are not watched");
    return;
  }
  events->eventObserver
      .Subscribe([this](const StateModel::Application& event) {
        // Focus and quit events arrive here too and are ignored.
        if (event == StateModel::Application::PAUSE || event == StateModel::Application::RESUME)
          ApplicationGlobal::CheckPermission(userCameraOverlay.get());
      })
      .AddTo(lifetime());
}

void Initializer::Update() { InputManager::Instance().Update(); }
