/*
 * Each draw call stores its shape and passes it on to DebugLines, while a hook registered at
 * construction empties the stored shapes.
 */
#include "input/manipulation/physics/SceneViewLines.h"

#include "engine/render/DebugLines.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

SceneViewLines::SceneViewLines(engine::Runtime& runtime) : _runtime(&runtime) {
  _lines.reserve(64);
  _spheres.reserve(16);
  _hook = runtime.AddHook(engine::FramePhase::Input, -10000, [this] { Clear(); });
}

SceneViewLines::~SceneViewLines() {
  // The hook captured this, so it must not outlive the object; it is removed only while the same
  // runtime is still current.
  if (engine::Runtime::CurrentOrNull() == _runtime) _runtime->RemoveHook(_hook);
}

SceneViewLines& SceneViewLines::Current() { return engine::Runtime::Current().Extension<SceneViewLines>(); }

void SceneViewLines::DrawLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color) {
  _lines.push_back({from, to, color});
  engine::DebugLines::Current().DrawLine(from, to, color);
}

void SceneViewLines::DrawWireSphere(const engine::Vector3& center, float radius, const engine::Color& color) {
  _spheres.push_back({center, radius, color});
  engine::DebugLines::Current().DrawWireSphere(center, radius, color);
}

void SceneViewLines::Clear() {
  // Clearing a vector keeps its capacity, so later frames reuse the storage.
  _lines.clear();
  _spheres.clear();
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
