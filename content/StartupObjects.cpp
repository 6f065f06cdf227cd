/*
 * Creates the start-up roots, the sound object and one object per screen, attaching the component
 * that drives each. Nothing is connected here: the initializer and the screens are returned so
 * that BuildScene can fill in their references once the views exist.
 */
#include <cstddef>
#include <string>

#include "content/SceneAreas.h"
#include "core/audio/SoundManagerEntity.h"
#include "core/channels/EnumCommon.h"
#include "core/flow/ApplicationEventManager.h"
#include "core/flow/BaseState.h"
#include "core/flow/Initializer.h"
#include "core/flow/StateModel.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/GameState.h"
#include "screens/EndingState.h"
#include "screens/IntroState.h"
#include "screens/NoticeState.h"
#include "screens/StageSelectState.h"
#include "screens/TitleState.h"

namespace SceneAreas {

Initializer* BuildStartupObjects() {
  Initializer* initializer = GameObject::Create("Initializer")->AddComponent<Initializer>();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject::Create("ApplicationEventManager")->AddComponent<ApplicationEventManager>();
  return initializer;
}

void BuildSound() {
  auto* sound = GameObject::Create("SoundManager")->AddComponent<SoundManagerEntity>();
  // Runs as soon as the component is added, so the clips must have been registered before
  // BuildSound is called.
  sound->LoadClips();
}

namespace {

// The screen component of a state.
BaseState* AddScreen(GameObject* object, StateModel::State state) {
  switch (state) {
    case StateModel::State::Notice:
      return object->AddComponent<NoticeState>();
    case StateModel::State::Title:
      return object->AddComponent<TitleState>();
    case StateModel::State::StageSelect:
      return object->AddComponent<StageSelectState>();
    case StateModel::State::Intro:
      return object->AddComponent<IntroState>();
    case StateModel::State::Ending:
      return object->AddComponent<EndingState>();
    case StateModel::State::Game:
      return object->AddComponent<GameState>();
    // A state without a screen class of its own gets the plain base component, so there is still a
    // screen to return.
    default:
      return object->AddComponent<BaseState>();
  }
}

}  // namespace

Screens BuildStates() {
  GameObject* states = GameObject::Create("States");
  Screens screens{};
  for (size_t i = 0; i < screens.size(); ++i) {
    // Slot i holds state i + 1, the order that BuildScene relies on when it picks out the title
    // and game screens.
    const auto state = static_cast<StateModel::State>(i + 1);
    GameObject* object = GameObject::Create(std::string(EnumCommon::Name(state)) + "State", states->transform());
    screens[i] = AddScreen(object, state);
  }
  return screens;
}

}  // namespace SceneAreas
