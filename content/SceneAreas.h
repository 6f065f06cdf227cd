#pragma once
#include <array>

class BaseState;
class GameObject;
class Initializer;
class ModalWindow;
class Transform;
class UserCameraOverlay;

// The areas of the scene, one builder each, in the order BuildScene calls them.
namespace SceneAreas {

// The six screen objects under "States", in state-number order (Notice first).
using Screens = std::array<BaseState*, 6>;

// "Initializer", "EventSystem" and "ApplicationEventManager", the first three roots.
Initializer* BuildStartupObjects();
// "SoundManager" with its music and interface clips.
void BuildSound();
// "States" and its six screen objects.
Screens BuildStates();
// "Views" with "3D" (light and game view) and "2D"; returns the "2D" holder.
Transform* BuildViews();
// "UI", the screens' layer at depth 0: one nested canvas per screen, then "Common".
void BuildScreensLayer(Transform* views2d);
// "ModalWindow" under "UI/Common" with the spotlight and every modal window; returns the manager.
ModalWindow* BuildModalWindow(Transform* common);
// "MenuOverlay" at depth 2: the in-game menu and hint buttons.
void BuildMenuOverlay(Transform* views2d);
// "Overlay" at depth 3: the settings button, the overlay effects, the camera-permission overlay and the debug
// overlay.
UserCameraOverlay* BuildOverlayLayer(Transform* views2d);
// "TutorialUI" at depth 4: highlight containers, attention holder, hints and the touch guard.
void BuildTutorialLayer(Transform* views2d);

}  // namespace SceneAreas
