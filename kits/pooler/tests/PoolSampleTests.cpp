/*
 * Runs the sample components on real pools or plain objects and checks what they do over simulated
 * frames. Frames last about 1/60 second, so frame counts stand for durations. The main theme is
 * who gives an instance back: a component that was handed a return callback goes back to its pool
 * through it, and one without a callback stays counted as active.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tweens/Tweens.h"
#include "kits/pooler/GameObjectPool.h"
#include "kits/pooler/samples/BulletExample.h"
#include "kits/pooler/samples/CasualCoin.h"
#include "kits/pooler/samples/PuzzleGem.h"
#include "kits/pooler/samples/RPGDamageText.h"
#include "kits/pooler/samples/SimpleBullet.h"
#include "kits/pooler/tests/PoolTestSupport.h"

namespace {

using namespace pooler_test;
using namespace CoreModules::ObjectPoolerSystem::Samples;
using namespace CoreModules::ObjectPoolerSystem::Samples::Scripts;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::GameObjectPool;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::PoolSettings;
using engine::Object;
using engine::Vector3;

class PoolSampleTest : public PoolFixture {};

// Setup is never called, so there is nothing to invoke when the lifetime runs out. The time left
// simply goes on below zero while the bullet keeps moving along z.
TEST_F(PoolSampleTest, ABulletWithoutAReturnCallbackFliesOnForever) {
  Object& tpl = MakeTemplate("Bullet");
  tpl.AddComponent<SimpleBullet>();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  Object* b = pool.Spawn(Vector3::zero(), engine::Quaternion::identity());
  rt.StepFrames(180);
  EXPECT_TRUE(b->ActiveSelf());
  EXPECT_GT(b->Transform().position().z, 50.0f);
  EXPECT_LT(b->GetComponent<SimpleBullet>()->TimeLeft(), 0.0f);
}

TEST_F(PoolSampleTest, TheBulletExampleFiresOnSpaceAndTakesBulletsBack) {
  Object& tpl = MakeTemplate("Bullet");
  // Set on the template before the pool is built, so the instances cloned from it carry the short
  // lifetime.
  tpl.AddComponent<SimpleBullet>()._lifeTime = 0.5f;
  Object& gun = Object::Create("Gun");
  Object& muzzle = Object::Create("Muzzle", gun.Transform());
  muzzle.Transform().SetLocalPosition(Vector3(0, 1, 0));
  auto& example = gun.AddComponent<BulletExample>();
  // The fields must be filled in before the first step, after which the example has a pool of
  // _poolSize instances.
  example._bulletPrefab = tpl.GetHandle();
  example._firePoint = engine::Handle<engine::Transform>(&muzzle.Transform(), muzzle.GetHandle().Ref());
  example._poolSize = 3;
  rt.Step();
  ASSERT_NE(example.Pool(), nullptr);
  EXPECT_EQ(example.Pool()->CountInactive(), 3);

  // The key goes down for a single step and is released afterwards, and that fires one bullet.
  engine::Input::Script().KeyDown(engine::Key::Space);
  rt.Step();
  engine::Input::Script().KeyUp(engine::Key::Space);
  EXPECT_EQ(example.Pool()->CountActive(), 1);
  // 40 frames are about 0.67 seconds, past the 0.5 second lifetime, so the bullet has had time to
  // expire and return.
  rt.StepFrames(40);
  EXPECT_EQ(example.Pool()->CountActive(), 0) << "returned through its callback";
  EXPECT_EQ(example.Pool()->CountInactive(), 3);
}

// A third of a second is 20 frames, so the test looks on either side of it: after 19 frames
// nothing has been returned, after 21 exactly one return has happened. The callback despawns the
// text itself, and that brings back the template's white.
TEST_F(PoolSampleTest, ACriticalDamageTextIsRedLargeAndFadesOutInAThirdOfASecond) {
  Object& tpl = MakeTemplate("Damage");
  tpl.AddComponent<engine::WorldText>().color = engine::Color(1, 1, 1, 1);
  tpl.AddComponent<RPGDamageText>();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  Object* o = pool.Spawn();
  auto* text = o->GetComponent<RPGDamageText>();
  int returns = 0;
  text->Setup([&](RPGDamageText& t) { pool.Despawn(&t.Owner()); ++returns; }, 125, true);
  EXPECT_EQ(text->TextMesh()->text, "125");
  EXPECT_EQ(text->TextMesh()->color, engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(text->TextMesh()->characterSize, 0.8f);
  rt.StepFrames(19);
  EXPECT_EQ(returns, 0);
  rt.StepFrames(2);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(text->TextMesh()->color, engine::Color(1, 1, 1, 1)) << "its colour comes back on return";

  // An empty callback is accepted. An ordinary hit is yellow and smaller, which also shows that
  // nothing of the critical look is carried over.
  text->Setup({}, 7, false);
  EXPECT_EQ(text->TextMesh()->color, engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
  EXPECT_FLOAT_EQ(text->TextMesh()->characterSize, 0.5f);
}

TEST_F(PoolSampleTest, PuzzleGemTypesWrapOverTheSkins) {
  Object& o = Object::Create("Gem");
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  auto& gem = o.AddComponent<PuzzleGem>();
  gem._renderer = engine::HandleOf(renderer);
  gem.SetType(2);
  EXPECT_EQ(gem.GemType(), 0) << "without skins nothing changes";
  for (int i = 0; i < 4; ++i) {
    // Each skin is a separate sprite object, so comparing pointers below tells which index was
    // chosen.
    gem._gemSkins.push_back(
        std::make_shared<engine::Sprite>(nullptr, engine::Rect(0, 0, 1, 1), engine::Vector2(0.5f, 0.5f), 100.0f));
  }
  // With four skins, 7 wraps to 7 % 4 = 3.
  gem.SetType(7);
  EXPECT_EQ(gem.GemType(), 3);
  EXPECT_EQ(renderer.sprite, gem._gemSkins[3]);
  // In C++, -1 % 4 is -1, which is no valid index, so a negative type needs more than a plain
  // remainder.
  gem.SetType(-1);
  EXPECT_EQ(gem.GemType(), 3);

  // No frame passes between starting the tween and OnDespawn. Left running, it would be halfway
  // through its second after 30 frames and the scale would no longer be one.
  engine::Tweens::ScaleTo(o.Transform(), 3.0f, 1.0f);
  gem.OnDespawn();
  rt.StepFrames(30);
  EXPECT_EQ(o.Transform().localScale(), Vector3::one()) << "its tweens were stopped";
}

// The coin turns about 100 degrees per second, so half a second gives 50. The trigger handler is
// called directly, without a physics contact, and reacts to the "Player" tag. Collecting merely
// deactivates the object; the pool is not told and still counts it as active.
TEST_F(PoolSampleTest, ACollectedCoinIsDeactivatedButStillLive) {
  Object& tpl = MakeTemplate("Coin");
  tpl.AddComponent<CasualCoin>();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  Object* coin = pool.Spawn();
  rt.StepFrames(30);
  EXPECT_NEAR(coin->Transform().eulerAngles().y, 50.0f, 1.0f);

  Object& stranger = Object::Create("Stranger");
  auto& strangerCollider = stranger.AddComponent<engine::SphereCollider>();
  coin->GetComponent<CasualCoin>()->OnTriggerEnter(strangerCollider);
  EXPECT_TRUE(coin->ActiveSelf());
  Object& player = Object::Create("Player");
  player.SetTag("Player");
  auto& playerCollider = player.AddComponent<engine::SphereCollider>();
  coin->GetComponent<CasualCoin>()->OnTriggerEnter(playerCollider);
  EXPECT_FALSE(coin->ActiveSelf());
  EXPECT_EQ(pool.CountActive(), 1);
}

}  // namespace
