#include "content/windows/WindowParts.h"
#include "engine/scene/GameObject.h"

namespace WindowParts {

// Empty until the settings pages are built into it.
GameObject* SettingWindow(Transform* modal) { return Window("SettingWindow", modal, kDimColor); }

}  // namespace WindowParts
