/*
 * Runs pooled effects through simulated time and checks where they are, how they look and when
 * they go back. A test sets up a template, rents an instance, notes the clock and steps the
 * runtime to chosen moments, comparing with values worked out by hand. An instance that has
 * returned itself shows up as inactive. Settings have to be on the template before the rent,
 * because an effect starts from them as soon as it spawns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "kits/pooler/DecalFader.h"
#include "kits/pooler/DecalPlacer.h"
#include "kits/pooler/FloatingText.h"
#include "kits/pooler/FlyingObject.h"
#include "kits/pooler/GameObjectPool.h"
#include "kits/pooler/PoolManager.h"
#include "kits/pooler/tests/PoolTestSupport.h"

namespace {

using namespace pooler_test;
using namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolID;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolManager;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::GameObjectPool;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::PoolSettings;
using engine::Color;
using engine::Object;
using engine::Quaternion;
using engine::Vector3;

// One step at 60 frames per second, used as slack around end times because an effect can finish
// only on a frame.
constexpr float Frame = 1.0f / 60.0f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Steps until `seconds` of scaled time passed since `start`.
void StepTo(engine::Runtime& rt, float start, float seconds) {
  while (engine::Time::Now() - start < seconds - 1e-4f) rt.Step();
}

// --- DecalPlacer ---------------------------------------------------------------------------

class DecalPlacerTest : public PoolFixture {
 protected:
  // The member initialisers have run by now, so holes can already serve as the pool's id. The
  // placer made here has none of its fields set; the tests replace it through Rebuild.
  DecalPlacerTest() {
    Object& decal = MakeTemplate("Hole");
    decal.AddComponent<DecalFader>();
    PoolManager::Instance()->CreatePool(holes.get(), &decal, 0, 0);
    Object& owner = Object::Create("Placer");
    auto& p = owner.AddComponent<DecalPlacer>();
    placer = &p;
  }
  void Rebuild(std::shared_ptr<PoolID> blood) {
    // The old placer must be gone at once, not at the next step: while it is still the instance, a
    // new one would remove itself.
    Object::DestroyImmediate(placer->Owner());
    Object& owner = Object::Create("Placer");
    // Fields are read when the placer is created, so they are set on an inactive object first.
    owner.SetActive(false);
    auto& p = owner.AddComponent<DecalPlacer>();
    p._bulletHolePoolID = holes;
    p._bloodPoolID = std::move(blood);
    p._randomRotation = false;
    owner.SetActive(true);
    placer = &p;
  }
  std::shared_ptr<PoolID> holes = std::make_shared<PoolID>("Holes");
  DecalPlacer* placer = nullptr;
};

TEST_F(DecalPlacerTest, AFloorDecalFacesDownIntoTheFloorJustAboveIt) {
  Rebuild(nullptr);
  EXPECT_EQ(DecalPlacer::Instance(), placer);
  engine::RaycastHit hit;
  hit.point = Vector3(1, 0, 2);
  hit.normal = Vector3::up();
  Object* d = placer->PlaceDecal(hit, DecalType::BulletHole);
  ASSERT_NE(d, nullptr);
  // The decal is lifted 0.005 along the normal, so it does not lie in the same plane as the floor.
  // Its forward axis points against the normal, into the surface.
  ExpectNear(d->Transform().position(), Vector3(1, 0.005f, 2));
  ExpectNear(d->Transform().forward(), Vector3::down());
  const float s = d->Transform().localScale().x;
  // The scale varies from one decal to the next, so only its range can be checked.
  EXPECT_GE(s, 0.9f);
  EXPECT_LE(s, 1.1f);
  EXPECT_FLOAT_EQ(d->GetComponent<DecalFader>()->_displayTime, 5.0f);
  EXPECT_FLOAT_EQ(d->GetComponent<DecalFader>()->_fadeTime, 2.0f);

  Object* flat = placer->PlaceDecal(Vector3(0, 0, 0), Vector3(0, 0, 0), DecalType::BulletHole);
  ASSERT_NE(flat, nullptr);
  ExpectNear(flat->Transform().position(), Vector3::zero());  // a zero normal does not offset

  engine::RaycastHit2D hit2;
  hit2.point = engine::Vector2(3, 4);
  // For a 2D hit the same 0.005 goes along negative Z, and x and y stay those of the hit point.
  ExpectNear(placer->PlaceDecal(hit2, DecalType::BulletHole)->Transform().position(), Vector3(3, 4, -0.005f));
}

TEST_F(DecalPlacerTest, OnlyTypesMissingFromTheCacheFallBackToBulletHoles) {
  Rebuild(nullptr);
  engine::RaycastHit hit;
  hit.normal = Vector3::up();
  EXPECT_EQ(placer->PlaceDecal(hit, DecalType::Blood), nullptr) << "an unset entry places nothing";
  // Blood has an entry whose pool is unset, so nothing is placed. The value 7 has no entry at all,
  // and only that case falls back to bullet holes.
  EXPECT_NE(placer->PlaceDecal(hit, static_cast<DecalType>(7)), nullptr);
  EXPECT_EQ(placer->PlaceCustomDecal(nullptr, hit), nullptr);
  EXPECT_NE(placer->PlaceCustomDecal(holes.get(), hit), nullptr);
}

TEST_F(DecalPlacerTest, ASecondPlacerRemovesItselfAndQuittingHidesTheInstance) {
  Rebuild(nullptr);
  Object& other = Object::Create("Other");
  other.AddComponent<DecalPlacer>();
  // The newcomer asks for its own destruction and leaves the first placer registered.
  EXPECT_TRUE(other.DestroyRequested());
  EXPECT_EQ(DecalPlacer::Instance(), placer);
  rt.Quit();
  EXPECT_EQ(DecalPlacer::Instance(), nullptr);
  engine::RaycastHit hit;
  // After quitting, even a placer reached through a kept pointer places nothing.
  EXPECT_EQ(placer->PlaceDecal(hit, DecalType::BulletHole), nullptr);
}

// --- DecalFader ----------------------------------------------------------------------------

TEST_F(PoolFixture, DecalFaderStaysThenFadesThenReturns) {
  Object& tpl = MakeTemplate("Splat");
  tpl.AddComponent<engine::SpriteRenderer>().color = Color(1, 0, 0, 1);
  // Shown for 5 s, then faded over 2 s. At 6.0 s the fade is (6 - 5) / 2 = 0.5 done, and at 7 s
  // the decal returns.
  tpl.AddComponent<DecalFader>().Setup(5.0f, 2.0f);
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  Object* d = pool.Spawn();
  auto* sprite = d->GetComponent<engine::SpriteRenderer>();
  const float start = engine::Time::Now();
  StepTo(rt, start, 4.9f);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
  StepTo(rt, start, 6.0f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(sprite->color.r, 1.0f) << "the hue is kept";
  StepTo(rt, start, 6.9f);
  EXPECT_TRUE(d->ActiveSelf());
  StepTo(rt, start, 7.0f + Frame);
  EXPECT_FALSE(d->ActiveSelf());

  Object* again = pool.Spawn();
  EXPECT_EQ(again, d);
  // The last rental ended with the alpha faded out, so without this reset a reused decal would
  // start invisible.
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f) << "the saved colour comes back on spawn";
}

TEST_F(PoolFixture, DecalFaderFadesTheRenderersOwnMaterial) {
  Object& tpl = MakeTemplate("Scorch");
  auto& renderer = tpl.AddComponent<engine::MeshRenderer>();
  auto shared = engine::Material::Create("Default/Unlit");
  shared->SetColor("_Color", Color(0, 0, 1, 1));
  renderer.SetSharedMaterial(shared);
  // With no display time the fade starts at once, so half of the 1 s fade is done at 0.5 s.
  tpl.AddComponent<DecalFader>().Setup(0.0f, 1.0f);
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  Object* d = pool.Spawn();
  const float start = engine::Time::Now();
  StepTo(rt, start, 0.5f);
  auto own = d->GetComponent<engine::MeshRenderer>()->GetMaterial();
  EXPECT_NEAR(own->GetColor("_Color").a, 0.5f, 0.03f);
  // Other renderers may use the shared material, and fading it would fade them too.
  EXPECT_FLOAT_EQ(shared->GetColor("_Color").a, 1.0f) << "the shared material is untouched";
}

// --- FloatingText --------------------------------------------------------------------------

class FloatingTextTest : public PoolFixture {
 protected:
  // The pool member is built before this body adds the components. That works because default
  // settings prewarm nothing, so the first clone is made at the first rent, from the finished
  // template.
  FloatingTextTest() {
    tpl.AddComponent<engine::WorldText>();
    auto& ft = tpl.AddComponent<FloatingText>();
    // Without random spread the starting velocity is exactly predictable.
    ft._directionRandomness = 0.0f;
  }
  Object& tpl = MakeTemplate("Score");
  GameObjectPool pool{&tpl, nullptr, PoolSettings{}};
};

TEST_F(FloatingTextTest, FloatsShrinksFadesAndReturns) {
  Object* o = pool.Spawn(Vector3::zero(), Quaternion::identity());
  auto* text = o->GetComponent<engine::WorldText>();
  auto* ft = o->GetComponent<FloatingText>();
  ExpectNear(ft->Velocity(), Vector3(0, 2, 0));
  const float start = engine::Time::Now();
  StepTo(rt, start, 0.5f);
  EXPECT_NEAR(o->Transform().localScale().x, 0.75f, 0.02f);
  // A speed of 2 for 0.5 s gives a height of 1.
  EXPECT_NEAR(o->Transform().position().y, 1.0f, 0.05f);
  StepTo(rt, start, 0.55f);
  EXPECT_FLOAT_EQ(text->color.a, 1.0f);
  StepTo(rt, start, 0.8f);
  // A linear fade that is half done at 0.8 s and ends at 1 s would start at 0.6 s, which is why
  // the alpha is still full at 0.55 s.
  EXPECT_NEAR(text->color.a, 0.5f, 0.05f);
  StepTo(rt, start, 1.0f - Frame);
  EXPECT_TRUE(o->ActiveSelf());
  StepTo(rt, start, 1.0f + Frame);
  EXPECT_FALSE(o->ActiveSelf());

  Object* again = pool.Spawn(Vector3::zero(), Quaternion::identity());
  // The previous rental ended shrunken and faded; both must be undone on spawn.
  EXPECT_FLOAT_EQ(again->Transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(again->GetComponent<engine::WorldText>()->color.a, 1.0f);
}

TEST_F(FloatingTextTest, SetupBuildsTheTextAndKeepsTheGivenColour) {
  Object* o = pool.Spawn();
  auto* ft = o->GetComponent<FloatingText>();
  ft->Setup(25, "+");
  EXPECT_EQ(ft->Text(), "+25");
  ft->Setup(25, "");
  EXPECT_EQ(ft->Text(), "25");
  // The format asks for one decimal and the prefix goes in front, which gives x2.5.
  ft->Setup(2.5f, "F1", "x", Color(0, 1, 0, 1));
  EXPECT_EQ(ft->Text(), "x2.5");
  EXPECT_EQ(ft->CurrentColor(), Color(0, 1, 0, 1));
  ft->Setup("Combo!");
  EXPECT_EQ(ft->Text(), "Combo!");
  const float start = engine::Time::Now();
  StepTo(rt, start, 0.8f);
  // At 0.8 s the fade is under way, yet it may change only the alpha of the colour given to Setup.
  EXPECT_FLOAT_EQ(ft->CurrentColor().g, 1.0f) << "the fade keeps the saved hue";
}

// Without a WorldText there is nothing to write to, so Setup must do no harm and the colour reads
// as white. Motion does not depend on the text: after 30 frames gravity has pulled the upward
// speed below its starting 2.
TEST_F(PoolFixture, FloatingTextWithoutATextKeepsWhiteAndGravityBendsThePath) {
  Object& tpl = MakeTemplate("Bare");
  auto& ft = tpl.AddComponent<FloatingText>();
  ft._directionRandomness = 0.0f;
  ft._useGravity = true;
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  Object* o = pool.Spawn(Vector3::zero(), Quaternion::identity());
  auto* spawned = o->GetComponent<FloatingText>();
  spawned->Setup(7, "");
  EXPECT_EQ(spawned->Text(), "");
  EXPECT_EQ(spawned->CurrentColor(), Color::white());
  rt.StepFrames(30);
  EXPECT_LT(spawned->Velocity().y, 2.0f);
}

// --- FlyingObject --------------------------------------------------------------------------

class FlyingObjectTest : public PoolFixture {
 protected:
  FlyingObjectTest() {
    auto& fly = tpl.AddComponent<FlyingObject>();
    // The handler is added to the template and clones carry it, so the counter sees the arrivals
    // of rented instances.
    fly._onArrival += [this] { ++arrivals; };
    target.Transform().SetPosition(Vector3(10, 0, 0));
  }
  int FramesUntilInactive(Object& o) {
    int frames = 0;
    // The limit of 600 frames, 10 s, ends the loop when an object never returns, so the test fails
    // instead of hanging.
    while (o.ActiveSelf() && frames < 600) {
      rt.Step();
      ++frames;
    }
    return frames;
  }
  Object& tpl = MakeTemplate("Coin");
  Object& target = Object::Create("Wallet");
  GameObjectPool pool{&tpl, nullptr, PoolSettings{}};
  int arrivals = 0;
};

TEST_F(FlyingObjectTest, WindsUpAwayFromTheTargetThenArrivesOnTime) {
  tpl.GetComponent<FlyingObject>()->SetTarget(&target.Transform());
  Object* o = pool.Spawn(Vector3::zero(), Quaternion::identity());
  auto* fly = o->GetComponent<FlyingObject>();
  EXPECT_EQ(fly->CurrentState(), FlyState::Anticipation);
  rt.StepFrames(9);
  // The target lies at positive x, so winding up moves the object to negative x. The 9 frames take
  // 0.15 s, after which the flight begins.
  ExpectNear(o->Transform().position(), Vector3(-0.3f, 0, 0), 1e-3f);
  EXPECT_EQ(fly->CurrentState(), FlyState::Flight);
  const int rest = FramesUntilInactive(*o);
  // 0.95 s times 60 is 57 frames, which leaves 48 frames, or 0.8 s, for the flight itself.
  EXPECT_NEAR(9 + rest, 57, 1) << "0.95 s at 60 frames per second, give or take the float clock";
  EXPECT_EQ(arrivals, 1);
  ExpectNear(o->Transform().position(), Vector3(10, 0, 0));
  EXPECT_EQ(pool.CountInactive(), 1);
}

TEST_F(FlyingObjectTest, AStartDelayHoldsItInPlaceFirst) {
  auto* proto = tpl.GetComponent<FlyingObject>();
  proto->_startDelay = 0.5f;
  proto->SetTargetPosition(Vector3(0, 5, 0));
  Object* o = pool.Spawn(Vector3(0, 1, 0), Quaternion::identity());
  auto* fly = o->GetComponent<FlyingObject>();
  // The delay of 0.5 s is 30 frames. The checks fall at frames 29 and 31, one on either side, so
  // rounding in the clock cannot tip them.
  rt.StepFrames(29);
  EXPECT_EQ(fly->CurrentState(), FlyState::WaitingDelay);
  ExpectNear(o->Transform().position(), Vector3(0, 1, 0));
  rt.StepFrames(2);
  EXPECT_EQ(fly->CurrentState(), FlyState::Anticipation);
  rt.StepFrames(3);
  EXPECT_LT(o->Transform().position().y, 1.0f) << "the wind-up moves away from the point";
}

TEST_F(FlyingObjectTest, SkipToEndArrivesWhereItIsAndTagsFindTargets) {
  target.SetTag("Wallet");
  auto* proto = tpl.GetComponent<FlyingObject>();
  proto->_targetTag = "Wallet";
  // With no wind-up and no delay the object is in flight as soon as it spawns.
  proto->_useAnticipation = false;
  Object* o = pool.Spawn(Vector3::zero(), Quaternion::identity());
  auto* fly = o->GetComponent<FlyingObject>();
  EXPECT_EQ(fly->Target(), &target.Transform());
  EXPECT_EQ(fly->CurrentState(), FlyState::Flight);
  rt.StepFrames(10);
  const Vector3 where = o->Transform().position();
  fly->SkipToEnd();
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(o->ActiveSelf());
  // Skipping runs the arrival callback and the return, but does not move the object to its target.
  ExpectNear(o->Transform().position(), where);
  // The cache belongs to the class, not to an instance, so it would outlast this test and the
  // target it found.
  FlyingObject::ClearTargetCache();
}

TEST_F(FlyingObjectTest, AThrowingArrivalCallbackIsLoggedAndTheObjectStillReturns) {
  auto* proto = tpl.GetComponent<FlyingObject>();
  // Added after the fixture's counting handler, which therefore has already run when this one
  // throws; arrivals still reaches 1.
  proto->_onArrival += [] { throw std::runtime_error("arrival failed"); };
  proto->_useAnticipation = false;
  proto->_flightDuration = 0.1f;
  Object* o = pool.Spawn(Vector3::zero(), Quaternion::identity());
  engine::LogCapture log;
  FramesUntilInactive(*o);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
  EXPECT_EQ(pool.CountInactive(), 1);
  EXPECT_EQ(arrivals, 1);
}

}  // namespace
