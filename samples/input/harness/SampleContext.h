#pragma once
// What a scene builder gets: the runtime, a screen-space canvas with its raycaster and the
// UI event system, a main camera, a seeded random source, the probes, the sample's named
// operations (which scripts call), and helpers that build laid-out UI nodes.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem {
class InputManager;
}

namespace Samples {

struct SampleOptions {
  int width = 1280;
  int height = 720;
  std::uint64_t seed = 1;
};

// Where a UI node sits in its parent: anchors, pivot, anchored position and size.
struct Placement {
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 position;
  engine::Vector2 size{100.0f, 100.0f};
};

class SampleContext {
 public:
  // Builds the camera, canvas and event system in `runtime` (which must be current).
  SampleContext(engine::Runtime& runtime, const SampleOptions& options);
  SampleContext(const SampleContext&) = delete;
  SampleContext& operator=(const SampleContext&) = delete;

  engine::Runtime& Runtime() { return runtime_; }
  const SampleOptions& Options() const { return options_; }
  int Width() const { return options_.width; }
  int Height() const { return options_.height; }
  engine::Vector2 ScreenCentre() const;
  engine::UiCanvas& Canvas();
  engine::Camera& Camera();
  // Seeded with the run's seed; samples draw their randomness from here.
  engine::Random& Random() { return random_; }
  SampleProbes& Probes();
  // The scene's input manager (made on first use: default settings, 2D mode).
  CoreModules::InputManagerSystem::InputManager& InputManager();

  // Named operations of the sample (a script's Call). Adding a name again replaces it.
  void AddOperation(std::string name, std::function<void()> operation);
  bool HasOperation(std::string_view name) const;
  // Runs it; an unknown name logs "[Samples] Unknown operation: <name>" and answers false.
  bool CallOperation(std::string_view name);

  // UI helpers: a node under `parent` (the canvas when null), optionally with a graphic
  // so it is hit by the raycaster.
  engine::UiRect& Node(const std::string& name, const Placement& p, engine::Transform* parent = nullptr,
                       bool graphic = true);
  // A fixed-size node with its lower-left corner at (x, y) of the canvas (pixels).
  engine::UiRect& Box(const std::string& name, float x, float y, float w, float h, engine::Transform* parent = nullptr,
                      bool graphic = true);
  engine::UiText& Label(const std::string& name, float x, float y, float w, float h, std::string text = {},
                        engine::Transform* parent = nullptr);
  // A world object at `position`.
  engine::Object& WorldObject(const std::string& name, const engine::Vector3& position = {});

 private:
  engine::Runtime& runtime_;
  SampleOptions options_;
  engine::Random random_;
  engine::Handle<engine::UiCanvas> canvas_;
  engine::Handle<engine::Camera> camera_;
  engine::Handle<CoreModules::InputManagerSystem::InputManager> inputManager_;
  std::map<std::string, std::function<void()>, std::less<>> operations_;
};

}  // namespace Samples
