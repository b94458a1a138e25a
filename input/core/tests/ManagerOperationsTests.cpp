// The input manager's control, query, configuration and diagnostic operations.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "input/core/InputFilters.h"
#include "input/core/tests/InputTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using Lines = std::vector<std::string>;

// Exercises the calls a game makes on a manager around its touches: changing its configuration,
// filters and modes, and asking about fingers and drags. Configuration tests stroke the screen
// with QuickStroke and ask Tapped whether the change altered recognition; query tests leave
// fingers down and compare the answers. Tapped drains the event log, so each call judges the
// strokes since the previous one. The last tests clone and destroy a manager.
class ManagerOperationsTest : public InputTest {
 protected:
  ManagerOperationsTest() : manager(AddManager()) {}

  // A press at `from` released at `to` within a few frames.
  void QuickStroke(Vector2 from, Vector2 to) {
    Begin(0, from);
    Move(0, to);
    End(0);
  }
  bool Tapped() {
    bool tapped = false;
    // Matching at position 0 makes this a prefix test, so "Tap 0 x1" counts and "DoubleTap 0" does
    // not.
    for (const auto& line : log.Take()) tapped = tapped || line.rfind("Tap 0", 0) == 0;
    return tapped;
  }

  InputManager& manager;
};

TEST_F(ManagerOperationsTest, SetConfigurationCopiesTheRecordAndRecognitionUsesItAtOnce) {
  auto config = InputManagerConfig::CreateDefault();
  config->maxTapDistance = 80.0f;
  manager.SetConfiguration(config);
  EXPECT_NE(manager.GetConfiguration(), config);
  config->maxTapDistance = 1.0f;  // the caller's record is no longer read
  // The stroke is 50 pixels long: within the copied 80, beyond both the caller's 1 and the default
  // 30 used after the reset.
  QuickStroke({100, 100}, {150, 100});
  EXPECT_TRUE(Tapped());

  manager.ResetConfigurationToDefault();
  QuickStroke({100, 100}, {150, 100});
  EXPECT_FALSE(Tapped());

  manager.SetConfiguration(nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[InputManager] Cannot set null configuration!"));
  EXPECT_EQ(manager.GetConfiguration()->maxTapDistance, 30.0f);
}

TEST_F(ManagerOperationsTest, TheLiveConfigurationIsEditedInPlace) {
  manager.SetTapMaxDistance(80.0f);
  QuickStroke({100, 100}, {150, 100});
  EXPECT_TRUE(Tapped());
  // The returned record is the one recognition reads, so writing a field takes effect with no
  // setter call.
  manager.GetConfiguration()->maxTapDistance = 30.0f;
  QuickStroke({100, 100}, {150, 100});
  EXPECT_FALSE(Tapped());
}

TEST_F(ManagerOperationsTest, APartialApplyCopiesOnlyItsFields) {
  auto partial = InputManagerConfig::CreateDefault();
  partial->holdUpdateInterval = 0.5f;
  partial->maxTapCount = 7;
  partial->maxTapDistance = 50.0f;
  partial->enableMouseInput = false;
  const auto live = manager.GetConfiguration();
  manager.ApplyConfigurationPartial(partial);
  EXPECT_EQ(manager.GetConfiguration(), live);
  // These two keep their defaults although the partial record sets them, whereas the tap distance
  // and mouse switch below are taken over.
  EXPECT_FLOAT_EQ(live->holdUpdateInterval, 0.1f);
  EXPECT_EQ(live->maxTapCount, 3);
  EXPECT_FLOAT_EQ(live->maxTapDistance, 50.0f);
  EXPECT_FALSE(live->enableMouseInput);
  // 40 pixels passes the new limit of 50 but would fail the default 30.
  QuickStroke({100, 100}, {140, 100});
  EXPECT_TRUE(Tapped());
}

TEST_F(ManagerOperationsTest, SettersClampTheirValues) {
  manager.SetTapThreshold(-1.0f);
  manager.SetSwipeMinVelocity(-5.0f);
  manager.SetLongTapDuration(0.0f);
  manager.SetMaxFlickDuration(0.0f);
  manager.SetMaxMovementDistance(-3.0f);
  const auto c = manager.GetConfiguration();
  EXPECT_EQ(c->maxTapDuration, 0.0f);
  EXPECT_EQ(c->swipeMinVelocity, 0.0f);
  // These two durations have a floor above zero: 0 becomes 0.1 for a long tap and 0.01 for a
  // flick. The negative distance, velocity and tap duration stop at 0 instead.
  EXPECT_FLOAT_EQ(manager.LongTapConfig()->minLongTapDuration, 0.1f);
  EXPECT_FLOAT_EQ(manager.FlickConfig()->maxFlickDuration, 0.01f);
  EXPECT_EQ(manager.LongTapConfig()->maxLongTapDistance, 0.0f);
  EXPECT_EQ(&manager.GestureConfigs(), &manager.GestureConfigs());
}

TEST_F(ManagerOperationsTest, GestureSwitchesCoverSixTypes) {
  manager.SetGestureEnabled(GestureType::Flick, false);
  EXPECT_FALSE(manager.IsGestureEnabled(GestureType::Flick));
  manager.SetGestureEnabled(GestureType::Swipe, false);
  EXPECT_FALSE(manager.GetConfiguration()->enableSwipeGestures);
  // Without an argument the query still answers true with two types off, and turns false after
  // DisableGesture.
  EXPECT_TRUE(manager.IsGestureEnabled());
  manager.DisableGesture();
  EXPECT_FALSE(manager.IsGestureEnabled());
  manager.EnableGesture();
  EXPECT_TRUE(manager.IsGestureEnabled(GestureType::Rotate));
  // The switches gate the queries only: a disabled tap is still recognised.
  manager.SetGestureEnabled(GestureType::Tap, false);
  QuickStroke({100, 100}, {100, 100});
  EXPECT_TRUE(Tapped());
}

TEST_F(ManagerOperationsTest, QueriesAnswerFromTheFirstActiveFinger) {
  EXPECT_EQ(manager.GetCurrentScreenPosition(), Vector2::zero());
  EXPECT_EQ(manager.GetDragDirectionNormalized(), Vector2::zero());
  EXPECT_EQ(manager.GetInputByFingerID(3), nullptr);
  Begin(0, {100, 100});
  Begin(1, {400, 100});
  EXPECT_EQ(manager.ActiveInputCount(), 2);
  EXPECT_EQ(manager.GetCurrentScreenPosition(), Vector2(100, 100));
  EXPECT_EQ(manager.GetDragAngleDegrees(), 0.0f);
  EXPECT_EQ(manager.GetDragDirectionNormalized(), Vector2::zero());
  EXPECT_TRUE(manager.IsInputAtPosition({130, 140}));  // exactly 50 px away
  EXPECT_FALSE(manager.IsInputAtPosition({130, 141}));
  Move(0, {100, 160});
  EXPECT_EQ(manager.GetDragDirection(), Vector2(0, 60));
  EXPECT_EQ(manager.GetDragDirectionNormalized(), Vector2(0, 1));
  EXPECT_NEAR(manager.GetDragAngleDegrees(), 90.0f, 1e-4f);
  EXPECT_FLOAT_EQ(manager.GetTotalDragDistance(), 60.0f);
  EXPECT_EQ(manager.GetDeltaPosition(), Vector2::zero()) << "outside a drag handler the positions agree";
  // Measured from the frame in which finger 0 touched; the second finger's touch and the move each
  // took one frame of 1/60 s.
  EXPECT_NEAR(manager.GetDragDuration(), 2.0f / 60.0f, 1e-4f);
  // Finger 1 is active but has not moved, so it does not count as dragging.
  EXPECT_EQ(manager.GetDragFingerCount(), 1);
  EXPECT_TRUE(manager.IsDragging());
  EXPECT_TRUE(manager.IsDragInBounds({0, 0, 200, 200}));
  EXPECT_FALSE(manager.IsDragInBounds({0, 0, 100, 160}));  // maximum edges are outside
  EXPECT_EQ(manager.GetDragScreenCenter(), Vector2(100, 160));
}

TEST_F(ManagerOperationsTest, InsideADragHandlerTheDeltaIsTheMovesDelta) {
  Vector2 seen;
  // Each raise overwrites the value, so what remains is the last move, from 120 to 127. It has to
  // be read in here, before the two positions agree again.
  manager.OnDragging() += [&](const std::shared_ptr<DragData>&) { seen = manager.GetDeltaPosition(); };
  Begin(0, {100, 100});
  Move(0, {120, 100});
  Move(0, {127, 100});
  EXPECT_EQ(seen, Vector2(7, 0));
}

TEST_F(ManagerOperationsTest, TheDragFingerListIsReusedAndRefilled) {
  Begin(0, {100, 100});
  Begin(1, {500, 500});
  // Both moves are queued before a single step, so the fingers start dragging in the same frame.
  Script().MoveTouch(0, {200, 100});
  Script().MoveTouch(1, {600, 500});
  Step();
  // Held by reference: the next call refills this same vector, so a caller that needs the old list
  // must copy it first.
  const std::vector<int>& first = manager.GetActiveDragFingers();
  EXPECT_EQ(first, (std::vector<int>{0, 1}));
  End(1);
  const std::vector<int>& second = manager.GetActiveDragFingers();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second, (std::vector<int>{0}));
}

TEST_F(ManagerOperationsTest, GetInputByFingerIDRefusesAFingerAtTheOrigin) {
  Begin(4, {0, 0});
  EXPECT_NE(manager.GetInputData(4), nullptr);
  // This query treats (0, 0) as no position, while GetInputData still finds the finger; one pixel
  // of movement is enough to make the two agree.
  EXPECT_EQ(manager.GetInputByFingerID(4), nullptr);
  Move(4, {1, 0});
  EXPECT_EQ(manager.GetInputByFingerID(4), manager.GetInputData(4));
}

TEST_F(ManagerOperationsTest, IsInputOnObjectNeedsThreeDModeAndAHit) {
  engine::Object& target = engine::Object::Create("Target");
  target.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
  engine::PhysicsWorld::Current();
  // The screen centre maps onto the target at the world origin, in front of the camera at z = -10.
  Begin(0, {500, 500});
  EXPECT_FALSE(manager.IsInputOnObject(&target));  // 2D mode
  manager.SetCurrentMode(InputMode::ThreeD);
  EXPECT_TRUE(manager.IsInputOnObject(&target));
  EXPECT_FALSE(manager.IsInputOnObject(nullptr));
  Move(0, {900, 900});
  EXPECT_FALSE(manager.IsInputOnObject(&target));
  // A hit fills the record's hit fields.
  Move(0, {500, 500});
  const auto record = manager.GetInputData(0);
  EXPECT_EQ(record->HitObject.Get(), &target);
  // The box is 2 deep around z = 0, so the ray from z = -10 meets its near face at -1.
  EXPECT_NEAR(record->WorldPosition.z, -1.0f, 1e-3f);
}

TEST_F(ManagerOperationsTest, FingersGetAFilterOfTheDefaultFiltersKind) {
  manager.SetFilteringPreset(FilteringPreset::HeavySmoothing);
  // The finger's own filter (smoothing 0.3) starts where the finger touches.
  Begin(0, {100, 100});
  EXPECT_EQ(manager.GetCurrentScreenPosition(), Vector2(100, 100));
  Move(0, {200, 100});
  // Each step covers 0.3 of the remaining gap: 100 + 0.3 * 100 = 130, then 130 + 0.3 * 170 = 181.
  EXPECT_NEAR(manager.GetCurrentScreenPosition().x, 130.0f, 1e-3f);
  Move(0, {300, 100});
  EXPECT_NEAR(manager.GetCurrentScreenPosition().x, 181.0f, 1e-3f);
  // A new default filter leaves this finger's own filter in place.
  manager.SetDefaultInputFilter(nullptr);
  Move(0, {400, 100});
  EXPECT_NEAR(manager.GetCurrentScreenPosition().x, 181.0f + 0.3f * 219.0f, 1e-3f);
  // A new preset drops it: the finger falls back to the default filter.
  manager.SetFilteringPreset(FilteringPreset::None);
  Move(0, {500, 100});
  EXPECT_EQ(manager.GetCurrentScreenPosition(), Vector2(500, 100));
}

TEST_F(ManagerOperationsTest, DiagnosticsReachTheProfilerPriorityManagerAndPools) {
  const std::string pools = manager.GetPoolStatistics();
  EXPECT_EQ(pools.rfind("=== InputDataPool Statistics ===\n", 0), 0u);
  EXPECT_NE(pools.find("[Pool<InputData>] Available: 20, Active: 0, Total: 20\n"), std::string::npos);
  EXPECT_NE(pools.find("[Pool<MultiTouchData>] Available: 20, Active: 0, Total: 20\n"), std::string::npos);

  manager.SetGestureConflictMode(ConflictResolutionMode::AllowAll);
  manager.SetGesturePriority(GestureType::Tap, 99);
  EXPECT_NE(manager.GetPriorityDebugInfo().find("Conflict Mode: AllowAll\n"), std::string::npos);

  manager.SetProfilingEnabled(true);
  EXPECT_TRUE(InputPerformanceProfiler::Instance().IsEnabled());
  EXPECT_EQ(manager.GetPerformanceMetrics().FramesProfiled, 0);
  // The profiler is a single shared instance, so switching it off here keeps it from staying on
  // for later tests.
  manager.SetProfilingEnabled(false);
  EXPECT_FALSE(InputPerformanceProfiler::Instance().IsEnabled());
}

TEST_F(ManagerOperationsTest, AnInstantiatedManagerSetsItselfUpWithItsOwnConfiguration) {
  manager.SetTapMaxDistance(80.0f);
  engine::Object& clone = engine::Object::Instantiate(manager.Owner());
  InputManager* copy = clone.GetComponent<InputManager>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsInitialized());
  EXPECT_NE(copy->GetConfiguration(), manager.GetConfiguration());
  EXPECT_FLOAT_EQ(copy->GetConfiguration()->maxTapDistance, 80.0f);
  int began = 0;
  // The log listens to the original manager alone, so the copy gets a handler of its own. One
  // scripted touch reaches both managers.
  copy->OnInputBegan() += [&](const std::shared_ptr<InputData>&) { ++began; };
  Begin(0, {100, 100});
  EXPECT_EQ(began, 1);
  EXPECT_EQ(copy->ActiveInputCount(), 1);
}

TEST_F(ManagerOperationsTest, DestroyingTheManagerDropsItsHandlers) {
  int calls = 0;
  manager.OnInputBegan() += [&](const std::shared_ptr<InputData>&) { ++calls; };
  engine::Object::Destroy(manager.Owner());
  // A frame passes before the touch so that the destruction has taken effect; the manager
  // reference must not be used from here on.
  Step();
  Begin(0, {100, 100});
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
