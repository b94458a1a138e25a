/*
 * Turns an index into a position on the chosen layout and spawns one pooled instance there through
 * the pool manager. Spawn walks the indices, asks PositionAt for each point and SpawnOne for each
 * instance, and appends a handle to the tracking list that DespawnAll later empties. Angles go
 * through sine and cosine tables of whole degrees, shared by all components and filled on the
 * first look-up.
 */
#include "kits/pooler/SpawnPattern.h"

#include <cmath>

#include "engine/math/Maths.h"
#include "kits/pooler/PoolExtensions.h"
#include "kits/pooler/PoolManager.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

std::array<float, SpawnPattern::TRIG_TABLE_SIZE> SpawnPattern::_sinTable{};
std::array<float, SpawnPattern::TRIG_TABLE_SIZE> SpawnPattern::_cosTable{};
bool SpawnPattern::_tablesInitialized = false;

namespace {
constexpr float DegreeToRadian = 0.017453292f;
constexpr float RadianToDegree = 57.29578f;
constexpr float NearlyZero = 0.00001f;
}  // namespace

void SpawnPattern::InitializeTables() {
  if (_tablesInitialized) return;
  for (int i = 0; i < TRIG_TABLE_SIZE; ++i) {
    const float radians = static_cast<float>(i) * DegreeToRadian;
    _sinTable[static_cast<std::size_t>(i)] = std::sin(radians);
    _cosTable[static_cast<std::size_t>(i)] = std::cos(radians);
  }
  _tablesInitialized = true;
}

int SpawnPattern::TableIndex(float degrees) {
  // Infinity and NaN have no whole degree, and converting them to int would be undefined, so they
  // read entry 0.
  if (!std::isfinite(degrees)) return 0;
  const double whole = static_cast<double>(engine::Round(degrees));
  // Wrapped before the cast, so even a huge angle fits an int. The remainder keeps the sign: -90
  // stays -90 and becomes 270 below, while 725 becomes 5.
  const double wrapped = std::fmod(whole, static_cast<double>(TRIG_TABLE_SIZE));
  int index = static_cast<int>(wrapped);
  if (index < 0) index += TRIG_TABLE_SIZE;
  return index;
}

float SpawnPattern::SinDegrees(float degrees) {
  InitializeTables();
  return _sinTable[static_cast<std::size_t>(TableIndex(degrees))];
}

float SpawnPattern::CosDegrees(float degrees) {
  InitializeTables();
  return _cosTable[static_cast<std::size_t>(TableIndex(degrees))];
}

void SpawnPattern::RemapReferences(const engine::CloneMap& map) { _spawnParent = map.Remap(_spawnParent); }

engine::Vector3 SpawnPattern::PositionAt(int i, const engine::Vector3& origin) const {
  const engine::Transform& t = Transform();
  engine::Vector3 travel;
  engine::Vector3 column;
  engine::Vector3 offsetAxis = t.up();
  switch (_plane) {
    case SpawnPlane::XY:
      travel = t.right();
      column = t.up();
      break;
    case SpawnPlane::XZ:
      travel = t.forward();
      column = t.right();
      break;
    case SpawnPlane::YZ:
      travel = t.forward();
      column = t.up();
      break;
  }
  const float fi = static_cast<float>(i);
  switch (_pattern) {
    case PatternType::Line:
      return origin + travel * (_spacing * fi);
    case PatternType::Grid: {
      // At least one column, since the count is used as a divisor. With 3 columns and a spacing of
      // 1, index 4 lands in column 1 of row 1.
      const int columns = std::max(1, _columns);
      return origin + column * (static_cast<float>(i % columns) * _spacing) +
             travel * (static_cast<float>(i / columns) * _spacing);
    }
    case PatternType::SineWave: {
      const float d = _spacing * fi;
      // The phase is in radians and the table takes degrees. With spacing, frequency and amplitude
      // at 1, index 2 gives 2 radians, about 114.6 degrees, which reads entry 115 and rises by
      // about 0.91.
      return origin + travel * d + offsetAxis * (_amplitude * SinDegrees(d * _frequency * RadianToDegree));
    }
    case PatternType::Circle:
    case PatternType::Arc: {
      const bool circle = _pattern == PatternType::Circle;
      const float start = circle ? DEFAULT_START_ANGLE : _startAngle;
      const float end = circle ? FULL_CIRCLE_DEGREES : _endAngle;
      // The ends are included: count - 1 steps.
      const float step = _count >= 2 ? (end - start) / static_cast<float>(_count - 1) : 0.0f;
      // For an arc from 0 to 180 with 5 instances the step is 45, so index 3 sits at 135 degrees.
      // A single instance has a step of 0 and sits at the start angle.
      const float angle = start + step * fi;
      const float c = CosDegrees(angle) * _radius;
      const float s = SinDegrees(angle) * _radius;
      switch (_plane) {
        case SpawnPlane::XY:
          return origin + engine::Vector3(c, s, 0.0f);
        case SpawnPlane::XZ:
          return origin + engine::Vector3(c, 0.0f, s);
        case SpawnPlane::YZ:
          return origin + engine::Vector3(0.0f, c, s);
      }
      return origin;
    }
  }
  return origin;
}

// The returned reference is to the live list, so later calls to Spawn, DespawnAll or ClearTracking
// change what the caller sees. A count of zero or less adds nothing.
const std::vector<engine::Handle<engine::Object>>& SpawnPattern::Spawn() {
  const engine::Vector3 origin = Transform().position() + _offset;
  for (int i = 0; i < _count; ++i) {
    const engine::Vector3 p = PositionAt(i, origin);
    engine::Quaternion rotation = engine::Quaternion::identity();
    if (_orientOutward) {
      const engine::Vector3 out = p - origin;
      const float length = glm::length(static_cast<const glm::vec3&>(out));
      // A point on the origin, such as index 0 of a line, has no outward direction; it keeps the
      // identity rotation instead of dividing by zero.
      if (length > NearlyZero) rotation = engine::LookRotation(out / length);
    }
    // A failed spawn leaves a gap in the layout and no entry in the list, so list positions
    // needn't match layout indices.
    if (engine::Object* spawned = SpawnOne(p, rotation)) _spawnedObjects->push_back(spawned->GetHandle());
  }
  return *_spawnedObjects;
}

engine::Object* SpawnPattern::SpawnOne(const engine::Vector3& position, const engine::Quaternion& rotation) {
  if (!_poolId && _poolKey.empty()) return nullptr;
  Managers::PoolManager* manager = Managers::PoolManager::Instance();
  if (!manager) return nullptr;
  engine::Object* spawned =
      _poolId ? manager->Spawn(_poolId.get(), position, rotation) : manager->Spawn(_poolKey, position, rotation);
  if (!spawned) return nullptr;
  engine::Transform* parent = _spawnParent.Get();
  spawned->Transform().SetParent(parent ? parent : &Transform(), true);
  return spawned;
}

void SpawnPattern::DespawnAll() {
  for (const auto& h : *_spawnedObjects) {
    engine::Object* o = h.Get();
    // An inactive instance may already have been returned by other code, so it is only forgotten
    // here.
    if (o && !o->DestroyRequested() && o->ActiveInHierarchy()) PoolExtensions::Despawn(o);
  }
  _spawnedObjects->clear();
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
