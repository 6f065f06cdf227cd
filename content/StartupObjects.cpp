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
#include "screens/StageSelectState.h"

namespace SceneAreas {

Initializer* BuildStartupObjects() {
  Initializer* initializer = GameObject::Create("Initializer")->AddComponent<Initializer>();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject::Create("ApplicationEventManager")->AddComponent<ApplicationEventManager>();
  return initializer;
}

void BuildSound() {
  auto* sound = GameObject::Create("SoundManager")->AddComponent<SoundManagerEntity>();
  sound->LoadClips();
}

Screens BuildStates() {
  GameObject* states = GameObject::Create("States");
  Screens screens{};
  for (size_t i = 0; i < screens.size(); ++i) {
    const auto state = static_cast<StateModel::State>(i + 1);
    GameObject* object = GameObject::Create(std::string(EnumCommon::Name(state)) + "State", states->transform());
    if (state == StateModel::State::StageSelect) {
      screens[i] = object->AddComponent<StageSelectState>();
    } else {
      screens[i] = object->AddComponent<BaseState>();
    }
  }
  return screens;
}

}  // namespace SceneAreas
