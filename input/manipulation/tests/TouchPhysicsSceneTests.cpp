// The scene pieces around the bodies: the manager with its pools and counters, drop zones,
// chains, force fields, the throw indicator and the profiler.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/devices/Screen.h"
#include "engine/files/PersistentData.h"
#include "engine/memory/MemoryCounters.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "input/manipulation/physics/PhysicsChain.h"
#include "input/manipulation/physics/PhysicsDraggable.h"
#include "input/manipulation/physics/PhysicsDropTarget.h"
#include "input/manipulation/physics/PhysicsForceField.h"
#include "input/manipulation/physics/PhysicsInteractionManager.h"
#include "input/manipulation/physics/PhysicsPerformanceProfiler.h"
#include "input/manipulation/physics/PhysicsRaycastUtility.h"
#include "input/manipulation/physics/PhysicsThrowable.h"
#include "input/manipulation/physics/SceneViewLines.h"
#include "input/manipulation/physics/ThrowStrengthIndicator.h"
#include "input/manipulation/tests/TouchPhysicsTestSupport.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::test {
namespace {

// Shared base of the scene tests and of the fixtures Drops, Chains and Indicator. The member
// initialiser installs the manager before the constructor body runs, but after the base fixture is
// complete.
class Scene : public TouchPhysicsTest {
 protected:
  Scene() {
    LookDown();
    engine::PhysicsWorld::Current().SetGravity(Vector3());
  }
  PhysicsInteractionManager& manager = PhysicsInteractionManager::Install();
};

// --- the manager -----------------------------------------------------------------------------

TEST_F(Scene, ASecondRuntimeHasAManagerOfItsOwn) {
  PhysicsDraggable& body = Body<PhysicsDraggable>(PhysicsType::Physics3D, Vector3());
  manager.RegisterInteractable(&body);
  {
    // Constructing a runtime makes it the current one, and the manager is looked up per runtime,
    // so inside this block none is found until Install() makes one. A second Install() returns
    // that same manager.
    engine::Runtime second;
    EXPECT_EQ(PhysicsInteractionManager::InstanceOrNull(), nullptr);
    EXPECT_THROW(PhysicsInteractionManager::Instance(), std::logic_error) << "a lookup makes none";
    PhysicsInteractionManager& inner = PhysicsInteractionManager::Install();
    EXPECT_EQ(&PhysicsInteractionManager::Install(), &inner);
    EXPECT_NE(&inner, &manager);
    EXPECT_TRUE(second.FindByName("PhysicsInteractionManager"));
    EXPECT_EQ(inner.ActiveObjectCount(), 0);
  }
  // With the inner runtime gone the outer one is current again, and its manager still holds the
  // body registered before the block.
  EXPECT_EQ(&PhysicsInteractionManager::Instance(), &manager);
  EXPECT_EQ(manager.ActiveObjectCount(), 1);
}

// Registering twice must not subscribe twice, or one pick-up would be counted as two.
// Unregistering has to drop the subscription as well as the entry; the last pick-up checks this,
// as the body still raises its own event while the manager stays silent.
TEST_F(Scene, TheManagerKeepsOneEntryPerBodyAndFollowsItsInteraction) {
  EXPECT_EQ(&PhysicsInteractionManager::Instance(), &manager);
  PhysicsDraggable& body = Body<PhysicsDraggable>(PhysicsType::Physics3D, Vector3());
  Step();
  manager.RegisterInteractable(&body);
  manager.RegisterInteractable(&body);
  // Null is accepted and changes nothing.
  manager.UnregisterInteractable(nullptr);
  EXPECT_EQ(manager.ActiveObjectCount(), 1);
  int started = 0;
  manager.OnInteractionStarted += [&](iPhysicsInteractable&) { ++started; };
  ASSERT_TRUE(body.TryPickup({500, 500}));
  EXPECT_EQ(started, 1) << "one subscription, however often registered";
  EXPECT_EQ(manager.InteractingObjectCount(), 1);
  EXPECT_EQ(manager.FindInteractableAtScreenPosition({500, 500}, kAllLayers), &body);
  body.Release({}, {});
  EXPECT_EQ(manager.InteractingObjectCount(), 0);
  manager.UnregisterInteractable(&body);
  EXPECT_EQ(manager.ActiveObjectCount(), 0);
  ASSERT_TRUE(body.TryPickup({500, 500}));
  EXPECT_EQ(started, 1) << "unsubscribed";
}

// Five fingers may be bound at once, and several may share one body. The limit is tested before
// the question whether the finger is already bound, so finger 2 can move to another body only
// after finger 4 has freed a place.
TEST_F(Scene, FingerBindingsHaveALimitAndASingleFingerMode) {
  PhysicsDraggable& body = Body<PhysicsDraggable>(PhysicsType::Physics3D, Vector3());
  PhysicsDraggable& other = Body<PhysicsDraggable>(PhysicsType::Physics3D, Vector3(3.0f, 0.0f, 0.0f));
  for (int finger = 0; finger < 5; ++finger) EXPECT_TRUE(manager.BindTouchToObject(finger, &body));
  EXPECT_FALSE(manager.BindTouchToObject(5, &body));
  // At the limit nothing changes, a bound finger's own binding included.
  EXPECT_FALSE(manager.BindTouchToObject(2, &other));
  EXPECT_EQ(manager.GetObjectForTouch(2), &body);
  EXPECT_EQ(manager.ActiveTouchCount(), 5);
  manager.UnbindTouch(4);
  EXPECT_TRUE(manager.BindTouchToObject(2, &other)) << "below the limit a bound finger is re-bound";
  EXPECT_EQ(manager.GetObjectForTouch(2), &other);
  EXPECT_EQ(manager.ActiveTouchCount(), 4);
  // In single-finger mode a new binding replaces what was there: fingers 0 to 3 are dropped and
  // finger 7 remains.
  manager._enableMultiTouch = false;
  EXPECT_TRUE(manager.BindTouchToObject(7, &body));
  EXPECT_EQ(manager.ActiveTouchCount(), 1);
  EXPECT_TRUE(manager.IsTouchBound(7));
  EXPECT_EQ(manager.GetObjectForTouch(7), &body);
  manager.UnbindTouch(7);
  EXPECT_EQ(manager.GetObjectForTouch(7), nullptr);
}

TEST_F(Scene, AllHitsQueriesReturnEveryColliderOnTheRay) {
  // Forty bodies stacked under the screen's centre, more than the buffers first hold.
  const int count = PhysicsRaycastUtility::InitialHitCapacity + 8;
  // The centres run from y = 8 down to 8 - 1.1 * 39 = -34.9, which a ray of 50 units covers. The
  // gap of 1.1 keeps the bodies apart, so that each is a hit of its own.
  for (int i = 0; i < count; ++i) Body<PhysicsDraggable>(PhysicsType::Physics3D, Vector3(0.0f, 8.0f - 1.1f * i, 0.0f));
  Step();
  EXPECT_EQ(PhysicsRaycastUtility::RaycastAllFromScreen3D(camera, {500, 500}, 50.0f, 0).size(),
            static_cast<std::size_t>(count));
  const std::vector<iPhysicsInteractable*>* all = manager.FindAllInteractablesAtScreenPosition({500, 500}, kAllLayers);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->size(), static_cast<std::size_t>(count));
  // Each hit has to lead to an interactable; a null entry would mean a collider that was counted
  // but not resolved.
  EXPECT_EQ(std::count(all->begin(), all->end(), nullptr), 0);
  // A shorter ray keeps only what it reaches.
  EXPECT_EQ(PhysicsRaycastUtility::RaycastAllFromScreen3D(camera, {500, 500}, 5.0f, 0).size(), 4u);
}

TEST_F(Scene, PoolsSpawnToTheirLimitTakeTheirOwnBackAndRefuseAStranger) {
  engine::Object& crate = engine::Object::CreateTemplate("Crate");
  // A size of 0 selects the default of 20 instances, created up front. The size counts on the
  // first call for a prefab: asking again with 5 returns the same pool unchanged.
  ObjectPool* pool = manager.GetOrCreatePool(&crate, 0);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->AvailableCount(), 20);
  EXPECT_EQ(manager.GetOrCreatePool(&crate, 5), pool);
  engine::Object* one = manager.SpawnFromPool(&crate, Vector3(1.0f, 2.0f, 3.0f), engine::Quaternion::identity());
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->Name(), "Crate(Clone)");
  EXPECT_TRUE(one->ActiveSelf());
  EXPECT_EQ(pool->ActiveCount(), 1);
  // The instance comes back inactive and queued. Despawning it once more must not queue it twice,
  // or two later spawns would hand out the same object.
  manager.ReturnToPool(one);
  EXPECT_EQ(pool->ActiveCount(), 0);
  EXPECT_FALSE(one->ActiveSelf());
  pool->Despawn(one);
  EXPECT_EQ(pool->AvailableCount(), 20) << "a queued instance is not queued twice";

  // The stranger bears the very name of a pooled clone, so recognising instances by name would
  // wrongly accept it. The handle is read after a frame, which gives a deferred destruction time
  // to show.
  engine::Object& stranger = engine::Object::Create("Crate(Clone)");
  const engine::Handle<engine::Object> handle = engine::HandleOf(stranger);
  manager.ReturnToPool(&stranger);
  Step();
  EXPECT_TRUE(handle.IsAlive()) << "an object no pool handed out is not destroyed";
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Warning, "was not handed out by any pool"));

  EXPECT_EQ(manager.GetOrCreatePool(nullptr, 1), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[PhysicsInteractionManager] Prefab null!"));

  engine::Object& small = engine::Object::CreateTemplate("Small");
  // Lowered after the crate pool exists, so it shapes the next pool only: that one starts with one
  // instance, grows to two and then returns null.
  manager._maxPoolSize = 2;
  ObjectPool* limited = manager.GetOrCreatePool(&small, 1);
  EXPECT_NE(limited->Spawn(Vector3(), engine::Quaternion::identity()), nullptr);
  EXPECT_NE(limited->Spawn(Vector3(), engine::Quaternion::identity()), nullptr);
  EXPECT_EQ(limited->Spawn(Vector3(), engine::Quaternion::identity()), nullptr) << "at its maximum";
  // 20 crates and 2 small ones. The two small ones are still spawned, so the total includes
  // instances in use as well as waiting ones.
  EXPECT_EQ(manager.GetTotalPooledObjectCount(), 22);
}

TEST_F(Scene, ASlowFrameWarnsOnceASecondAndTheCountersReadAsText) {
  std::vector<std::string> warnings;
  manager.OnPerformanceWarning += [&](const std::string& w) { warnings.push_back(w); };
  // All 100 frames exceed the threshold, yet two seconds bring just two warnings, because a
  // warning holds back the next for a second.
  for (int i = 0; i < 100; ++i) rt.Step(0.02);  // two seconds of 20 ms frames
  EXPECT_EQ(warnings.size(), 2u);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings[0], "Frame time cao: 20.00ms (threshold: 16.67ms)");
  PerformanceMetrics m;
  m.FrameTime = 16.5f;
  m.ActiveObjectCount = 3;
  m.InteractingObjectCount = 1;
  m.ActiveTouchCount = 2;
  m.PooledObjectCount = 20;
  EXPECT_EQ(m.ToString(), "Frame: 16.50ms | Active: 3 | Interacting: 1 | Touches: 2 | Pooled: 20");
}

// --- drop targets ------------------------------------------------------------------------------

class Drops : public Scene {
 protected:
  // The zone is built inactive so that a test can still change its fields; each test activates it
  // when its settings are in place. The renderer gets a material with a known colour, which lets
  // the tests tell the saved look from the highlighted one.
  Drops() {
    zoneObject = &engine::Object::Create("Zone");
    zoneObject->SetActive(false);
    zoneObject->AddComponent<engine::BoxCollider>().SetSize(Vector3(4.0f, 4.0f, 4.0f));
    auto& renderer = zoneObject->AddComponent<engine::MeshRenderer>();
    material = engine::Material::Create("Default/Unlit");
    material->SetColor("_Color", engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
    renderer.SetSharedMaterial(material);
    zone = &zoneObject->AddComponent<PhysicsDropTarget>();
  }
  // Kinematic, so the object stays where it is put and a test moves it in and out through its
  // transform.
  engine::Object& Dropped(const std::string& tag, const Vector3& at) {
    engine::Object& o = engine::Object::Create("Dropped");
    o.SetTag(tag);
    o.Transform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>();
    o.AddComponent<engine::RigidBody>().SetKinematic(true);
    return o;
  }
  // One list for all four events keeps their order. The acceptance entry also carries its frame
  // number, the time multiplied by 60, so an unexpected second one can be placed in time when a
  // check fails.
  void Log() {
    zone->OnObjectEntered += [this](engine::Object&) { events.push_back("entered"); };
    zone->OnObjectExited += [this](engine::Object&) { events.push_back("exited"); };
    zone->OnDropAccepted += [this](engine::Object&) { events.push_back("accepted@" + std::to_string(static_cast<int>(std::lround(engine::Time::Now() * 60.0f)))); };
    zone->OnDropRejected += [this](engine::Object&) { events.push_back("rejected"); };
  }
  // Looks the renderer up by its base type and dereferences it unchecked; the constructor has
  // added a MeshRenderer.
  engine::Renderer& Renderer() { return *zoneObject->GetComponent<engine::Renderer>(); }
  engine::Object* zoneObject = nullptr;
  PhysicsDropTarget* zone = nullptr;
  std::shared_ptr<engine::Material> material;
  std::vector<std::string> events;
};

TEST_F(Drops, AnObjectThatStaysHalfASecondIsAcceptedOnceAndLeavingRestoresTheLook) {
  zoneObject->SetActive(true);
  Log();
  // The zone is 4 units wide and reaches to x = 2, so a box at x = 10 starts well outside and the
  // move to the origin is a true entry.
  engine::Object& box = Dropped("Draggable", Vector3(10.0f, 0.0f, 0.0f));
  Step();
  box.Transform().SetPosition(Vector3());
  Step();
  ASSERT_EQ(events, std::vector<std::string>{"entered"});
  const float entered = engine::Time::Now();
  EXPECT_TRUE(zone->IsHighlighted());
  // The highlight colour has to show on the renderer while the original material keeps its own;
  // writing into the shared one would recolour every other user of it.
  EXPECT_EQ(Renderer().SharedMaterial()->GetColor("_Color"), zone->_highlightColor);
  EXPECT_EQ(material->GetColor("_Color"), engine::Color(0.2f, 0.3f, 0.4f, 1.0f)) << "the saved material is untouched";
  while (events.size() < 2 && engine::Time::Now() < 2.0f) Step();
  ASSERT_EQ(events.size(), 2u);
  const float acceptedAt = engine::Time::Now();
  // The time is read at the end of a frame, so each bound allows one frame of 1/60 s around the
  // half second.
  EXPECT_GE(acceptedAt - entered, 0.5f - 1.0f / 60.0f - 1e-4f);
  EXPECT_LE(acceptedAt - entered, 0.5f + 1.0f / 60.0f + 1e-4f);
  // Another half second inside, long enough for a second acceptance if the first did not mark the
  // object as done.
  Step(30);
  EXPECT_EQ(events.size(), 2u) << "accepted once";
  box.Transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
  Step(2);
  EXPECT_EQ(events.back(), "exited");
  EXPECT_FALSE(zone->IsHighlighted());
  // The very same material object must return, not a copy with equal colours.
  EXPECT_EQ(Renderer().SharedMaterial(), material);
  EXPECT_EQ(Renderer().SharedMaterial()->GetColor("_Color"), engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
}

TEST_F(Drops, AHighlightMaterialIsShownAndTakenAwayAndOtherTagsRaiseNothing) {
  zone->_highlightMaterial = engine::Material::Create("Default/Unlit");
  zoneObject->SetActive(true);
  Log();
  engine::Object& stranger = Dropped("Untagged", Vector3());
  // 40 frames are about 0.67 s, longer than the half second that wins acceptance, so the silence
  // is due to the tag and not to a short stay.
  Step(40);
  EXPECT_TRUE(events.empty()) << "not even a rejection";
  engine::Object::DestroyImmediate(stranger);
  // Two objects inside share one highlight. It must last until the second has left, so the zone
  // has to count who is inside rather than switch off at the first exit.
  engine::Object& a = Dropped("Draggable", Vector3(0.5f, 0.0f, 0.0f));
  engine::Object& b = Dropped("Draggable", Vector3(-0.5f, 0.0f, 0.0f));
  Step(2);
  EXPECT_EQ(Renderer().SharedMaterial(), zone->_highlightMaterial);
  a.Transform().SetPosition(Vector3(20.0f, 0.0f, 0.0f));
  Step(2);  // frames of 1/60 s: two make sure a physics step ran
  EXPECT_TRUE(zone->IsHighlighted()) << "one object is still inside";
  b.Transform().SetPosition(Vector3(-20.0f, 0.0f, 0.0f));
  Step(2);
  EXPECT_FALSE(zone->IsHighlighted());
  EXPECT_EQ(Renderer().SharedMaterial(), material);
}

TEST_F(Drops, ARestingRuleAndTheGlideToTheCentre) {
  zone->_requireStoppedObject = true;
  zone->_snapToCenter = true;
  zoneObject->SetActive(true);
  Log();
  engine::Object& box = Dropped("Draggable", Vector3(1.0f, 0.0f, 0.0f));
  auto& body = *box.GetComponent<engine::RigidBody>();
  // Dropped() makes the body kinematic; this undoes it so that the velocity set below moves the
  // body.
  body.SetKinematic(false);
  body.SetUseGravity(false);
  body.SetVelocity(Vector3(0.0f, 0.0f, 0.6f));
  box.GetComponent<engine::BoxCollider>()->SetTrigger(true);  // glides through without contacts
  // One second at 0.6 units a second is 0.6 units along z, still inside the zone. The hold time is
  // long over, so speed alone prevents acceptance.
  Step(60);
  EXPECT_EQ(events.size(), 1u) << "moving at 0.6: not accepted";
  body.SetVelocity(Vector3());
  // A single frame is enough once the body stops, because the time spent moving inside already
  // counted toward the half second.
  Step();
  ASSERT_EQ(events.size(), 2u);
  int frames = 0;
  // Exact comparison is intended: the glide must finish by landing on the centre itself, not close
  // to it. 0.2 s are 12 frames, and one more is allowed for passing the end; the limit of 60 keeps
  // a glide that never lands from looping forever.
  while (box.Transform().position() != Vector3(zone->CenterPosition()) && frames < 60) {
    Step();
    ++frames;
  }
  EXPECT_EQ(box.Transform().position(), zone->CenterPosition()) << "ends exactly on the centre";
  EXPECT_LE(frames, 13) << "progress passes 1 after about 0.2 s";
}

// --- chains --------------------------------------------------------------------------------------

class Chains : public Scene {
 protected:
  // Builds three links 1.5 units apart and a chain over them. The host stays inactive until type,
  // joint kind and links are set, and the joints are then there after one frame. A break force of
  // 0 means a joint that cannot break.
  PhysicsChain& Chain(PhysicsType type, PhysicsChain::ChainJointType joint, float breakForce = 0.0f) {
    engine::Object& host = engine::Object::Create("Chain");
    host.SetActive(false);
    PhysicsChain& chain = host.AddComponent<PhysicsChain>();
    chain._physicsType = type;
    chain._jointType = joint;
    chain._breakForce = breakForce;
    for (int i = 0; i < 3; ++i) {
      engine::Object& link = engine::Object::Create("Link" + std::to_string(i));
      link.Transform().SetPosition(Vector3(static_cast<float>(i) * 1.5f, 0.0f, 0.0f));
      if (type == PhysicsType::Physics2D) {
        link.AddComponent<engine::BoxCollider2D>();
        link.AddComponent<engine::RigidBody2D>();
      } else {
        link.AddComponent<engine::BoxCollider>();
        link.AddComponent<engine::RigidBody>();
      }
      links.push_back(&link);
      chain._chainObjects.push_back(engine::HandleOf(link));
    }
    host.SetActive(true);
    Step();
    return chain;
  }
  // In chain order, filled by Chain(). Each call appends, so a test that builds a second chain
  // clears the list first to keep index 0 as its first link.
  std::vector<engine::Object*> links;
};

TEST_F(Chains, ThreeLinksGetTwoJointsOfTheChosenKind) {
  PhysicsChain& chain = Chain(PhysicsType::Physics3D, PhysicsChain::ChainJointType::Spring);
  ASSERT_EQ(chain.JointCount(), 2);
  // Three links need two joints. Joint i sits on link i and points to the body of link i + 1, so
  // the last link carries none.
  for (int i = 0; i < 2; ++i) {
    auto* spring = links[static_cast<std::size_t>(i)]->GetComponent<engine::SpringJoint>();
    ASSERT_NE(spring, nullptr);
    EXPECT_FLOAT_EQ(spring->Spring(), 100.0f);
    EXPECT_FLOAT_EQ(spring->Damper(), 10.0f);
    EXPECT_FLOAT_EQ(spring->MinDistance(), 0.0f);
    EXPECT_FLOAT_EQ(spring->MaxDistance(), 2.0f);
    EXPECT_EQ(spring->BreakForce(), engine::Joint::Unbreakable);
    EXPECT_EQ(spring->ConnectedBody().Get(), links[static_cast<std::size_t>(i) + 1]->GetComponent<engine::RigidBody>());
  }
  EXPECT_TRUE(chain.IsIntact());
  EXPECT_EQ(SceneViewLines::Current().Lines().size(), 2u) << "the links drawn for the scene view";
  // Only indices 0 and 1 exist, so 5 is ignored and the chain stays whole.
  chain.BreakChainAt(5);
  EXPECT_TRUE(chain.IsIntact());
  chain.BreakChainAt(1);
  EXPECT_FALSE(chain.IsIntact());
  EXPECT_EQ(links[1]->GetComponent<engine::SpringJoint>(), nullptr);
  // Removing a link builds the joints anew for those left. That also mends the break: links 0 and
  // 1 are joined again, although their neighbour's joint was broken before. With one link left
  // there is nothing to join.
  chain.RemoveObject(links[2]);
  EXPECT_EQ(chain.JointCount(), 1);
  EXPECT_TRUE(chain.IsIntact()) << "rebuilt between the two left";
  chain.RemoveObject(links[1]);
  EXPECT_EQ(chain.JointCount(), 0);
}

TEST_F(Chains, TwoDimensionalChainsAndTheCharacterKindThatHasNone) {
  PhysicsChain& chain = Chain(PhysicsType::Physics2D, PhysicsChain::ChainJointType::Spring);
  ASSERT_EQ(chain.JointCount(), 2);
  auto* spring = links[0]->GetComponent<engine::SpringJoint2D>();
  ASSERT_NE(spring, nullptr);
  // The 2D joint is described by frequency and damping ratio, so the default settings that give
  // 100 and 10 on the 3D spring appear here as 10 and 1.
  EXPECT_FLOAT_EQ(spring->Frequency(), 10.0f);
  EXPECT_FLOAT_EQ(spring->DampingRatio(), 1.0f);
  links.clear();
  PhysicsChain& none = Chain(PhysicsType::Physics2D, PhysicsChain::ChainJointType::Character);
  EXPECT_EQ(none.JointCount(), 0);
  Step();
  // A chain without joints does not count as intact, even though its three links are all there.
  EXPECT_FALSE(none.IsIntact());
}

TEST_F(Chains, JointsBreakAboveTheirForce) {
  struct Case {
    float breakForce;
    int jointsLeft;
  };
  // The pull of 200 N lies between the two limits: above 50, where both joints give way, and below
  // 500, where both hold.
  for (const Case c : {Case{50.0f, 0}, Case{500.0f, 2}}) {
    SCOPED_TRACE(c.breakForce);
    links.clear();
    PhysicsChain& chain = Chain(PhysicsType::Physics3D, PhysicsChain::ChainJointType::Fixed, c.breakForce);
    links[0]->GetComponent<engine::RigidBody>()->SetKinematic(true);  // the chain is held at its first link
    engine::RigidBody& end = *links[2]->GetComponent<engine::RigidBody>();
    // A steady 200 N pull on the last link: both joints carry it, and once one gives the
    // other still carries half of it.
    for (int i = 0; i < 40; ++i) {
      end.AddForce(Vector3(200.0f, 0.0f, 0.0f));
      rt.Step(0.02);
    }
    EXPECT_EQ(chain.JointCount(), c.jointsLeft);
    EXPECT_EQ(chain.IsIntact(), c.jointsLeft == 2);
    // Links and host go before the next case, which puts its own links at the same positions.
    for (engine::Object* l : links) engine::Object::DestroyImmediate(*l);
    engine::Object::DestroyImmediate(chain.Owner());
  }
}

// --- force fields --------------------------------------------------------------------------------

TEST_F(Scene, ARadialFieldPushesWithHalfItsStrengthHalfwayOut) {
  engine::Object& o = engine::Object::Create("Field");
  PhysicsForceField& field = o.AddComponent<PhysicsForceField>();
  struct Case {
    Vector3 at;
    bool attract;
    float x;
  };
  // At 5 units, half the radius, the push is half of the strength 10; attracting merely turns the
  // sign. Beyond the radius the force is zero. So it is at 0.005 from the centre, where the
  // distance is too small to give a usable direction.
  for (const Case& c : {Case{Vector3(5.0f, 0.0f, 0.0f), false, 5.0f}, Case{Vector3(5.0f, 0.0f, 0.0f), true, -5.0f},
                       Case{Vector3(10.5f, 0.0f, 0.0f), false, 0.0f}, Case{Vector3(0.005f, 0.0f, 0.0f), false, 0.0f}}) {
    field._attractMode = c.attract;
    const Vector3 f = field.CalculateForce(c.at);
    EXPECT_NEAR(f.x, c.x, 1e-4f) << c.at.x << (c.attract ? " attract" : "");
    EXPECT_NEAR(f.y, 0.0f, 1e-6f);
  }
  // The setter raises a radius that is too small to its minimum of 0.1.
  field.SetRadius(0.05f);
  EXPECT_FLOAT_EQ(field._radius, 0.1f);
}

TEST_F(Scene, AFieldPushesTheBodiesInsideAtItsRateAndIgnoresOtherLayers) {
  engine::Object& o = engine::Object::Create("Field");
  // Kept inactive while mode, layers and rate are set, so the field starts with these values and
  // not with its defaults.
  o.SetActive(false);
  o.AddComponent<engine::SphereCollider>().SetRadius(10.0f);
  PhysicsForceField& field = o.AddComponent<PhysicsForceField>();
  field._forceMode = engine::ForceMode::VelocityChange;
  // Every layer except 5, the one the second body is put on.
  field._affectedLayers = ~(1u << 5);
  field._updateRate = 0;  // reads as once a second
  o.SetActive(true);
  EXPECT_FLOAT_EQ(field.UpdateInterval(), 1.0f);
  engine::Object& inside = engine::Object::Create("Inside");
  inside.Transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
  inside.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  auto& body = inside.AddComponent<engine::RigidBody>();
  engine::Object& other = engine::Object::Create("OtherLayer");
  other.SetLayer(5);
  other.Transform().SetPosition(Vector3(-5.0f, 0.0f, 0.0f));
  other.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  auto& ignored = other.AddComponent<engine::RigidBody>();
  // Stops at the first push, since a second would add another 5 to the speed. 60 steps are 1.2 s,
  // a little more than the one second between updates.
  for (int i = 0; i < 60 && body.Velocity().x == 0.0f; ++i) rt.Step(0.02);
  EXPECT_EQ(field.AffectedObjectCount(), 1);
  EXPECT_NEAR(body.Velocity().x, 5.0f, 0.2f) << "half of strength 10, as a velocity change";
  EXPECT_EQ(ignored.Velocity(), Vector3());
  EXPECT_EQ(SceneViewLines::Current().Spheres().size(), 1u);
}

// --- the throw indicator ---------------------------------------------------------------------------

class Indicator : public Scene {
 protected:
  // Puts the indicator on a throwable that follows the finger exactly. The optional edit runs
  // while the objects are being set up, ahead of the first frame, and an empty one is skipped.
  ThrowStrengthIndicator& Make(const std::function<void(ThrowStrengthIndicator&)>& edit = {}) {
    throwable = &Body<PhysicsThrowable>(PhysicsType::Physics3D, Vector3(), [&](engine::Object& o, PhysicsThrowable& t) {
      t._dragSmoothness = 0.0f;
      ThrowStrengthIndicator& i = o.AddComponent<ThrowStrengthIndicator>();
      if (edit) edit(i);
      indicator = &i;
    });
    Step();
    return *indicator;
  }
  // Picks the body up at the origin and drags it by the given units, 100 pixels each. A failed
  // ASSERT leaves this helper, not the calling test.
  void Pull(float units) {
    ASSERT_TRUE(throwable->TryPickup({500, 500}));
    throwable->UpdateDrag({500.0f + units * 100.0f, 500});
  }
  // x = 0.2 is where the body hangs after a drag to pixel 520, so the camera is straight above it
  // and its height equals the distance.
  void CameraAt(float distance) { camera->Transform().SetPosition(Vector3(0.2f, distance, 0.0f)); }
  PhysicsThrowable* throwable = nullptr;
  ThrowStrengthIndicator* indicator = nullptr;
};

TEST_F(Indicator, ShownFromTheMinimumPullAndDetailFallsWithCameraDistance) {
  ThrowStrengthIndicator& ind = Make();
  EXPECT_FALSE(ind.IsVisible());
  Pull(0.05f);
  EXPECT_TRUE(ind.IsActive());
  ind.ForceUpdate();
  EXPECT_FALSE(ind.IsVisible()) << "a pull of 0.05 stays hidden";
  // The drag has to come before the camera moves, because a camera shifted to x = 0.2 would map
  // the same pixel to another place.
  throwable->UpdateDrag({520, 500});
  struct Case {
    float distance;
    int points;
  };
  // The distances go up and then down, so the test also sees detail return: 10 points at 15 units,
  // 2 at 60 and 20 at 5.
  for (const Case c : {Case{15.0f, 10}, Case{60.0f, 2}, Case{5.0f, 20}}) {
    CameraAt(c.distance);
    ind.ForceUpdate();
    EXPECT_TRUE(ind.IsVisible());
    EXPECT_EQ(ind.CurrentSegmentCount(), c.points) << c.distance;
  }
  ind._showTrajectory = false;
  ind.ForceUpdate();
  // Without a trajectory two points are left, enough for one straight line.
  EXPECT_EQ(ind.CurrentSegmentCount(), 2);
}

TEST_F(Indicator, AConfigurationAskingForMorePointsStaysWithinTheArrayAndRatesAreWhole) {
  auto config = PhysicsInteractionConfig::CreateDefault();
  config->trajectorySegments = 30;
  ThrowStrengthIndicator& ind = Make([&](ThrowStrengthIndicator& i) {
    i._config = config;
    // With distance-based detail off, the point count comes from the configuration alone: 30 are
    // asked for and 20 fit. The rate of 0 reads as once a second, and ForceUpdate spares the test
    // that wait.
    i._useLOD = false;
    i._updateRate = 0;
  });
  EXPECT_FLOAT_EQ(ind.UpdateInterval(), 1.0f);
  Pull(0.2f);
  ind.ForceUpdate();
  EXPECT_EQ(ind.CurrentSegmentCount(), 20);
  throwable->UpdateDrag({300, 500});  // two units behind the start: thrown at 2
  throwable->Release({}, {});
  EXPECT_FALSE(ind.IsActive()) << "a thrown body hides it";
}

// --- the profiler --------------------------------------------------------------------------------

TEST_F(Scene, TheProfilerSamplesBoundsItsHistoryAndReports) {
  // A fixed reading makes the memory lines of the report predictable. The seven bytes above 2 MB
  // check that the size is shown in whole megabytes.
  engine::MemoryCounters::SetSource([] { return engine::MemoryReading{5u * 1048576u, 9u * 1048576u, 2u * 1048576u + 7u}; });
  engine::Object& o = engine::Object::Create("Profiler");
  PhysicsPerformanceProfiler& profiler = o.AddComponent<PhysicsPerformanceProfiler>();
  PhysicsDraggable& body = Body<PhysicsDraggable>(PhysicsType::Physics3D, Vector3());
  manager.RegisterInteractable(&body);
  profiler._sampleInterval = 0.1f;
  rt.Step(0.02);
  profiler.StartProfiling();
  // Five frames of 0.02 s do not yet produce a sample at an interval of 0.1 s; the sixth does.
  for (int i = 0; i < 5; ++i) rt.Step(0.02);
  EXPECT_TRUE(profiler.GetSampleHistory().empty());
  rt.Step(0.02);
  ASSERT_EQ(profiler.GetSampleHistory().size(), 1u);
  EXPECT_EQ(profiler.DisplayText().find("Avg FPS"), std::string::npos) << "averages from the second sample on";
  // Runs until the second sample arrives, with a limit of 10 frames, instead of counting on an
  // exact frame.
  for (int i = 0; i < 10 && profiler.GetSampleHistory().size() < 2; ++i) rt.Step(0.02);
  ASSERT_EQ(profiler.GetSampleHistory().size(), 2u);
  // Frames of 0.02 s are 50 a second. Each runs one physics step, which is the count expected
  // below.
  EXPECT_NE(profiler.DisplayText().find("Avg FPS: 50.0 (2 samples)"), std::string::npos) << profiler.DisplayText();
  EXPECT_EQ(profiler.GetCurrentSnapshot().PhysicsStepCount, 1);
  EXPECT_EQ(profiler.GetPerformanceReport(),
            "=== PHYSICS PERFORMANCE REPORT ===\n\n"
            "Sample Count: 2\n"
            "Sample Interval: 0.1s\n\n"
            "FPS Statistics:\n"
            "  Average: 50.00\n"
            "  Min: 50.00\n"
            "  Max: 50.00\n\n"
            "Frame Time Statistics:\n"
            "  Average: 20.00 ms\n\n"
            "Current State:\n"
            "  Active Objects: 1\n"
            "  Interacting Objects: 0\n"
            "  Active Touches: 0\n\n"
            "Memory:\n"
            "  Total Allocated: 5 MB\n"
            "  Heap Used: 2 MB");
  profiler.ClearHistory();
  // A frame of 0.11 s is longer than the 0.1 s interval, so 101 frames give 101 samples. The
  // history holds 100, and the 99 gaps between them span 10.89 s, which shows that the oldest
  // sample was dropped and not the newest.
  for (int i = 0; i < 101; ++i) rt.Step(0.11);  // one sample a frame
  const auto history = profiler.GetSampleHistory();
  ASSERT_EQ(history.size(), 100u);
  EXPECT_NEAR(history.back().Timestamp - history.front().Timestamp, 99 * 0.11f, 1e-3f) << "the first one is gone";
  // The source was set through a static call rather than by the fixture, so the test replaces its
  // fixed reading itself.
  engine::MemoryCounters::SetSource({});
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::test
