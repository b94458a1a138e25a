/*
 * Builds a small stage for ball shots and turns what happens on it into a flat log that callers
 * can query. The constructor wires pools, profiles, database and factory together and subscribes
 * handlers to the bus; the handlers and the ball's spent callback append to the same log, so its
 * order holds across both routes. Fire launches a ball but runs no step: time advances through
 * Steps or StepUntilSpent. For a measured shot, PlaceShotBox comes first, then FireShot, which
 * clears the log, flies the ball and reads its counts from the log.
 */
#include "gameplay/ball/tests/BallShotRig.h"

#include <algorithm>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/log/Log.h"
#include "engine/math/Maths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "feel/contracts/PhysicsQuality.h"
#include "gameplay/levels/ContactNode.h"

namespace ball_test {

using namespace Quorvel::Signals;

void StageRegistry::Register(BaseObject* o) {
  // A second registration of the same object is ignored, so RemainingCount counts it once.
  if (std::find(live.begin(), live.end(), o) == live.end()) live.push_back(o);
}

// Returns the number of breaks before this one: the first call gives 0, the second 1. The count
// rises even if the object was not in the list.
int StageRegistry::NotifyBroken(BaseObject* o, BreakCause) {
  Remove(o);
  return breaks++;
}

// An absent object changes nothing, and erasing keeps the vector's capacity, so later
// registrations can reuse the room.
void StageRegistry::Remove(BaseObject* o) { live.erase(std::remove(live.begin(), live.end(), o), live.end()); }

BallShotRig::BallShotRig() {
  engine::Log::SetEchoToStderr(false);
  Quorvel::Performance::PhysicsQuality::Reset();
  Quorvel::Contacts::ContactNode::ResetRegistry();
  // Room for 256 entries up front; a shot that logged more would grow the vector, and that
  // allocation would show up in FireShot's figures.
  heard.reserve(256);
  poolRoot = &Object::Create("Pools");
  pools = std::make_unique<Quorvel::Core::Pooling::PoolService>(&poolRoot->Transform());
  profiles = std::make_shared<Quorvel::Objects::ObjectProfileDatabase>();
  profiles->PopulateDefaults();
  database = std::make_shared<Quorvel::Objects::ObjectDatabase>();
  // The factory gets raw pointers to the pools, registry and bus, so all three must outlive it.
  factory = std::make_unique<Quorvel::Objects::ObjectFactory>(database, profiles, pools.get(), &registry, &bus,
                                                              Quorvel::Objects::StageBounds(-5.0f, -20.0f, 4.0f));
  bus.Subscribe(this, &BallShotRig::OnObjectHit);
  bus.Subscribe(this, &BallShotRig::OnObjectBroken);
  bus.Subscribe(this, &BallShotRig::OnSurfaceHit);
  bus.Subscribe(this, &BallShotRig::OnBallLanded);
  spent_ = Ball::SpentCallback(this, &BallShotRig::OnSpent);
}

BallShotRig::~BallShotRig() {
  // Handlers are dropped first, so the teardown below cannot log through the bus. The factory then
  // goes before the pools it points to. The runtime is a member, so it still exists while this
  // body runs.
  bus.Clear();
  factory.reset();
  pools.reset();
  engine::Log::SetEchoToStderr(true);
}

void BallShotRig::OnObjectHit(ObjectHitSignal s) {
  Heard h{Heard::Kind::ObjectHit, s.Point};
  h.impulse = s.Impulse;
  h.flag = s.IsFirstHit;
  h.type = s.Type;
  heard.push_back(h);
}

void BallShotRig::OnObjectBroken(ObjectBrokenSignal s) {
  Heard h{Heard::Kind::ObjectBroken, s.Position};
  h.cause = s.Cause;
  h.type = s.Type;
  heard.push_back(h);
}

void BallShotRig::OnSurfaceHit(SurfaceHitSignal s) {
  Heard h{Heard::Kind::SurfaceHit, s.Point};
  h.impulse = s.Impulse;
  h.surface = s.Kind;
  heard.push_back(h);
}

void BallShotRig::OnBallLanded(BallLandedSignal s) {
  Heard h{Heard::Kind::BallLanded, s.Point};
  h.flag = s.HitAnythingFirst;
  heard.push_back(h);
}

// The position is read during the callback, so the entry keeps where the ball was when it was
// spent, even after it is recycled.
void BallShotRig::OnSpent(Ball& ball) { heard.push_back(Heard{Heard::Kind::Spent, ball.Transform().position()}); }

void BallShotRig::Steps(int n) {
  for (int i = 0; i < n; ++i) rt.Step(0.02);
}

// The check comes before each step, so a ball already spent costs no step; the last return catches
// one spent by the final step.
bool BallShotRig::StepUntilSpent(const Ball& ball, int maxSteps) {
  for (int i = 0; i < maxSteps; ++i) {
    if (ball.IsSpent()) return true;
    rt.Step(0.02);
  }
  return ball.IsSpent();
}

Object& BallShotRig::Ground(float top) {
  Object& o = Object::Create("Ground");
  o.SetLayer(GameLayers::Ground);
  o.SetTag(GameLayers::Tags::Ground);
  // Half of the 1-unit thickness below the top: a top of 0 puts the centre at y = -0.5.
  o.Transform().SetPosition(Vector3(0.0f, top - 0.5f, 0.0f));
  o.AddComponent<engine::BoxCollider>().SetSize(Vector3(80.0f, 1.0f, 80.0f));
  return o;
}

Object& BallShotRig::Tabletop(float top, const Vector3& size, float x, float z) {
  Object& o = Object::Create("Tabletop");
  o.SetLayer(GameLayers::Table);
  o.SetTag(GameLayers::Tags::Tabletop);
  o.Transform().SetPosition(Vector3(x, top - size.y / 2.0f, z));
  o.AddComponent<engine::BoxCollider>().SetSize(size);
  return o;
}

Object& BallShotRig::Obstacle(const Vector3& centre, const Vector3& size) {
  Object& o = Object::Create("Obstacle");
  o.SetLayer(GameLayers::Obstacle);
  o.SetTag(GameLayers::Tags::Blocker);
  o.Transform().SetPosition(centre);
  o.AddComponent<engine::BoxCollider>().SetSize(size);
  return o;
}

BaseObject* BallShotRig::SpawnObject(ObjectType type, const Vector3& position, const FloatTriplet& size) {
  engine::Object* prefab = nullptr;
  // A template is built only when the lookup fails. Its name holds just the type's number, so two
  // sizes of one type share a name and differ by the entry's size.
  if (!database->TryGetPrefab(type, size, prefab)) {
    Object& t = Object::CreateTemplate("Object" + std::to_string(static_cast<int>(type)));
    t.AddComponent<engine::BoxCollider>().SetSize(size.ToVector3());
    t.AddComponent<engine::RigidBody>();
    BaseObject& object = t.AddComponent<BaseObject>();
    object.objectType = type;
    object.size = size;
    // The list is copied, extended and set back whole, which keeps the entries already there.
    std::vector<Quorvel::Objects::ObjectDatabase::Entry> items = database->Items();
    items.push_back({type, size, t.Name(), t.GetHandle()});
    database->SetItems(items);
  }
  return factory->Create(type, size, position, Quaternion::identity(), nullptr);
}

std::shared_ptr<engine::Material> BallShotRig::TintedMaterial() {
  using engine::PropertyValue;
  // The shader is registered once under its name and found again by later calls, while each call
  // creates a new material.
  if (!engine::Shader::Find("Test/BallLit")) {
    engine::Shader::Register(std::make_shared<engine::Shader>(
        "Test/BallLit", engine::Shader::GeometryQueue,
        std::vector<std::pair<std::string, PropertyValue>>{{"_BaseColor", engine::Color(0.8f, 0.2f, 0.2f, 1.0f)},
                                                           {"_SrcBlend", 1.0f},
                                                           {"_DstBlend", 0.0f},
                                                           {"_ZWrite", 1.0f},
                                                           {"_Surface", 0.0f}}));
  }
  auto material = engine::Material::Create("Test/BallLit");
  material->name = "BallBody";
  return material;
}

Object& BallShotRig::BallTemplate() {
  // One template per rig: later shots rent from the same prefab.
  if (ballPrefab) return *ballPrefab;
  Object& t = Object::CreateTemplate("Ball");
  t.SetLayer(GameLayers::Ball);
  t.SetTag(GameLayers::Tags::Ball);
  auto& sphere = t.AddComponent<engine::SphereCollider>();
  sphere.SetRadius(0.26f);
  auto& body = t.AddComponent<engine::RigidBody>();
  Object& mesh = Object::Create("Mesh", t.Transform());
  // 0.52 is twice the collider's radius of 0.26; change the two together.
  mesh.Transform().SetLocalScale(Vector3(0.52f));
  mesh.AddComponent<engine::MeshFilter>(engine::Mesh::Find("sphere"));
  auto& renderer = mesh.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(TintedMaterial());
  Ball& ball = t.AddComponent<Ball>();
  ball.rb = engine::HandleOf(body);
  ball.ballRenderer = engine::HandleOf(renderer);
  ball.ballCollider = engine::HandleOf<engine::Collider>(sphere);
  ballPrefab = &t;
  return t;
}

Ball* BallShotRig::Fire(const Vector3& origin, const Vector3& direction, float speed,
                        const Quorvel::Gameplay::ShotSpec& shotSpec) {
  Object& prefab = BallTemplate();
  Ball* ball = pools->Spawn<Ball>(&prefab, origin, engine::LookRotation(direction));
  if (!ball) return nullptr;
  ball->Initialize(config, &bus, spent_);
  ball->ApplySpec(shotSpec);
  // Any negative speed, such as the default -1, means the config's launch speed; 0 is passed on as
  // a real speed.
  ball->Shoot(origin, direction, speed >= 0.0f ? speed : config->launchSpeed);
  return ball;
}

void BallShotRig::PrepareShotStage() {
  if (shotStage_) return;
  shotStage_ = true;
  Ground(0.0f);
  Tabletop(1.0f, Vector3(3.0f, 0.2f, 2.0f), 0.0f, 5.0f);  // z 4 .. 6
  // PlaceShotBox gets here before its first spawn, so the box is created with these settings
  // already in its profile.
  auto profile = profiles->Get(ObjectType::BoxSquare);
  profile->breakMode = Quorvel::Objects::BreakMode::Immediate;
  profile->hitPoints = 1;
}

BaseObject* BallShotRig::PlaceShotBox() {
  PrepareShotStage();
  // With the default size of 1, a centre at y = 1.5 rests the box's underside on the tabletop at
  // 1.0, and level with the ball that FireShot launches at the same height.
  BaseObject* box = SpawnObject(ObjectType::BoxSquare, Vector3(0.0f, 1.5f, 5.0f));
  world.SyncTransforms();
  return box;
}

BallShotRig::ShotResult BallShotRig::FireShot() {
  ShotResult result;
  heard.clear();
  const std::uint64_t start = bench::AllocationCount();
  Ball* ball = Fire(Vector3(0.0f, 1.5f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  // With no ball, the result stays all zero and not spent.
  if (!ball) return result;
  // The launch step: the rented body and its armed collider join the world.
  Steps(1);
  const std::uint64_t flightStart = bench::AllocationCount();
  std::uint64_t flightEnd = 0;
  for (int i = 0; i < 600 && !ball->IsSpent(); ++i) {
    // Taken before the step because a landing is known only afterwards: if step 30 lands the ball,
    // the hot path ends at the count read before step 30, leaving that step out.
    const std::uint64_t beforeStep = bench::AllocationCount();
    Steps(1);
    // Zero marks "no landing yet", so only the first landing sets the end.
    if (flightEnd == 0 && Count(Heard::Kind::BallLanded) > 0) flightEnd = beforeStep;
  }
  // Read before Recycle gives the ball back; the pointer is not used after that.
  result.spent = ball->IsSpent();
  ball->Recycle();
  result.allocations = bench::AllocationCount() - start;
  // Without a landing the range runs up to here, so it also takes in the rest of the loop and the
  // recycle.
  result.hotPathAllocations = (flightEnd != 0 ? flightEnd : bench::AllocationCount()) - flightStart;
  result.hits = Count(Heard::Kind::ObjectHit);
  result.breaks = Count(Heard::Kind::ObjectBroken);
  result.landings = Count(Heard::Kind::BallLanded);
  return result;
}

int BallShotRig::Count(Heard::Kind kind) const {
  return static_cast<int>(std::count_if(heard.begin(), heard.end(), [kind](const Heard& h) { return h.kind == kind; }));
}

// The pointer leads into the log, so it is good only until the log is cleared or grows; null means
// no such entry.
const Heard* BallShotRig::First(Heard::Kind kind) const {
  for (const Heard& h : heard) {
    if (h.kind == kind) return &h;
  }
  return nullptr;
}

// Comparing two indices tells which signal came first, but a missing kind gives -1 and would sort
// before everything, so check that it is present.
int BallShotRig::IndexOf(Heard::Kind kind) const {
  for (std::size_t i = 0; i < heard.size(); ++i) {
    if (heard[i].kind == kind) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace ball_test
