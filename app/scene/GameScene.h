#pragma once
// The game's one scene, composed in code: the framed camera, ground, the layer collision matrix, the
// cannon with its ball template, the pools' root, the bounding plane, one template per
// object type and size (each naming its mesh), the table and blocker templates, and the
// gameplay controller with its configuration assets.

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "feel/director/GameplayFeelConfig.h"
#include "feel/floor/TileFloorBackground.h"
#include "gameplay/ball/BallConfig.h"
#include "gameplay/cannon/Cannon.h"
#include "gameplay/cannon/CannonConfig.h"
#include "gameplay/levels/BoundingPlane.h"
#include "gameplay/levels/ObjectDatabase.h"
#include "gameplay/levels/ObjectProfileDatabase.h"
#include "gameplay/levels/Table.h"
#include "gameplay/levels/config/GameplayConfig.h"
#include "gameplay/loop/GameplayController.h"

namespace Quorvel::App {

// What a scene build takes; unset assets are loaded by name (with their code defaults).
struct GameSceneSettings {
  std::shared_ptr<Flow::GameplayConfig> config;
  std::shared_ptr<Gameplay::BallConfig> ballConfig;
  std::shared_ptr<Gameplay::CannonConfig> cannonConfig;
  std::shared_ptr<Objects::ObjectDatabase> objectDatabase;
  std::shared_ptr<Objects::ObjectProfileDatabase> profileDatabase;
  // Null: the "GameplayFeelConfig" asset (still null when it is missing).
  std::shared_ptr<Feel::GameplayFeelConfig> feelConfig;
  bool useSavedProgress = true;
  int startLevelIndex = 1;
  // Builders of the services above the gameplay loop; unset ones stay null objects, but for
  // the effect service, which is the game's own (GameEffects).
  Flow::GameplayServiceFactories services;
};

struct GameSceneParts {
  engine::Handle<engine::Camera> camera;
  engine::Handle<engine::Object> ground;
  engine::Handle<Feel::Background::TileFloorBackground> floor;
  engine::Handle<engine::Light> sun;
  engine::Handle<Gameplay::Cannon> cannon;
  engine::Handle<Gameplay::BoundingPlane> plane;
  engine::Handle<Flow::GameplayController> controller;
};

class GameScene {
 public:
  static constexpr const char* Name = "Gameplay";
  static constexpr float GroundTop = 0.0f;
  // How deep the drawn table top hangs below its surface.
  static constexpr float TableThickness = 0.45f;

  // Builds every object of the scene into the loaded scene.
  static GameSceneParts Build(const GameSceneSettings& settings);

  // The pieces, one function each.
  static void ConfigureLayers();
  // The audio kit's manager, once per process, so the feel layer's sounds have a home.
  static void CreateAudio();
  // The gameplay camera with its shake, its field-of-view kick and the framing rig.
  static engine::Camera& CreateCamera(const std::shared_ptr<const Feel::GameplayFeelConfig>& feelConfig);
  // The "GameplayFeelConfig" asset, null when it is missing (the feel layer stays inert).
  static std::shared_ptr<Feel::GameplayFeelConfig> LoadFeelConfig();
  static engine::Object& CreateGround();
  // The reactive tile floor on the ground (ITileFloorSurface).
  static engine::Object& CreateTileFloor();
  // The directional light that shades the stage and casts its one shadow map.
  static engine::Light& CreateSun();
  static engine::Object& CreateBallTemplate(const Gameplay::BallConfig& config);
  static Gameplay::Cannon& CreateCannon(engine::Object& ballTemplate, std::shared_ptr<Gameplay::BallConfig> ballConfig,
                                        std::shared_ptr<Gameplay::CannonConfig> cannonConfig);
  static engine::Object& CreateTableTemplate();
  // The table's foot: a pole stretched to the ground and a column for tables that rise.
  static void CreateTableFoot(Gameplay::Table& table);
  static engine::Object& CreateBlockerTemplate();
  // A breakable object's template: collider fitted to its shape and size, a visual child
  // naming its mesh, and the breakable kind of its type.
  static engine::Object& CreateObjectTemplate(Objects::ObjectType type, const Util::FloatTriplet& size,
                                              const std::string& name);
  // The name of the mesh the window draws for a type.
  static std::string MeshNameFor(Objects::ObjectType type);
  // What tells a type apart besides its colour: lids, rims, a band and fuse, seams.
  static void AddTypeDetails(engine::Object& visual, Objects::ObjectType type);
  // The database's templates, made on first use and found by their registered names.
  static engine::Object* FindOrCreateTemplate(const Objects::ObjectDatabase::Entry& entry);
};

}  // namespace Quorvel::App
