#pragma once
// How the game looks in the window: one colour per object type, the stage's colours (sky,
// floor, table, blocker, cannon, ball), the sun, and the lit materials and extra meshes the
// scene's visuals use. The colour table is documented in app/README.md; the window tests
// check the drawn frame against it.

#include <memory>
#include <string>

#include "core/ObjectType.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Quorvel::App {

class GameLook {
 public:
  // The clear colour (sky) and the ambient fill the window draws with.
  static constexpr engine::Color Sky{0.56f, 0.76f, 0.93f, 1.0f};
  static constexpr engine::Color Ambient{0.36f, 0.36f, 0.38f, 1.0f};
  // The sun: travelling right, down and away from the camera, so shadows fall to the
  // right of the objects and the tops are lit brighter than the fronts.
  static constexpr engine::Color SunColor{1.0f, 0.97f, 0.9f, 1.0f};
  static constexpr float SunIntensity = 0.78f;
  static engine::Vector3 SunEuler() { return engine::Vector3(52.0f, -38.0f, 0.0f); }

  static constexpr engine::Color Floor{0.80f, 0.76f, 0.68f, 1.0f};
  static constexpr engine::Color TableTop{0.93f, 0.93f, 0.90f, 1.0f};
  static constexpr engine::Color TableRim{0.30f, 0.45f, 0.62f, 1.0f};
  static constexpr engine::Color TableLeg{0.36f, 0.38f, 0.42f, 1.0f};
  static constexpr engine::Color Blocker{0.96f, 0.62f, 0.18f, 1.0f};
  static constexpr engine::Color CannonBody{0.18f, 0.24f, 0.36f, 1.0f};
  static constexpr engine::Color CannonBarrel{0.26f, 0.28f, 0.32f, 1.0f};
  static constexpr engine::Color CannonTrim{0.95f, 0.78f, 0.25f, 1.0f};
  static constexpr engine::Color Ball{0.95f, 0.08f, 0.72f, 1.0f};
  static constexpr engine::Color BallGlow{0.22f, 0.0f, 0.16f, 1.0f};
  // Details: lids, rims, bands and fuses.
  static constexpr engine::Color JarLid{0.92f, 0.90f, 0.84f, 1.0f};
  static constexpr engine::Color CanRim{0.85f, 0.87f, 0.90f, 1.0f};
  static constexpr engine::Color Band{0.12f, 0.11f, 0.12f, 1.0f};

  // The body colour of an object type (every type has its own); an unknown value is the
  // colour of the type the taxonomy reads it as (a disc).
  static engine::Color ColorFor(Objects::ObjectType type);
  // What a glowing type adds on top of its light (black for most).
  static engine::Color GlowFor(Objects::ObjectType type);

  // One shared lit material per colour (and glow), made on first use.
  static std::shared_ptr<engine::Material> Lit(const engine::Color& color, const engine::Color& glow = engine::Color(0, 0, 0, 1));

  // Meshes of the scene beside the engine's: "Quorvel/Frustum" (the cylinder narrowing to
  // 0.6 of its radius at the top, y -1..1) and "Quorvel/Slab" (the unit box hanging below
  // y = 0, so a slice's top is the table's surface). Registered on first use.
  static std::shared_ptr<engine::Mesh> Frustum();
  static std::shared_ptr<engine::Mesh> Slab();
};

}  // namespace Quorvel::App
