#pragma once
// Cuts a single-quad image into a jittered grid of triangular shards that fly apart and come
// back together as Assembly goes from 0 (scattered) to 1 (whole). The layout and delays are
// fixed by the seed, columns, rows and jitter.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/UiMeshModifier.h"

class UIShatterMeshEffect : public engine::UiMeshEffect {
 public:
  static constexpr float Epsilon = 0.0001f;

  struct Settings {
    float speedMin = 380, speedMax = 900, gravity = 520, spinMax = 220, depthMin = 0.6f, depthMax = 1.35f,
          delaySpread = 0.35f, delayRadius = 700, directionJitter = 35, scatterAlpha = 0.9f;
    static Settings Default() { return {}; }
  };
  struct Shard {
    int A = 0, B = 0, C = 0;
    float Speed = 0, Spin = 0, Depth = 1, Delay = 0, Jitter = 0;
    engine::Vector2 FallbackDir;
  };

  int columns = 6;
  int rows = 4;
  float jitter = 0.32f;
  int seed = 17;
  Settings settings;

  float Assembly() const { return assembly_; }
  void SetAssembly(float value);
  bool IsAssembled() const { return assembly_ >= 0.9999f; }
  void Configure(const Settings& s);
  void SetOrigin(engine::Vector2 localPoint);

  void ModifyMesh(engine::UiVertexHelper& vh) override;

  // The current layout (built on demand); for tools and tests.
  const std::vector<engine::Vector2>& Grid();
  const std::vector<Shard>& Shards();

 private:
  void EnsureShards();
  void BuildShards();
  void BuildDelays(engine::Vector2 p0, engine::Vector2 size, engine::Vector2 origin);
  void Rebuild();

  float assembly_ = 1.0f;
  std::vector<engine::Vector2> grid_;
  std::vector<Shard> shards_;
  engine::Vector2 origin_;
  bool originSet_ = false;
  bool delaysDirty_ = true;
  int builtColumns_ = 0, builtRows_ = 0, builtSeed_ = std::numeric_limits<int>::min();
  float builtJitter_ = -1;
};
