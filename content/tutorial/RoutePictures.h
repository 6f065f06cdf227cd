#pragma once

class Routes;
class Transform;

// "Routes" under the tutorial layer's explanations, with its nine route pictures, authored hidden at alpha 0.
Routes* BuildRoutes(Transform* explanation);
