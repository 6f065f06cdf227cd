/*
 * Builds the 3D game view: the player, the stage camera, the tile pools and the effects around
 * them. The prefab functions return recipes, a name with a function that creates the object, and
 * pools and components store these to build copies later. BuildGameView3D creates the tree while
 * its root is inactive, links the components by pointer, and activates the root at the end. Tiles
 * are described by a table keyed on name, and a tile's tag decides which gameplay components it
 * receives.
 */
#include "content/gameview/GameView3D.h"

#include <memory>
#include <optional>
#include <string>

#include "core/ui/AutoDestroyMaterials.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/BlockStone.h"
#include "gameplay/GameViewController.h"
#include "gameplay/GameViewScaler.h"
#include "gameplay/GoalParticles.h"
#include "gameplay/GravityCamera.h"
#include "gameplay/JumpCube.h"
#include "gameplay/KidLookZubzub.h"
#include "gameplay/Pool.h"
#include "gameplay/StageEditor.h"
#include "gameplay/StageGoalCube.h"
#include "gameplay/StageViewCamera.h"
#include "gameplay/Tree.h"
#include "gameplay/ZubAnimateManager.h"
#include "gameplay/ZubController.h"
#include "gameplay/ZubzubSmokeController.h"

namespace GameView3D {

namespace {

// The flat colours the stage's placeholder art is painted in, one per tile kind and one for the character.
constexpr Color kGroundColor(0.55f, 0.78f, 0.40f);
constexpr Color kGoalColor(0.98f, 0.82f, 0.30f);
constexpr Color kTreeColor(0.20f, 0.55f, 0.28f);
constexpr Color kRiverColor(0.30f, 0.58f, 0.90f);
constexpr Color kStoneColor(0.62f, 0.62f, 0.65f);
constexpr Color kJumpColor(0.96f, 0.55f, 0.25f);
constexpr Color kPipeColor(0.70f, 0.75f, 0.80f);
constexpr Color kPlayerColor(0.90f, 0.30f, 0.30f);

// How one tile kind looks and behaves: the name is the lookup key and the prefab's name, the tag
// also selects the extra parts in TilePrefab, and the colour paints its meshes.
struct TileLook {
  std::string_view name;
  const char* tag;
  Color color;
};

// Names are compared whole, so the padding underscores count: "Goal" would not find "Goal___".
// Entries are searched by name, so their order here is free, and two kinds with the same tag get
// the same components.
constexpr TileLook kTiles[] = {
    {"Normal_", "Cube_Ground", kGroundColor},   {"NormalH", "Cube_Ground", kGroundColor},
    {"Ground_", "Cube_Ground", kGroundColor},   {"GrounH_", "Cube_Ground", kGroundColor},
    {"River__", "Cube_River", kRiverColor},     {"RiverH_", "Cube_River", kRiverColor},
    {"RiverG_", "Cube_River", kRiverColor},     {"Goal___", "Cube_GoalGround", kGoalColor},
    {"GoalH__", "Cube_GoalGround", kGoalColor}, {"Tree___", "Cube_Tree", kTreeColor},
    {"TreeH__", "Cube_Tree", kTreeColor},       {"Pipe1__", "Cube_PipeH", kPipeColor},
    {"Pipe1H_", "Cube_PipeH", kPipeColor},      {"Stone__", "Cube_Stone", kStoneColor},
    {"StoneH_", "Cube_Stone", kStoneColor},     {"Jump___", "Cube_Jump", kJumpColor},
    {"JumpH__", "Cube_Jump", kJumpColor},
};

// A flat placeholder material of the given name, painted in one colour when given one.
std::shared_ptr<Material> Flat(std::string name, const std::optional<Color>& color = {}, std::string shader = "Standard") {
  // Each call makes a new material, so recolouring one object's material leaves others alone.
  // Without a colour the material keeps the one it was constructed with.
  auto material = std::make_shared<Material>(std::move(name), std::move(shader));
  if (color) material->SetColor(*color);
  return material;
}

// A child that only draws, with a flat placeholder material of the given name.
GameObject* Visual(const std::string& name, Transform* parent, std::string_view material,
                   const std::optional<Color>& color = {}) {
  // Carries a renderer but no collider, so a tile's meshes have no part in its collision shape.
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(Flat(std::string(material), color));
  return go;
}

}  // namespace

// Looks the tile up now but creates nothing yet; the returned recipe does that each time it is
// run.
Prefab TilePrefab(std::string_view name) {
  const TileLook* look = nullptr;
  for (const TileLook& t : kTiles) {
    if (t.name == name) look = &t;
  }
  // An unknown name yields a prefab with its name but no build function, so a caller can tell it
  // from a usable one.
  if (!look) return Prefab{std::string(name), nullptr};
  // Copied into owned values because the function below outlives this call, while the name
  // argument is a view whose text belongs to the caller.
  const std::string prefabName(look->name);
  const std::string tag = look->tag;
  const Color color = look->color;
  return Prefab{prefabName, [prefabName, tag, color]() -> GameObject* {
                  GameObject* root = GameObject::Create(prefabName);
                  root->SetTag(tag);
                  root->SetLayer(kCubeLayer);
                  auto* box = root->AddComponent<BoxCollider>();
                  // Two units each way fills one cell. With the centre at -0.25 and a height of 1,
                  // the box runs from -0.75 to 0.25 relative to the tile.
                  box->SetSize(Vector3(2, 1, 2));
                  // The top face sits 0.25 above the tile's altitude, so the probe's truncated reading is exact.
                  box->SetCenter(Vector3(0, -0.25f, 0));
                  Visual("Mesh", root->transform(), prefabName, color);
                  // Ground, river and pipe tiles match none of these tags and stay a plain box
                  // with a mesh.
                  if (tag == "Cube_Jump") {
                    auto* anim = root->AddComponent<Animator>();
                    // The component gets its animator directly, so the animator has to be added
                    // first.
                    root->AddComponent<Game::JumpCube>()->anim = anim;
                    Visual("Spring", root->transform(), "Spring", color);
                  } else if (tag == "Cube_Tree") {
                    root->AddComponent<Animator>();
                    root->AddComponent<Tree>();
                  } else if (tag == "Cube_GoalGround") {
                    auto* goal = root->AddComponent<Game::StageGoalCube>();
                    // These are recipes too: the two children are not created along with the tile.
                    goal->kid_girl = KidPrefab("KidGirl");
                    goal->kid_boy = KidPrefab("KidBoy");
                  } else if (tag == "Cube_Stone") {
                    auto* stone = root->AddComponent<Game::BlockStone>();
                    // The whole and the broken stone are separate prefabs, held by the tile's
                    // component until it needs them.
                    stone->stoneObject = StoneWholePrefab();
                    stone->stoneClackObject = StoneBrokenPrefab();
                  }
                  return root;
                }};
}

// Makes one set for the whole character. BuildGameView3D passes the same set to the model prefab
// and to the controller, so both work with the same material objects.
ZubMaterials MakeZubMaterials() {
  ZubMaterials m;
  m.HatMat = Flat("HatMat", kPlayerColor, "Shadow");
  m.BodyMat = Flat("BodyMat", kPlayerColor, "Shadow");
  m.HatShadowMat = Flat("HatShadowMat", kPlayerColor, "Shadow");
  m.BodyShadowMat = Flat("BodyShadowMat", kPlayerColor, "Shadow");
  m.HatUnlitMat = Flat("HatUnlitMat", kPlayerColor, "Unlit");
  m.BodyUnlitMat = Flat("BodyUnlitMat", kPlayerColor, "Unlit");
  return m;
}

Prefab ZubModelPrefab(const ZubMaterials& materials) {
  // The function captures shared pointers, which keeps the two materials alive as long as the
  // prefab and makes every model built from it wear the same pair.
  std::shared_ptr<Material> hat = materials.HatMat, body = materials.BodyMat;
  return Prefab{"ZubModel", [hat, body]() -> GameObject* {
                  GameObject* root = GameObject::Create("ZubModel");
                  root->AddComponent<Animator>();
                  GameObject* hatObject = GameObject::Create("Hat", root->transform());
                  hatObject->AddComponent<SkinnedMeshRenderer>()->SetSharedMaterial(hat);
                  GameObject* bodyObject = GameObject::Create("Body", root->transform());
                  bodyObject->AddComponent<SkinnedMeshRenderer>()->SetSharedMaterial(body);
                  return root;
                }};
}

Prefab SweatParticlesPrefab() {
  return Prefab{"SweatParticles", []() -> GameObject* {
                  GameObject* root = GameObject::Create("SweatParticles");
                  auto* ps = root->AddComponent<ParticleSystem>();
                  // Without looping the effect ends by itself after its one-second run, and the
                  // stop action then destroys the object, so whoever spawns it has nothing to
                  // clean up.
                  ps->SetLoop(false);
                  ps->SetDuration(1.0f);
                  ps->SetStopAction(ParticleSystemStopAction::Destroy);
                  return root;
                }};
}

Prefab SmokePuffPrefab() {
  return Prefab{"SmokePuff", []() -> GameObject* {
                  GameObject* root = GameObject::Create("SmokePuff");
                  // The material is made inside the function, so each puff has its own and can
                  // change without affecting the rest of the pool.
                  root->AddComponent<MeshRenderer>()->SetSharedMaterial(Flat("Smoke"));
                  return root;
                }};
}

Prefab KidPrefab(std::string_view name) {
  // Just these two figures exist; any other name gives a prefab without a build function, as in
  // TilePrefab.
  if (name != "KidBoy" && name != "KidGirl") return Prefab{std::string(name), nullptr};
  const std::string prefabName(name);
  return Prefab{prefabName, [prefabName]() -> GameObject* {
                  GameObject* root = GameObject::Create(prefabName);
                  root->SetLayer(0);
                  auto* look = root->AddComponent<Game::KidLookZubzub>();
                  root->AddComponent<Animator>();
                  root->AddComponent<AutoDestroyMaterials>();
                  // The material name is built from the figure's name, so the boy's is "KidBoyCry"
                  // and the girl's "KidGirlCry". Both models are created here and handed to the
                  // look component, which needs the pair.
                  look->KidCryModel = Visual("KidCryModel", root->transform(), prefabName + "Cry", kGoalColor);
                  // The crying model sinks back into place when the figure cheers.
                  look->KidCryModel->transform()->SetLocalPosition(Vector3(0, 0.2f, 0));
                  look->KidHappyModel = Visual("KidHappyModel", root->transform(), prefabName + "Happy", kGoalColor);
                  return root;
                }};
}

Prefab StoneWholePrefab() {
  return Prefab{"StoneWhole", []() -> GameObject* {
                  GameObject* root = GameObject::Create("StoneWhole");
                  root->AddComponent<MeshRenderer>()->SetSharedMaterial(Flat("Stone", kStoneColor));
                  return root;
                }};
}

Prefab StoneBrokenPrefab() {
  return Prefab{"StoneBroken", []() -> GameObject* {
                  GameObject* root = GameObject::Create("StoneBroken");
                  // Counting from 1 gives the names Piece1 to Piece6 and the places: i = 1 lands
                  // at x -0.5, z -0.3, i = 5 at x 0, z 0.3, and i = 6 at x 0.5, z 0.3.
                  for (int i = 1; i <= 6; ++i) {
                    GameObject* piece = Visual("Piece" + std::to_string(i), root->transform(), "Stone", kStoneColor);
                    piece->SetLayer(0);
                    // Three pieces on each side of the centre, in two rows, slightly shrunk until they burst out.
                    piece->transform()->SetLocalPosition(
                        Vector3(static_cast<float>((i - 1) % 3 - 1) * 0.5f, 0.5f, i <= 3 ? -0.3f : 0.3f));
                    piece->transform()->SetLocalScale(Vector3(0.6f, 0.6f, 0.6f));
                    // Scaled by 0.6, the 0.4 box is about 0.24 across, while neighbours stand at
                    // least 0.5 apart, so the pieces do not start out overlapping.
                    piece->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f, 0.4f, 0.4f));
                    piece->AddComponent<Rigidbody>();
                  }
                  return root;
                }};
}

}  // namespace GameView3D

GameObject* BuildGameView3D(Transform* views3d) {
  using namespace GameView3D;
  GameObject* view = GameObject::Create("_GameView", views3d);
  // Held inactive while the tree is put together, so components do not wake with unset fields,
  // such as a pool without its prefab or a controller without its animation manager.
  view->SetActive(false);
  // The tree props and the effect pool find the game view under this name too.
  view->SetLookupAlias("GameViewController");
  Transform* vt = view->transform();

  GameObject* zub = GameObject::Create("zub", vt);
  zub->SetTag("Game_Player");
  zub->SetLayer(0);
  auto* box = zub->AddComponent<BoxCollider>();
  // Narrow across and long along the facing: its half-diagonal stays inside its 2-unit cell while it turns, so a
  // stone beside it is never touched, and the cannot-move nudge still reaches the stone in front.
  box->SetSize(Vector3(0.8f, 1.6f, 1.76f));
  box->SetCenter(Vector3(0, 0.8f, 0));
  auto* body = zub->AddComponent<Rigidbody>();
  // The player is moved by code and not by forces; the body is there so that its collider takes
  // part in physics.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);

  GameObject* goal = GameObject::Create("GoalParticles", zub->transform());
  goal->AddComponent<Game::GoalParticles>();
  goal->AddComponent<ParticleSystem>();
  // Starts switched off; the animation manager receives the object below and so has the means to
  // turn it on.
  goal->SetActive(false);
  GameObject* smokeSpawn = GameObject::Create("SmokeSpawn", zub->transform());
  auto* smoke = smokeSpawn->AddComponent<Game::ZubzubSmokeController>();

  GameObject* smokePoolObject = GameObject::Create("SmokePool", vt);
  auto* smokePool = smokePoolObject->AddComponent<Game::Pool>();
  // The prefab and the limit have to be in place before the view is activated at the end of this
  // function.
  smokePool->Prefub = SmokePuffPrefab();
  smokePool->maxCount = 10;
  // A plain pointer is enough because spawner and pool both live under the game view.
  smoke->smokePool = smokePool;

  // Made once and used twice below. A second call would give the controller materials that the
  // visible model does not wear.
  const ZubMaterials materials = MakeZubMaterials();
  auto* controller = zub->AddComponent<Game::ZubController>();
  controller->HatMat = materials.HatMat;
  controller->HatShadowMat = materials.HatShadowMat;
  controller->HatUnlitMat = materials.HatUnlitMat;
  controller->BodyMat = materials.BodyMat;
  controller->BodyShadowMat = materials.BodyShadowMat;
  controller->BodyUnlitMat = materials.BodyUnlitMat;
  auto* anim = zub->AddComponent<Game::ZubAnimateManager>();
  anim->modelTemplate = ZubModelPrefab(materials);
  anim->goalParticles = goal;
  anim->sweatParticles = SweatParticlesPrefab();
  anim->smokeSpawn = smoke;
  // Set after the manager has its own references, so the controller is linked to a fully prepared
  // one.
  controller->zubAnimateManager = anim;

  GameObject* axis = GameObject::Create("CameraAxis", vt);
  GameObject* centre = GameObject::Create("StageCenter", vt);
  GameObject* rig = GameObject::Create("StageViewCamera", vt);
  // From height 22, a 55 degree downward tilt meets the ground about 15.4 units ahead (22 / tan
  // 55), which from z -15 is close to the view's origin.
  rig->transform()->SetLocalPosition(Vector3(0, 22, -15));
  rig->transform()->SetLocalEulerAngles(Vector3(55, 0, 0));
  GameObject* mainCam = GameObject::Create("MainCam", rig->transform());
  mainCam->SetTag("MainCamera");
  auto* camera = mainCam->AddComponent<Camera>();
  camera->SetDepth(-1);
  // The rectangle is in fractions of the screen, so 0, 0, 1, 1 covers all of it.
  camera->SetRect(Rect{0, 0, 1, 1});
  camera->SetFieldOfView(80);
  auto* stageCamera = rig->AddComponent<Game::StageViewCamera>();
  // The rig's component steers by these two empty objects, which are siblings of the rig and so do
  // not move along with it.
  stageCamera->cameraAxis = axis;
  stageCamera->targetObject = centre;
  stageCamera->MainCam = camera;

  GameObject* stage = GameObject::Create("Stage", vt);
  auto* editor = stage->AddComponent<Game::StageEditor>();
  // Entry i must be the field for kTilePrefabNames[i]; a different order would put one kind's pool
  // into another kind's field without any error. A new tile kind needs a name there, a field here
  // in the same position and a row in kTiles. The names must not outnumber these 17 entries, since
  // the loop below is bounded by the names.
  Game::Pool** slots[] = {&editor->Normal_, &editor->NormalH, &editor->River__, &editor->RiverH_, &editor->Goal___,
                          &editor->GoalH__, &editor->Tree___, &editor->TreeH__, &editor->Pipe1__, &editor->Pipe1H_,
                          &editor->Stone__, &editor->StoneH_, &editor->Jump___, &editor->JumpH__, &editor->Ground_,
                          &editor->GrounH_, &editor->RiverG_};
  for (size_t i = 0; i < std::size(kTilePrefabNames); ++i) {
    // Pool objects are named after their tile and sit under the stage.
    GameObject* poolObject = GameObject::Create(std::string(kTilePrefabNames[i]), stage->transform());
    auto* pool = poolObject->AddComponent<Game::Pool>();
    pool->Prefub = TilePrefab(kTilePrefabNames[i]);
    pool->maxCount = 10;
    *slots[i] = pool;
  }

  GameObject* decor = GameObject::Create("Decor", vt);
  GameObject* cloud = GameObject::Create("Cloud", decor->transform());
  cloud->transform()->SetLocalPosition(Vector3(0, 9.5f, 0));
  cloud->AddComponent<GravityCamera>();

  // Added once the camera, the editor and the player exist, because it is given all three.
  auto* gameView = view->AddComponent<GameViewController>();
  gameView->stageCamera = stageCamera;
  gameView->stageEditor = editor;
  gameView->zub = controller;
  // Its backdrop lies on the game screen, which is built later (ConnectGameViewScaler).
  view->AddComponent<GameViewScaler>()->gameViewController = gameView;

  // Everything above is linked by now, so the components can wake in any order and still find
  // their references.
  view->SetActive(true);
  return view;
}
