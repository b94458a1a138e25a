// The ball's dissolve (tint and shrink), its blended material variants and its speed
// stretch.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Maths.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/ball/BallFade.h"
#include "gameplay/ball/BallFadeMaterials.h"
#include "gameplay/ball/BallStretch.h"
#include "gameplay/ball/tests/BallShotRig.h"

namespace ball_test {
namespace {

using Quorvel::Gameplay::BallDissolve;
using Quorvel::Gameplay::BallFade;
using Quorvel::Gameplay::BallFadeMaterials;
using Quorvel::Gameplay::BallShrinkFade;
using Quorvel::Gameplay::BallStretch;

// The handle pairs the transform's address with the reference held by its object's own handle,
// because the shrink and the stretch take a transform handle and not a plain reference.
engine::Handle<engine::Transform> HandleOfTransform(Object& o) {
  return engine::Handle<engine::Transform>(&o.Transform(), o.GetHandle().Ref());
}

// The variant cache is static and outlives a single test. It is cleared both before and after each
// one, so a count such as CachedCount() == 1 does not depend on which tests ran earlier.
class BallVisuals : public ::testing::Test {
 protected:
  BallVisuals() { BallFadeMaterials::ResetStatics(); }
  ~BallVisuals() override { BallFadeMaterials::ResetStatics(); }

  // Each call creates a new object, so two renderers never share a transform even when they are
  // given the same material.
  engine::MeshRenderer& Renderer(std::shared_ptr<engine::Material> material) {
    Object& o = Object::Create("Mesh");
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterial(std::move(material));
    return r;
  }
  BallShotRig rig;
};

// One dissolve is taken to its middle, reset, and then followed by a second renderer with the same
// material.
TEST_F(BallVisuals, HalfWayThroughTheDissolveAlphaIsAQuarterAndScaleShrinks) {
  engine::MeshRenderer& r = Renderer(BallShotRig::TintedMaterial());
  const auto authored = r.SharedMaterial();
  r.Transform().SetLocalScale(Vector3(2.0f));
  engine::Renderer* list[] = {&r};
  BallFade tint(list);
  BallShrinkFade shrink(HandleOfTransform(r.Owner()), Vector3(2.0f));
  shrink.EndScale = 0.55f;
  // The dissolve is given the addresses of the two fades, so both are declared before it and
  // outlive it.
  BallDissolve dissolve(&tint, &shrink);
  ASSERT_TRUE(tint.IsUsable());

  // At 0.5 the expected alpha is 0.5 x 0.5 = 0.25. The scale has gone a quarter of the way from 1
  // to the end scale: 1 - 0.45 x 0.25 = 0.8875, times the authored 2.
  dissolve.Apply(0.5f);
  engine::PropertyOverrides block;
  r.GetPropertyOverrides(block);
  EXPECT_NEAR(block.GetColor("_BaseColor").a, 0.25f, 1e-5f);
  EXPECT_NEAR(block.GetColor("_BaseColor").r, 0.8f, 1e-5f) << "only the alpha changes";
  EXPECT_NEAR(r.Transform().localScale().x, 2.0f * 0.8875f, 1e-5f);
  // This pointer is kept past the reset, so the second renderer can be compared with the very same
  // variant and not just with one of equal values.
  const auto blended = r.SharedMaterial();
  EXPECT_NE(blended, authored) << "an opaque material is swapped for its blended variant";
  EXPECT_EQ(blended->name, "BallBody (Dissolve)");
  EXPECT_EQ(blended->RenderQueue(), BallFadeMaterials::TransparentQueue);
  EXPECT_FLOAT_EQ(blended->GetFloat("_SrcBlend"), 5.0f);
  EXPECT_FLOAT_EQ(blended->GetFloat("_DstBlend"), 10.0f);
  EXPECT_FLOAT_EQ(blended->GetFloat("_ZWrite"), 0.0f);
  EXPECT_FLOAT_EQ(blended->GetFloat("_Surface"), 1.0f);
  EXPECT_TRUE(blended->IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT"));
  EXPECT_EQ(blended->GetTag("RenderType"), "Transparent");
  EXPECT_FALSE(blended->GetShaderPassEnabled("ShadowCaster"));

  // A reset has to undo three separate changes: the swapped material, the property overrides and
  // the scale.
  dissolve.Reset();
  EXPECT_EQ(r.SharedMaterial(), authored);
  EXPECT_FALSE(r.HasPropertyOverrides());
  EXPECT_NEAR(r.Transform().localScale().x, 2.0f, 1e-6f);

  // A second ball with the same material shares the one variant.
  engine::MeshRenderer& other = Renderer(authored);
  engine::Renderer* second[] = {&other};
  BallFade again(second);
  again.Apply(0.3f);
  EXPECT_EQ(other.SharedMaterial(), blended);
  // The count stays at 1 because the second fade found the cached variant instead of building
  // another.
  EXPECT_EQ(BallFadeMaterials::CachedCount(), 1);
}

TEST_F(BallVisuals, MaterialsThatBlendAlreadyOrCannotConvertAreNotSwapped) {
  auto blending = BallShotRig::TintedMaterial();
  blending->SetRenderQueue(2450);
  blending->SetFloat("_DstBlend", 10.0f);
  // The input pointer itself comes back. Null is the answer for a material that cannot convert, so
  // the two cases can be told apart.
  EXPECT_EQ(BallFadeMaterials::GetDissolveVariant(blending), blending);

  auto opaque = engine::Material::Create("Default/Lit");  // a tint but no blend properties
  EXPECT_EQ(BallFadeMaterials::GetDissolveVariant(opaque), nullptr);
  EXPECT_FALSE(BallFadeMaterials::CanDissolve(opaque.get()));
  engine::MeshRenderer& r = Renderer(opaque);
  engine::Renderer* list[] = {&r};
  BallFade tint(list);
  // The variant of this material is null, so the fade must leave the renderer's own material in
  // place and not assign the missing one.
  tint.Apply(0.0f);
  EXPECT_EQ(r.SharedMaterial(), opaque) << "it stays opaque; only the shrink shows";
  EXPECT_FALSE(tint.CanDissolve(&r));

  auto untinted = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Test/Bare"));
  engine::MeshRenderer& bare = Renderer(untinted);
  engine::Renderer* bareList[] = {&bare};
  EXPECT_FALSE(BallFade(bareList).IsUsable()) << "no tint property: not tracked";
}

// An end scale of 0.999 counts as off. EXPECT_FLOAT_EQ only forgives a few units in the last
// place, so a mesh scaled to 0.999 would fail here.
TEST_F(BallVisuals, ShrinkIsOffAtAnEndScaleOfOne) {
  Object& o = Object::Create("Mesh");
  BallShrinkFade shrink(HandleOfTransform(o), Vector3(1.0f));
  shrink.EndScale = 0.999f;
  shrink.Apply(0.0f);
  EXPECT_FLOAT_EQ(o.Transform().localScale().x, 1.0f);
}

// The runtime is declared before the mesh reference. Members are initialised in declaration order,
// so it already exists when the constructor creates the object.
class Stretch : public ::testing::Test {
 protected:
  Stretch() : mesh(Object::Create("Mesh")) {}
  // The fixed arguments are a launch pop of 0.12 seconds and a fall of the shown amount by at most
  // 8 per second. The worked numbers in the tests below rest on these two.
  BallStretch Make(float maxStretch = 1.15f) {
    return BallStretch(HandleOfTransform(mesh), Vector3(1.0f), Quaternion::identity(), maxStretch, 0.12f, 8.0f);
  }
  engine::Runtime rt;
  Object& mesh;
};

TEST_F(Stretch, LaunchPopFallsOverItsSecondsAndTheShownAmountSlewsDown) {
  BallStretch stretch = Make();
  ASSERT_TRUE(stretch.Enabled());
  stretch.Launch();
  // Slow enough that the smear is 0: only the pop shows.
  stretch.Apply(Vector3(0, 0, 2), 0.03f, 0.52f);
  // 0.03 of the pop's 0.12 seconds is a quarter, which leaves 0.75. Its square, 0.5625, is the
  // least amount that may show.
  EXPECT_NEAR(stretch.Pop(), 0.75f, 1e-5f);
  EXPECT_NEAR(stretch.ShownAmount(), 0.5625f, 1e-5f) << "never below the pop squared";
  const Vector3 scale = mesh.Transform().localScale();
  const float s = 1.0f + 0.15f * 0.5625f;
  EXPECT_NEAR(scale.z, s, 1e-5f);
  // The two cross axes each shrink by 1 / sqrt(s) while the long axis grows by s, so the product
  // of the three stays 1.
  EXPECT_NEAR(scale.x, 1.0f / std::sqrt(s), 1e-5f) << "volume kept";
  // The pop is gone after its seconds; the shown amount then falls by at most 8 per second.
  stretch.Apply(Vector3(0, 0, 2), 0.09f, 0.52f);
  EXPECT_FLOAT_EQ(stretch.Pop(), 0.0f);
  // The step allows a fall of 8 x 0.09 = 0.72, more than the 0.5625 that is left, so the condition
  // picks 0 instead of the negative difference.
  EXPECT_NEAR(stretch.ShownAmount(), 0.5625f - 8.0f * 0.09f < 0 ? 0.0f : 0.5625f - 0.72f, 1e-5f);
}

TEST_F(Stretch, FastMotionStretchesAlongItAndSlowMotionEasesBackKeepingTheOrientation) {
  BallStretch stretch = Make();
  stretch.Apply(Vector3(30, 0, 0), 0.02f, 0.52f);  // 0.6 per frame: smear 0.154
  EXPECT_NEAR(stretch.ShownAmount(), 30 * 0.02f / 0.52f - 1.0f, 1e-4f);
  const Vector3 along = mesh.Transform().localRotation() * Vector3::forward();
  EXPECT_NEAR(along.x, 1.0f, 1e-4f) << "stretched along the motion";
  // 60 x 0.02 = 1.2 a step, and 1.2 / 0.52 - 1 is about 1.31, which the cap brings down to 1.
  // Rises are not slewed; only falls are.
  stretch.Apply(Vector3(60, 0, 0), 0.02f, 0.52f);
  EXPECT_NEAR(stretch.ShownAmount(), 1.0f, 1e-5f) << "jumps up, capped at 1";
  // The fall is limited to 8 x 0.02 = 0.16 for this step. Motion this slow gives no new direction
  // either, so the mesh stays turned along +x.
  stretch.Apply(Vector3(0.5f, 0, 0), 0.02f, 0.52f);  // below speed 1
  EXPECT_NEAR(stretch.ShownAmount(), 1.0f - 0.16f, 1e-5f);
  EXPECT_NEAR((mesh.Transform().localRotation() * Vector3::forward()).x, 1.0f, 1e-4f) << "last orientation kept";
  // From 0.84 at 0.16 a step the amount runs out on the sixth call; the other calls show that the
  // pose then stays put.
  for (int i = 0; i < 10; ++i) stretch.Apply(Vector3::zero(), 0.02f, 0.52f);
  EXPECT_FALSE(stretch.Deformed()) << "back to the authored pose under the rounding threshold";
  EXPECT_EQ(mesh.Transform().localScale(), Vector3(1.0f));
  // A ceiling of 1.001 leaves too little stretch to be worth applying, so such an instance counts
  // as switched off.
  EXPECT_FALSE(Make(1.001f).Enabled());
}

// The ball leaves out Apply while its stretch Rests() and the motion AsksNone(): that must be a
// call that changes nothing, bit for bit, and the skip must not hide a call that would change
// something.
TEST_F(Stretch, ARestingStretchAskedForNothingIsLeftExactlyAsItWas) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The two answers are independent. AsksNone is static and judges only the arguments of a call,
  // while Rests judges only the state of the stretch, so a call may be left out only when both are
  // true.
  struct Case {
    const char* name;
    Vector3 velocity;
    float dt, diameter, maxStretch;
    bool launched, asksNone, rests;
  };
  // The limit for the motion is one diameter a step: 20 x 0.02 = 0.4 stays under 0.52 and asks for
  // nothing, while 26.5 x 0.02 = 0.53 is just over it.
  const Case cases[] = {
      {"still", Vector3::zero(), 0.02f, 0.52f, 1.15f, false, true, true},
      {"under the smear speed", Vector3(0, 0, 0.99f), 0.02f, 0.52f, 1.15f, false, true, true},
      {"fast but under a diameter a step", Vector3(0, 0, 20.0f), 0.02f, 0.52f, 1.15f, false, true, true},
      {"just over a diameter a step", Vector3(0, 0, 26.5f), 0.02f, 0.52f, 1.15f, false, false, true},
      {"no diameter", Vector3(0, 0, 500.0f), 0.02f, 0.0f, 1.15f, false, true, true},
      {"a zero step", Vector3(0, 0, 500.0f), 0.0f, 0.52f, 1.15f, false, true, true},
      {"a negative step", Vector3::zero(), -0.02f, 0.52f, 1.15f, false, false, true},
      {"a NaN step", Vector3::zero(), nan, 0.52f, 1.15f, false, false, true},
      {"a NaN speed", Vector3(nan, 0, 0), 0.02f, 0.52f, 1.15f, false, true, true},
      {"an endless ceiling", Vector3::zero(), 0.02f, 0.52f, inf, false, true, false},
      {"just launched", Vector3::zero(), 0.02f, 0.52f, 1.15f, true, true, false},
      {"switched off", Vector3(0, 0, 500.0f), 0.02f, 0.52f, 1.001f, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mesh is shared by all the cases, so the pose left by the previous one is cleared before
    // a new stretch is made for it.
    mesh.Transform().SetLocalRotation(Quaternion::identity());
    mesh.Transform().SetLocalScale(Vector3(1.0f));
    BallStretch stretch = Make(c.maxStretch);
    if (c.launched) stretch.Launch();
    EXPECT_EQ(BallStretch::AsksNone(c.velocity, c.dt, c.diameter), c.asksNone);
    EXPECT_EQ(stretch.Rests(), c.rests);
    const float pop = stretch.Pop(), shown = stretch.ShownAmount();
    const Quaternion rotation = mesh.Transform().localRotation();
    const Vector3 scale = mesh.Transform().localScale();
    stretch.Apply(c.velocity, c.dt, c.diameter);
    // Bits are compared instead of values because == calls 0 and -0 equal and a NaN unequal to
    // itself. Either would blur the claim that nothing was written.
    const bool unchanged = engine::SameBits(stretch.Pop(), pop) && engine::SameBits(stretch.ShownAmount(), shown) &&
                           !stretch.Deformed() && engine::SameBits(mesh.Transform().localRotation(), rotation) &&
                           engine::SameBits(mesh.Transform().localScale(), scale);
    if (c.rests && c.asksNone) {
      EXPECT_TRUE(unchanged) << "skipped, so it must change nothing";
    }
    // The opposite direction: a resting stretch that is asked for something must show a change, or
    // the skip condition would be stricter than needed. Switched-off stretches are excluded, as
    // they rest whatever they are asked.
    if (!c.asksNone && c.rests && stretch.Enabled()) {
      EXPECT_FALSE(unchanged) << "this call had work to do";
    }
    if (stretch.Enabled()) {
      // After the call it rests only if it rested before and was asked for nothing. A launched one
      // has used 0.02 of its 0.12 seconds and is still popping.
      EXPECT_EQ(stretch.Rests(), c.rests && c.asksNone) << "at rest again only when nothing was asked";
    } else {
      EXPECT_TRUE(stretch.Rests()) << "switched off, every call changes nothing";
    }
  }
}

// A ball leaves out its resting stretch's call: a new shot must bring the launch pop back even
// when the shot is too slow to smear the mesh.
TEST_F(BallVisuals, AShotFromRestPopsTheStretchAgain) {
  rig.Ground(0.0f);
  // The long linger keeps the ball lying on the ground, so it is not fading when it is shot again.
  rig.config->groundLinger = 100.0f;
  Ball* ball = rig.Fire(Vector3(0, 0.3f, 0), Vector3(0, -1, 0), 0.5f);
  // The transform is held by reference and the scale is copied, so later reads see the live mesh
  // against the scale it had before the first step.
  const engine::Transform& mesh = ball->ballRenderer->Transform();
  const Vector3 authored = mesh.localScale();
  rig.Steps(40);  // landed, the first pop long over
  ASSERT_FALSE(ball->IsFading());
  ASSERT_EQ(mesh.localScale(), authored) << "at rest";
  ball->Shoot(Vector3(0, 1, 0), 2.0f);  // 0.04 a frame: no smear
  rig.Steps(1);
  EXPECT_GT(mesh.localScale().z, authored.z) << "the pop stretches it";
  EXPECT_LT(mesh.localScale().x, authored.x);
}

TEST_F(BallVisuals, ABallFadesItsMeshOverTheFadeAndIsRestoredOnReturn) {
  rig.Ground(0.0f);
  rig.config->groundLinger = 0.0f;
  Ball* ball = rig.Fire(Vector3(0, 0.3f, 0), Vector3(0, -1, 0), 2.0f);
  engine::MeshRenderer* r = ball->ballRenderer.Get();
  const Vector3 authored = r->Transform().localScale();
  // The loop is bounded, so a ball that never starts to fade fails the assertion below instead of
  // hanging the test.
  for (int i = 0; i < 50 && !ball->IsFading(); ++i) rig.Steps(1);
  ASSERT_TRUE(ball->IsFading());
  rig.Steps(11);  // about half of the 0.45 s fade
  EXPECT_LT(r->Transform().localScale().x, authored.x);
  engine::PropertyOverrides block;
  r->GetPropertyOverrides(block);
  // Alpha falls with the square, so near the middle of the fade it is about 0.25, well under this
  // limit.
  EXPECT_LT(block.GetColor("_BaseColor").a, 0.5f);
  ASSERT_TRUE(rig.StepUntilSpent(*ball, 50));
  // Recycling must put back the scale, the overrides and the opaque material, since a pooled ball
  // is used again for a later shot.
  ball->Recycle();
  EXPECT_EQ(r->Transform().localScale(), authored);
  EXPECT_FALSE(r->HasPropertyOverrides());
  EXPECT_EQ(r->SharedMaterial()->name, "BallBody");
}

}  // namespace
}  // namespace ball_test
