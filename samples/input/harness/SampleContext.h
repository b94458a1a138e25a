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
#include "engine/ui/UiCanvasScaler.h"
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
  // The canvas scales the design size (1280 x 720) to fit inside the screen: canvas units are
  // UiScale() pixels, the canvas is CanvasSize() units, and a screen point (pixels from the
  // bottom left) is ScreenToCanvas(point) units from the canvas's lower-left corner.
  float UiScale() const;
  engine::Vector2 CanvasSize() const;
  engine::Vector2 ScreenToCanvas(const engine::Vector2& screenPoint) const;
  static constexpr float DesignWidth = 1280.0f;
  static constexpr float DesignHeight = 720.0f;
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
  // A fixed-size node with its lower-left corner at (x, y) of the canvas (design pixels).
  engine::UiRect& Box(const std::string& name, float x, float y, float w, float h, engine::Transform* parent = nullptr,
                      bool graphic = true);
  // A text in a box; its font fits one line in the box's height (at most the default size).
  engine::UiText& Label(const std::string& name, float x, float y, float w, float h, std::string text = {},
                        engine::Transform* parent = nullptr);
  // A world object at `position`.
  engine::Object& WorldObject(const std::string& name, const engine::Vector3& position = {});

  // A status line of the scene: the lines stack down a column at the top left in the order
  // they are made, each on a dark backdrop, on one line (no wrapping), so none covers another
  // and each reads against any scene. The backdrop is "<name>Backdrop" and catches no touches.
  engine::UiText& Status(const std::string& name, std::string text = {}, float width = StatusWidth);
  static constexpr float StatusWidth = 520.0f;
  static constexpr float StatusLineHeight = 34.0f;
  static constexpr float StatusFontSize = 24.0f;
  // Where the next status line goes (its lower edge), canvas units from the bottom.
  float NextStatusY() const;

  // The runner's caption of a scene that shows nothing at rest (its one-line description):
  // "SceneCaption", centred along the bottom on a dark backdrop ("SceneCaptionBackdrop", no
  // touches), sized down to fit on one line.
  engine::UiText& Caption(std::string text);
  static constexpr float CaptionHeight = 36.0f;

  // Keeps `text` showing `value()`, read each frame after the updates: a read-out of a
  // component's state the component itself does not display.
  static void Follow(engine::UiText& text, std::function<std::string()> value);

  // Run once the scene is built (the headless run and the window both do): a scene that
  // draws meshes and made no light gets the sun (unlit meshes show flat), and the framing
  // rule: the view the scene's camera shows at the design size (1280 x 720) stays whole at
  // every screen size. A screen narrower than 16:9 widens the view (a larger orthographic
  // size or field of view); at 16:9 or wider nothing changes, so where a scene places its
  // camera that placement holds.
  void FinishScene();
  static constexpr float DesignAspect = 1280.0f / 720.0f;

 private:
  engine::Runtime& runtime_;
  SampleOptions options_;
  engine::Random random_;
  engine::Handle<engine::UiCanvas> canvas_;
  engine::Handle<engine::UiCanvasScaler> scaler_;
  engine::Handle<engine::Camera> camera_;
  engine::Handle<CoreModules::InputManagerSystem::InputManager> inputManager_;
  std::map<std::string, std::function<void()>, std::less<>> operations_;
  int statusLines_ = 0;
};

}  // namespace Samples
