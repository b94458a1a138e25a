#pragma once
// Builds one stage of a level: tables first, then the objects placed in their tables'
// local space, then the blockers, then the contact graph and riders when a table moves.
// StageInstance holds what was built; ScriptPhysicsStepper advances physics by script for
// the build-time settle pass.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/pooling/PoolServiceInterfaces.h"
#include "engine/core/Handle.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/Blocker.h"
#include "gameplay/levels/IObjectFactory.h"
#include "gameplay/levels/LevelData.h"
#include "gameplay/levels/StageBounds.h"
#include "gameplay/levels/Table.h"
#include "gameplay/loop/IPhysicsStepper.h"

namespace Quorvel::Flow {

class StageInstance {
 public:
  StageInstance();

  std::vector<Gameplay::Table*> Tables;
  std::vector<Objects::BaseObject*> Objects;
  std::vector<Gameplay::Blocker*> Blockers;
  bool HasMovingTable = false;

  // Every table that still exists.
  void SetTablesSimulating(bool value);
  void Clear();

  // The handles behind the lists: pooled instances can be destroyed by a trim, and a list
  // entry is used only while its handle is alive.
  std::vector<engine::Handle<Gameplay::Table>> TableHandles;
  std::vector<engine::Handle<Objects::BaseObject>> ObjectHandles;
  std::vector<engine::Handle<Gameplay::Blocker>> BlockerHandles;
};

class LevelBuilder {
 public:
  using BoundsForStage = std::function<Objects::StageBounds(float lowestSurface)>;

  LevelBuilder(Objects::IObjectFactory* objectFactory, Core::Pooling::IPoolService* pools, engine::Object* tablePrefab,
               engine::Object* blockerPrefab, engine::Transform* stagesRoot, BoundsForStage boundsForStage);

  // Rebuilds `into` (cleared first) and returns it; a null stage leaves it empty.
  StageInstance& Build(const Level::LevelStageData* stage, StageInstance& into);
  // Returns everything built to the pools.
  void Teardown(StageInstance* instance);

 private:
  void BuildTables(const Level::LevelStageData& stage, StageInstance& into);
  void BuildObjects(const Level::LevelStageData& stage, StageInstance& into);
  void BuildBlockers(const Level::LevelStageData& stage, StageInstance& into);
  void WireContactGraph(StageInstance& into);
  void AttachRiders(StageInstance& into);
  void DisableStaleContactNodes(StageInstance& into);
  Gameplay::Table* FindTable(int id) const;

  Objects::IObjectFactory* _objectFactory;
  Core::Pooling::IPoolService* _pools;
  engine::Handle<engine::Object> _tablePrefab;
  engine::Handle<engine::Object> _blockerPrefab;
  engine::Transform* _stagesRoot;
  std::vector<std::pair<int, engine::Handle<Gameplay::Table>>> _tablesById;  // first entry of an id wins
  std::vector<engine::Handle<Gameplay::Table>> _objectTables;               // parallel to Objects
  BoundsForStage _boundsForStage;
};

// One scripted physics step, in script mode for its duration.
class ScriptPhysicsStepper final : public IPhysicsStepper {
 public:
  void Step(float deltaTime) override;
};

}  // namespace Quorvel::Flow
