/*
 * Builds the particle effects for broken and struck objects in code and supplies them to the
 * effects service. For each listed object type a shard group is made first, then a break effect
 * that refers to it, and the effect's handle is stored under the particle ids belonging to that
 * type. Two impact effects cover three further ids. The finished database is kept in a static
 * cache and reused while one of its templates is alive. The service builder joins that database
 * with the controller's pools, settings and object profiles when it is called.
 */
#include "app/scene/GameEffects.h"

#include <vector>

#include "app/scene/GameLook.h"
#include "core/GameLayers.h"
#include "core/ObjectTaxonomy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "feel/contracts/DebrisSettings.h"
#include "feel/effects/ExplodeParticle.h"
#include "feel/effects/FxPaletteConfig.h"
#include "feel/effects/FxService.h"
#include "feel/effects/MeshParticleGroup.h"
#include "feel/effects/ParticleCatalog.h"
#include "gameplay/levels/ObjectProfileDatabase.h"
#include "gameplay/loop/GameplayController.h"

namespace Quorvel::App {

using engine::Color;
using engine::Object;
using engine::ParticleSystem;
using engine::Vector3;
using Objects::ObjectTaxonomy;
using Objects::ObjectType;

namespace {

// Types whose particle ids come from catalogue rows, through MapRow. A type in neither this list
// nor the next gets no shards and no break effect from Database.
constexpr ObjectType ClassicTypes[] = {
    ObjectType::CanCylinder,  ObjectType::CanCone,     ObjectType::CanSquare,     ObjectType::JamJarBlue,
    ObjectType::JamJarPink,   ObjectType::JamJarYellow, ObjectType::JamJarRed,    ObjectType::JamJarOrange,
    ObjectType::JamJarPurple, ObjectType::StoneSquare, ObjectType::StoneCylinder, ObjectType::Wormhole,
    ObjectType::BoxSquare,    ObjectType::BoxCylinder, ObjectType::Tnt,           ObjectType::IceSquare,
    ObjectType::IceCylinder,
};
// Types whose ids also depend on the object's size in cells, which is why they go through
// MapProduct.
constexpr ObjectType ProductTypes[] = {
    ObjectType::PC1_01, ObjectType::PC1_02, ObjectType::PS1_01, ObjectType::PS1_02, ObjectType::GC1_01,
    ObjectType::GC1_02, ObjectType::GC1_03, ObjectType::GC1_04, ObjectType::GC1_05, ObjectType::MS1_01,
    ObjectType::MS1_02, ObjectType::LT1_01, ObjectType::IS1,
};

// Adds a child to owner with a particle system that fires a single burst and does not start by
// itself. The returned reference lets the caller adjust the system and list it in an
// ExplodeParticle.
ParticleSystem& Burst(Object& owner, const char* name, const Color& color, int count, float speedMin, float speedMax,
                      float size, float lifetime) {
  Object& o = Object::Create(name, owner.Transform());
  auto& s = o.AddComponent<ParticleSystem>();
  s.main.duration = 0.4f;
  s.main.looping = false;
  s.main.playOnAwake = false;
  // Lifetimes spread over the top 30 percent, so particles do not all vanish at once: 0.8 gives
  // 0.56 to 0.8. Sizes are spread the same way.
  s.main.startLifetime = engine::ParticleValue::Between(0.7f * lifetime, lifetime);
  s.main.startSpeed = engine::ParticleValue::Between(speedMin, speedMax);
  s.main.startSize = engine::ParticleValue::Between(0.7f * size, size);
  s.main.startColor = color;
  s.main.gravityModifier = 0.6f;
  // Twice the burst, which leaves room for a second one while particles of the first are still
  // alive: a count of 10 allows 20.
  s.main.maxParticles = 2 * count;
  // In world space, particles already in flight keep their own course when the effect's object
  // moves.
  s.main.simulationSpace = engine::ParticleSpace::World;
  // No steady emission, so the burst below is the only source of particles.
  s.emission.rateOverTime = 0.0f;
  engine::ParticleBurst burst;
  burst.count = static_cast<float>(count);
  s.emission.bursts.push_back(burst);
  s.shape.shape = engine::ParticleShape::Sphere;
  s.shape.radius = 0.25f;
  o.AddComponent<engine::ParticleSystemRenderer>();
  return s;
}

// The enum's number rather than its name, so template names such as Fx/Break/ plus a number shift
// if the enum is reordered.
std::string TypeName(ObjectType type) { return std::to_string(static_cast<int>(type)); }

// One database per runtime: the templates live in it.
struct Made {
  std::shared_ptr<Fx::ParticleDatabase> database;
  // One of the templates, standing for all of them: when it is dead, the handles in database are
  // taken to be dead too.
  engine::Handle<Object> marker;
};

Made& Cache() {
  static Made made;
  return made;
}

// Files one effect under the normal, ground and explosion ids of a type, so all three variants
// look alike. A type without a catalogue row adds nothing.
void MapRow(Fx::ParticleDatabase& db, ObjectType type, Object& effect) {
  Fx::ParticleCatalog::Variants row;
  if (!Fx::ParticleCatalog::TryGetRow(type, row)) return;
  for (const auto list : {row.Normal, row.Ground, row.Explosion}) {
    for (const int id : list) db.items.push_back({id, effect.GetHandle()});
  }
}

void MapProduct(Fx::ParticleDatabase& db, ObjectType type, Object& effect) {
  std::vector<int> ids;
  Fx::SupermarketParticleIds::CollectAll(type, &ids, Objects::GroundFinish::Crumple);
  // Both loops count from 1 up to and including the limit, with a depth of one cell. A limit of 3
  // would mean nine footprints, from 1 x 1 to 3 x 3, each asked for its explosion id.
  for (int x = 1; x <= Fx::SupermarketParticleIds::MaxAxisCells; ++x) {
    for (int y = 1; y <= Fx::SupermarketParticleIds::MaxAxisCells; ++y) {
      Fx::SupermarketParticleIds::Add(ids, Fx::SupermarketParticleIds::For(
                                               type, Util::FloatTriplet(static_cast<float>(x), static_cast<float>(y), 1.0f),
                                               Fx::SupermarketParticleIds::VariantExplosion));
    }
  }
  for (const int id : ids) db.items.push_back({id, effect.GetHandle()});
}

}  // namespace

Color GameEffects::SplashColorFor(ObjectType type) {
  // The products start white and take their colour from the palettes.
  return ObjectTaxonomy::GetSet(type) == Objects::ObjectSet::Supermarket ? Color::white() : GameLook::ColorFor(type);
}

// Makes a template of loose pieces with physics bodies, all children of one MeshParticleGroup. The
// group reaches them only through the handles pushed at the end of the loop, so a new piece has to
// be added to both lists.
Object& GameEffects::CreateShardGroup(const std::string& name, const Color& color, bool withLid) {
  Object& t = Object::CreateTemplate(name);
  auto& group = t.AddComponent<Fx::MeshParticleGroup>();
  group.lifetime = 0.7f;
  group.minMovement = Vector3(2.5f, 1.0f, 2.5f);
  group.maxMovement = Vector3(-2.5f, 4.0f, -2.5f);
  // The lid comes on top of the four shards and does not replace one: with a lid, piece 0 is the
  // lid and 1 to 4 are shards.
  const int count = withLid ? 5 : 4;
  for (int i = 0; i < count; ++i) {
    const bool lid = withLid && i == 0;
    Object& shard = Object::Create(lid ? "Lid" : "Shard", t.Transform());
    shard.SetLayer(Core::GameLayers::ParticleObject);
    // Two pieces to a layer on opposite corners, since i / 2 is an integer division: 0 sits at
    // (-0.06, 0, 0.06), 1 at (0.06, 0, -0.06), and 2 and 3 repeat these corners 0.1 higher. With a
    // lid, piece 4 starts a third layer at 0.2.
    shard.Transform().SetLocalPosition(Vector3(0.12f * static_cast<float>(i % 2) - 0.06f, 0.1f * static_cast<float>(i / 2),
                                               0.12f * static_cast<float>((i + 1) % 2) - 0.06f));
    shard.Transform().SetLocalScale(lid ? Vector3(0.34f, 0.08f, 0.34f) : Vector3(0.2f, 0.2f, 0.2f));
    auto& body = shard.AddComponent<engine::RigidBody>();
    body.SetMass(0.05f);
    shard.AddComponent<engine::BoxCollider>();
    shard.AddComponent<engine::MeshFilter>(engine::Mesh::Find(lid ? "cylinder" : "box"));
    shard.AddComponent<engine::MeshRenderer>().SetSharedMaterial(GameLook::Lit(lid ? GameLook::JarLid : color));
    if (lid) shard.AddComponent<Fx::DebrisLidShard>();
    // Body and renderer are pushed in the same pass, so one index names the same piece in both
    // lists.
    group.rbs.push_back(engine::HandleOf(body));
    group.meshRenderers.push_back(engine::HandleOf(static_cast<engine::Renderer&>(*shard.GetComponent<engine::MeshRenderer>())));
  }
  return t;
}

// Joins a splash, a paler dust and, if given, a shard group under one ExplodeParticle. Without
// shards the effect has particles only.
Object& GameEffects::CreateBreakEffect(const std::string& name, const Color& splash, Object* shards) {
  Object& t = Object::CreateTemplate(name);
  ParticleSystem& drops = Burst(t, "Splash", splash, SplashParticles, 2.0f, 4.5f, 0.22f, 0.8f);
  // Half way from the splash colour to white: a red of 0.2 becomes 0.6, while a white splash gives
  // white dust. The alpha is 0.8.
  const Color dustColor(0.5f + 0.5f * splash.r, 0.5f + 0.5f * splash.g, 0.5f + 0.5f * splash.b, 0.8f);
  ParticleSystem& dust = Burst(t, "Dust", dustColor, 6, 0.4f, 1.2f, 0.55f, 0.9f);
  // Replaces the 0.6 set by Burst. The slightly negative value lets the dust drift upward while
  // the drops fall.
  dust.main.gravityModifier = -0.05f;
  auto& explode = t.AddComponent<Fx::ExplodeParticle>();
  // Burst switches off play on awake, so a system left out of this list would not be started by
  // the effect.
  explode.systems = {engine::HandleOf(drops), engine::HandleOf(dust)};
  if (shards) explode.particleObjectPrefabs.push_back(shards->GetHandle());
  return t;
}

Object& GameEffects::CreateImpactEffect(const std::string& name, const Color& color, int count) {
  Object& t = Object::CreateTemplate(name);
  ParticleSystem& sparks = Burst(t, "Spark", color, count, 1.5f, 3.0f, 0.1f, 0.3f);
  auto& explode = t.AddComponent<Fx::ExplodeParticle>();
  explode.systems = {engine::HandleOf(sparks)};
  // Twice the longest spark lifetime of 0.3, so the sparks have gone by the time the effect is
  // recycled.
  explode.recycleAfter = 0.6f;
  return t;
}

std::shared_ptr<const Fx::ParticleDatabase> GameEffects::Database() {
  Made& made = Cache();
  // Both conditions matter: the static cache outlives a runtime, but the templates do not, and a
  // database full of dead handles would be useless. In that case everything is built anew.
  if (made.database && made.marker.IsAlive()) return made.database;
  auto db = std::make_shared<Fx::ParticleDatabase>();
  for (const ObjectType type : ClassicTypes) {
    const auto family = ObjectTaxonomy::GetFamily(type);
    // The shards must exist before the break effect, which stores their handle. Only the jam jar
    // family gets a lid.
    Object& shards = CreateShardGroup("Fx/Shards/" + TypeName(type), GameLook::ColorFor(type),
                                      family == Objects::ObjectFamily::JamJar);
    MapRow(*db, type, CreateBreakEffect("Fx/Break/" + TypeName(type), SplashColorFor(type), &shards));
  }
  for (const ObjectType type : ProductTypes) {
    // The shards take the type's look colour at once; only the splash of a product starts white.
    Object& shards = CreateShardGroup("Fx/Shards/" + TypeName(type), GameLook::ColorFor(type), false);
    MapProduct(*db, type, CreateBreakEffect("Fx/Break/" + TypeName(type), SplashColorFor(type), &shards));
  }
  Object& ball = CreateImpactEffect("Fx/Impact/BallHitObject", Color(1.0f, 0.95f, 0.7f), 10);
  Object& ground = CreateImpactEffect("Fx/Impact/BallHitGround", Color(0.85f, 0.8f, 0.7f), 8);
  db->items.push_back({Fx::ParticleCatalog::BallHitObject, ball.GetHandle()});
  db->items.push_back({Fx::ParticleCatalog::BallHitGround, ground.GetHandle()});
  // Shares the ground effect with the id above, so a change to that template shows for both.
  db->items.push_back({Fx::ParticleCatalog::ObjectHitGround, ground.GetHandle()});
  // The cache is set only after the last item is added, so later calls get a complete database.
  // The marker is the ball effect, created in the same pass as the rest.
  made.database = db;
  made.marker = ball.GetHandle();
  return db;
}

Flow::GameplayServiceFactories::Builder<Fx::IFxService> GameEffects::ServiceBuilder() {
  // Nothing is built until this function is called with a controller, whose config must not be
  // null because it is dereferenced at once.
  return [](Flow::GameplayController& controller) -> std::unique_ptr<Fx::IFxService> {
    const Flow::GameplayConfig& c = *controller.config;
    // The settings are passed by position, so their order here has to match the constructor's.
    const Fx::DebrisSettings debris(c.groundDebrisHold, c.groundDebrisHop, c.jarLidLinger, c.jarLidFade, c.jarLidSpin,
                                    c.jarLidKick, c.debrisFadeStagger, c.crumpleRollDamping, c.crumpleSlideDamping);
    // Stays an empty function when the controller has no profile database.
    Fx::FxService::GroundFinishOf finish;
    if (auto profiles = controller.profileDatabase) {
      // Captures the local by value, because the function is kept by the service after this scope
      // has ended. A type without a profile falls back to Shatter.
      finish = [profiles](ObjectType type) {
        const Objects::ObjectProfileDatabase::ProfilePtr profile = profiles->Get(type);
        return profile ? profile->PrewarmGroundFinish() : Objects::GroundFinish::Shatter;
      };
    }
    return std::make_unique<Fx::FxService>(Database(), controller.Pools(), c.maxConcurrentEffects, debris,
                                           std::move(finish), Fx::FxPaletteConfig::LoadSource());
  };
}

}  // namespace Quorvel::App
