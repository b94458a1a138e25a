// The reactive floor's flash and ripples, the vectors it pushes to its renderer, and the
// relay from gameplay signals, stepped frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/EventBus.h"
#include "core/GameServices.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "feel/contracts/TileFloorBudget.h"
#include "feel/floor/TileFloorBackground.h"

namespace {

using engine::Vector3;
using engine::Vector4;
using Quorvel::Feel::Background::ITileFloorSurface;
using Quorvel::Feel::Background::TileFloorBackground;
using Quorvel::Feel::Background::TileFloorBudget;
using Quorvel::Feel::Background::TileFloorConfig;
using Quorvel::Feel::Background::TileFloorImpactRelay;

// Builds one 20 by 10 floor on a fresh runtime. TileFloorBudget and GameServices hold static state
// that outlives a test, so both ends of the fixture clean up after it.
class TileFloorTest : public ::testing::Test {
 protected:
  // The order counts: the bus is registered and the config assigned before the first step, because
  // the floor starts in that step and sets up its relay then.
  TileFloorTest() {
    TileFloorBudget::Reset();
    runtime = std::make_unique<engine::Runtime>();
    Quorvel::Core::GameServices::Register<Quorvel::Core::IEventBus>(&bus);
    engine::Object& o = engine::Object::Create("Floor");
    renderer = &o.AddComponent<engine::SpriteRenderer>();
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    renderer->sprite = std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 4, 4), engine::Vector2(0.5f, 0.5f), 1.0f);
    renderer->drawMode = engine::SpriteDrawMode::Tiled;
    renderer->size = engine::Vector2(20.0f, 10.0f);
    floor = &o.AddComponent<TileFloorBackground>();
    floor->config = std::make_shared<TileFloorConfig>();
    runtime->Step(Frame);
  }
  ~TileFloorTest() override {
    // The objects go first, while the bus is still registered and alive. After this line renderer
    // and floor point at nothing.
    runtime.reset();
    Quorvel::Core::GameServices::Clear();
    TileFloorBudget::Reset();
  }
  // Reads back what the renderer holds, not the floor's own state, so a Flash or Ripple shows here
  // after a frame has run.
  Vector4 Pushed(const char* name) const {
    engine::PropertyOverrides block;
    renderer->GetPropertyOverrides(block);
    return block.GetVector(name);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime->Step(Frame);
  }

  static constexpr float Frame = 1.0f / 60.0f;
  // Declared before the runtime so that it is destroyed after it; the services keep only its
  // address.
  Quorvel::Core::EventBus bus;
  std::unique_ptr<engine::Runtime> runtime;
  engine::SpriteRenderer* renderer = nullptr;
  TileFloorBackground* floor = nullptr;
};

TEST_F(TileFloorTest, AFullFlashFadesOverItsTimeAndIsPushed) {
  // The rect is the lower corner followed by the size: 20 by 10 around a centred pivot starts at
  // (-10, -5).
  EXPECT_EQ(Pushed(TileFloorBackground::FloorRectProperty), Vector4(-10.0f, -5.0f, 20.0f, 10.0f));
  EXPECT_EQ(Pushed(TileFloorBackground::RippleShapeProperty), Vector4(2.6f, 1.8f, 0.18f, 0.0f));
  floor->Flash(5.0f);
  EXPECT_FLOAT_EQ(floor->FlashLevel(), 0.8f) << "capped at the ceiling";
  // Advance moves the floor's clock without running a frame. Half of the 0.45 s fade takes half of
  // 0.8, leaving 0.4.
  floor->Advance(0.225f);
  EXPECT_NEAR(floor->FlashLevel(), 0.4f, 1e-5f) << "0.8 / 0.45 s a second";
  Step();
  // One frame more takes 0.8 / 0.45 / 60, about 0.0296, so roughly 0.370 is pushed.
  EXPECT_NEAR(Pushed(TileFloorBackground::PulseStateProperty).x, 0.4f - 0.8f / 0.45f * Frame, 1e-4f);
  EXPECT_FLOAT_EQ(Pushed(TileFloorBackground::PulseStateProperty).y, 2.2f);
  // A full second is far more than the fade has left; the level must stop at zero and not run
  // below it.
  floor->Advance(1.0f);
  EXPECT_FLOAT_EQ(floor->FlashLevel(), 0.0f);
}

TEST_F(TileFloorTest, RipplesKeepTheirGapFillTwoSlotsAndAgeOut) {
  floor->Ripple(Vector3(1, 0, 0), 0.2f);
  EXPECT_FALSE(floor->RippleA().Alive) << "below the minimum strength";
  // The strength asked for is 3, and the slot keeps the cap of 2.
  floor->Ripple(Vector3(1, 0, 0), 3.0f);
  ASSERT_TRUE(floor->RippleA().Alive);
  EXPECT_FLOAT_EQ(floor->RippleA().Strength, 2.0f);
  // Two conditions meet here: no time has passed since the last ripple, and 1.0 does not beat the
  // 2.0 already running.
  floor->Ripple(Vector3(2, 0, 0), 1.0f);
  EXPECT_FALSE(floor->RippleB().Alive) << "within the gap and not stronger";
  // Eight frames are about 0.133 s.
  Step(8);  // past the gap
  floor->Ripple(Vector3(2, 0, 0), 1.0f);
  EXPECT_TRUE(floor->RippleB().Alive) << "A has less life left than a new ripple";
  Step();
  const Vector4 b = Pushed(TileFloorBackground::RippleBProperty);
  // The slot is one frame old, so its front stands at 34 / 60, about 0.567.
  EXPECT_NEAR(b.z, Frame * 34.0f, 1e-4f) << "the front runs at 34 units a second";
  Step(60);
  EXPECT_FALSE(floor->RippleA().Alive);
  EXPECT_FALSE(floor->RippleB().Alive);
  // An ended ripple must be pushed as a zero vector, or the renderer would keep the last ring it
  // was given.
  EXPECT_EQ(Pushed(TileFloorBackground::RippleAProperty), Vector4());
}

TEST_F(TileFloorTest, TheBudgetGatesNewReactionsAndDetailZeroUsesOneSlot) {
  TileFloorBudget::SetDetailCeiling(TileFloorBudget::DetailMinimal);
  floor->Ripple(Vector3(), 1.0f);
  // Waits out the gap, so that slot B staying empty can only come from the detail level and not
  // from the spacing rule.
  Step(8);
  floor->Ripple(Vector3(), 1.0f);
  EXPECT_FALSE(floor->RippleB().Alive);
  Step();
  EXPECT_EQ(Pushed(TileFloorBackground::RippleBProperty), Vector4());
  EXPECT_FLOAT_EQ(Pushed(TileFloorBackground::PulseStateProperty).z, 0.0f);
  floor->Flash(0.5f);
  // Switching reactions off refuses new ones but does not clear what is running, which the Advance
  // below shows.
  TileFloorBudget::SetReactionsEnabled(false);
  floor->Flash(0.5f);
  EXPECT_FLOAT_EQ(floor->FlashLevel(), 0.5f) << "ignored, while the running flash goes on fading";
  floor->Advance(0.1f);
  EXPECT_LT(floor->FlashLevel(), 0.5f);
}

TEST_F(TileFloorTest, ScalingTheFloorKeepsRipplesTheSameInWorldUnits) {
  floor->Transform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
  floor->Ripple(Vector3(), 1.0f);
  Step();
  // The pushed radius is in the floor's local units: at scale 2, 34 / 60 world units become about
  // 0.283, and the 2.6 width becomes 1.3.
  EXPECT_NEAR(Pushed(TileFloorBackground::RippleAProperty).z, Frame * 34.0f / 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Pushed(TileFloorBackground::RippleShapeProperty).x, 1.3f);
}

// The scale is kept between frames: every way the floor's world scale can change after a
// frame was measured must reach the pushed width.
TEST_F(TileFloorTest, AScaleChangeAfterAMeasuredFrameIsPushed) {
  engine::Object& holder = engine::Object::Create("Holder");
  engine::Object& scaled = engine::Object::Create("Scaled");
  scaled.Transform().SetLocalScale(Vector3(4.0f, 4.0f, 4.0f));
  // The cases build on each other and can't be reordered. World scale runs 1, 2, 4 and then 4 *
  // 0.5 = 2, and the width is 2.6 divided by it: 2.6, 1.3, 0.65, 1.3. Re-parenting leaves the
  // local scale as it was, so the parent's scale comes through.
  const struct {
    const char* what;
    std::function<void()> change;
    float width;
  } cases[] = {
      {"the floor under a holder", [&] { floor->Transform().SetParent(&holder.Transform(), false); }, 2.6f},
      {"the holder scaled", [&] { holder.Transform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f)); }, 1.3f},
      {"the floor moved under a scaled parent", [&] { floor->Transform().SetParent(&scaled.Transform(), false); }, 0.65f},
      {"the floor scaled itself", [&] { floor->Transform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f)); }, 1.3f},
  };
  for (const auto& c : cases) {
    c.change();
    Step();
    EXPECT_FLOAT_EQ(Pushed(TileFloorBackground::RippleShapeProperty).x, c.width) << c.what;
    // A second frame with nothing changed checks that the kept scale is the new one and does not
    // fall back.
    Step();
    EXPECT_FLOAT_EQ(Pushed(TileFloorBackground::RippleShapeProperty).x, c.width) << c.what << ", a frame later";
  }
}

// The floor writes its five vectors into the renderer's block: what other code put there stays,
// in its place, and each vector changing alone is pushed (the compare walks all five).
TEST_F(TileFloorTest, APushChangesOnlyTheFloorsValuesInTheRenderersBlock) {
  const int tint = engine::PropertyToId("_Tint");
  engine::PropertyOverrides block;
  renderer->GetPropertyOverrides(block);
  block.SetColor(tint, engine::Color(0.5f, 0.5f, 1.0f, 1.0f));
  renderer->SetPropertyOverrides(block);
  // Taken after the fixture's first push, so it holds the floor's five ids and the tint, six in
  // all.
  const std::vector<int> order = [&] {
    std::vector<int> ids;
    for (const auto& [id, value] : block.Values()) ids.push_back(id);
    return ids;
  }();
  ASSERT_EQ(order.size(), 6u);
  const struct {
    const char* what;
    std::function<void()> change;
    const char* property;
  } cases[] = {
      {"the rect", [&] { renderer->size = engine::Vector2(30.0f, 10.0f); }, TileFloorBackground::FloorRectProperty},
      {"ripple A", [&] { floor->Ripple(Vector3(), 1.0f); }, TileFloorBackground::RippleAProperty},
      {"the shape", [&] { floor->Transform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f)); }, TileFloorBackground::RippleShapeProperty},
      {"the pulse", [&] { floor->Flash(0.5f); }, TileFloorBackground::PulseStateProperty},
  };
  for (const auto& c : cases) {
    // Read before the change, so the comparison is with the settled value left by the previous
    // case.
    const Vector4 before = Pushed(c.property);
    c.change();
    Step();
    EXPECT_NE(Pushed(c.property), before) << c.what;
    engine::PropertyOverrides now;
    renderer->GetPropertyOverrides(now);
    ASSERT_EQ(now.Values().size(), order.size()) << c.what;
    // Comparing index by index catches a push that rebuilds the block or appends to it instead of
    // overwriting its entries in place.
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(now.Values()[i].first, order[i]) << c.what;
    EXPECT_EQ(now.GetColor(tint), engine::Color(0.5f, 0.5f, 1.0f, 1.0f)) << c.what;
    Step(60);  // everything running settles
  }
}

// Stands in for the floor and applies no cap, minimum or gap, so the recorded strengths are
// exactly what the relay sent. Positions are dropped.
struct Recorded final : ITileFloorSurface {
  std::vector<float> flashes;
  std::vector<float> ripples;
  void Flash(float s) override { flashes.push_back(s); }
  void Ripple(const Vector3&, float s) override { ripples.push_back(s); }
};

TEST(TileFloorRelayTest, SignalsBecomeFlashesAndRipples) {
  Quorvel::Core::EventBus bus;
  Recorded surface;
  auto config = std::make_shared<TileFloorConfig>();
  TileFloorImpactRelay relay(&bus, &surface, config, {});
  Quorvel::Signals::ObjectHitSignal hit;
  hit.Impulse = 6.0f;
  hit.IsFirstHit = true;
  bus.Publish(hit);
  EXPECT_FLOAT_EQ(surface.flashes.back(), 0.07f);
  EXPECT_FLOAT_EQ(surface.ripples.back(), 0.5f);
  // The flash starts at 0.15 and gains 0.01875 a step: three steps give 0.20625, eight give 0.3,
  // and twelve stay at 0.3. A break of zero steps flashes without a ripple.
  const struct {
    int steps;
    float flash;
    int ripples;
    float strength;
  } breaks[] = {{0, 0.15f, 0, 0.0f}, {3, 0.20625f, 1, 0.75f}, {8, 0.3f, 1, 1.0f}, {12, 0.3f, 1, 1.0f}};
  for (const auto& c : breaks) {
    // Emptied for each break so that the size is this break's own count; flashes are only read
    // from the back and may pile up.
    surface.ripples.clear();
    Quorvel::Signals::ObjectBrokenSignal broken;
    broken.SizeSteps = c.steps;
    bus.Publish(broken);
    EXPECT_NEAR(surface.flashes.back(), c.flash, 1e-5f) << c.steps;
    ASSERT_EQ(static_cast<int>(surface.ripples.size()), c.ripples) << c.steps;
    if (c.ripples) {
      EXPECT_NEAR(surface.ripples.back(), c.strength, 1e-5f);
    }
  }
  bus.Publish(Quorvel::Signals::BallLandedSignal(Vector3(), false));
  EXPECT_FLOAT_EQ(surface.ripples.back(), 0.85f);
  bus.Publish(Quorvel::Signals::BallLandedSignal(Vector3(), true));
  EXPECT_FLOAT_EQ(surface.ripples.back(), 0.55f);
  relay.Dispose();
  // The second call checks that disposing twice is harmless.
  relay.Dispose();
  const std::size_t before = surface.flashes.size();
  bus.Publish(hit);
  EXPECT_EQ(surface.flashes.size(), before) << "nothing after Dispose";
}

TEST(TileFloorRelayTest, AMissingArgumentIsNamed) {
  Quorvel::Core::EventBus bus;
  Recorded surface;
  auto config = std::make_shared<TileFloorConfig>();
  // Returns the exception's text, or an empty string when nothing was thrown, so a constructor
  // that accepts a null fails the comparison.
  const auto named = [](auto build) {
    try {
      build();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(named([&] { TileFloorImpactRelay r(nullptr, &surface, config, {}); }), "bus");
  // Surface and config are both null here, which fixes the order of the checks: the surface is
  // reported first.
  EXPECT_EQ(named([&] { TileFloorImpactRelay r(&bus, nullptr, nullptr, {}); }), "surface");
  EXPECT_EQ(named([&] { TileFloorImpactRelay r(&bus, &surface, nullptr, {}); }), "config");
}

TEST_F(TileFloorTest, TheFloorRegistersAndListensOnceItStarts) {
  ITileFloorSurface* surface = nullptr;
  ASSERT_TRUE(Quorvel::Core::GameServices::TryGet(surface));
  // The cast matters: the service holds an interface pointer, whose address may differ from that
  // of the whole component.
  EXPECT_EQ(surface, static_cast<ITileFloorSurface*>(floor));
  EXPECT_TRUE(floor->HasRelay());
  Quorvel::Signals::ObjectHitSignal hit;
  hit.Impulse = 12.0f;
  // No frame runs between the signal and the check, so the relay must act during Publish. Twice
  // the impulse of the relay test gives twice its 0.07 flash.
  bus.Publish(hit);
  EXPECT_FLOAT_EQ(floor->FlashLevel(), 0.14f);
  floor->SetEnabled(false);
  EXPECT_FALSE(floor->HasRelay());
}

}  // namespace
