#include "gameplay/Pool.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

namespace Game {

void Pool::Wake() {
  for (int i = 0; i < maxCount; ++i) MakeCopy();
}

GameObject* Pool::MakeCopy() {
  // The copy is built switched off, so its components first wake when a stage takes it, not at load.
  Prefab off{Prefub.name, [build = Prefub.build]() -> GameObject* {
               GameObject* root = build ? build() : nullptr;
               if (root) root->SetActive(false);
               return root;
             }};
  GameObject* copy = Instantiate(off, transform());
  if (!copy) {
    LogError("pool \"" + gameObject()->name() + "\" cannot copy its template \"" + Prefub.name + "\"");
    return nullptr;
  }
  copy->SetActive(false);
  objects.push_back(MakeRef(copy));
  return copy;
}

GameObject* Pool::GetInstance() {
  // A copy destroyed from outside can never be handed out again.
  std::erase_if(objects, [](const Ref<GameObject>& o) { return !o; });
  for (const Ref<GameObject>& o : objects) {
    if (!o->activeSelf()) {
      o->SetActive(true);
      return o.get();
    }
  }
  GameObject* copy = MakeCopy();
  if (copy) copy->SetActive(true);
  return copy;
}

void Pool::DeactiveAll() {
  for (const Ref<GameObject>& o : objects) {
    if (o) o->SetActive(false);
  }
}

}  // namespace Game
