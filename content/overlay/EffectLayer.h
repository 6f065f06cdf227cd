#pragma once

class GameObject;
class Transform;

// Builds "Effect" with its circle mask and its black, white and transparent overlays under overlay (the
// "Views/2D/Overlay" canvas; null: a root) and returns it. The subtree is built switched off and switched on at the
// end, so the overlay component wakes with its fields already set.
GameObject* BuildEffectLayer(Transform* overlay);
