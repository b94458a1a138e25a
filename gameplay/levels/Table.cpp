/*
 * Moves a platform along x and y and about its up axis at constant speeds, and makes what stands
 * on it move too. LoadDataFromLevel sets pose, travel limits, start velocities and feet, and
 * leaves simulation off until SetSimulating turns it on. A physics step works out the next pose in
 * fields, pushes the loose bodies of the contact cluster and audits the riders against the old
 * pose, and only then writes the transform and lets riders, body and wheels follow. The cluster
 * comes from a graph search whose result is reused while the contact graph reads the same.
 */
#include "gameplay/levels/Table.h"

#include <algorithm>
#include <cmath>

#include "core/GameLayers.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Maths.h"
#include "engine/render/Renderer.h"
#include "gameplay/levels/NineSliceLayout.h"
#include "gameplay/levels/TableFoot.h"
#include "gameplay/levels/TableFootMath.h"

namespace Quorvel::Gameplay {

namespace {

using engine::Vector3;

constexpr float DegToRad = 0.017453292f;

// Rejects NaN and infinity as well as near-zero values. A negative axis passes, since only the
// magnitude is tested.
bool SafeAxis(float v) { return std::isfinite(v) && std::fabs(v) > 0.0001f; }

// The first box replaces the target instead of being merged, so a default or stale box never
// widens the result. The caller starts with has false and can read it afterwards to learn whether
// anything was added.
void Grow(bool& has, engine::Bounds& box, const engine::Bounds& add) {
  if (!has) {
    box = add;
    has = true;
  } else {
    box.Encapsulate(add);
  }
}

void SetWorldY(engine::Transform& t, float y) {
  Vector3 p = t.position();
  p.y = y;
  t.SetPosition(p);
}

}  // namespace

// Copies the configuration only. The Fresh members are left out of the list, so a copy starts with
// no riders, no watcher slot, no kept cluster and uncaptured rest poses. A new configuration field
// must be added here by hand: a forgotten one compiles and silently takes its default. The copied
// handles still name the source's objects until RemapReferences runs.
Table::Table(const Table& other)
    : engine::Component(other),
      Contacts::IRiderCarrier(),
      partTransforms(other.partTransforms),
      boxCollider(other.boxCollider),
      rb(other.rb),
      tableBottomNormal(other.tableBottomNormal),
      tableBottomWheels(other.tableBottomWheels),
      tableTopBottomMarker(other.tableTopBottomMarker),
      tableBottomNormalMarker(other.tableBottomNormalMarker),
      poleNormalTransform(other.poleNormalTransform),
      ropeAlternatives(other.ropeAlternatives),
      wheelTransforms(other.wheelTransforms),
      width(other.width),
      depth(other.depth),
      zOffset(other.zOffset),
      doesRotate(other.doesRotate),
      rotationSpeed(other.rotationSpeed),
      movesHorizontal(other.movesHorizontal),
      moveHorizontalMin(other.moveHorizontalMin),
      moveHorizontalMax(other.moveHorizontalMax),
      initialHorizontalDirection(other.initialHorizontalDirection),
      horizontalMoveSpeed(other.horizontalMoveSpeed),
      movesVertical(other.movesVertical),
      moveVerticalMin(other.moveVerticalMin),
      moveVerticalMax(other.moveVerticalMax),
      initialVerticalDirection(other.initialVerticalDirection),
      verticalMoveSpeed(other.verticalMoveSpeed),
      pinFootToGround(other.pinFootToGround),
      wheelPolicy(other.wheelPolicy),
      carryStrength(other.carryStrength),
      carryEngageSpeed(other.carryEngageSpeed),
      carryMaxAcceleration(other.carryMaxAcceleration),
      carryToppleSpinThreshold(other.carryToppleSpinThreshold),
      reattachDelay(other.reattachDelay),
      reattachPositionTolerance(other.reattachPositionTolerance),
      reattachAngleTolerance(other.reattachAngleTolerance) {}

Table::~Table() {
  // The nodes are unmarked by slot number, so this must come before the slot is given back and can
  // belong to another holder.
  Unwatch();
  if (_kept->WatcherTaken) Contacts::ContactNode::GiveBackWatcher(_kept->Watcher);
}

// Every object handle copied by the constructor has to pass through the map, or the clone would go
// on moving the source's parts. A new handle field needs a line here too.
void Table::RemapReferences(const engine::CloneMap& map) {
  for (auto& part : partTransforms) part = map.Remap(part);
  boxCollider = map.Remap(boxCollider);
  rb = map.Remap(rb);
  tableBottomNormal = map.Remap(tableBottomNormal);
  tableBottomWheels = map.Remap(tableBottomWheels);
  tableTopBottomMarker = map.Remap(tableTopBottomMarker);
  tableBottomNormalMarker = map.Remap(tableBottomNormalMarker);
  poleNormalTransform = map.Remap(poleNormalTransform);
  for (auto& rope : ropeAlternatives) rope = map.Remap(rope);
  for (auto& wheel : wheelTransforms) wheel = map.Remap(wheel);
}

// Null clears the link; DriveCluster then returns at once and GetContactCluster gives an empty
// set.
void Table::SetContactNode(::Quorvel::Contacts::ContactNode* node) {
  *_contactNode = node ? node->HandleAs<::Quorvel::Contacts::ContactNode>()
                       : engine::Handle<::Quorvel::Contacts::ContactNode>();
}

void Table::LoadDataFromLevel(const Level::LevelTableData* data) {
  if (!data) return;
  *_simulating = false;
  // State of the earlier row goes first. The kept search must be invalidated along with the
  // previous cluster, because KeptCluster returns that very set and would otherwise offer the
  // emptied one as a valid result.
  if (*_riders) (*_riders)->Clear();
  _previousCluster->Clear();
  _kept->Valid = false;

  *_id = data->id;
  engine::Transform& t = Transform();
  t.SetLocalPosition(data->pos.ToVector3());
  // Rotations from level rows are normalised where they are applied.
  t.SetLocalRotation(data->rot.ToQuaternion().normalized());
  Vector3 scale = data->scl.ToVector3();
  // One bad axis discards the whole scale, so (2, 0, 2) becomes (1, 1, 1), not (2, 1, 2).
  if (!SafeAxis(scale.x) || !SafeAxis(scale.y) || !SafeAxis(scale.z)) {
    engine::Log::Warning(
        engine::Format("[Quorvel] Table scale {0} has a zero or non-finite axis; falling back to (1,1,1). Fix the "
                       "level row — riders attached to a degenerate transform resolve to NaN poses.",
                       data->scl.ToString()),
        this);
    scale = Vector3::one();
  }
  t.SetLocalScale(scale);

  doesRotate = data->doRot;
  rotationSpeed = data->rotSpd;
  movesHorizontal = data->movH;
  moveHorizontalMin = data->movHMin;
  moveHorizontalMax = data->movHMax;
  initialHorizontalDirection = data->dirH;
  horizontalMoveSpeed = data->movSpdH;
  movesVertical = data->movV;
  moveVerticalMin = data->movVMin;
  moveVerticalMax = data->movVMax;
  initialVerticalDirection = data->dirV;
  verticalMoveSpeed = data->movSpdV;
  width = std::max(0.5f, data->Width());
  depth = std::max(0.5f, data->Depth());
  zOffset = data->ZOffset();

  // Needs the new scale, sizes and movement flags: it also picks the foot, and that choice depends
  // on which axes move.
  Resize();

  *_anchor = t.localPosition();
  *_simulatedLocalPosition = t.localPosition();
  *_simulatedLocalRotation = t.localRotation();

  // Horizontal limits are absolute local positions, widened to take in the start; vertical limits
  // are offsets from the start. With limits -2 and 1 and a start at x 3 the table travels from -2
  // to 3. With limits 0 and 2 and a start at y 1.5 it travels from 1.5 to 3.5. Limits given in the
  // wrong order are sorted by min and max.
  const Vector3 anchor = *_anchor;
  *_minX = std::min({moveHorizontalMin, moveHorizontalMax, anchor.x});
  *_maxX = std::max({moveHorizontalMin, moveHorizontalMax, anchor.x});
  *_minY = anchor.y + std::min(moveVerticalMin, moveVerticalMax);
  *_maxY = anchor.y + std::max(moveVerticalMin, moveVerticalMax);

  *_horizontalVelocity = !movesHorizontal ? 0.0f
                         : initialHorizontalDirection == HorizontalDirection::Right ? horizontalMoveSpeed
                                                                                     : -horizontalMoveSpeed;
  *_verticalVelocity = !movesVertical ? 0.0f
                       : initialVerticalDirection != VerticalDirection::Up ? -verticalMoveSpeed
                                                                            : verticalMoveSpeed;
  // Comes after Resize, which chose the active foot and its rig, and after the pose, since the pin
  // height is read from the foot's world position.
  CaptureFootPin();
  if (engine::RigidBody* body = rb.Get()) {
    body->SetKinematic(true);
    body->SetInterpolation(engine::BodyInterpolation::None);
  }
}

Level::LevelTableData Table::GetDataForLevel() const {
  Level::LevelTableData data;
  const engine::Transform& t = Transform();
  data.id = *_id;
  data.pos = Util::FloatTriplet(t.localPosition());
  data.rot = Util::FloatQuartet(t.localRotation());
  data.scl = Util::FloatTriplet(t.localScale());
  // The three sizes share one triplet. They are the clamped values, so a row loaded with width 0.2
  // is written back as 0.5.
  data.dim = Util::FloatTriplet(width, depth, zOffset);
  data.doRot = doesRotate;
  data.rotSpd = rotationSpeed;
  data.movH = movesHorizontal;
  data.movHMin = moveHorizontalMin;
  data.movHMax = moveHorizontalMax;
  data.dirH = initialHorizontalDirection;
  data.movSpdH = horizontalMoveSpeed;
  data.movV = movesVertical;
  data.movVMin = moveVerticalMin;
  data.movVMax = moveVerticalMax;
  data.dirV = initialVerticalDirection;
  data.movSpdV = verticalMoveSpeed;
  return data;
}

void Table::SetDimensions(float w, float d, float zOff) {
  zOffset = zOff;
  width = std::max(0.5f, w);
  depth = std::max(0.5f, d);
  Resize();
}

void Table::Resize() {
  // The layout needs nine slices. With fewer, the collider and the feet are left as they are too.
  if (partTransforms.size() <= 8) return;
  engine::Object* first = partTransforms[0].Get();
  // The first slice's own height scale is kept as the thickness; the constant serves only when
  // that handle is dead.
  const float thickness = first ? first->Transform().localScale().y : 0.675f;
  NineSliceLayout::Apply(partTransforms, width, depth, zOffset, thickness);
  if (engine::BoxCollider* collider = boxCollider.Get()) {
    // The lip is a total, not per side: width 3 gives a collider 3.26 wide, 0.13 beyond each edge.
    // Height 0.64 centred at -0.32 puts the collider's top at local y 0, the table's origin.
    collider->SetSize(Vector3(width + ColliderLip, 0.64f, depth + ColliderLip));
    collider->SetCenter(Vector3(0.0f, -0.32f, zOffset));
  }
  UpdateBottomVisuals();
}

void Table::OnPhysicsStep() {
  if (!*_simulating || !IsMoving()) return;
  const float dt = engine::Time::DeltaTime();
  // Runs first so that the velocities read below already include a turn-round at a travel limit.
  MovementStep(dt);
  // The cluster and the audit meet the table where the last step left it, as they find its
  // riders and the loose bodies; then it takes its new pose and its riders follow it there.
  DriveCluster(dt);
  if (*_riders) (*_riders)->AuditSupport();
  PlaceTransform();
  if (*_riders) (*_riders)->Sync();
  // The body travels to the transform's pose by a kinematic move, so contacts see its velocity.
  if (engine::RigidBody* body = rb.Get()) body->MoveToTransform();
  SpinWheels(dt);
}

// Advances the simulated pose in local space without touching the transform. Each axis is
// independent.
void Table::MovementStep(float dt) {
  Vector3& p = *_simulatedLocalPosition;
  if (movesHorizontal) {
    p.x += *_horizontalVelocity * dt;
    // On reaching a limit the position is clamped and the velocity is set by sign, not negated, so
    // it points inward whatever it was before. With a limit of 2, speed 3 and a step of 0.02, x
    // 1.97 would become 2.03; it is set to 2 and the velocity to -3.
    if (p.x <= *_minX) {
      p.x = *_minX;
      *_horizontalVelocity = std::fabs(horizontalMoveSpeed);
    } else if (p.x >= *_maxX) {
      p.x = *_maxX;
      *_horizontalVelocity = -std::fabs(horizontalMoveSpeed);
    }
  }
  if (movesVertical) {
    p.y += *_verticalVelocity * dt;
    if (p.y <= *_minY) {
      p.y = *_minY;
      *_verticalVelocity = std::fabs(verticalMoveSpeed);
    } else if (p.y >= *_maxY) {
      p.y = *_maxY;
      *_verticalVelocity = -std::fabs(verticalMoveSpeed);
    }
  }
  if (doesRotate) {
    // The step's turn is the same every fixed step: it is made again only when its angle moves.
    const float angle = rotationSpeed * dt;
    // Bits are compared, not values within a tolerance, so the cached turn is used only for
    // exactly the angle it was built from.
    if (!*_turnKnown || !engine::SameBits(angle, *_turnAngle)) {
      *_turn = engine::Quaternion::AngleAxis(angle, Vector3::up());
      *_turnAngle = angle;
      *_turnKnown = true;
    }
    *_simulatedLocalRotation = *_simulatedLocalRotation * *_turn;
  }
}

void Table::PlaceTransform() {
  // Only the table writes its transform while it moves (the physics leaves a transform that
  // its body moved to as written), so a part it does not move keeps its bits: no write.
  engine::Transform& t = Transform();
  if ((movesHorizontal || movesVertical) && !engine::SameBits(t.localPosition(), *_simulatedLocalPosition))
    t.SetLocalPosition(*_simulatedLocalPosition);
  // The rotation is read back after the write, so the next step multiplies onto what the transform
  // holds and rounding does not build up over many turns.
  if (doesRotate) {
    t.SetLocalRotation(*_simulatedLocalRotation);
    *_simulatedLocalRotation = t.localRotation();  // keep it unit length
  }
  // The foot has to be put back after the new height is written, since a foot parented under the
  // table would have moved with it.
  if (movesVertical) FollowFootPin();
}

Vector3 Table::GetCurrentMovementVector() const {
  if (!movesHorizontal && !movesVertical) return Vector3::zero();
  Vector3 v(movesHorizontal ? *_horizontalVelocity : 0.0f, movesVertical ? *_verticalVelocity : 0.0f, 0.0f);
  // The velocities are in the parent's space; callers compare them with world velocities of
  // bodies, so the parent's rotation is applied.
  if (const engine::Transform* parent = Transform().parent()) v = parent->rotation() * v;
  return v;
}

Vector3 Table::GetCurrentRotationVector() const {
  if (!doesRotate) return Vector3::zero();
  // Degrees per second become radians per second along the world direction of the table's up axis:
  // a speed of 90 gives a vector about 1.57 long.
  return Vector3(Transform().up() * (rotationSpeed * DegToRad));
}

Vector3 Table::GetTangentialVelocity(const Vector3& objectPosition) const {
  if (!doesRotate) return Vector3::zero();
  // Spin crossed with the arm from the pivot. At about 1.57 radians per second around world up, a
  // point 2 along x gets (0, 0, -3.14): speed grows with distance, and a point on the axis gets
  // zero.
  return Vector3::Cross(GetCurrentRotationVector(), Vector3(objectPosition - Transform().position()));
}

Vector3 Table::GetVelocityAt(const Vector3& worldPosition) const {
  return Vector3(GetCurrentMovementVector() + GetTangentialVelocity(worldPosition));
}

// The set is made at the first accepted Attach, so a table that has had no rider keeps a null
// pointer. That is why the other methods test it before use.
Contacts::PlatformRiderSet& Table::EnsureRiders() {
  if (!*_riders) {
    *_riders = std::make_unique<Contacts::PlatformRiderSet>(this, &Transform(), Core::GameLayers::ObjectMask,
                                                            Core::GameLayers::ObjectMask | Core::GameLayers::TableMask);
  }
  return **_riders;
}

void Table::Attach(Contacts::IPlatformRider* rider) {
  // A still table has no motion to pass on, so it takes no riders.
  if (!rider || !IsMoving()) return;
  Contacts::PlatformRiderSet& riders = EnsureRiders();
  // Handed over on each attach, so changed tuning values reach the set with the next rider.
  riders.SetSettleRule(Contacts::RiderSettleRule(reattachDelay, reattachPositionTolerance, reattachAngleTolerance));
  riders.Attach(rider);
}

void Table::Release(Contacts::IPlatformRider* rider, Contacts::PlatformReleaseCause cause) {
  if (*_riders) (*_riders)->Release(rider, cause);
}

void Table::ReleaseNear(const Vector3& worldPoint, float radius, Contacts::PlatformReleaseCause cause) {
  if (*_riders) (*_riders)->ReleaseNear(worldPoint, radius, cause);
}

void Table::NotifyStageChanged() {
  if (*_riders) (*_riders)->MarkStageChanged();
}

void Table::NotifyRiderChanged() {
  if (*_riders) (*_riders)->MarkRidersChanged();
}

void Table::ClearRiders() {
  if (*_riders) (*_riders)->ReleaseAll(Contacts::PlatformReleaseCause::Cleanup);
}

// The result refers to a buffer owned by the table. The next search overwrites it and
// ForgetDepartedCluster swaps it away, so callers should not hold on to it.
const Contacts::ContactNodeSet& Table::GetContactCluster() {
  // Rebuilt each step in kept buffers: a breadth-first search with the frontier as a list.
  Contacts::ContactNodeSet& cluster = *_cluster;
  std::vector<Contacts::ContactNode*>& queue = *_queue;
  std::vector<Contacts::ContactNode*>& neighbors = *_neighbors;
  if (queue.capacity() == 0) {  // the first search, at the level's build: room for a full stage
    constexpr std::size_t Room = 64;
    queue.reserve(Room);
    neighbors.reserve(Room);
    cluster.Reserve(Room);
    _previousCluster->Reserve(Room);
  }
  cluster.Clear();
  queue.clear();
  Contacts::ContactNode* own = _contactNode->Get();
  if (!own) return cluster;
  // The table's own node always goes in first, so a cluster of size 1 means the table touches
  // nothing the search accepts.
  cluster.Insert(own);
  queue.push_back(own);
  if (*_riders) (*_riders)->SeedCluster(queue, cluster);
  // Walks by index because the loop body appends to the queue, which would invalidate iterators.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    Contacts::ContactNode* node = queue[next];
    neighbors.clear();
    node->AppendNeighbors(neighbors);
    for (Contacts::ContactNode* neighbor : neighbors) {
      // Only object nodes are entered, so the search does not spread through a neighbour of
      // another kind, such as one that is not an object at all.
      if (!Contacts::HasFlag(neighbor->nodeType, Contacts::ContactNodeType::Object)) continue;
      // Insert reports whether the node was new. Queueing only new ones makes the search end even
      // when contacts form a ring.
      if (cluster.Insert(neighbor)) queue.push_back(neighbor);
    }
  }
  return cluster;
}

// Decides whether the last search can stand in for a new one. The cheap comparisons come first;
// then either the watcher's epoch, the global stamp or, last, each node's own stamp settles it. A
// null result is no error: the caller simply searches again.
const Contacts::ContactNodeSet* Table::KeptCluster() const {
  const KeptSearch& k = *_kept;
  if (!k.Valid) return nullptr;
  const Contacts::PlatformRiderSet* riders = _riders->get();
  // Pointers are compared as identities: a set created since the search counts as a change, even
  // if it replaced a null one.
  if (riders != k.Riders || Contacts::ContactNode::KindEpoch() != k.KindEpoch) return nullptr;
  if (riders && riders->SlotsVersion() != k.SlotsVersion) return nullptr;
  // The search starts from the table's own node.
  if (_contactNode->Get() != k.Own) return nullptr;
  const Contacts::ContactNodeSet& kept = *_previousCluster;
  if (k.Watcher >= 0) {
    // Every node the search read is watched: while the epoch stands, none was restamped. Only
    // a destroy request clears a node's active state unstamped.
    if (Contacts::ContactNode::WatchEpoch(k.Watcher) != k.WatchEpoch) return nullptr;
    const std::uint64_t destroys = engine::Runtime::DestroyRequestEpoch();
    if (riders && k.AnySeedHadNeighbors && destroys != k.DestroyEpoch) {
      if (!riders->SeededStillActive(k.Seeds)) return nullptr;
      // Remembering the new epoch saves checking the seeds again each step until another destroy
      // request comes. This is the one write in a const method, hence the mutable field.
      k.DestroyEpoch = destroys;
    }
    return &kept;
  }
  if (Contacts::ContactNode::LastStamp() == k.LastStamp) {
    // No node was restamped: none linked, unlinked, joined or left.
    if (riders && k.AnySeedHadNeighbors && !riders->SeededStillActive(k.Seeds)) return nullptr;
    return &kept;
  }
  if (riders && !riders->SeedsStand(k.Seeds)) return nullptr;
  // Every node the search entered reads as it did then.
  if (kept.Size() != k.Stamps.size()) return nullptr;
  // Stamps are matched by position, so the kept set must hold its nodes in the order KeepCluster
  // saw.
  for (std::size_t i = 0; i < k.Stamps.size(); ++i) {
    const Contacts::ContactNode* node = kept.At(i);
    if (!node || node->Stamp() != k.Stamps[i]) return nullptr;
  }
  return &kept;
}

// Destroyed nodes resolve to null and are skipped. The list is emptied, so calling this twice does
// no harm.
void Table::Unwatch() {
  KeptSearch& k = *_kept;
  for (const auto& watched : k.Watched) {
    if (Contacts::ContactNode* node = watched.Get()) node->Unwatch(k.Watcher);
  }
  k.Watched.clear();
}

// Records what the fresh search depended on, for KeptCluster to compare in later steps. Called
// with the current cluster, before the swap that turns it into the previous one.
void Table::KeepCluster(const Contacts::ContactNodeSet& cluster) {
  KeptSearch& k = *_kept;
  k.Stamps.clear();
  for (std::size_t i = 0; i < cluster.Size(); ++i) {
    const Contacts::ContactNode* node = cluster.At(i);
    k.Stamps.push_back(node ? node->Stamp() : 0);
  }
  k.Own = _contactNode->Get();
  k.Riders = _riders->get();
  k.KindEpoch = Contacts::ContactNode::KindEpoch();
  k.LastStamp = Contacts::ContactNode::LastStamp();
  k.AnySeedHadNeighbors = false;
  k.Seeds.clear();
  if (k.Riders) {
    k.SlotsVersion = k.Riders->SlotsVersion();
    k.Riders->MarkSeeds(k.Seeds);
    for (const auto& seed : k.Seeds) k.AnySeedHadNeighbors = k.AnySeedHadNeighbors || seed.HadNeighbors;
  }
  // A slot is asked for once in the table's life. A negative answer is remembered as well, and the
  // table then relies on stamps for good.
  if (!k.WatcherTaken) {
    k.WatcherTaken = true;
    k.Watcher = Contacts::ContactNode::TakeWatcher();
    if (k.Watcher >= 0) k.Watched.reserve(192);  // a full stage and every rider slot: no allocation in play
  }
  if (k.Watcher >= 0) {
    // What the search read: the cluster's nodes and every rider's node.
    Unwatch();
    for (std::size_t i = 0; i < cluster.Size(); ++i) {
      if (Contacts::ContactNode* node = cluster.At(i)) k.Watched.push_back(engine::HandleOf(*node));
    }
    if (k.Riders) k.Riders->AppendSlotNodes(k.Watched);
    for (const auto& watched : k.Watched) watched.Get()->Watch(k.Watcher);
    // Read after all the marks are set, so later comparisons measure changes from this finished
    // state.
    k.WatchEpoch = Contacts::ContactNode::WatchEpoch(k.Watcher);
    k.DestroyEpoch = engine::Runtime::DestroyRequestEpoch();
  }
  k.Valid = true;
}

// Pushes the cluster's loose bodies toward the velocity the table has at their position, using
// velocity changes rather than moving them.
void Table::DriveCluster(float dt) {
  if (!_contactNode->Get()) return;
  // A search that would read the graph as the last one did finds the same nodes in the same
  // order: that cluster is driven again, and no node of it departed.
  const Contacts::ContactNodeSet* kept = KeptCluster();
  if (!kept) KeepCluster(GetContactCluster());
  const Contacts::ContactNodeSet& cluster = kept ? *kept : *_cluster;
  // Only the table's own node, or none. A fresh search must still be swapped in: otherwise former
  // members would keep pointing at this table and the next step would reuse the old cluster.
  if (cluster.Size() < 2) {
    if (!kept) ForgetDepartedCluster();
    return;
  }
  // Nothing in the loop moves the table: its spin and pivot are taken once.
  const Vector3 omega = GetCurrentRotationVector();
  const Vector3 movement = GetCurrentMovementVector();
  const Vector3 pivot = doesRotate ? Transform().position() : Vector3::zero();
  const float epsilonSqr = StageMotionEpsilon * StageMotionEpsilon;
  bool changed = false;
  for (std::size_t i = 0; i < cluster.Size(); ++i) {
    Contacts::ContactNode* node = cluster.At(i);
    if (!node) continue;
    Contacts::IContactNodeOwner* owner = node->MasterObject.Get();
    if (!owner) continue;
    engine::RigidBody* body = owner->Body();
    // Velocity changes do not drive a kinematic body, so it is left out altogether and its
    // touching platform is not updated here.
    if (!body || body->IsKinematic()) continue;

    // GetTangentialVelocity, with the spin and pivot above.
    const Vector3 tangential = doesRotate ? Vector3::Cross(omega, Vector3(body->Position() - pivot)) : Vector3::zero();
    const Vector3 platformVelocity(movement + tangential);
    const Vector3 dv(body->Velocity() - platformVelocity);
    const Vector3 dw(body->AngularVelocity() - omega);
    // Only a body that is not tipping and is already near the table's horizontal velocity is
    // helped along. One that is toppling, or passing at more than 1.5 with the default setting, is
    // left to ordinary physics. Spin about y is not part of the test.
    const bool calm = dw.x * dw.x + dw.z * dw.z <= carryToppleSpinThreshold * carryToppleSpinThreshold &&
                      dv.x * dv.x + dv.z * dv.z <= carryEngageSpeed * carryEngageSpeed;
    if (calm) {
      // Closes a share of the gap, capped by the acceleration limit. With the defaults and a step
      // of 0.02, a gap of 1 asks for 0.35 and is cut to 12 * 0.02 = 0.24. The y part is zero, so
      // falls and bounces are untouched.
      Vector3 change(-carryStrength * dv.x, 0.0f, -carryStrength * dv.z);
      const float limit = carryMaxAcceleration * dt;
      if (change.magnitude() > limit) change = Vector3(change.normalized() * limit);
      body->AddForce(change, engine::ForceMode::VelocityChange);
      if (doesRotate) {
        Vector3 angular = body->AngularVelocity();
        // The share is clamped to 1 so that a larger strength cannot overshoot the table's spin.
        angular.y += (omega.y - angular.y) * std::clamp(carryStrength, 0.0f, 1.0f);
        body->SetAngularVelocity(angular);
      }
    }
    owner->SetTouchingPlatform(this);
    // Uses the differences measured before the push. Both sides are squared to avoid a root: 0.06
    // gives 0.0036, above 0.0025, and counts as motion.
    if (dv.sqrMagnitude() > epsilonSqr || dw.sqrMagnitude() > epsilonSqr) changed = true;
    if (Contacts::IPlatformRider* rider = owner->AsPlatformRider(); rider && *_riders) {
      (*_riders)->TickSettling(rider, dt);
    }
  }
  if (changed && *_riders) (*_riders)->MarkStageChanged();
  if (!kept) ForgetDepartedCluster();
}

void Table::ForgetDepartedCluster() {
  Contacts::ContactNodeSet& previous = *_previousCluster;
  Contacts::ContactNodeSet& current = *_cluster;
  // Mostly the cluster of the step before: then no node of it departed, and its nodes stay unread.
  if (previous.SameMembers(current)) {
    // Swapped even when the members match, because the stamps just recorded follow the order of
    // the new set, and the kept set is read by index.
    previous.Swap(current);
    return;
  }
  for (std::size_t i = 0; i < previous.Size(); ++i) {
    Contacts::ContactNode* node = previous.At(i);
    if (!node || current.Contains(node)) continue;
    Contacts::IContactNodeOwner* owner = node->MasterObject.Get();
    // Cleared only if the object still names this table; another platform may have claimed it in
    // the meantime.
    if (owner && owner->TouchingPlatform() == static_cast<const Contacts::IMovingPlatform*>(this)) {
      owner->SetTouchingPlatform(nullptr);
    }
  }
  // The new cluster becomes the kept one, and the old buffer is reused by the next search.
  previous.Swap(current);
}

float Table::LowestSurfaceY() const {
  const float y = Transform().position().y;
  return movesVertical ? y + std::min(0.0f, std::min(moveVerticalMin, moveVerticalMax)) : y;
}

engine::Bounds Table::GetFramingBounds() const {
  engine::Bounds box;
  bool has = false;
  // Counts the top's slices only, so feet and other extra parts do not enlarge the frame.
  const std::size_t parts = std::min<std::size_t>(partTransforms.size(), NineSliceLayout::PartCount);
  for (std::size_t i = 0; i < parts; ++i) {
    const engine::Object* part = partTransforms[i].Get();
    if (!part) continue;
    for (const engine::Renderer* r : part->GetComponents<engine::Renderer>()) {
      if (r->IsActiveAndEnabled()) Grow(has, box, r->WorldBounds());
    }
  }
  if (has) return box;
  // Used when no slice has an active renderer. The box has the collider's height and a margin of
  // 0.5 per side: at scale 1 and width 3 it reaches 2 to each side of its centre.
  const engine::Transform& t = Transform();
  const Vector3 s = t.lossyScale();
  const Vector3 center = t.TransformPoint(Vector3(0.0f, -0.32f, zOffset));
  engine::Bounds fallback;
  fallback.center = center;
  fallback.extents = Vector3(std::fabs(s.x) * (width + 1.0f) / 2.0f, std::fabs(s.y) * 0.32f,
                             std::fabs(s.z) * (depth + 1.0f) / 2.0f);
  return fallback;
}

// Gives the remaining travel relative to the present simulated position, in world directions. With
// limits -2 and 4 and x at 1, the range is -3 to 3.
void Table::GetTravelRange(Vector3& minDelta, Vector3& maxDelta) const {
  minDelta = maxDelta = Vector3::zero();
  if (!movesHorizontal && !movesVertical) return;
  const Vector3& p = *_simulatedLocalPosition;
  Vector3 a(movesHorizontal ? *_minX - p.x : 0.0f, movesVertical ? *_minY - p.y : 0.0f, 0.0f);
  Vector3 b(movesHorizontal ? *_maxX - p.x : 0.0f, movesVertical ? *_maxY - p.y : 0.0f, 0.0f);
  if (const engine::Transform* parent = Transform().parent()) {
    a = parent->TransformVector(a);
    b = parent->TransformVector(b);
  }
  // The parent's rotation or scale can swap the two ends, so they are sorted again per component.
  minDelta = Vector3(glm::min(static_cast<glm::vec3>(a), static_cast<glm::vec3>(b)));
  maxDelta = Vector3(glm::max(static_cast<glm::vec3>(a), static_cast<glm::vec3>(b)));
  // Zero is forced into the range because a vertical range need not contain the start: offsets 1
  // to 2 would give 1 to 2, and become 0 to 2.
  minDelta = Vector3(glm::min(static_cast<glm::vec3>(minDelta), glm::vec3(0.0f)));
  maxDelta = Vector3(glm::max(static_cast<glm::vec3>(maxDelta), glm::vec3(0.0f)));
}

// When this returns false the caller's bounds are left unchanged.
bool Table::TryGetFootBounds(engine::Bounds& bounds) const {
  engine::Object* foot = ActiveFoot();
  if (!foot || !foot->ActiveInHierarchy()) return false;
  bool has = false;
  for (const engine::Renderer* r : foot->GetComponentsInChildren<engine::Renderer>(false)) {
    if (r->IsActiveAndEnabled()) Grow(has, bounds, r->WorldBounds());
  }
  return has;
}

float Table::GetMaxObjectX() const {
  const engine::Transform& t = Transform();
  const Vector3 s = t.lossyScale();
  // Projects both half sizes onto world x and adds them, giving the reach of a turned rectangle.
  // At scale 1, width 3 and no turn, the depth term is zero and the edge lies 1.63 from the
  // origin.
  return t.position().x + s.x * (width + ColliderLip) / 2.0f * std::fabs(t.right().x) +
         s.z * (depth + ColliderLip) / 2.0f * std::fabs(t.forward().x);
}

// --- feet, wheels and columns -------------------------------------------------------------

bool Table::UsesCart() const {
  engine::Object* cart = tableBottomWheels.Get();
  if (!cart) return false;
  if (!TableFootMath::UsesWheels(wheelPolicy, movesHorizontal, movesVertical)) return false;
  // A cart without its own rig is used only for horizontal travel, whatever the wheel policy
  // allows.
  return FootRig(cart) != nullptr || movesHorizontal;
}

engine::Object* Table::ActiveFoot() const { return UsesCart() ? tableBottomWheels.Get() : tableBottomNormal.Get(); }

TableFoot* Table::FootRig(engine::Object* foot) { return foot ? foot->GetComponent<TableFoot>() : nullptr; }

// Shows either the cart or the normal foot with its ropes, never both, and stores the rig of the
// chosen one so that the steps need not look it up.
void Table::UpdateBottomVisuals() {
  const bool cart = UsesCart();
  if (engine::Object* o = tableBottomWheels.Get()) o->SetActive(cart);
  if (engine::Object* o = tableBottomNormal.Get()) o->SetActive(!cart);
  for (const auto& rope : ropeAlternatives) {
    if (engine::Object* o = rope.Get()) o->SetActive(!cart);
  }
  TableFoot* rig = FootRig(cart ? tableBottomWheels.Get() : tableBottomNormal.Get());
  *_activeRig = rig ? engine::HandleOf(*rig) : engine::Handle<TableFoot>();
  if (rig) rig->Configure(movesVertical && pinFootToGround);
  StretchPoleToGround();
}

void Table::StretchPoleToGround() {
  engine::Object* pole = poleNormalTransform.Get();
  engine::Object* topMarker = tableTopBottomMarker.Get();
  if (!pole || !topMarker) return;
  // The marker's world height serves as the length to span, which takes the ground to be at y 0.
  // At or below that the pole keeps its scale.
  const float a = topMarker->Transform().position().y;
  if (a <= 0.01f) return;
  float b = 1.0f;
  if (engine::Object* footMarker = tableBottomNormalMarker.Get()) {
    b = std::fabs(footMarker->Transform().localPosition().y - topMarker->Transform().localPosition().y);
  }
  if (b <= 0.001f) return;
  Vector3 scale = pole->Transform().localScale();
  // The local marker distance stands for the pole's length at scale 1: a height of 3 over a
  // distance of 1.5 gives a scale of 2.
  scale.y = a / b;
  pole->Transform().SetLocalScale(scale);
}

void Table::CaptureRestPoses() {
  // Taken once, before any pinning or rolling. A second capture after a reload would record a
  // shifted foot or a turned wheel as the rest pose.
  if (*_restCaptured) return;
  *_restCaptured = true;
  if (engine::Object* o = tableBottomNormal.Get()) *_normalFootRest = o->Transform().localPosition();
  if (engine::Object* o = tableBottomWheels.Get()) *_cartRest = o->Transform().localPosition();
  _wheelRest->clear();
  for (const auto& wheel : wheelTransforms) {
    engine::Object* o = wheel.Get();
    // A dead wheel still gets an entry, so that both lists keep the same indices.
    _wheelRest->push_back(o ? o->Transform().localRotation() : engine::Quaternion::identity());
  }
}

// Puts feet and wheels back to rest before measuring, so that loading a second row does not start
// from the offset of the first.
void Table::CaptureFootPin() {
  CaptureRestPoses();
  if (engine::Object* o = tableBottomNormal.Get()) o->Transform().SetLocalPosition(*_normalFootRest);
  if (engine::Object* o = tableBottomWheels.Get()) o->Transform().SetLocalPosition(*_cartRest);
  const std::size_t wheels = std::min(wheelTransforms.size(), _wheelRest->size());
  for (std::size_t i = 0; i < wheels; ++i) {
    if (engine::Object* o = wheelTransforms[i].Get()) o->Transform().SetLocalRotation((*_wheelRest)[i]);
  }
  if (TableFoot* rig = _activeRig->Get()) rig->ResetWheels();
  // Dropped first, so a table that no longer moves vertically does not keep holding its foot at an
  // old height.
  _pinnedFoot->Reset();
  *_wheelRoll = 0.0f;
  if (pinFootToGround && movesVertical) {
    engine::Object* foot = ActiveFoot();
    if (foot && foot->ActiveSelf()) {
      *_pinnedFoot = foot->GetHandle();
      *_pinnedFootY =
          TableFootMath::PinnedFootY(foot->Transform().position().y, std::min(moveVerticalMin, moveVerticalMax));
    }
  }
  FollowFootPin();
}

// Restores the pinned foot's world height, then has the rig fit its column to the top marker.
// Without a pinned foot or a rig, that part is skipped.
void Table::FollowFootPin() {
  if (engine::Object* foot = _pinnedFoot->Get()) SetWorldY(foot->Transform(), *_pinnedFootY);
  TableFoot* rig = _activeRig->Get();
  engine::Object* marker = tableTopBottomMarker.Get();
  if (rig && marker) rig->FitColumn(marker->Transform().position().y);
}

void Table::SpinWheels(float dt) {
  if (!movesHorizontal) return;
  *_wheelRoll += *_horizontalVelocity * dt;
  // For an unturned table this is -z, so a positive roll carries the top of the wheel toward +x,
  // the way it travels.
  const Vector3 axle = Vector3::Cross(Vector3::up(), Transform().right());
  if (TableFoot* rig = _activeRig->Get()) {
    rig->Roll(*_wheelRoll, axle);
    return;
  }
  engine::Object* cart = tableBottomWheels.Get();
  if (!cart || !cart->ActiveInHierarchy() || _wheelRest->empty()) return;
  // Distance over circumference gives turns: half the perimeter, about 1.335, is 180 degrees.
  const float angle = *_wheelRoll / WheelPerimeter * 360.0f;
  const std::size_t wheels = std::min(wheelTransforms.size(), _wheelRest->size());
  for (std::size_t i = 0; i < wheels; ++i) {
    engine::Object* o = wheelTransforms[i].Get();
    if (!o) continue;
    const engine::Transform* parent = o->Transform().parent();
    const Vector3 localAxle = parent ? parent->InverseTransformDirection(axle) : axle;
    // Built from the rest pose and the total distance each step, so no error accumulates. The turn
    // is applied on the parent's side of the rest rotation, which is why the axle was brought into
    // the parent's space.
    o->Transform().SetLocalRotation(engine::Quaternion::AngleAxis(angle, localAxle) * (*_wheelRest)[i]);
  }
}

}  // namespace Quorvel::Gameplay
