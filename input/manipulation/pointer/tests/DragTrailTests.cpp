// Drag trails: widths and spacing, the trail limits, re-touching while fading, the fade's
// alpha, cancelled touches and the bounded pool.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "input/core/tests/InputTestSupport.h"
#include "input/manipulation/pointer/DragTrailInput.h"

namespace CoreModules::InputManagerSystem::Pointer::test {
namespace {

using engine::Vector2;

// Records each ended trail as "id:points" in `ended`, which keeps growing for the whole test.
class DragTrailTest : public InputManagerSystem::test::InputTest {
 protected:
  DragTrailTest() { AddManager(); }
  // Settings made in `edit` are in place before activation, which matters for pool size and
  // pooling. The end handler is attached afterwards and captures the fixture.
  DragTrailInput& Trails(const std::type_identity_t<std::function<void(DragTrailInput&)>>& edit = {}) {
    engine::Object& o = engine::Object::Create("Trails");
    o.SetActive(false);
    auto& t = o.AddComponent<DragTrailInput>();
    if (edit) edit(t);
    o.SetActive(true);
    t.OnTrailEnded() += [this](int id, int points) { ended.push_back(std::to_string(id) + ":" + std::to_string(points)); };
    return t;
  }
  std::vector<std::string> ended;
};

TEST_F(DragTrailTest, LinesAreATenthWideAndClosePointsAreDropped) {
  auto& t = Trails();
  Begin(0, {500, 500});
  Move(0, {504, 500});  // 0.04 units: dropped
  // Spacing is measured from the last kept point, not the last pointer position: 510 is only 0.06
  // units from the dropped 504 but 0.1 from 500.
  Move(0, {510, 500});  // 0.1 units from the first: kept
  const auto* trail = t.GetTrail(0);
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->Points.size(), 2u);
  EXPECT_FLOAT_EQ(trail->LineRenderer->style.startWidth, 0.1f);
  EXPECT_EQ(trail->LineRenderer->PositionCount(), 2);
  End(0);
  // Widths have a floor of 1, so 0.5 reads back as 1.
  t.SetTrailWidth(0.5f);
  EXPECT_FLOAT_EQ(t.TrailWidth(), 1.0f);
}

TEST_F(DragTrailTest, TrailLimitsCountFadingTrailsAndSingleTouchWaitsForTheSetToEmpty) {
  struct Case {
    bool multi;
    int fingers;
    int expected;
  };
  // Six fingers meet the limit of five. With single touch, the second finger is refused although
  // the first has lifted, because the first trail is still fading.
  const Case cases[] = {{true, 6, 5}, {false, 2, 1}};
  for (const Case& c : cases) {
    auto& t = Trails([&](DragTrailInput& x) { x._supportMultiTouch = c.multi; });
    for (int id = 0; id < c.fingers; ++id) {
      Begin(id, {100.0f + 100.0f * static_cast<float>(id), 500});
      if (id == 0) End(0);  // the first one is fading, and still counts
    }
    EXPECT_EQ(t.ActiveTrailCount(), c.expected);
    // Finger 0 was lifted inside the loop above, so the remaining releases start at 1.
    for (int id = 1; id < c.fingers; ++id) Script().EndTouch(id);
    Step();
    engine::Object::Destroy(t.Owner());
    // Two seconds outlast the fade of about one second, so the next case starts with no trails
    // left over.
    rt.StepSeconds(2.0);
  }
}

TEST_F(DragTrailTest, AReleasedTrailFadesToHalfAlphaHalfWayAndReturnsToThePool) {
  auto& t = Trails();
  // Taken before the first trail borrows an object, so the final comparison shows that the object
  // came back.
  const int pooled = t.PooledCount();
  Begin(0, {500, 500});
  Move(0, {550, 500});
  Move(0, {600, 500});
  End(0);
  // The end is reported at the lift, before the fade has finished, with the points at 500, 550 and
  // 600.
  EXPECT_EQ(ended, (std::vector<std::string>{"0:3"}));
  // This raw pointer is read only while the trail is still fading; once the trail is back in the
  // pool the test no longer uses it.
  const auto* line = t.GetTrail(0)->LineRenderer.Get();
  // End has already run one frame of the fade, so that frame is taken off the half second.
  rt.StepSeconds(0.5 - 1.0 / 60.0);
  EXPECT_NEAR(line->style.startColor.a, 0.5f, 0.02f);
  // Together the waits pass 1.1 seconds, beyond the end of the fade.
  rt.StepSeconds(0.6);
  EXPECT_EQ(t.ActiveTrailCount(), 0);
  EXPECT_EQ(t.PooledCount(), pooled);
}

TEST_F(DragTrailTest, TouchingDownAgainWhileFadingReplacesTheOldTrail) {
  auto& t = Trails();
  Begin(3, {500, 500});
  Move(3, {560, 500});
  End(3);
  // Copied out before the second touch, because the entry for finger 3 is about to describe a
  // different trail.
  const auto old = t.GetTrail(3)->TrailObject;
  Begin(3, {100, 100});
  const auto* now = t.GetTrail(3);
  ASSERT_NE(now, nullptr);
  EXPECT_FALSE(now->IsFading);
  // The new trail starts with its own first point and inherits none of the old ones.
  EXPECT_EQ(now->Points.size(), 1u);
  EXPECT_FALSE(old->ActiveSelf());  // back in the pool
  End(3);
}

TEST_F(DragTrailTest, ACancelledTouchEndsItsTrail) {
  // Without a fade the trail is removed in the frame it ends, so the count can be checked straight
  // after the cancel.
  auto& t = Trails([](DragTrailInput& x) { x._fadeOut = false; });
  Begin(0, {500, 500});
  Move(0, {560, 500});
  Cancel(0);
  EXPECT_EQ(t.ActiveTrailCount(), 0);
  // A cancel is reported through the same event as a lift, with the point count intact.
  EXPECT_EQ(ended, (std::vector<std::string>{"0:2"}));
}

TEST_F(DragTrailTest, ThePoolNeverGrowsPastTheTrailsThatCanLiveAtOnce) {
  auto& t = Trails([](DragTrailInput& x) {
    // Five touches against a pool of two force extra objects to be made, which is what the bound
    // has to deal with later.
    x._poolSize = 2;
    x._fadeOut = false;
  });
  for (int id = 0; id < 5; ++id) Script().BeginTouch(id, {100.0f + 200.0f * static_cast<float>(id), 500});
  Step();
  EXPECT_EQ(t.ActiveTrailCount(), 5);
  t._maxSimultaneousTrails = 2;  // fewer trails from now on: the extra objects go
  for (int id = 0; id < 5; ++id) Script().EndTouch(id);
  Step();
  EXPECT_EQ(t.ActiveTrailCount(), 0);
  // Pool size and trail limit are both 2 by now, so three of the five returned objects are not
  // kept.
  EXPECT_EQ(t.PooledCount(), 2);
}

// The pool is filled when the component is made; a colour, width or material set later
// (a palette, a brush size, an ink) is what every new trail draws with, pooled or not.
TEST_F(DragTrailTest, ATrailTakenFromThePoolDrawsInTheStyleSetSinceThePoolWasMade) {
  // Both ways of obtaining a line object must give the same style, so the same checks run with and
  // without the pool.
  for (const bool pooling : {true, false}) {
    auto& t = Trails([&](DragTrailInput& x) { x._usePooling = pooling; });
    const auto ink = engine::Material::Create("Sprites/Default");
    t._trailMaterial = ink;
    t.SetTrailColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    t.SetTrailWidth(30.0f);
    Begin(0, {500, 500});
    const auto* trail = t.GetTrail(0);
    ASSERT_NE(trail, nullptr);
    const engine::LineRenderer& line = *trail->LineRenderer;
    EXPECT_EQ(line.style.startColor, engine::Color(1.0f, 0.0f, 0.0f, 1.0f)) << "pooling " << pooling;
    EXPECT_EQ(line.style.endColor, engine::Color(1.0f, 0.0f, 0.0f, 1.0f)) << "pooling " << pooling;
    // The width setting is in hundredths of a unit: 30 gives 0.3.
    EXPECT_FLOAT_EQ(line.style.startWidth, 0.3f) << "pooling " << pooling;
    // Guards the front() call below, which is undefined on an empty list.
    ASSERT_FALSE(line.SharedMaterials().empty());
    EXPECT_EQ(line.SharedMaterials().front(), ink) << "pooling " << pooling;
    End(0);
    engine::Object::Destroy(t.Owner());
    rt.StepSeconds(2.0);
  }
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::Pointer::test
