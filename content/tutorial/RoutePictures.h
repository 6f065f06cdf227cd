#pragma once

#include <string>

#include "engine/scene/Ref.h"

class GameObject;
class Routes;
class Transform;

// A route picture under parent: hidden, alpha 0, its top-left corner placed from the parent's centre.
Ref<GameObject> RoutePicture(const std::string& name, Transform* parent);

// "Routes" under the tutorial layer's explanations, with its nine route pictures, authored hidden at alpha 0.
Routes* BuildRoutes(Transform* explanation);
