#include "content/windows/WindowParts.h"
#include "engine/scene/GameObject.h"

namespace WindowParts {

// Empty until the stage picker is built into it.
GameObject* DebugWindow(Transform* modal) { return Window("DebugWindow", modal, kDimColor); }

}  // namespace WindowParts
