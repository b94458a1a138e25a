#pragma once
// Lays pooled instances out in a line, circle, arc, grid or sine wave through the pool
// manager, and keeps every instance it spawned until told to despawn or forget them.
//
// Axes of the layouts (the component's own): XY travels along right with columns along up;
// XZ travels along forward with columns along right; YZ travels along forward with columns
// along up. The sine wave rises and falls along up. Circle and arc offsets use world axes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "kits/pooler/PoolID.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

enum class PatternType : std::int32_t { Line = 0, Circle = 1, Grid = 2, SineWave = 3, Arc = 4 };
enum class SpawnPlane : std::int32_t { XY = 0, XZ = 1, YZ = 2 };

class SpawnPattern final : public engine::Component {
 public:
  static constexpr float FULL_CIRCLE_DEGREES = 360.0f;
  static constexpr float DEFAULT_START_ANGLE = 0.0f;
  static constexpr int TRIG_TABLE_SIZE = 360;

  std::shared_ptr<Managers::PoolID> _poolId;  // wins over the key
  std::string _poolKey;
  PatternType _pattern = PatternType::Line;
  int _count = 5;
  float _spacing = 1.0f;
  SpawnPlane _plane = SpawnPlane::XY;
  float _radius = 2.0f;
  float _startAngle = 0.0f;
  float _endAngle = 180.0f;
  float _amplitude = 1.0f;
  float _frequency = 1.0f;  // radians per metre
  int _columns = 3;
  engine::Handle<engine::Transform> _spawnParent;  // the component's own transform when empty
  engine::Vector3 _offset;
  bool _orientOutward = false;

  // Spawns one layout; the same tracking list every call, accumulating.
  const std::vector<engine::Handle<engine::Object>>& Spawn();
  // Despawns every tracked instance still alive and active, then forgets them all.
  void DespawnAll();
  void ClearTracking() { _spawnedObjects->clear(); }
  int SpawnedCount() const { return static_cast<int>(_spawnedObjects->size()); }
  const std::vector<engine::Handle<engine::Object>>& SpawnedObjects() const { return *_spawnedObjects; }

  // Where index i of the layout lands, around `origin`.
  engine::Vector3 PositionAt(int index, const engine::Vector3& origin) const;

  // Table look-ups: the angle goes to the nearest whole degree (halves to even), wrapped into
  // 0..359.
  static float SinDegrees(float degrees);
  static float CosDegrees(float degrees);

 protected:
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Object* SpawnOne(const engine::Vector3& position, const engine::Quaternion& rotation);
  static int TableIndex(float degrees);
  static void InitializeTables();

  engine::Fresh<std::vector<engine::Handle<engine::Object>>> _spawnedObjects;

  static std::array<float, TRIG_TABLE_SIZE> _sinTable;
  static std::array<float, TRIG_TABLE_SIZE> _cosTable;
  static bool _tablesInitialized;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
