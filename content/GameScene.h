#pragma once

// Builds the whole game scene in its authored order: placeholder resources first, then the start-up objects,
// the sound component, the six screens and the views with the 3D game view and the four 2D layers. Call it inside
// a scene load, so every component wakes once the tree is complete.
void BuildScene();

// Registers the placeholder pictures, sounds and prefabs that the game loads by resource path.
void RegisterPlaceholderResources();
