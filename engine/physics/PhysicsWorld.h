#pragma once
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class Collider;
class Rigidbody;
class Transform;
struct RaycastHit;

// The physics module's own state: the registered colliders and bodies, their world shapes as of the last sync, a
// uniform grid over the ground plane (x, z) that narrows ray casts and contact searches, and the contacts of the last
// step. Used through Physics and by the collider and body constructors.
class PhysicsWorld {
 public:
  // The one world of the running game.
  static PhysicsWorld& Instance();

  // Registers a collider as it is made; it takes part in casts and contacts from the next sync.
  void AddCollider(Collider* c);
  // Forgets a collider as it is destroyed, with its contacts.
  void RemoveCollider(Collider* c);
  // Registers a rigidbody as it is made; each step looks for the contacts of its colliders.
  void AddBody(Rigidbody* b);
  // Forgets a rigidbody as it is destroyed.
  void RemoveBody(Rigidbody* b);
  // A collider's centre or size changed.
  void MarkDirty() { dirty_ = true; }

  // The nearest live collider on layerMask that the ray meets within maxDistance, into hit; false when none.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit);
  // One fixed step: finds the contacts of the bodies' colliders and tells both sides of each one that began.
  void Step();
  // Brings every collider's world box up to date with the transforms.
  void Sync();
  // Forgets the contacts and the world boxes, so the next cast or step measures every collider afresh.
  void Reset();

  // A transform-chain pose as a 3x3 matrix and a translation; rotated is set when some level turns.
  struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t;
    bool rotated = false;
  };

  // What a collider's world box is made from besides its parent's pose: its own local pose and shape.
  struct Pose {
    Vector3 position, scale, shapeCenter, shapeSize;
    Quaternion rotation;
    bool operator==(const Pose&) const = default;
  };

  // The world box of one collider: its bounds, centre and half-edge vectors, and for turned boxes the inverse
  // that maps world points into the unit box; with the inputs it was made from and its grid cells.
  struct Record {
    Collider* collider = nullptr;
    uint64_t id = 0;
    const Transform* parent = nullptr;
    Pose pose;
    int cells[4] = {-1, -1, -1, -1};
    Vector3 lo, hi;
    Vector3 center;
    Vector3 axis[3];
    double inv[3][3] = {};
    bool axisAligned = true;
    bool invertible = true;
    bool valid = false;
  };

  // The world record of a collider from its current pose (the sync does the same with shared parent poses).
  Record Measure(const Collider* c);

 private:
  PhysicsWorld() = default;
  // A transform's world pose as of this sync, and whether it differs from the last sync's.
  struct Node {
    Affine world;
    uint32_t stamp = 0;
    bool changed = true;
  };

  void EnsureSynced();
  void BuildGrid();
  bool CellRange(const Record& r, int out[4]) const;
  Affine WorldOf(const Transform* t, bool& changed);
  Record MakeRecord(Collider* c, const Affine& world) const;
  bool Live(const Collider* c) const;
  template <typename F>
  void ForCandidates(float x0, float z0, float x1, float z1, F&& fn);
  bool TestRay(const Record& r, Vector3 o, Vector3 d, float maxDistance, float& t, Vector3& normal) const;
  static bool Overlap(const Record& a, const Record& b);

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Record> records_;
  bool dirty_ = true;
  int64_t syncedFrame_ = -1;
  std::unordered_map<const Transform*, Node> memo_;
  uint32_t syncStamp_ = 0;

  // Grid over x and z: cells of cellSize_ from (gx_, gz_), nx_ by nz_, in compressed rows.
  float gx_ = 0, gz_ = 0, cellSize_ = 1;
  int nx_ = 0, nz_ = 0;
  Vector3 gridLo_, gridHi_;
  std::vector<uint32_t> cellStart_;
  std::vector<uint32_t> cellItems_;
  std::vector<uint32_t> oversized_;
  std::vector<uint32_t> stamp_;
  uint32_t stampNow_ = 0;

  std::set<std::pair<uint64_t, uint64_t>> contacts_;
};
