/*
 * Exercises the transition effects by preparing and applying them on a real overlay, then reading
 * back what they wrote to the materials, the overlay rectangle and the off-screen target. No
 * pixels are compared. Materials are shared between effects, so each check must follow the Prepare
 * or Apply that wrote the value. Device tier, quality profile, screen size and the texture pool
 * are global too, and the fixture resets them after each of its tests. Further tests cover the
 * screen blur's lifetime and the lookup of shaders, including the fallback when one is missing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/devices/DeviceInfo.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/render/gl/Graphics.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "kits/presentation/transitions/effects/BubbleRiseEffect.h"
#include "kits/presentation/transitions/effects/CannonZoomEffect.h"
#include "kits/presentation/transitions/effects/MaskWipeEffect.h"
#include "kits/presentation/transitions/effects/ScreenBlur.h"
#include "kits/presentation/transitions/effects/TransitionMaterials.h"
#include "kits/presentation/transitions/tests/TransitionTestSupport.h"

namespace CoreModules::TransitionSystem::Effects {
namespace {

using engine::Vector4;

// The tolerance absorbs rounding in components that are products of factors, and the label says
// which vector failed.
void ExpectVec(const Vector4& v, float x, float y, float z, float w, const char* what = "") {
  EXPECT_NEAR(v.x, x, 1e-5f) << what;
  EXPECT_NEAR(v.y, y, 1e-5f) << what;
  EXPECT_NEAR(v.z, z, 1e-5f) << what;
  EXPECT_NEAR(v.w, w, 1e-5f) << what;
}

// Gives each test a live runtime and a fresh overlay. The runtime is a member, so it exists before
// SetUp creates the overlay and is still alive during TearDown.
class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override { overlay = &TransitionOverlay::Create(32760); }
  // Everything reset here outlives a test. A tier or screen size left behind would change the
  // render scale and aspect that later tests expect.
  void TearDown() override {
    DeviceTier::Override(std::nullopt);
    BubbleQualityProfiles::Override(nullptr);
    engine::DeviceInfo::Reset();
    engine::Screen::Reset();
    engine::Graphics::ClearTemporaryPool();
  }
  engine::Runtime runtime;
  TransitionOverlay* overlay = nullptr;
};

TEST_F(EffectTest, FactoryCachesPerTypeAndRegisteredEffectsReplace) {
  TransitionEffectFactory factory;
  auto wipe = factory.Get(TransitionType::Wipe);
  EXPECT_EQ(wipe, factory.Get(TransitionType::Wipe));
  auto mine = std::make_shared<Testing::RecordingEffect>(TransitionType::Wipe);
  factory.Register(mine);
  // Registering null is ignored: the effect registered just before is still the one returned.
  factory.Register(nullptr);
  EXPECT_EQ(factory.Get(TransitionType::Wipe), mine);
  // An unknown value plays as a fade.
  EXPECT_EQ(factory.Get(static_cast<TransitionType>(77))->Type(), TransitionType::Fade);
  EXPECT_EQ(factory.Get(TransitionType::Bubbles)->Type(), TransitionType::Bubbles);
  EXPECT_EQ(factory.Get(TransitionType::CannonZoom)->Type(), TransitionType::CannonZoom);
}

// The catalog describes the types that are drawn with the mask wipe material. For types that have
// their own effect it returns false, and the caller must not read the outputs.
TEST_F(EffectTest, MaskWipeCatalogTable) {
  struct Case {
    TransitionType type;
    MaskKind kind;
    bool fade;
    TransformMode transform;
  };
  // Slide and Zoom combine the fade flag with a transform, so the curtain's movement does the
  // covering and the mask does not.
  const Case cases[] = {{TransitionType::Fade, MaskKind::Linear, true, TransformMode::None},
                        {TransitionType::Iris, MaskKind::Radial, false, TransformMode::None},
                        {TransitionType::Radial, MaskKind::Angular, false, TransformMode::None},
                        {TransitionType::Slide, MaskKind::Linear, true, TransformMode::Slide},
                        {TransitionType::Zoom, MaskKind::Radial, true, TransformMode::Zoom},
                        {TransitionType::RectangleGrid, MaskKind::Grid, false, TransformMode::None},
                        {TransitionType::PaintSplash, MaskKind::Splash, false, TransformMode::None},
                        {TransitionType::Noise, MaskKind::Noise, false, TransformMode::None}};
  for (const Case& c : cases) {
    MaskKind kind;
    bool fade;
    TransformMode transform;
    ASSERT_TRUE(MaskWipeCatalog::TryDescribe(c.type, kind, fade, transform)) << ToString(c.type);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(fade, c.fade);
    EXPECT_EQ(transform, c.transform);
  }
  // These stay uninitialised on purpose of the calls below: each returns false and its outputs are
  // not read.
  MaskKind kind;
  bool fade;
  TransformMode transform;
  for (TransitionType t : {TransitionType::Pixelate, TransitionType::Dissolve, TransitionType::Blinds, TransitionType::Bubbles,
                           TransitionType::CannonZoom})
    EXPECT_FALSE(MaskWipeCatalog::TryDescribe(t, kind, fade, transform));
}

TEST_F(EffectTest, SlideAndZoomMoveTheCurtainAndCleanupRestoresIt) {
  auto factory = TransitionEffectFactory();
  auto slide = factory.Get(TransitionType::Slide);
  const auto right = TransitionRequest::Of(TransitionType::Slide).WithDirection(Direction::Right, false);
  slide->Prepare(*overlay, right);
  slide->Apply(*overlay, 0.25f, right);
  // At 0.25 the curtain still has three quarters of the 1080 wide screen to travel, which is 810.
  EXPECT_FLOAT_EQ(overlay->Rect()->anchoredPosition().x, 810.0f);
  // Progress is held at 1 while sliding, so the curtain is solid for the whole move and position
  // alone shows how far it has come.
  EXPECT_FLOAT_EQ(TransitionMaterials::MaskWipe()->GetFloat(TransitionProps::Progress), 1.0f);
  EXPECT_TRUE(TransitionMaterials::MaskWipe()->IsKeywordEnabled(TransitionProps::FadeKeyword));
  slide->Apply(*overlay, 1.0f, right);
  EXPECT_FLOAT_EQ(overlay->Rect()->anchoredPosition().x, 0.0f);
  // There is no second Prepare: Apply takes the direction from the request it is given. Half of
  // 1920 is left, and for Down that lies on the negative side.
  const auto down = right.WithDirection(Direction::Down, false);
  slide->Apply(*overlay, 0.5f, down);
  EXPECT_FLOAT_EQ(overlay->Rect()->anchoredPosition().y, -960.0f);

  auto zoom = factory.Get(TransitionType::Zoom);
  zoom->Prepare(*overlay, TransitionRequest::Of(TransitionType::Zoom));
  zoom->Apply(*overlay, 0.5f, TransitionRequest::Of(TransitionType::Zoom));
  // 0.525 is the midpoint between 0.05 and 1.
  EXPECT_FLOAT_EQ(overlay->Rect()->localScale().x, 0.525f);
  // The overlay is reused by other effects, so Cleanup has to restore scale and position or the
  // next curtain would start displaced.
  zoom->Cleanup(*overlay);
  EXPECT_FLOAT_EQ(overlay->Rect()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(overlay->Rect()->anchoredPosition().y, 0.0f);
}

TEST_F(EffectTest, WipesUseTheGeneratedMaskOrTheCustomOne) {
  TransitionEffectFactory factory;
  auto gradient = factory.Get(TransitionType::CustomGradient);
  const auto up = TransitionRequest::Of(TransitionType::CustomGradient).WithDirection(Direction::Up, true);
  gradient->Prepare(*overlay, up);
  // Comparing pointers works because the factory caches masks: asking again with the same kind,
  // direction, aspect and resolution returns the same texture.
  EXPECT_EQ(overlay->Graphic()->texture,
            MaskFactory::Get(MaskKind::Linear, Direction::Up, MaskFactory::ScreenAspect(), MaskFactory::DefaultResolution));
  // The second argument of WithDirection arrives in the shader as the invert value, 1 for true.
  EXPECT_FLOAT_EQ(TransitionMaterials::MaskWipe()->GetFloat(TransitionProps::Invert), 1.0f);
  EXPECT_FALSE(TransitionMaterials::MaskWipe()->IsKeywordEnabled(TransitionProps::FadeKeyword));
  auto custom = std::make_shared<engine::Texture2D>(8, 8);
  // A custom mask takes the place of the generated one, while the material stays the shared mask
  // wipe.
  gradient->Prepare(*overlay, up.WithCustomMask(custom));
  EXPECT_EQ(overlay->Graphic()->texture, custom);
  EXPECT_EQ(overlay->Graphic()->material, TransitionMaterials::MaskWipe());
}

// Counts below the minimum are raised when the effect hands them to its material: 1 block becomes
// 2, 0 blinds become 1, a noise scale of 0 becomes 1 and a negative edge width becomes 0.
TEST_F(EffectTest, SimpleEffectsRaiseTheirCountsToTheMinimum) {
  PixelateEffect pixelate(1);
  pixelate.Prepare(*overlay, TransitionRequest::Of(TransitionType::Pixelate));
  EXPECT_FLOAT_EQ(TransitionMaterials::Pixelate()->GetFloat(TransitionProps::Blocks), 2.0f);
  BlindsEffect blinds(0, true);
  blinds.Prepare(*overlay, TransitionRequest::Of(TransitionType::Blinds));
  EXPECT_FLOAT_EQ(TransitionMaterials::Blinds()->GetFloat(TransitionProps::Count), 1.0f);
  EXPECT_FLOAT_EQ(TransitionMaterials::Blinds()->GetFloat(TransitionProps::Vertical), 1.0f);
  DissolveEffect dissolve(0, -1);
  dissolve.Prepare(*overlay, TransitionRequest::Of(TransitionType::Dissolve));
  EXPECT_FLOAT_EQ(TransitionMaterials::Dissolve()->GetFloat(TransitionProps::NoiseScale), 1.0f);
  EXPECT_FLOAT_EQ(TransitionMaterials::Dissolve()->GetFloat(TransitionProps::EdgeWidth), 0.0f);
  // Apply passes the progress through unchanged; easing is not the effect's work.
  dissolve.Apply(*overlay, 0.4f, TransitionRequest::Of(TransitionType::Dissolve));
  EXPECT_FLOAT_EQ(TransitionMaterials::Dissolve()->GetFloat(TransitionProps::Progress), 0.4f);
}

TEST_F(EffectTest, DeviceTierTable) {
  struct Case {
    int memory, processors;
    DeviceTierLevel tier;
  };
  // Either figure can pull the tier down: 6000 MB with 4 processors is Low, and so is 1500 MB with
  // 8. A memory of 0 gives Mid, not Low. The last row shows that 4096 MB with 5 processors is
  // already enough for High.
  const Case cases[] = {{3000, 8, DeviceTierLevel::Mid}, {6000, 4, DeviceTierLevel::Low}, {6000, 8, DeviceTierLevel::High},
                        {0, 8, DeviceTierLevel::Mid},    {1500, 8, DeviceTierLevel::Low}, {4096, 5, DeviceTierLevel::High}};
  for (const Case& c : cases) {
    // Starting from the current profile keeps its other fields, so the two set here are what
    // differs between rows.
    auto profile = engine::DeviceInfo::Current();
    profile.systemMemoryMB = c.memory;
    profile.processorCount = c.processors;
    engine::DeviceInfo::Set(profile);
    EXPECT_EQ(DeviceTier::Classify(), c.tier) << c.memory << " MB, " << c.processors;
  }
  // The last row left a device that classifies as High, so the low answers below can come from the
  // override alone.
  DeviceTier::Override(DeviceTierLevel::Low);
  EXPECT_FALSE(DeviceTier::AllowsCrossfade());
  EXPECT_FLOAT_EQ(DeviceTier::SuggestedOverlayScale(), 0.75f);
}

TEST_F(EffectTest, OverlayGoesOffscreenOnlyBelowFullScaleAndSizesItsTexture) {
  auto m = TransitionMaterials::Bubbles();
  // 0.9995 counts as full scale, so a value just short of 1 does not cost an extra render target.
  for (float full : {1.0f, 0.9995f}) {
    overlay->SetMaterialScaled(m, full, 0);
    EXPECT_FALSE(overlay->IsOffscreen()) << full;
    EXPECT_EQ(overlay->Graphic()->material, m);
  }
  overlay->SetMaterialScaled(m, 0.1f, 0);
  ASSERT_TRUE(overlay->IsOffscreen());
  // The requested 0.1 is raised to 0.25, and 1080 × 1920 at a quarter gives the 270 × 480 target
  // below.
  EXPECT_FLOAT_EQ(overlay->RenderScale(), 0.25f);
  ASSERT_TRUE(overlay->OffscreenTarget());
  EXPECT_EQ(overlay->OffscreenTarget()->Width(), 270);
  EXPECT_EQ(overlay->OffscreenTarget()->Height(), 480);
  EXPECT_EQ(overlay->Graphic()->texture, overlay->OffscreenTarget());
  // The effect material now draws into the target. The graphic merely shows the result, so it must
  // not carry the material as well.
  EXPECT_EQ(overlay->Graphic()->material, nullptr);
  overlay->ReleaseOffscreen();
  EXPECT_EQ(overlay->Graphic()->texture, TransitionOverlay::WhiteTexture());
  // A count of 0 proves that the target went back to the pool and was not just forgotten by the
  // overlay.
  EXPECT_EQ(engine::Graphics::TemporaryInUse(), 0);
  // A quarter of 40 is 10, which is below the smallest side of 16.
  engine::Screen::SetSize(40, 40);
  overlay->SetMaterialScaled(m, 0.25f, 0);
  EXPECT_EQ(overlay->OffscreenTarget()->Width(), 16);
  EXPECT_EQ(overlay->OffscreenTarget()->Height(), 16);
  // Hiding must also end off-screen mode, or the target would stay borrowed between transitions.
  overlay->Hide();
  EXPECT_FALSE(overlay->IsOffscreen());
}

TEST_F(EffectTest, BubblePackingPerQualityProfile) {
  const auto fresh = TransitionRequest::Of(TransitionType::Bubbles);
  // The request has no effect parameters set, so these numbers are the defaults as the mid profile
  // leaves them.
  auto mid = BubbleParamPacker::Pack(fresh, BubbleQualityProfiles::Mid().get());
  ExpectVec(mid.Grid, 7, 12, 1, 0.55f, "mid grid");
  ExpectVec(mid.Feel, 0.55f, 0.4f, 0.08f, 0.85f, "mid feel");
  ExpectVec(mid.Wash, 1, 0.75f, 0.85f, 1, "mid wash");
  ExpectVec(mid.Depth, 0.8f, 0.55f, 0.4f, 0, "mid depth");
  EXPECT_TRUE(mid.HighQuality && mid.Background && mid.Swarm);
  EXPECT_FLOAT_EQ(mid.RenderScale, 0.65f);
  // The low profile scales the same defaults down. Against mid, the third feel value goes from
  // 0.08 to 0.056, a factor of 0.7, and the second wash value from 0.75 to 0.5625, a factor of
  // 0.75.
  auto low = BubbleParamPacker::Pack(fresh, BubbleQualityProfiles::Low().get());
  ExpectVec(low.Grid, 6, 10, 1, 0.4f, "low grid");
  ExpectVec(low.Feel, 0.5f, 0.32f, 0.056f, 0.65f, "low feel");
  ExpectVec(low.Wash, 1, 0.5625f, 0.85f, 1, "low wash");
  ExpectVec(low.Depth, 0.52f, 0.385f, 0.24f, 0, "low depth");
  EXPECT_FALSE(low.HighQuality);
  EXPECT_FLOAT_EQ(low.RenderScale, 0.5f);
  // In vector C the first component switches the background and the last one the swarm; here the
  // background is off.
  auto swarmOnly = BubbleParamPacker::Pack(fresh.WithEffectParamsC({0, 0.5f, 0.5f, 1}), nullptr);
  ExpectVec(swarmOnly.Wash, 0, 0.5f, 0.5f, 1, "swarm only");
  EXPECT_FALSE(swarmOnly.Background);
  EXPECT_NEAR(swarmOnly.Feel.x, 0.67f, 1e-5f);
  // Both layers cannot be off together: the packer turns the background back on and writes 1 to
  // the wash to match.
  auto neither = BubbleParamPacker::Pack(fresh.WithEffectParamsC({0, 0.5f, 0.5f, 0}), nullptr);
  EXPECT_TRUE(neither.Background);
  EXPECT_FALSE(neither.Swarm);
  EXPECT_FLOAT_EQ(neither.Wash.x, 1);
  // A supplied texture selects the sprite path, which zeroes the last component of both the grid
  // and the feel vectors.
  auto sprite = BubbleParamPacker::Pack(fresh.WithEffectTexture(std::make_shared<engine::Texture2D>(4, 4)), nullptr);
  EXPECT_TRUE(sprite.UseSprite);
  EXPECT_FLOAT_EQ(sprite.Grid.w, 0);
  EXPECT_FLOAT_EQ(sprite.Feel.w, 0);
}

TEST_F(EffectTest, BubblePrepareSendsDirectionAspectAndKeywords) {
  struct Case {
    Direction direction;
    bool invert;
    float fromTop;
  };
  // Bubbles start from the top when exactly one of Down and invert holds, so inverting Up gives
  // the same result as plain Down.
  const Case cases[] = {{Direction::Down, false, 1}, {Direction::Down, true, 0}, {Direction::Up, true, 1}, {Direction::Up, false, 0}};
  BubbleRiseEffect effect(BubbleQualityProfiles::High());
  // The material is shared, so each Prepare overwrites the values of the one before it.
  const auto& m = TransitionMaterials::Bubbles();
  for (const Case& c : cases) {
    effect.Prepare(*overlay, TransitionRequest::Of(TransitionType::Bubbles).WithDirection(c.direction, c.invert));
    EXPECT_FLOAT_EQ(m->GetFloat(TransitionProps::FromTop), c.fromTop);
  }
  EXPECT_NEAR(m->GetFloat(TransitionProps::Aspect), 0.5625f, 1e-6f);
  EXPECT_TRUE(m->IsKeywordEnabled(TransitionProps::BubbleHighKeyword));
  EXPECT_FALSE(m->IsKeywordEnabled(TransitionProps::BubbleSpriteKeyword));
  EXPECT_FALSE(overlay->IsOffscreen());
  EXPECT_FLOAT_EQ(m->GetFloat(TransitionProps::SrcBlend), 5);
  // The tier decides when no profile is given: Mid renders off-screen at 65 %.
  DeviceTier::Override(DeviceTierLevel::Mid);
  BubbleRiseEffect tiered;
  tiered.Prepare(*overlay, TransitionRequest::Of(TransitionType::Bubbles));
  EXPECT_TRUE(overlay->IsOffscreen());
  // The direct and the off-screen path need different blend factors on one shared material.
  // Prepare must therefore set them each time, or the 5 from the direct run above would remain.
  EXPECT_FLOAT_EQ(m->GetFloat(TransitionProps::SrcBlend), 1);
  EXPECT_FLOAT_EQ(m->GetFloat(TransitionProps::DstBlend), 0);
  tiered.Cleanup(*overlay);
  EXPECT_FALSE(overlay->IsOffscreen());
}

// Apply limits the values while it writes them into the request: 40 columns become 16 and a scale
// of 1.4 becomes 1.2. Turning the swarm off changes the last component of C and leaves the other
// defaults standing.
TEST_F(EffectTest, BubbleSettingsClampIntoTheVectors) {
  BubbleTransitionSettings s;
  s.Columns = 40;
  s.Scale = 1.4f;
  s.Swarm = false;
  const auto r = s.Apply(TransitionRequest::Of(TransitionType::Bubbles));
  EXPECT_FLOAT_EQ(r.EffectParams.x, 16);
  EXPECT_FLOAT_EQ(r.EffectParams.z, 1.2f);
  ExpectVec(r.EffectParamsC, 1, 0.75f, 0.85f, 0);
  EXPECT_TRUE(s.AppliesTo(TransitionType::Bubbles));
  EXPECT_FALSE(s.AppliesTo(TransitionType::Fade));
}

TEST_F(EffectTest, CannonZoomDefaultUniforms) {
  // Without this the blur would refuse its inactive host and the pending check at the end would
  // fail.
  overlay->Show();  // the runner shows the overlay before it prepares the effect
  CannonZoomEffect effect;
  effect.Prepare(*overlay, TransitionRequest::Of(TransitionType::CannonZoom));
  const auto& m = TransitionMaterials::CannonZoom();
  ExpectVec(m->GetVector(TransitionProps::CZParamsA), 0.68f, 0.2f, 70, 3, "A");
  ExpectVec(m->GetVector(TransitionProps::CZParamsB), 0.65f, 0.7f, 0.55f, 0.4f, "B");
  ExpectVec(m->GetVector(TransitionProps::CZParamsC), 1, 0.85f, 0.55f, 0.85f, "C");
  ExpectVec(m->GetVector(TransitionProps::CZParamsE), 0.7f, 0, 0.6f, 0, "E");
  ExpectVec(m->GetVector(TransitionProps::CZParamsF), 4, 0.22f, 0.9f, 0.14f, "F");
  ExpectVec(m->GetVector(TransitionProps::CZParamsG), 0.9f, 2.2f, 0, 0.5f, "G");
  ExpectVec(m->GetVector(TransitionProps::CZStart), 0, 0.3f, 0.6f, 0.9f, "start");
  ExpectVec(m->GetVector(TransitionProps::CZSpan), 1.4f, 1.9f, 2.4f, 2.9f, "span");
  ExpectVec(m->GetVector(TransitionProps::CZCenter), 0.5f, 0.5f, 0, 0, "centre");
  // This is the distance from the centre to a corner in units of screen height: half the width is
  // 0.5625 / 2 = 0.28125 and half the height is 0.5, whose square is 0.25.
  EXPECT_NEAR(m->GetFloat(TransitionProps::CZCoverDist), std::sqrt(0.28125f * 0.28125f + 0.25f), 1e-5f);
  EXPECT_FALSE(m->IsKeywordEnabled(TransitionProps::CannonSpriteKeyword));
  // The high tier asks for the blurred backdrop.
  EXPECT_TRUE(effect.BlurPending());
  // Cleanup must also drop a blur that has been requested but has not arrived yet.
  effect.Cleanup(*overlay);
  EXPECT_FALSE(effect.BlurPending());
}

TEST_F(EffectTest, CannonZoomDefaultsApplyOnlyWhenAllOfABAndCAreUnset) {
  CannonZoomEffect effect;
  const auto& m = TransitionMaterials::CannonZoom();
  // Setting B alone marks the request as customised, so A and C are sent as zeros and are not
  // filled in with defaults.
  effect.Prepare(*overlay, TransitionRequest::Of(TransitionType::CannonZoom).WithEffectParamsB({1, 1, 1, 1}));
  ExpectVec(m->GetVector(TransitionProps::CZParamsA), 0, 0, 0, 0, "A stays unset");
  ExpectVec(m->GetVector(TransitionProps::CZParamsC), 0, 0, 0, 0, "C stays unset");
  // The third span, 0.005, is too short. That discards the whole schedule, so the starts of 5 are
  // replaced along with the spans.
  effect.Prepare(*overlay, TransitionRequest::Of(TransitionType::CannonZoom)
                               .WithEffectParamsH({5, 5, 5, 5})
                               .WithEffectParamsI({1, 1, 0.005f, 1}));
  ExpectVec(m->GetVector(TransitionProps::CZStart), 0, 0.3f, 0.6f, 0.9f, "default starts");
  ExpectVec(m->GetVector(TransitionProps::CZSpan), 1.4f, 1.9f, 2.4f, 2.9f, "default spans");
  effect.Cleanup(*overlay);
}

TEST_F(EffectTest, CannonZoomFocusCoverAndMuzzleScale) {
  // The distance goes to the farthest corner. From the corner at 0, 0 that is the full diagonal,
  // sqrt(0.5625² + 1) = 1.1473, twice the value at the centre.
  EXPECT_NEAR(CannonZoomEffect::CoverDistance({0.5f, 0.5f}, 0.5625f), 0.5737f, 1e-4f);
  EXPECT_NEAR(CannonZoomEffect::CoverDistance({0, 0}, 0.5625f), 1.1473f, 1e-4f);
  // The last component of D switches the focus on and the first two are limited to 0 to 1. With
  // 0.5 as the switch, two lines down, the point is ignored and the screen centre is used.
  const auto focused = TransitionRequest::Of(TransitionType::CannonZoom).WithEffectParamsD({2, -1, 0, 1});
  EXPECT_FLOAT_EQ(CannonZoomEffect::FocusCentre(focused).x, 1);
  EXPECT_FLOAT_EQ(CannonZoomEffect::FocusCentre(focused).y, 0);
  EXPECT_FLOAT_EQ(CannonZoomEffect::FocusCentre(focused.WithEffectParamsD({0.2f, 0.2f, 0, 0.5f})).x, 0.5f);
  CannonZoomEffect effect;
  effect.Prepare(*overlay, TransitionRequest::Of(TransitionType::CannonZoom).WithEffectTexture(std::make_shared<engine::Texture2D>(512, 4)));
  // The texture is 512 wide on a screen 1920 high, so the value is log2(0.2667), about -1.91.
  EXPECT_NEAR(TransitionMaterials::CannonZoom()->GetVector(TransitionProps::CZParamsG).z, std::log2(512.0f / 1920.0f), 1e-4f);
  EXPECT_TRUE(TransitionMaterials::CannonZoom()->IsKeywordEnabled(TransitionProps::CannonSpriteKeyword));
  effect.Cleanup(*overlay);
}

TEST_F(EffectTest, CannonZoomCoverAndExitPhases) {
  // The tier must be set before Prepare, which is where the render scale is chosen and the blur
  // requested or skipped.
  DeviceTier::Override(DeviceTierLevel::Low);
  CannonZoomEffect effect;
  const auto r = TransitionRequest::Of(TransitionType::CannonZoom);
  effect.Prepare(*overlay, r);
  EXPECT_FALSE(effect.BlurPending());  // the low tier never takes the backdrop
  EXPECT_TRUE(overlay->IsOffscreen());
  EXPECT_FLOAT_EQ(overlay->RenderScale(), 0.75f);
  const auto& m = TransitionMaterials::CannonZoom();
  effect.Apply(*overlay, 0.5f, r);
  EXPECT_FLOAT_EQ(m->GetFloat(TransitionProps::CZPhase), 0);
  // Cover counts as reached slightly before 1, so a last frame that stops at 0.9995 is enough.
  effect.Apply(*overlay, 0.9995f, r);
  EXPECT_TRUE(effect.ReachedCover());
  // Apply is not told whether the curtain is closing or opening. Once cover has been reached, a
  // lower progress is taken as the exit, and the phase sent to the shader changes to 1.
  effect.Apply(*overlay, 0.9f, r);
  EXPECT_TRUE(effect.ExitPhase());
  EXPECT_FLOAT_EQ(m->GetFloat(TransitionProps::CZPhase), 1);
  // The phase is kept in the effect between calls, so Cleanup has to clear it or the next play
  // would begin in its exit.
  effect.Cleanup(*overlay);
  EXPECT_FALSE(effect.ExitPhase());
  EXPECT_FALSE(overlay->IsOffscreen());
}

TEST_F(EffectTest, CannonZoomSettingsAndValidation) {
  CannonZoomTransitionSettings s;
  // Two layers are given where four are needed. Validate fills the rest from the defaults, raises
  // the start of -1 to 0 and keeps the valid span of 2.
  s.LayerZooms = {{-1, 2}, {0.5f, 0.01f}};
  s.Validate();
  ASSERT_EQ(s.LayerZooms.size(), 4u);
  EXPECT_FLOAT_EQ(s.LayerZooms[0].Start, 0);
  EXPECT_FLOAT_EQ(s.LayerZooms[0].Span, 2);
  EXPECT_FLOAT_EQ(s.LayerZooms[1].Span, 1.9f);  // too short: the default layer
  EXPECT_FLOAT_EQ(s.LayerZooms[3].Start, 0.9f);
  // Values above the limit are cut to it when applied: 0.9 becomes 0.78 and a depth of 10 becomes
  // 6.
  s.HoleRadius = 0.9f;
  s.FocusDepth = 10;
  const auto r = s.Apply(TransitionRequest::Of(TransitionType::CannonZoom));
  EXPECT_FLOAT_EQ(r.EffectParams.x, 0.78f);
  EXPECT_FLOAT_EQ(r.EffectParamsG.y, 6);
  ExpectVec(r.EffectParamsI, 2, 1.9f, 2.4f, 2.9f, "spans");
  // Values that are too small are handled differently by Validate: they return to the default, 4
  // images and a depth of 2.2, and not to the nearest limit.
  CannonZoomTransitionSettings broken;
  broken.ImageCount = 0;
  broken.FocusDepth = 0.1f;
  broken.Validate();
  EXPECT_FLOAT_EQ(broken.ImageCount, 4);
  EXPECT_FLOAT_EQ(broken.FocusDepth, 2.2f);
}

// A refused Begin returns false and takes no capture, so callers have to check the result before
// they wait for a texture.
TEST_F(EffectTest, ScreenBlurRefusesWithoutAnActiveHostOrATinyScreen) {
  ScreenshotScreenBlur blur;
  EXPECT_FALSE(blur.Begin(nullptr, 0.25f, 3));
  EXPECT_FALSE(blur.Begin(overlay, 0.25f, 3));  // the overlay is inactive between transitions
  overlay->Show();
  // Six pixels at a quarter scale would leave a target less than two pixels wide.
  engine::Screen::SetSize(6, 600);
  EXPECT_FALSE(blur.Begin(overlay, 0.25f, 3));
  engine::Screen::Reset();
  // The generation rises with an accepted Begin, which lets a caller tell a new blur from an
  // earlier one.
  const int before = blur.Generation();
  EXPECT_TRUE(blur.Begin(overlay, 0.05f, 9));
  EXPECT_GT(blur.Generation(), before);
  // The capture completes over later frames, so the texture is checked after stepping and not
  // straight after Begin.
  runtime.StepFrames(3);
  // Headless the draws leave the targets as they were, but the result is kept, at the
  // smallest scale (0.1 of 1080 × 1920).
  ASSERT_TRUE(blur.Texture());
  EXPECT_EQ(blur.Texture()->Width(), 108);
  EXPECT_EQ(blur.Texture()->Height(), 192);
  blur.Release();
  EXPECT_FALSE(blur.Texture());
  EXPECT_EQ(engine::Graphics::TemporaryInUse(), 0);
}

// The shared blur keeps its texture until the process ends; at exit it must hand it back to
// a pool that still exists. A fresh process, so nothing has touched the pool before.
TEST(ScreenBlurAtExit, AKeptBlurGoesBackToALivePool) {
  // The threadsafe style runs the test program again for the child instead of continuing a fork,
  // so the child starts without state from earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const auto& blur = TransitionScreenBlur::Provider();
        engine::Runtime runtime;
        TransitionOverlay& overlay = TransitionOverlay::Create(32760);
        overlay.Show();
        if (!blur->Begin(&overlay, 0.25f, 2)) std::exit(2);
        runtime.StepFrames(3);
        if (!blur->Texture()) std::exit(3);
        std::exit(0);  // the static teardown runs here
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(EffectTest, ShadersResolveByNameOrFromTheKitFolder) {
  // A known name resolves to itself, while an unknown one gives an empty result that the caller
  // must test.
  EXPECT_EQ(TransitionMaterials::ResolveShader("Hidden/CoreModules/Transition/MaskWipe"), "Hidden/CoreModules/Transition/MaskWipe");
  const auto bubbles = TransitionMaterials::ResolveShader(TransitionShaderNames::Bubbles);
  ASSERT_TRUE(bubbles);
  const auto cannon = TransitionMaterials::ResolveShader(TransitionShaderNames::CannonZoom);
  ASSERT_TRUE(cannon);
  EXPECT_FALSE(TransitionMaterials::ResolveShader("Hidden/Nowhere/Missing"));
}

TEST_F(EffectTest, AMissingShaderFallsBackToThePlainCurtainAndSaysSo) {
  // The process id keeps test runs that happen at the same time from sharing, and deleting, one
  // folder.
  const auto empty = std::filesystem::temp_directory_path() / ("qv_transitions_no_shaders_" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  // Mounting an empty folder at this path hides the shaders that normally resolve there.
  ASSERT_TRUE(engine::Resources::Mount("shaders/Hidden/CoreModules/Transition", empty));
  // Materials are cached, so without this reset one made by an earlier test would be returned and
  // no lookup would happen.
  TransitionMaterials::Reset();
  engine::LogCapture log;
  const auto material = TransitionMaterials::MaskWipe();
  EXPECT_EQ(material->Shader()->Name(), "UI/Default");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "[TransitionSystem] Shader not found: 'Hidden/CoreModules/Transition/MaskWipe'. Ensure the "
                           "TransitionSystem shaders are included in the build (they live under Shaders/)."));
  // The fallback is cached like any other material, which is why the error count below stays at
  // one after two calls.
  EXPECT_EQ(TransitionMaterials::MaskWipe(), material);  // made once
  EXPECT_FALSE(TransitionMaterials::ScreenBlur());       // no blur, and no line for it
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  // The kit's own programs are found in its folder whatever happens to the others.
  EXPECT_EQ(TransitionMaterials::Bubbles()->Shader()->Name(), "Transitions/Bubbles");
  engine::Resources::Unmount("shaders/Hidden/CoreModules/Transition");
  std::filesystem::remove_all(empty);
  // The fallback material must be dropped after the unmount, or later tests would keep drawing
  // with the plain shader. The final check shows that lookups work again.
  TransitionMaterials::Reset();
  EXPECT_TRUE(TransitionMaterials::ScreenBlur());
}

}  // namespace
}  // namespace CoreModules::TransitionSystem::Effects
