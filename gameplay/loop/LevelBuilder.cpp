/*
 * Spawns a stage from its level rows through the pools and the object factory, and hands it back
 * in Teardown. Tables come first, because objects are placed relative to them and the factory's
 * bounds depend on the lowest table surface. The builder's own table lists describe only the
 * latest Build, and _objectTables must keep the same indices as the instance's object lists for
 * AttachRiders to pair them. Contact nodes and riders are set up only when a table moves.
 */
#include "gameplay/loop/LevelBuilder.h"

#include <algorithm>
#include <limits>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/levels/ContactNode.h"

namespace Quorvel::Flow {

using Gameplay::Blocker;
using Gameplay::Table;
using Objects::BaseObject;

// These are starting capacities, not limits; a larger stage just makes the lists grow.
StageInstance::StageInstance() {
  Tables.reserve(4);
  Objects.reserve(128);
  Blockers.reserve(2);
  TableHandles.reserve(4);
  ObjectHandles.reserve(128);
  BlockerHandles.reserve(2);
}

void StageInstance::SetTablesSimulating(bool value) {
  for (const auto& table : TableHandles) {
    if (Table* t = table.Get()) t->SetSimulating(value);
  }
}

// Only forgets the entries and despawns nothing. Clearing a stage that was not torn down loses the
// handles Teardown needs to return it.
void StageInstance::Clear() {
  Tables.clear();
  Objects.clear();
  Blockers.clear();
  TableHandles.clear();
  ObjectHandles.clear();
  BlockerHandles.clear();
  HasMovingTable = false;
}

LevelBuilder::LevelBuilder(Objects::IObjectFactory* objectFactory, Core::Pooling::IPoolService* pools,
                           engine::Object* tablePrefab, engine::Object* blockerPrefab, engine::Transform* stagesRoot,
                           BoundsForStage boundsForStage)
    : _objectFactory(objectFactory),
      _pools(pools),
      _tablePrefab(tablePrefab ? tablePrefab->GetHandle() : engine::Handle<engine::Object>()),
      _blockerPrefab(blockerPrefab ? blockerPrefab->GetHandle() : engine::Handle<engine::Object>()),
      _stagesRoot(stagesRoot),
      _boundsForStage(std::move(boundsForStage)) {
  _tablesById.reserve(4);
  _objectTables.reserve(128);
}

// Null means either an unknown id or a table that has since been destroyed.
Table* LevelBuilder::FindTable(int id) const {
  for (const auto& [key, table] : _tablesById) {
    if (key == id) return table.Get();
  }
  return nullptr;
}

StageInstance& LevelBuilder::Build(const Level::LevelStageData* stage, StageInstance& into) {
  into.Clear();
  _tablesById.clear();
  _objectTables.clear();
  if (!stage) return into;

  BuildTables(*stage, into);
  if (_boundsForStage && _objectFactory) {
    float lowest = std::numeric_limits<float>::infinity();
    // Surfaces at 1.5 and -0.5 pass -0.5 on; a stage without tables passes positive infinity, so
    // the callback must accept that.
    for (Table* table : into.Tables) lowest = std::min(lowest, table->LowestSurfaceY());
    _objectFactory->SetBounds(_boundsForStage(lowest));
  }
  BuildObjects(*stage, into);
  BuildBlockers(*stage, into);
  if (into.HasMovingTable) {
    WireContactGraph(into);
    // Brings the physics world up to date with the newly placed transforms before any rider is
    // attached.
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull()) world->SyncTransforms();
    AttachRiders(into);
  } else {
    // Pooled objects may still carry an enabled node from an earlier stage that had a moving
    // table.
    DisableStaleContactNodes(into);
  }
  return into;
}

void LevelBuilder::BuildTables(const Level::LevelStageData& stage, StageInstance& into) {
  engine::Object* prefab = _tablePrefab.Get();
  if (!stage.tables || !prefab || !_pools) return;
  for (const auto& row : *stage.tables) {
    if (!row) continue;
    Table* table = _pools->Spawn<Table>(prefab, engine::Vector3(), engine::Quaternion::identity(), _stagesRoot);
    if (!table) {
      engine::Log::Error("[LevelBuilder] Table prefab has no Table component.");
      continue;
    }
    table->LoadDataFromLevel(row.get());
    into.Tables.push_back(table);
    into.TableHandles.push_back(engine::HandleOf(*table));
    if (table->IsMoving()) into.HasMovingTable = true;
    // A duplicate is still spawned and listed in the instance; only the lookup ignores it, so
    // objects naming that id land on the first table.
    if (std::any_of(_tablesById.begin(), _tablesById.end(), [&](const auto& entry) { return entry.first == row->id; })) {
      engine::Log::Warning(engine::Format("[LevelBuilder] Duplicate table id {0}; the first wins.", row->id));
    } else {
      _tablesById.emplace_back(row->id, engine::HandleOf(*table));
    }
  }
}

void LevelBuilder::BuildObjects(const Level::LevelStageData& stage, StageInstance& into) {
  if (!stage.objects || !_objectFactory) return;
  for (std::size_t i = 0; i < stage.objects->size(); ++i) {
    const auto& row = (*stage.objects)[i];
    if (!row) continue;
    Table* table = FindTable(row->tableId);
    if (!table) {
      engine::Log::Error(
          engine::Format("[LevelBuilder] Object {0} references missing tableId {1}.", static_cast<int>(i), row->tableId));
      continue;
    }
    const engine::Transform& t = table->Transform();
    // With an unrotated, unscaled table at (2, 1, 0), a row position of (0, 0.5, 0) becomes (2,
    // 1.5, 0) in the world.
    const engine::Vector3 position = t.TransformPoint(row->pos.ToVector3());
    // The row's rotation is normalized because level data need not hold a unit quaternion, then
    // applied within the table's rotation.
    const engine::Quaternion rotation = t.rotation() * row->rot.ToQuaternion().normalized();
    BaseObject* object = _objectFactory->Create(row->type, row->size, position, rotation, _stagesRoot);
    if (!object) continue;
    // These three lists grow together, and skipped rows add to none of them, which keeps their
    // indices aligned.
    into.Objects.push_back(object);
    into.ObjectHandles.push_back(engine::HandleOf(*object));
    _objectTables.push_back(engine::HandleOf(*table));
  }
}

void LevelBuilder::BuildBlockers(const Level::LevelStageData& stage, StageInstance& into) {
  if (!stage.blockers || stage.blockers->empty()) return;
  engine::Object* prefab = _blockerPrefab.Get();
  if (!prefab || !_pools) {
    engine::Log::Error(engine::Format("[LevelBuilder] Stage has {0} blockers but no blocker prefab is assigned.",
                                      static_cast<int>(stage.blockers->size())));
    return;
  }
  for (const auto& row : *stage.blockers) {
    if (!row) continue;
    Blocker* blocker = _pools->Spawn<Blocker>(prefab, engine::Vector3(), engine::Quaternion::identity(), _stagesRoot);
    if (!blocker) {
      engine::Log::Error("[LevelBuilder] Blocker prefab has no Blocker component.");
      continue;
    }
    // The order is the count before this blocker is added, so it runs 0, 1, 2 without gaps even
    // when rows are skipped.
    blocker->SetEntranceOrder(static_cast<int>(into.Blockers.size()));
    blocker->LoadDataFromLevel(row.get());
    into.Blockers.push_back(blocker);
    into.BlockerHandles.push_back(engine::HandleOf(*blocker));
  }
}

namespace {

// Reuses the node a pooled body already has and adds one only if it is missing. The node is
// registered last, once its body, type and owner are set; a reused node needs this too, since
// Teardown resets the registry. A null body gives a null node.
Contacts::ContactNode* AttachNode(engine::RigidBody* body, Contacts::ContactNodeType kind,
                                  Contacts::IContactNodeOwner* owner) {
  if (!body) return nullptr;
  Contacts::ContactNode* node = body->GetComponent<Contacts::ContactNode>();
  if (!node) node = &body->Owner().AddComponent<Contacts::ContactNode>();
  node->rb = engine::HandleOf(*body);
  node->SetType(kind);
  node->MasterObject.Reset(owner);
  node->SetEnabled(true);
  node->Reregister();
  return node;
}

}  // namespace

void LevelBuilder::WireContactGraph(StageInstance& into) {
  for (Table* table : into.Tables) {
    if (!table->IsMoving()) continue;
    auto* body = table->Owner().GetComponentInChildren<engine::RigidBody>(true);
    table->SetContactNode(AttachNode(body, Contacts::ContactNodeType::Table, nullptr));
  }
  // Objects on fixed tables get nodes too, as soon as one table of the stage moves.
  for (BaseObject* object : into.Objects) AttachNode(object->Body(), Contacts::ContactNodeType::Object, object);
}

void LevelBuilder::AttachRiders(StageInstance& into) {
  // One index serves both lists, so this must run before either is changed. Handles destroyed in
  // the meantime are skipped.
  for (std::size_t i = 0; i < into.Objects.size(); ++i) {
    Table* table = _objectTables[i].Get();
    BaseObject* object = into.ObjectHandles[i].Get();
    if (table && object && table->IsMoving()) table->Attach(object);
  }
}

void LevelBuilder::DisableStaleContactNodes(StageInstance& into) {
  for (BaseObject* object : into.Objects) {
    engine::RigidBody* body = object->Body();
    if (!body) continue;
    if (auto* node = body->GetComponent<Contacts::ContactNode>()) node->SetEnabled(false);
  }
}

// Works from the handles, so instances already destroyed are passed over. Tables stop and release
// their riders before anything is despawned, so that no table still holds an object that has gone
// back to the pool. Without a pool service nothing is despawned, yet the lists are still emptied.
void LevelBuilder::Teardown(StageInstance* instance) {
  if (!instance) return;
  for (const auto& handle : instance->TableHandles) {
    if (Table* table = handle.Get()) {
      table->SetSimulating(false);
      table->ClearRiders();
    }
  }
  _objectTables.clear();
  if (_pools) {
    for (const auto& handle : instance->ObjectHandles) {
      if (BaseObject* object = handle.Get()) _pools->Despawn(&object->Owner());
    }
    for (const auto& handle : instance->TableHandles) {
      if (Table* table = handle.Get()) _pools->Despawn(&table->Owner());
    }
    for (const auto& handle : instance->BlockerHandles) {
      if (Blocker* blocker = handle.Get()) _pools->Despawn(&blocker->Owner());
    }
  }
  instance->Clear();
  Contacts::ContactNode::ResetRegistry();
}

// Switches the world to script mode only if it is in another mode, and restores that mode on both
// the normal and the throwing path, so a failed step cannot leave automatic simulation turned off.
void ScriptPhysicsStepper::Step(float deltaTime) {
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  const engine::SimulationMode mode = world.SimulationMode();
  if (mode != engine::SimulationMode::Script) world.SetSimulationMode(engine::SimulationMode::Script);
  try {
    world.Simulate(deltaTime);
  } catch (...) {
    if (mode != engine::SimulationMode::Script) world.SetSimulationMode(mode);
    throw;
  }
  if (mode != engine::SimulationMode::Script) world.SetSimulationMode(mode);
}

}  // namespace Quorvel::Flow
