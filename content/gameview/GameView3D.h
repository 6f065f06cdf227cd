#pragma once
#include <memory>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/scene/Prefab.h"

class GameObject;
class Transform;

// The 3D game view: the game view controller, the character "zub" with its model, smoke and goal effect, the smoke
// pool, the stage camera rig and the stage builder with its seventeen tile pools.
namespace GameView3D {

// The character's materials: the two it wears and the two looks each can take.
struct ZubMaterials {
  std::shared_ptr<Material> HatMat, HatShadowMat, HatUnlitMat, BodyMat, BodyShadowMat, BodyUnlitMat;
};

// Names of the seventeen tile templates, in the builder's field order.
inline constexpr std::string_view kTilePrefabNames[] = {
    "Normal_", "NormalH", "River__", "RiverH_", "Goal___", "GoalH__", "Tree___", "TreeH__", "Pipe1__",
    "Pipe1H_", "Stone__", "StoneH_", "Jump___", "JumpH__", "Ground_", "GrounH_", "RiverG_"};

// Layer of the tile roots, the only one the character's probe sees.
inline constexpr int kCubeLayer = 8;

// The tile template of a name: a root with the tile's tag on the tile layer and one 2 x 1 x 2 box whose top lies
// 0.25 above the root, visible parts below it. An unknown name gives a template that builds nothing.
Prefab TilePrefab(std::string_view name);
// The character model: an animator and renderers wearing the hat and body materials.
Prefab ZubModelPrefab(const ZubMaterials& materials);
// The one-shot sweat effect, which removes itself when done.
Prefab SweatParticlesPrefab();
// A smoke puff.
Prefab SmokePuffPrefab();
// The child figure on the goal, "KidBoy" or "KidGirl": the watching behaviour, its animator, the crying and the
// happy model. Any other name gives a template that builds nothing.
Prefab KidPrefab(std::string_view name);
// The whole stone shown on a stone tile.
Prefab StoneWholePrefab();
// The broken stone: six small pieces, each with a rigid body and a box collider.
Prefab StoneBrokenPrefab();
// Fresh character materials: the worn ones in the standard look, the shadow and unlit sources.
ZubMaterials MakeZubMaterials();

}  // namespace GameView3D

// Builds "_GameView" and everything below it under views3d (null: a root) and returns it. The subtree is built
// switched off and switched on at the end, so every component wakes with its fields already set.
GameObject* BuildGameView3D(Transform* views3d);
