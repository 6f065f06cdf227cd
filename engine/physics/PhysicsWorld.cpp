/*
 * Answers ray casts and finds new contacts from cached world-space records, one for each
 * registered collider and in the order of colliders_. Sync refreshes the records from the
 * transforms, and BuildGrid sorts them into a uniform x-z grid when the cells they cover change.
 * Raycast syncs when the frame is new or dirty_ is set, while Step syncs on every call. Both then
 * draw candidates from ForCandidates and settle each with an exact test, TestRay or Overlap.
 * Adding, removing or reshaping a collider only sets dirty_, so records can be stale until the
 * next Sync.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/loop/GameClock.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneCallbacks.h"
#include "engine/scene/Transform.h"

namespace {
using Affine = PhysicsWorld::Affine;
using Record = PhysicsWorld::Record;

constexpr float kInf = std::numeric_limits<float>::infinity();
// Relative size of the float noise a quarter turn leaves in a matrix (sin and cos of 90 degrees are not exact).
constexpr float kSnap = 1e-6f;
// Grid limits: cells per axis, and the cells a collider may cover before it is tested by every query instead.
constexpr int kMaxCellsPerAxis = 256;
constexpr int kMaxCellsPerCollider = 16;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Axis(Vector3 v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }

void SetAxis(Vector3& v, int k, float value) { (k == 0 ? v.x : (k == 1 ? v.y : v.z)) = value; }

// Column j of the matrix is the object's own axis j after scaling and rotation. rotated stays
// false when the quaternion has no x, y or z part, which tells MakeRecord that there is no
// rotation noise to remove.
Affine LocalAffine(const Transform* t) {
  Affine a;
  Quaternion q = t->localRotation();
  Vector3 s = t->localScale();
  a.rotated = q.x != 0 || q.y != 0 || q.z != 0;
  Vector3 c[3] = {q * Vector3{s.x, 0, 0}, q * Vector3{0, s.y, 0}, q * Vector3{0, 0, s.z}};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) a.m[i][j] = Axis(c[j], i);
  a.t = t->localPosition();
  return a;
}

// Applies l first and then p, so the child's offset passes through the parent's matrix before the
// parent's own offset is added. With a parent at x = 10 scaled by 2, a child at x = 3 lands at 2 *
// 3 + 10 = 16.
Affine Compose(const Affine& p, const Affine& l) {
  Affine r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.m[i][j] = p.m[i][0] * l.m[0][j] + p.m[i][1] * l.m[1][j] + p.m[i][2] * l.m[2][j];
  }
  r.t = {p.m[0][0] * l.t.x + p.m[0][1] * l.t.y + p.m[0][2] * l.t.z + p.t.x,
         p.m[1][0] * l.t.x + p.m[1][1] * l.t.y + p.m[1][2] * l.t.z + p.t.y,
         p.m[2][0] * l.t.x + p.m[2][1] * l.t.y + p.m[2][2] * l.t.z + p.t.z};
  r.rotated = p.rotated || l.rotated;
  return r;
}

Affine ChainAffine(const Transform* t) {
  Affine local = LocalAffine(t);
  return t->parent() ? Compose(ChainAffine(t->parent()), local) : local;
}

// Pulls a value that quarter turns left a hair off zero or off a short binary fraction (1, 2, 0.5, 0.25) back onto
// it, so turned tiles give exact heights and distances.
float Snap(float v, float scale) {
  // Near zero v is no measure of its own error, so the caller's scale is used: with scale 1, 4e-8
  // becomes 0.
  if (std::fabs(v) <= kSnap * scale) return 0;
  // 0.50000006 rounds to 32768 / 65536 = 0.5, well within a millionth of v, and is replaced. 0.3
  // rounds to 19661 / 65536, about 3e-6 away against a limit of 3e-7, and stays as it is.
  float r = std::nearbyint(v * 65536.0f) / 65536.0f;
  return std::fabs(v - r) <= kSnap * std::fabs(v) ? r : v;
}

// Inverts the matrix whose columns are the three axes, using cofactors over the determinant. inv
// is written only on success.
bool Invert(const Vector3 axis[3], double inv[3][3]) {
  double a[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = Axis(axis[j], i);
  double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
  double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
  double scale = 0;
  for (int j = 0; j < 3; ++j) scale = std::max(scale, static_cast<double>(axis[j].magnitude()));
  // The determinant grows with the cube of the lengths, so it is compared with the longest axis
  // cubed and a flat box is caught at any scale. Axes of lengths 1, 1 and 1e-13 fail. The negated
  // test refuses NaN as well.
  if (!(std::fabs(det) > 1e-12 * scale * scale * scale) || !std::isfinite(det)) return false;
  double k = 1.0 / det;
  inv[0][0] = c00 * k;
  inv[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * k;
  inv[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * k;
  inv[1][0] = c01 * k;
  inv[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * k;
  inv[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * k;
  inv[2][0] = c02 * k;
  inv[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * k;
  inv[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * k;
  return true;
}

// The slab test of a ray against the box lo..hi: the entry distance and the axis entered through. False when the
// ray misses, the box lies behind, or the origin is inside.
bool Slab(const double lo[3], const double hi[3], const double o[3], const double d[3], double& tEnter, int& axis) {
  double tmin = -std::numeric_limits<double>::infinity();
  double tmax = std::numeric_limits<double>::infinity();
  axis = -1;
  // Each axis narrows the stretch of the ray between its two planes: tmin keeps the latest entry,
  // tmax the earliest exit. For the cube -1..1 and a ray from (0, 5, 0) straight down, x and z are
  // parallel and pass, and y gives 4 and 6, so the entry is 4 through axis 1.
  for (int k = 0; k < 3; ++k) {
    // A parallel ray would divide by zero, and give NaN when it runs exactly on a plane. It passes
    // if it lies between or on the planes.
    if (d[k] == 0) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    double t1 = (lo[k] - o[k]) / d[k];
    double t2 = (hi[k] - o[k]) / d[k];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      axis = k;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // A negative tmin with tmax at or above 0 means the origin is already past the entry. A ray that
  // starts on a face and heads inwards has tmin 0 and counts as a hit.
  if (tmax < 0 || tmin < 0 || axis < 0) return false;
  tEnter = tmin;
  return true;
}
}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
  static PhysicsWorld world;
  return world;
}

// Runs from Collider's constructor, when the derived shape does not exist yet, so the shape
// functions must not be called here. Measuring waits for the next Sync.
void PhysicsWorld::AddCollider(Collider* c) {
  colliders_.push_back(c);
  dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  // Erasing shifts the colliders behind this one, so their record_ indices are out of date until
  // Sync renumbers them.
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  // The records may still point at it; the next query rebuilds them first.
  dirty_ = true;
}

// Bodies have no records, so adding or removing one leaves dirty_ alone.
void PhysicsWorld::AddBody(Rigidbody* b) { bodies_.push_back(b); }

void PhysicsWorld::RemoveBody(Rigidbody* b) { bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end()); }

void PhysicsWorld::Reset() {
  // With no contacts remembered, pairs that are still touching count as new at the next Step and
  // are reported again.
  contacts_.clear();
  memo_.clear();
  records_.clear();
  dirty_ = true;
  syncedFrame_ = -1;
}

Affine PhysicsWorld::WorldOf(const Transform* t, bool& changed) {
  auto it = memo_.find(t);
  // An entry stamped in this pass is final, so a parent shared by many colliders is composed once
  // per Sync.
  if (it != memo_.end() && it->second.stamp == syncStamp_) {
    changed = it->second.changed;
    return it->second.world;
  }
  Affine local = LocalAffine(t);
  bool parentChanged = false;
  Affine world = t->parent() ? Compose(WorldOf(t->parent(), parentChanged), local) : local;
  Node& node = memo_[t];
  // Stamp 0 means never computed and counts as changed. A moved ancestor needs no separate check,
  // because its move shows up in the composed world pose compared here.
  bool same = node.stamp != 0 && node.world.t == world.t && node.world.rotated == world.rotated &&
              std::equal(&node.world.m[0][0], &node.world.m[0][0] + 9, &world.m[0][0]);
  node = Node{world, syncStamp_, !same};
  changed = !same;
  return world;
}

Record PhysicsWorld::MakeRecord(Collider* c, const Affine& worldIn) const {
  Record r;
  r.collider = c;
  r.id = c->colliderId();
  Affine w = worldIn;
  // A quarter turn leaves tiny values where zeros belong, and the exact zero test below would then
  // treat the box as tilted. Each column is snapped against its own length, so a small scale on
  // one axis is not lost beside a large one.
  if (w.rotated) {
    for (int j = 0; j < 3; ++j) {
      float norm = std::sqrt(w.m[0][j] * w.m[0][j] + w.m[1][j] * w.m[1][j] + w.m[2][j] * w.m[2][j]);
      for (int i = 0; i < 3; ++i) w.m[i][j] = Snap(w.m[i][j], norm);
    }
    float scale = std::max({1.0f, std::fabs(w.t.x), std::fabs(w.t.y), std::fabs(w.t.z)});
    w.t = {Snap(w.t.x, scale), Snap(w.t.y, scale), Snap(w.t.z, scale)};
  }
  Vector3 size = c->shapeSize();
  Vector3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  Vector3 lc = c->shapeCenter();
  r.center = {w.m[0][0] * lc.x + w.m[0][1] * lc.y + w.m[0][2] * lc.z + w.t.x,
              w.m[1][0] * lc.x + w.m[1][1] * lc.y + w.m[1][2] * lc.z + w.t.y,
              w.m[2][0] * lc.x + w.m[2][1] * lc.y + w.m[2][2] * lc.z + w.t.z};
  Vector3 ext;
  bool rowUsed[3] = {false, false, false};
  // The box is aligned when each matrix column has at most one nonzero entry and no two columns
  // share a row. A 90 degree turn still qualifies, since it only swaps axes, and lo..hi is then
  // the exact shape rather than just a box around it.
  r.axisAligned = true;
  for (int j = 0; j < 3; ++j) {
    float h = Axis(half, j);
    r.axis[j] = Vector3{w.m[0][j], w.m[1][j], w.m[2][j]} * h;
    int nonZero = 0;
    for (int i = 0; i < 3; ++i) {
      if (w.m[i][j] == 0) continue;
      ++nonZero;
      if (rowUsed[i]) r.axisAligned = false;
      rowUsed[i] = true;
    }
    if (nonZero > 1) r.axisAligned = false;
  }
  // The half size along a world axis adds up what each turned half axis contributes. A 2 x 2 x 2
  // box turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
  for (int i = 0; i < 3; ++i)
    SetAxis(ext, i, std::fabs(w.m[i][0]) * half.x + std::fabs(w.m[i][1]) * half.y + std::fabs(w.m[i][2]) * half.z);
  r.lo = r.center - ext;
  r.hi = r.center + ext;
  // An infinite or NaN pose makes the record invalid, which keeps it out of the grid and the
  // tests.
  r.valid = Finite(r.lo) && Finite(r.hi);
  if (!r.axisAligned) r.invertible = Invert(r.axis, r.inv);
  return r;
}

// Leaves records_ and memo_ untouched, so measuring in mid-frame shows the current pose without
// upsetting the change tracking in Sync. A collider without an object gives an empty record.
Record PhysicsWorld::Measure(const Collider* c) {
  if (!c->gameObject()) return Record{};
  return MakeRecord(const_cast<Collider*>(c), ChainAffine(c->transform()));
}

// Asked at query time instead of being stored in the record, so disabling or deactivating a
// collider takes effect without a Sync.
bool PhysicsWorld::Live(const Collider* c) const {
  const GameObject* go = c->gameObject();
  return go && c->enabled() && !c->destroyed() && !go->destroyed() && go->activeInHierarchy();
}

void PhysicsWorld::EnsureSynced() {
  if (dirty_ || syncedFrame_ != GameClock::Instance().frame) Sync();
}

void PhysicsWorld::Sync() {
  // Stamp 0 is reserved for entries never computed. After a wrap-around old stamps could match
  // again, so the cache is emptied and counting restarts at 1.
  if (++syncStamp_ == 0) {
    memo_.clear();
    syncStamp_ = 1;
  }
  // A collider added or removed may reuse a freed transform's address; start the pose cache afresh then.
  bool full = dirty_ || records_.size() != colliders_.size();
  if (full) memo_.clear();
  records_.resize(colliders_.size());
  bool regrid = full;
  const Transform* lastParent = nullptr;
  Affine parentWorld;
  bool parentChanged = false;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    // Lets Step go from a collider straight to its record; renewed on each pass because removals
    // shift the indices.
    c->record_ = static_cast<int32_t>(i);
    Record& r = records_[i];
    if (!c->gameObject() || c->destroyed()) {
      // The slot is kept, though empty, so that indices still match colliders_. The grid needs
      // rebuilding only if the slot held a valid box or belonged to another collider.
      regrid = regrid || r.valid || r.collider != c;
      r = Record{};
      r.collider = c;
      r.id = c->colliderId();
      continue;
    }
    const Transform* t = c->transform();
    const Transform* p = t->parent();
    Pose pose{t->localPosition(), t->localScale(), c->shapeCenter(), c->shapeSize(), t->localRotation()};
    // Consecutive colliders under one parent reuse its pose without another lookup. For a root
    // collider p is null, and the leftover values are not used.
    if (p && p != lastParent) {
      parentWorld = WorldOf(p, parentChanged);
      lastParent = p;
    }
    // Tiles sit still under still pools: most colliders need no new box at all.
    if (!full && r.collider == c && r.parent == p && r.pose == pose && !(p && parentChanged)) continue;
    Affine local = LocalAffine(t);
    Record fresh = MakeRecord(c, p ? Compose(parentWorld, local) : local);
    fresh.parent = p;
    fresh.pose = pose;
    if (!regrid) {
      // The grid stores record indices, not boxes, so a collider that moves within the same cells
      // leaves it valid. Leaving the grid or covering other cells forces a rebuild.
      int cells[4];
      regrid = r.collider != c || r.valid != fresh.valid || !CellRange(fresh, cells) ||
               !std::equal(cells, cells + 4, r.cells);
      // The fresh record has no cells of its own yet, and without a rebuild nothing else would
      // fill them in.
      std::copy(r.cells, r.cells + 4, fresh.cells);
    }
    r = fresh;
  }
  if (regrid) BuildGrid();
  dirty_ = false;
  syncedFrame_ = GameClock::Instance().frame;
}

// The grid cells a record's x-z footprint covers, upper edges excluded (all -1 when it is tested by every query).
// False when the record lies outside the grid, which then has to be rebuilt.
bool PhysicsWorld::CellRange(const Record& r, int out[4]) const {
  if (nx_ == 0 || !r.valid) return false;
  if (r.lo.x < gridLo_.x || r.lo.y < gridLo_.y || r.lo.z < gridLo_.z || r.hi.x > gridHi_.x || r.hi.y > gridHi_.y ||
      r.hi.z > gridHi_.z)
    return false;
  // With cells 1 wide, 2..3 covers cell 2 alone, while 2.5..3.5 covers cells 2 and 3. A flat box
  // at exactly 2 gives a = 2 and b = 1, which max lifts back to 2.
  auto range = [this](float lo, float hi, float origin, int n, int& a, int& b) {
    a = static_cast<int>(std::floor((lo - origin) / cellSize_));
    b = static_cast<int>(std::ceil((hi - origin) / cellSize_)) - 1;
    a = std::clamp(a, 0, n - 1);
    b = std::clamp(std::max(a, b), 0, n - 1);
  };
  range(r.lo.x, r.hi.x, gx_, nx_, out[0], out[1]);
  range(r.lo.z, r.hi.z, gz_, nz_, out[2], out[3]);
  // A footprint of 4 x 4 cells stays in the grid; 5 x 4 is 20 cells and goes to the oversized
  // list. That still counts as inside the grid, so the result is true.
  if ((out[1] - out[0] + 1) * (out[3] - out[2] + 1) > kMaxCellsPerCollider) std::fill(out, out + 4, -1);
  return true;
}

// Counts the entries of each cell, turns the counts into offsets, then places the record indices.
// The entries of cell c run from cellStart_[c] up to, but not including, cellStart_[c + 1].
void PhysicsWorld::BuildGrid() {
  nx_ = nz_ = 0;
  cellStart_.clear();
  cellItems_.clear();
  oversized_.clear();
  stamp_.assign(records_.size(), 0);
  stampNow_ = 0;

  std::vector<float> footprints;
  bool any = false;
  for (const Record& r : records_) {
    if (!r.valid) continue;
    if (!any) {
      gridLo_ = r.lo;
      gridHi_ = r.hi;
      any = true;
    }
    gridLo_ = {std::min(gridLo_.x, r.lo.x), std::min(gridLo_.y, r.lo.y), std::min(gridLo_.z, r.lo.z)};
    gridHi_ = {std::max(gridHi_.x, r.hi.x), std::max(gridHi_.y, r.hi.y), std::max(gridHi_.z, r.hi.z)};
    footprints.push_back(std::max(r.hi.x - r.lo.x, r.hi.z - r.lo.z));
  }
  // nx_ stays 0, which Raycast and ForCandidates read as nothing to find.
  if (!any) return;

  // Cells about the size of a typical collider keep a downward ray's candidates to one stack of boxes.
  auto mid = footprints.begin() + static_cast<std::ptrdiff_t>(footprints.size() / 2);
  std::nth_element(footprints.begin(), mid, footprints.end());
  float extX = gridHi_.x - gridLo_.x, extZ = gridHi_.z - gridLo_.z;
  // The median keeps a few huge colliders from setting the cell size. The extent terms hold the
  // grid to its cell limit: 1000 units across with a median of 1 gives cells 1000 / 256 = 3.9
  // wide. The last term prevents a zero size when the footprints are points.
  cellSize_ = std::max({*mid, extX / kMaxCellsPerAxis, extZ / kMaxCellsPerAxis, 1e-3f});
  nx_ = std::clamp(static_cast<int>(std::ceil(extX / cellSize_)), 1, kMaxCellsPerAxis);
  nz_ = std::clamp(static_cast<int>(std::ceil(extZ / cellSize_)), 1, kMaxCellsPerAxis);
  gx_ = gridLo_.x;
  gz_ = gridLo_.z;

  // The extra element gives the last cell an end offset too.
  std::vector<uint32_t> count(static_cast<size_t>(nx_) * nz_ + 1, 0);
  for (size_t i = 0; i < records_.size(); ++i) {
    Record& r = records_[i];
    std::fill(r.cells, r.cells + 4, -1);
    if (!r.valid) continue;
    CellRange(r, r.cells);
    if (r.cells[0] < 0) {
      oversized_.push_back(static_cast<uint32_t>(i));
      continue;
    }
    for (int z = r.cells[2]; z <= r.cells[3]; ++z)
      for (int x = r.cells[0]; x <= r.cells[1]; ++x) ++count[static_cast<size_t>(z) * nx_ + x];
  }
  cellStart_.assign(count.size(), 0);
  // Counts of 2, 0 and 3 become offsets 0, 2, 2, 5: the middle cell is empty and the last holds
  // entries 2 to 4.
  for (size_t c = 1; c < count.size(); ++c) cellStart_[c] = cellStart_[c - 1] + count[c - 1];
  cellItems_.assign(cellStart_.back(), 0);
  // A separate write position for each cell, so that filling leaves cellStart_ intact.
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < records_.size(); ++i) {
    const int* b = records_[i].cells;
    if (b[0] < 0) continue;
    for (int z = b[2]; z <= b[3]; ++z)
      for (int x = b[0]; x <= b[1]; ++x) cellItems_[fill[static_cast<size_t>(z) * nx_ + x]++] = static_cast<uint32_t>(i);
  }
}

// Passes fn the records that may meet the given x-z rectangle; sharing a cell does not prove
// contact, so fn must test for itself. fn must also tolerate repeats, since oversized records come
// first and appear again when the whole list is walked. It must not start another ForCandidates,
// because the stamps are shared.
template <typename F>
void PhysicsWorld::ForCandidates(float x0, float z0, float x1, float z1, F&& fn) {
  if (nx_ == 0) return;
  // Raising the stamp clears the marks of earlier queries in one step; only a wrap to 0 needs the
  // array cleared.
  if (++stampNow_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0);
    stampNow_ = 1;
  }
  for (uint32_t i : oversized_) fn(i);
  int ax = static_cast<int>(std::floor((x0 - gx_) / cellSize_));
  // The upper edge uses floor, unlike CellRange, so a query ending exactly on a cell border also
  // finds a box that begins there.
  int bx = static_cast<int>(std::floor((x1 - gx_) / cellSize_));
  int az = static_cast<int>(std::floor((z0 - gz_) / cellSize_));
  int bz = static_cast<int>(std::floor((z1 - gz_) / cellSize_));
  if (bx < 0 || bz < 0 || ax >= nx_ || az >= nz_) return;
  ax = std::max(ax, 0), az = std::max(az, 0);
  bx = std::min(bx, nx_ - 1), bz = std::min(bz, nz_ - 1);
  // A long slanted ray covers more cells than there are colliders; then testing each collider once is cheaper.
  if (static_cast<size_t>(bx - ax + 1) * static_cast<size_t>(bz - az + 1) > records_.size()) {
    for (uint32_t i = 0; i < records_.size(); ++i)
      if (records_[i].valid) fn(i);
    return;
  }
  for (int z = az; z <= bz; ++z) {
    for (int x = ax; x <= bx; ++x) {
      size_t cell = static_cast<size_t>(z) * nx_ + x;
      for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        uint32_t i = cellItems_[k];
        if (stamp_[i] == stampNow_) continue;
        stamp_[i] = stampNow_;
        fn(i);
      }
    }
  }
}

bool PhysicsWorld::TestRay(const Record& r, Vector3 o, Vector3 d, float maxDistance, float& t,
                           Vector3& normal) const {
  if (!r.valid) return false;
  if (r.axisAligned) {
    const double lo[3] = {r.lo.x, r.lo.y, r.lo.z}, hi[3] = {r.hi.x, r.hi.y, r.hi.z};
    const double od[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
    double tEnter;
    int axis;
    if (!Slab(lo, hi, od, dd, tEnter, axis) || tEnter > maxDistance) return false;
    t = static_cast<float>(tEnter);
    normal = {};
    // The normal faces back along the ray: entering through y while moving down gives (0, 1, 0).
    SetAxis(normal, axis, dd[axis] > 0 ? -1.0f : 1.0f);
    return true;
  }
  // A tilted box with no thickness has no inverse and is not hit; a flat aligned one is still
  // tested through lo..hi above.
  if (!r.invertible) return false;
  // In the box's own frame it is the cube from -1 to 1; the ray's parameter stays the world distance.
  double rel[3] = {static_cast<double>(o.x) - r.center.x, static_cast<double>(o.y) - r.center.y,
                   static_cast<double>(o.z) - r.center.z};
  double dw[3] = {d.x, d.y, d.z};
  double ol[3], dl[3];
  for (int i = 0; i < 3; ++i) {
    ol[i] = r.inv[i][0] * rel[0] + r.inv[i][1] * rel[1] + r.inv[i][2] * rel[2];
    dl[i] = r.inv[i][0] * dw[0] + r.inv[i][1] * dw[1] + r.inv[i][2] * dw[2];
  }
  const double lo[3] = {-1, -1, -1}, hi[3] = {1, 1, 1};
  double tEnter;
  int axis;
  if (!Slab(lo, hi, ol, dl, tEnter, axis) || tEnter > maxDistance) return false;
  t = static_cast<float>(tEnter);
  double s = dl[axis] > 0 ? -1.0 : 1.0;
  // A row of the inverse is perpendicular to the face it belongs to, even when scaled parents have
  // skewed the box. The half axis itself would not be.
  normal = Vector3{static_cast<float>(r.inv[axis][0] * s), static_cast<float>(r.inv[axis][1] * s),
                   static_cast<float>(r.inv[axis][2] * s)}
               .normalized();
  return true;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit) {
  hit = RaycastHit{};
  // NaN would slip through the comparisons further down, so it is turned away here. An infinite
  // maxDistance is accepted.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0) return false;
  double len = std::sqrt(static_cast<double>(direction.x) * direction.x +
                         static_cast<double>(direction.y) * direction.y +
                         static_cast<double>(direction.z) * direction.z);
  if (!(len > 0)) return false;
  EnsureSynced();
  if (nx_ == 0) return false;
  Vector3 d{static_cast<float>(direction.x / len), static_cast<float>(direction.y / len),
            static_cast<float>(direction.z / len)};

  // Only the stretch of the ray inside the box around every collider can hit anything.
  const double lo[3] = {gridLo_.x, gridLo_.y, gridLo_.z}, hi[3] = {gridHi_.x, gridHi_.y, gridHi_.z};
  const double od[3] = {origin.x, origin.y, origin.z}, dd[3] = {d.x, d.y, d.z};
  // An infinite maxDistance still ends in a finite t1: a unit direction has at least one nonzero
  // component, so the ray crosses at least one pair of planes.
  double t0 = 0, t1 = maxDistance;
  for (int k = 0; k < 3; ++k) {
    if (dd[k] == 0) {
      if (od[k] < lo[k] || od[k] > hi[k]) return false;
      continue;
    }
    double a = (lo[k] - od[k]) / dd[k], b = (hi[k] - od[k]) / dd[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (t0 > t1) return false;
  Vector3 p0 = origin + d * static_cast<float>(t0), p1 = origin + d * static_cast<float>(t1);
  // The end points are rounded to floats, so the searched rectangle is widened by a margin that
  // grows with the coordinates, 0.005 at x = 500. A ray along a cell border thus looks on both
  // sides.
  float slack = 1e-5f * std::max({1.0f, std::fabs(p0.x), std::fabs(p0.z), std::fabs(p1.x), std::fabs(p1.z)});

  float bestT = kInf;
  uint64_t bestId = 0;
  const Record* best = nullptr;
  Vector3 bestNormal;
  ForCandidates(std::min(p0.x, p1.x) - slack, std::min(p0.z, p1.z) - slack, std::max(p0.x, p1.x) + slack,
                std::max(p0.z, p1.z) + slack, [&](uint32_t i) {
                  const Record& r = records_[i];
                  float t;
                  Vector3 n;
                  if (!TestRay(r, origin, d, maxDistance, t, n)) return;
                  // At equal distance the lower id wins, so the result does not depend on the
                  // order in which candidates arrive.
                  if (t > bestT || (t == bestT && r.id > bestId)) return;
                  const Collider* c = r.collider;
                  // Tested before best is updated, so a disabled collider or one on a masked layer
                  // cannot hide the one behind it.
                  if (!Live(c)) return;
                  int layer = c->gameObject()->layer();
                  // A layer outside 0..31 has no bit in the mask, and shifting by it would be
                  // undefined. With ~(1 << 2), layer 2 finds a 0 bit and is skipped.
                  if (layer < 0 || layer > 31 || ((static_cast<uint32_t>(layerMask) >> layer) & 1u) == 0) return;
                  bestT = t;
                  bestId = r.id;
                  best = &r;
                  bestNormal = n;
                });
  if (!best) return false;
  hit.collider = best->collider;
  hit.distance = bestT;
  hit.point = origin + d * bestT;
  hit.normal = bestNormal;
  return true;
}

bool PhysicsWorld::Overlap(const Record& a, const Record& b) {
  // The comparisons are strict, so boxes that only touch, such as 0..1 and 1..2, are not ruled
  // out.
  if (a.lo.x > b.hi.x || b.lo.x > a.hi.x || a.lo.y > b.hi.y || b.lo.y > a.hi.y || a.lo.z > b.hi.z || b.lo.z > a.hi.z)
    return false;
  if (a.axisAligned && b.axisAligned) return true;
  // Separating axes of two boxes: the three face normals of each and the nine edge-pair crosses.
  Vector3 axes[15];
  int n = 0;
  for (const Record* r : {&a, &b}) {
    axes[n++] = Vector3::Cross(r->axis[1], r->axis[2]);
    axes[n++] = Vector3::Cross(r->axis[2], r->axis[0]);
    axes[n++] = Vector3::Cross(r->axis[0], r->axis[1]);
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) axes[n++] = Vector3::Cross(a.axis[i], b.axis[j]);
  Vector3 between = b.center - a.center;
  for (const Vector3& L : axes) {
    // Parallel edges give a cross product near zero, which has no usable direction.
    if (L.sqrMagnitude() < 1e-12f) continue;
    float ra = 0, rb = 0;
    for (int k = 0; k < 3; ++k) {
      ra += std::fabs(Vector3::Dot(L, a.axis[k]));
      rb += std::fabs(Vector3::Dot(L, b.axis[k]));
    }
    // ra and rb are the half widths of the boxes along L; a gap exists when the centres lie
    // farther apart than both together. L need not be a unit vector, since both sides grow with
    // its length.
    if (std::fabs(Vector3::Dot(L, between)) > ra + rb) return false;
  }
  return true;
}

// Gathers the pairs touching now, picks out those absent from contacts_, and only then calls the
// handlers. By that time the loops over bodies and grid are over and contacts_ is settled, so a
// handler may add colliders or cast rays without disturbing them.
void PhysicsWorld::Step() {
  Sync();
  struct Pair {
    Collider* a;
    Collider* b;
  };
  std::set<std::pair<uint64_t, uint64_t>> now;
  std::vector<std::pair<std::pair<uint64_t, uint64_t>, Pair>> found;
  std::vector<Rigidbody*> bodies = bodies_;
  for (Rigidbody* body : bodies) {
    GameObject* go = body->gameObject();
    if (!go || body->destroyed() || go->destroyed() || !go->activeInHierarchy()) continue;
    for (Collider* mine : go->GetComponentsInChildren<Collider>()) {
      // Children may carry bodies of their own, so a collider is handled only under the body
      // nearest to it.
      if (mine->attachedRigidbody() != body || !Live(mine) || mine->record_ < 0) continue;
      const Record& ri = records_[static_cast<size_t>(mine->record_)];
      if (!ri.valid) continue;
      ForCandidates(ri.lo.x, ri.lo.z, ri.hi.x, ri.hi.z, [&](uint32_t j) {
        const Record& rj = records_[j];
        if (rj.collider == mine || !rj.valid || !Live(rj.collider)) return;
        // The smaller id goes first, so ids 7 and 3 give (3, 7) from either side, and two touching
        // bodies yield one pair. Ids are not reused as addresses can be, so a new collider is not
        // mistaken for an old contact.
        auto key = std::minmax(ri.id, rj.id);
        if (now.count(key) || !Overlap(ri, rj)) return;
        now.insert(key);
        Pair p = ri.id < rj.id ? Pair{mine, rj.collider} : Pair{rj.collider, mine};
        found.push_back({key, p});
      });
    }
  }
  // Discovery order depends on the bodies and the grid layout; sorting by ids gives the callbacks
  // a stable order.
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<Pair> starts;
  for (const auto& [key, p] : found)
    if (!contacts_.count(key)) starts.push_back(p);
  // Pairs that separated drop out here and are reported again when they next touch, while lasting
  // contacts stay silent.
  contacts_.swap(now);

  auto deliver = [](Collider* self, Collider* other) {
    GameObject* go = self->gameObject();
    if (go->destroyed()) return;
    Collision collision{other->gameObject(), other, other->attachedRigidbody(), other->transform()};
    // The count and the destroyed flag are read again on each turn, since a handler may change the
    // components or destroy the object.
    for (int i = 0; i < go->componentCount() && !go->destroyed(); ++i) {
      Component* c = go->GetComponentAt(i);
      if (!c || c->destroyed()) continue;
      RunGuarded(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
    }
  };
  // Handlers may destroy either side; a destroyed object stays in memory until the late pass frees it.
  for (const Pair& p : starts) {
    deliver(p.a, p.b);
    deliver(p.b, p.a);
  }
}
