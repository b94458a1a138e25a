#pragma once
// Debug drawing of the touch-physics components (links, fields, zones): lines and wire
// spheres in world space, recorded per runtime and kept for one frame. Each one is also
// handed to the engine's debug-line recorder (engine/render/DebugLines.h) for one frame,
// which the window draws over the scene; headless, both stay readable for tests and tools.
// Components record after the per-frame calls (late phase); the record is emptied when the
// next frame begins.

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

class SceneViewLines final : public engine::RuntimeExtension {
 public:
  struct Line {
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Color color;
  };
  struct WireSphere {
    engine::Vector3 center;
    float radius = 0.0f;
    engine::Color color;
  };

  explicit SceneViewLines(engine::Runtime& runtime);
  ~SceneViewLines() override;
  SceneViewLines(const SceneViewLines&) = delete;
  SceneViewLines& operator=(const SceneViewLines&) = delete;

  static SceneViewLines& Current();

  void DrawLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color);
  void DrawWireSphere(const engine::Vector3& center, float radius, const engine::Color& color);
  const std::vector<Line>& Lines() const { return _lines; }
  const std::vector<WireSphere>& Spheres() const { return _spheres; }
  void Clear();

 private:
  engine::Runtime* _runtime = nullptr;
  int _hook = 0;
  std::vector<Line> _lines;
  std::vector<WireSphere> _spheres;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
