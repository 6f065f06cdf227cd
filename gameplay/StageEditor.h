#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "gameplay/Pool.h"

namespace Game {

// Turns a stage's tile map into the 3D tile field and remembers the character's start pose and the points the
// stage camera frames.
class StageEditor : public Component {
 public:
  // Top tiles of each kind at altitude 0 and at altitude 1 or more.
  Pool* Normal_ = nullptr;
  Pool* NormalH = nullptr;
  Pool* River__ = nullptr;
  Pool* RiverH_ = nullptr;
  Pool* Goal___ = nullptr;
  Pool* GoalH__ = nullptr;
  Pool* Tree___ = nullptr;
  Pool* TreeH__ = nullptr;
  Pool* Pipe1__ = nullptr;
  Pool* Pipe1H_ = nullptr;
  Pool* Stone__ = nullptr;
  Pool* StoneH_ = nullptr;
  Pool* Jump___ = nullptr;
  Pool* JumpH__ = nullptr;
  // Base block under a raised tile.
  Pool* Ground_ = nullptr;
  // Filler blocks between the base and the top.
  Pool* GrounH_ = nullptr;
  // Base block under a raised river.
  Pool* RiverG_ = nullptr;

  // Tile code to its top-tile pools: [altitude 0, altitude 1 or more].
  std::map<std::string, std::array<Pool*, 2>, std::less<>> topCubePoolsDic;
  // Each stage's map text.
  std::map<GameViewUtil::Stage, std::string_view> stageToJsonDic;
  // The seventeen pools, for clearing the field.
  std::vector<Pool*> allPools;
  // The four points the stage camera frames: far, near, east and west.
  std::array<Vector3, 4> boundaryPos{};
  // The character's start position and start rotation (Euler angles) of the last stage built.
  Vector3 zubzubPos{};
  Vector3 zubzubRotate{};

  // Fills the pool tables and the map texts.
  void Wake() override;

  // Clears the field and builds the stage.
  void generateField(GameViewUtil::Stage stage);
  // The character's start position.
  Vector3 GetEntryPos() const { return zubzubPos; }
  // The character's start rotation as Euler angles.
  Vector3 GetEntryRotate() const { return zubzubRotate; }
  // The four boundary points.
  std::array<Vector3, 4> GetBoundaryPos() const { return boundaryPos; }
  // The four boundary points moved sideways by the camera's x.
  std::array<Vector3, 4> GetBoundaryPos(Vector3 camPos) const;

 private:
  GameObject* Take(Pool* pool, const char* what);
};

}  // namespace Game
