// The profiler and optimiser, the allocation and component caches, ray-cast optimisation and
// the debug overlay.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "input/core/AllocationReducer.h"
#include "input/core/CachedComponentBase.h"
#include "input/core/ComponentCache.h"
#include "input/core/InputDebugVisualizer.h"
#include "input/core/InputManagerOptimizer.h"
#include "input/core/InputPerformanceProfiler.h"
#include "input/core/RaycastOptimizer.h"
#include "input/core/tests/InputTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using Lines = std::vector<std::string>;

// Runs the profiler against a runtime with a manual clock, so measured times are exact numbers and
// not the speed of the machine. The destructor body runs before the members go, so the runtime
// still exists when the profiler is disabled.
class ProfilerTest : public ::testing::Test {
 protected:
  ProfilerTest() { profiler.Enable(); }
  ~ProfilerTest() override { profiler.Disable(); }
  // One frame whose section takes `ms` on the runtime's clock.
  void Frame(ProfilerSection section, double ms) {
    // Stepping first gives each sample its own engine frame. The clock then moves between begin
    // and end only, and OnFrameEnd closes the frame so the next sample lands in a new slot.
    rt.Step();
    profiler.BeginSection(section);
    rt.ManualClockOrNull()->Advance(ms / 1000.0);
    profiler.EndSection();
    profiler.OnFrameEnd();
  }
  engine::Runtime rt;
  // Must stay declared after the runtime: Instance() throws when no runtime exists, and members
  // are initialised in declaration order.
  InputPerformanceProfiler& profiler = InputPerformanceProfiler::Instance();
};

TEST_F(ProfilerTest, NothingRecordedIsExcellent) {
  const PerformanceMetrics& m = profiler.GetMetrics();
  // The metrics are one reused object, so a reference kept from an earlier call shows later
  // values.
  EXPECT_EQ(&m, &profiler.GetMetrics());
  EXPECT_EQ(m.TotalAverageMs, 0.0f);
  // With every section at zero there is no real bottleneck, and the answer falls back to
  // InputProcessing.
  EXPECT_EQ(m.Bottleneck, ProfilerSection::InputProcessing);
  const std::string report = profiler.GenerateReport();
  EXPECT_NE(report.find("║ ASSESSMENT: 🟢 EXCELLENT - Zero allocation, < 0.5ms"), std::string::npos) << report;
  EXPECT_EQ(report.rfind("╔══", 0), 0u);
}

TEST_F(ProfilerTest, AveragesMaximaBottleneckAndReport) {
  Frame(ProfilerSection::Raycast, 1);
  Frame(ProfilerSection::Raycast, 2);
  Frame(ProfilerSection::Raycast, 4);
  const PerformanceMetrics& m = profiler.GetMetrics();
  // The mean is (1 + 2 + 4) / 3 = 2.333, taken over the frames recorded so far and not over the
  // full length of the ring.
  EXPECT_NEAR(m.AverageRaycastMs, 7.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(m.MaxRaycastMs, 4.0f, 1e-3f);
  // The total adds up the section averages. Only ray casts were timed, so it equals theirs.
  EXPECT_NEAR(m.TotalAverageMs, 7.0f / 3.0f, 1e-3f);
  EXPECT_EQ(m.Bottleneck, ProfilerSection::Raycast);
  EXPECT_EQ(m.FramesProfiled, 3);
  EXPECT_EQ(InputPerformanceProfiler::Assess(m), "🟠 WARNING - Consider optimization");
  const std::string report = profiler.GenerateReport();
  // The padding is part of the expected text, because the right border of the box has to line up
  // for any number.
  EXPECT_NE(report.find("║ Frames Profiled:                                        3 ║\n"), std::string::npos) << report;
  EXPECT_NE(report.find("║ Raycast                     2.333      4.000          ║\n"), std::string::npos) << report;
  EXPECT_NE(report.find("║ BOTTLENECK: Raycast                                      ║\n"), std::string::npos) << report;
}

TEST_F(ProfilerTest, TheRingKeepsSixtyFramesAndTheLaterSampleOfAFrame) {
  for (int i = 0; i < 60; ++i) Frame(ProfilerSection::EventDispatch, 1);
  Frame(ProfilerSection::EventDispatch, 61);  // replaces the first frame's sample
  // The ring now holds 59 samples of 1 ms and one of 61 ms, which averages 120 / 60 = 2 ms.
  EXPECT_NEAR(profiler.GetMetrics().AverageEventDispatchMs, (59.0f + 61.0f) / 60.0f, 1e-2f);
  // Two samples of one section within one frame, 3 ms and then 1 ms. The later one replaces the
  // earlier; they are neither summed nor compared.
  profiler.BeginSection(ProfilerSection::GestureRecognition);
  rt.ManualClockOrNull()->Advance(0.003);
  profiler.EndSection();
  profiler.BeginSection(ProfilerSection::GestureRecognition);
  rt.ManualClockOrNull()->Advance(0.001);
  profiler.EndSection();
  // An empty action is allowed and runs nothing; the call reports the section's value from the
  // last closed frame, which had no sample of this kind. Once OnFrameEnd closes the current frame,
  // the same call finds the 1 ms.
  EXPECT_NEAR(profiler.MeasureAction(ProfilerSection::GestureRecognition, {}), 0.0f, 1e-3f)
      << "the last sample is the previous frame's slot";
  profiler.OnFrameEnd();
  EXPECT_NEAR(profiler.MeasureAction(ProfilerSection::GestureRecognition, {}), 1.0f, 1e-2f);
}

TEST_F(ProfilerTest, DisabledItMeasuresNothingButRunsActions) {
  profiler.Disable();
  bool ran = false;
  // Callers wrap real work in MeasureAction, so the action must run even when nothing is timed.
  EXPECT_EQ(profiler.MeasureAction(ProfilerSection::Raycast, [&] { ran = true; }), 0.0f);
  EXPECT_TRUE(ran);
  profiler.Toggle();
  EXPECT_TRUE(profiler.IsEnabled());
  profiler.RecordAllocation(3);
  profiler.RecordAllocation();
  // 3 plus the default argument of 1. The estimate adds up within one engine frame.
  EXPECT_EQ(profiler.GetMetrics().EstimatedAllocationsPerFrame, 4);
  rt.Step();
  profiler.RecordAllocation(2);
  EXPECT_EQ(profiler.GetMetrics().EstimatedAllocationsPerFrame, 2) << "a new engine frame restarts the estimate";
}

// A second runtime in the same process gets a fresh profiler and leaves the first one's alone.
TEST(ProfilerPerRuntimeTest, EachRuntimeKeepsItsOwnProfiler) {
  // Has to come before the first runtime is created, as this is the only point at which none
  // exists.
  EXPECT_THROW(InputPerformanceProfiler::Instance(), std::logic_error) << "no runtime, no profiler";
  engine::Runtime first;
  InputPerformanceProfiler& outer = InputPerformanceProfiler::Instance();
  outer.Enable();
  outer.OnFrameEnd();
  {
    // While it lives, the second runtime is the current one, so Instance() resolves to its
    // profiler. Leaving the block makes the first runtime current again.
    engine::Runtime second;
    InputPerformanceProfiler& inner = InputPerformanceProfiler::Instance();
    EXPECT_NE(&inner, &outer);
    EXPECT_FALSE(inner.IsEnabled());
    EXPECT_EQ(inner.TotalFramesProfiled(), 0);
    inner.Enable();
    // Three frames go to the inner profiler, so the outer count of 1 below shows that nothing
    // leaked across.
    for (int i = 0; i < 3; ++i) inner.OnFrameEnd();
    inner.Disable();
  }
  EXPECT_EQ(&InputPerformanceProfiler::Instance(), &outer);
  EXPECT_TRUE(outer.IsEnabled());
  EXPECT_EQ(outer.TotalFramesProfiled(), 1);
}

TEST(InputManagerOptimizerTest, SharedArraysGrowOnlyWhenNeeded) {
  InputManagerOptimizer o(10);
  // The requested 10 is rounded up to the next power of two.
  EXPECT_EQ(o.Capacity(), 16);
  auto& touches = o.GetTouchArray(5);
  // A request for 5 returns the whole shared array of 10, so callers must keep their own count and
  // not go by size(). A larger request grows it to exactly that length, 12 and not 16.
  EXPECT_EQ(touches.size(), 10u);
  EXPECT_EQ(&o.GetTouchArray(5), &touches);
  EXPECT_EQ(o.GetTouchArray(12).size(), 12u);
  o.GetTempFingerIDList().push_back(4);
  // Each call clears the shared list before returning it. Values pushed through an earlier
  // reference are gone, so two users cannot hold it at once.
  EXPECT_TRUE(o.GetTempFingerIDList().empty());
  EXPECT_TRUE(InputManagerOptimizer::IsWithinDistance({0, 0}, {3, 3.9f}, 5));
  // The distance here is exactly 5, and the limit itself is excluded.
  EXPECT_FALSE(InputManagerOptimizer::IsWithinDistance({0, 0}, {3, 4}, 5));
  EXPECT_EQ(InputManagerOptimizer::BuildDebugString("Fingers: ", 1, 2.5f, "x"), "Fingers: 1, 2.5, x");
}

TEST(AllocationReducerTest, SharedArraysInternedTextAndCallables) {
  // The caches are static and outlive a test, so they are cleared before and after to keep tests
  // independent.
  AllocationReducer::ClearAllCaches();
  const auto eight = AllocationReducer::GetArray<int>(8);
  // A smaller request gets the existing larger array, contents and all, so its size is a minimum
  // and not the length asked for.
  EXPECT_EQ(AllocationReducer::GetArray<int>(4), eight);
  const auto sixteen = AllocationReducer::GetArray<int>(16);
  // Growing replaces the cached array instead of resizing it. Shared ownership keeps the old one
  // alive for its holders, and later requests for 8 get the array of 16.
  EXPECT_NE(sixteen, eight);
  EXPECT_EQ(eight->size(), 8u) << "an earlier holder keeps its array";
  EXPECT_EQ(AllocationReducer::GetArray<int>(8), sixteen);

  // Two separate strings with equal text, so equal data pointers below prove that both resolve to
  // one interned copy.
  const std::string first = "zone";
  const std::string second = "zone";
  const std::string_view a = AllocationReducer::Intern(first);
  EXPECT_EQ(AllocationReducer::Intern(second).data(), a.data());
  EXPECT_TRUE(AllocationReducer::Intern("").empty());

  int key = 0;
  // The entry is found by the address of key together with the callable's type. The same key with
  // another signature gives null, as does a null key.
  AllocationReducer::CacheDelegate<std::function<int()>>(&key, [] { return 7; });
  EXPECT_EQ((*AllocationReducer::GetCachedDelegate<std::function<int()>>(&key))(), 7);
  EXPECT_FALSE(AllocationReducer::GetCachedDelegate<std::function<void()>>(&key));
  EXPECT_FALSE(AllocationReducer::GetCachedDelegate<std::function<int()>>(nullptr));

  const std::pair<int, int> powers[] = {{0, 0}, {1, 1}, {10, 16}, {16, 16}, {17, 32}};
  // Exact powers stay as they are (16 gives 16), one more doubles (17 gives 32), and 0 stays 0.
  for (const auto& [n, p] : powers) EXPECT_EQ(AllocationReducer::NextPowerOfTwo(n), p) << n;
  std::string builder;
  EXPECT_EQ(AllocationOptimizationExtensions::AppendValues(builder, 1, 2, 3), "1, 2, 3");
  EXPECT_EQ(AllocationReducer::Format("{0}-{1}", 4, "b"), "4-b");
  AllocationReducer::ClearAllCaches();
}

TEST(OptimizedLoggerTest, OnlyErrorsReachTheLog) {
  engine::LogCapture log;
  OptimizedLogger::SetLoggingEnabled(false);
  OptimizedLogger::Log("quiet");
  OptimizedLogger::LogWarning("quiet");
  OptimizedLogger::LogFormat("{0}", 1);
  OptimizedLogger::LogError("[Touch] broken");
  // The switch is global, so it is put back for the tests that follow.
  OptimizedLogger::SetLoggingEnabled(true);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Entries()[0].message, "[Touch] broken");
}

class CachedThing : public CachedComponentBase {};

TEST(ComponentCacheTest, CachesHoldHandlesThatReadAsMissing) {
  engine::Runtime rt;
  engine::Object& o = engine::Object::Create("Holder");
  auto& camera = o.AddComponent<engine::Camera>();
  ComponentCache cache(o);
  EXPECT_EQ(cache.Get<engine::Camera>(), &camera);
  EXPECT_TRUE(cache.IsCached<engine::Camera>());
  EXPECT_EQ(cache.GetDebugInfo(), "ComponentCache for 'Holder':\nCached Components: 1\n  - Camera\n");
  try {
    // The success path must throw before reaching FAIL. The text names both the component type and
    // the object, so a missing component can be traced from the message alone.
    cache.GetRequired<engine::BoxCollider>();
    FAIL() << "expected a failure";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Required component BoxCollider not found on Holder");
  }
  engine::Object::Destroy(camera);
  // Destruction is followed by a step so that the camera is really gone when the cache is asked
  // again.
  rt.Step();
  // The entry remains but no longer yields a component, so IsCached does not promise that Get
  // returns one.
  EXPECT_TRUE(cache.IsCached<engine::Camera>());
  EXPECT_EQ(cache.Get<engine::Camera>(), nullptr) << "a destroyed component reads as missing";
  cache.PrecacheAll<engine::BoxCollider, int>();
  // Precaching a component the object lacks, or a type that is no component at all, must not add
  // to the count.
  EXPECT_EQ(cache.CachedCount(), 1);

  ComponentCache& shared = ComponentCacheExtensions::GetComponentCache(o);
  // Both calls must return one cache per object, so components looked up from different places
  // share their results.
  EXPECT_EQ(&shared, &ComponentCacheExtensions::GetComponentCache(o));
  CachedThing& thing = o.AddComponent<CachedThing>();
  EXPECT_EQ(ComponentCacheExtensions::GetComponentCached<CachedThing>(o), &thing);
  EXPECT_EQ(thing.Cache().Get<CachedThing>(), &thing);
  EXPECT_EQ(&thing.CachedTransform(), &o.Transform());
  engine::Object::Destroy(o);
  rt.Step();
  // The object's entry went with its cached component; a new object starts afresh.
  engine::Object& other = engine::Object::Create("Other");
  EXPECT_EQ(ComponentCacheExtensions::GetComponentCache(other).CachedCount(), 0);
}

// Places a box of size 2 in the scene so that the screen point (500, 500) hits it, while (900,
// 500) passes beside it.
class RaycastTest : public InputTest {
 protected:
  RaycastTest() {
    engine::Object& box = engine::Object::Create("Box");
    box.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    target = &box;
    engine::PhysicsWorld::Current();
  }
  engine::Object* target = nullptr;
};

TEST_F(RaycastTest, TheCacheServesAFingerWithinFivePixelsInOneFrame) {
  RaycastCache cache(camera, engine::Layers::Everything, 100, false);
  Step();
  std::shared_ptr<RaycastCacheEntry> entry;
  EXPECT_TRUE(cache.Raycast(0, {500, 500}, entry));
  EXPECT_EQ(entry->HitObject.Get(), target);
  // 4 pixels from the cached point is within the tolerance, so the stored hit is reused and no
  // cast is made.
  EXPECT_TRUE(cache.Raycast(0, {504, 500}, entry));
  EXPECT_EQ(cache.TotalRaycasts(), 1);
  EXPECT_EQ(cache.CacheHits(), 1);
  EXPECT_FALSE(cache.Raycast(0, {900, 500}, entry));  // 400 px away: cast again, a miss
  EXPECT_EQ(cache.TotalRaycasts(), 2);
  // A cast that hits nothing still reports a point, at the end of the 100 unit ray: z = -9.7 + 100
  // = 90.3.
  EXPECT_NEAR(entry->WorldPosition.z, -9.7f + 100.0f, 1e-2f);
  // A second owner keeps the entry observable after the cache has dropped it.
  const auto held = entry;
  Step();
  cache.Raycast(0, {900, 500}, entry);
  EXPECT_EQ(cache.CacheMisses(), 3) << "the next frame casts again";
  // The first cast counts as a miss too, since nothing was cached then. The rate divides hits by
  // lookups, 1 / (1 + 3) = 25%, and not by the total, which counts casts.
  EXPECT_EQ(cache.GetStatistics(), "[RaycastCache] Total: 3, Hits: 1, Misses: 3, Hit Rate: 25.0%");
  cache.Raycast(1, {500, 500}, entry);
  Step(2);
  cache.Raycast(1, {500, 500}, entry);  // finger 0's entry is two frames old now: evicted
  // Eviction resets the entry even though the test still holds it. A caller that needs a result
  // beyond the current frame must copy the values and not keep the pointer.
  EXPECT_EQ(held->FrameNumber, -1) << "the evicted entry was reset for the pool";
}

TEST_F(RaycastTest, WithoutACameraEveryCastMisses) {
  RaycastCache cache(nullptr, engine::Layers::Everything, 100, false);
  std::shared_ptr<RaycastCacheEntry> entry;
  EXPECT_FALSE(cache.Raycast(0, {500, 500}, entry));
  // An entry is delivered for a miss as well, so callers may read IsHit without checking for null,
  // and the attempt is counted.
  ASSERT_TRUE(entry);
  EXPECT_FALSE(entry->IsHit);
  EXPECT_EQ(cache.TotalRaycasts(), 1);
}

TEST_F(RaycastTest, TheTriggerNeedsTimeAndMovement) {
  SmartRaycastTrigger trigger;
  // With no checks made, the skip rate has to be 0 and not the result of dividing by zero.
  EXPECT_EQ(trigger.GetStatistics(), "[SmartRaycastTrigger] Total Checks: 0, Raycasts: 0, Skipped: 0, Skip Rate: 0.0%");
  EXPECT_TRUE(trigger.ShouldRaycast(0, {0, 0}));
  rt.Step(0.01);
  // 50 pixels is far enough, but only 0.01 s have passed, so the check is declined. After 0.06 s a
  // move of 10 pixels is granted, and 0.3 s without movement is declined again.
  EXPECT_FALSE(trigger.ShouldRaycast(0, {50, 0}));
  rt.Step(0.05);
  EXPECT_TRUE(trigger.ShouldRaycast(0, {10, 0}));
  rt.Step(0.3);
  EXPECT_FALSE(trigger.ShouldRaycast(0, {10, 0}));
  trigger.OnFingerUp(0);
  EXPECT_TRUE(trigger.ShouldRaycast(0, {10, 0}));
  // After a lift, repeated checks at the same point are granted without waiting. OnFingerDown ends
  // that by recording the point, so the next check there is declined.
  EXPECT_TRUE(trigger.ShouldRaycast(0, {10, 0}));
  trigger.OnFingerDown(0, {10, 0});
  EXPECT_FALSE(trigger.ShouldRaycast(0, {10, 0}));
  trigger.SetPositionThreshold(-3);
  EXPECT_EQ(trigger.PositionThreshold(), 0.0f);
  // Seven checks were made and three declined: too early, not moved, and directly after the finger
  // went down.
  EXPECT_FLOAT_EQ(trigger.SkipRate(), 3.0f / 7.0f);
}

TEST_F(RaycastTest, TheOptimizerCombinesItsParts) {
  RaycastOptimizationConfig none;
  none.EnableRaycastCaching = none.EnableSmartTrigger = false;
  RaycastOptimizer plain(camera, none);
  // Disabled parts are not created, so their accessors return null and callers must test them.
  EXPECT_FALSE(plain.Cache() || plain.Trigger() || plain.BatchProcessor());
  std::shared_ptr<RaycastCacheEntry> a, b;
  EXPECT_TRUE(plain.Raycast(0, {500, 500}, a));
  EXPECT_TRUE(plain.Raycast(0, {500, 500}, b));
  EXPECT_NE(a, b) << "direct casts make new entries";

  RaycastOptimizer smart(camera, RaycastOptimizationConfig{});
  EXPECT_TRUE(smart.Raycast(0, {500, 500}, a));
  EXPECT_TRUE(smart.Raycast(0, {501, 500}, b)) << "declined by the trigger, answered by the cache";
  EXPECT_EQ(a, b);
  EXPECT_EQ(smart.Cache()->TotalRaycasts(), 1);

  BatchRaycastProcessor batch(camera, engine::Layers::Everything, 100);
  batch.AddRequest(0, {900, 900});
  // A second request for the same finger replaces the first. The hit below belongs to the centre
  // of the screen area where the box is, not to the earlier point.
  batch.AddRequest(0, {500, 500});
  batch.ProcessBatch();
  std::shared_ptr<RaycastCacheEntry> result;
  ASSERT_TRUE(batch.GetResult(0, result));
  EXPECT_TRUE(result->IsHit);
  // A finger that made no request has no result, which is reported as false.
  EXPECT_FALSE(batch.GetResult(1, result));
}

// Puts an overlay next to a manager and inspects the shapes and text lines it produces, so nothing
// has to be drawn. The manager is made in the initialiser list, before the overlay that will look
// for it.
class VisualizerTest : public InputTest {
 protected:
  VisualizerTest() : manager(AddManager()) {
    engine::Object& o = engine::Object::Create("Overlay");
    visualizer = &o.AddComponent<InputDebugVisualizer>();
  }
  // Builds a fresh overlay on each call and counts shapes of one kind. The optional colour
  // separates parts drawn with the same kind, such as circles and velocity arrows.
  int Count(OverlayShape::Kind kind, const engine::Color* color = nullptr) const {
    std::vector<OverlayShape> shapes;
    visualizer->BuildOverlay(shapes);
    int n = 0;
    for (const auto& s : shapes) n += s.kind == kind && (!color || s.color == *color) ? 1 : 0;
    return n;
  }
  // Returns the first panel line with this prefix. If there is none, the empty result makes the
  // caller's comparison fail and show the text it expected.
  std::string Line(const std::string& start) const {
    for (const auto& l : visualizer->PanelLines()) {
      if (l.rfind(start, 0) == 0) return l;
    }
    return {};
  }
  InputManager& manager;
  InputDebugVisualizer* visualizer = nullptr;
};

TEST_F(VisualizerTest, TrailsKeepFiftyPointsAndFadeAfterTheFingerLifts) {
  // Circles consist of line shapes too, so they are switched off to leave only trail segments in
  // the count.
  visualizer->_showTouchPoints = false;
  visualizer->_showDebugText = false;
  Begin(0, {100, 100});
  for (int i = 1; i <= 60; ++i) Move(0, {100.0f + static_cast<float>(i), 100});
  EXPECT_EQ(Count(OverlayShape::Kind::Line), 49) << "50 points, 49 segments";
  End(0);
  EXPECT_EQ(Line("  Active Trails"), "  Active Trails: 1");
  Step(20);
  Begin(0, {300, 300});  // the same finger again within the half second
  // At 60 steps per second, 20 + 12 steps are about 0.53 s since the lift. The wait begun by the
  // first lift has run out, although the new trail is only 12 steps old.
  Step(12);
  EXPECT_EQ(Line("  Active Trails"), "  Active Trails: 0") << "the wait removes the new trail too";
}

TEST_F(VisualizerTest, CirclesLabelsArrowsAndThePanel) {
  visualizer->_showDebugText = false;
  Begin(3, {200, 300});
  // The circle around one finger is drawn as 32 straight segments.
  EXPECT_EQ(Count(OverlayShape::Kind::Line, &visualizer->_touchColor), 32);
  std::vector<OverlayShape> shapes;
  visualizer->BuildOverlay(shapes);
  // Points into shapes, which must not be rebuilt while it is in use. Count fills a vector of its
  // own, so calling it later does no harm.
  const OverlayShape* label = nullptr;
  for (const auto& s : shapes) {
    if (s.kind == OverlayShape::Kind::Label) label = &s;
  }
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "#3");
  EXPECT_EQ(label->rect, engine::Rect(230, 730, 50, 20));
  EXPECT_EQ(Count(OverlayShape::Kind::Line, &visualizer->_velocityColor), 0);
  visualizer->_showVelocityVectors = true;
  EXPECT_EQ(Count(OverlayShape::Kind::Line, &visualizer->_velocityColor), 0) << "no move yet, no velocity";
  Move(3, {210, 300});
  // One arrow consists of three line shapes, and it appears only after a move has given the finger
  // a velocity.
  EXPECT_EQ(Count(OverlayShape::Kind::Line, &visualizer->_velocityColor), 3);
  End(3);
  EXPECT_EQ(Count(OverlayShape::Kind::Line, &visualizer->_velocityColor), 0) << "only while the finger is down";
}

TEST_F(VisualizerTest, ThePanelCountsGesturesAndFrames) {
  EXPECT_EQ(Line("<b>Status"), "<b>Status:</b> Enabled");
  EXPECT_EQ(Line("<b>Mode"), "<b>Mode:</b> TwoD");
  Begin(0, {100, 100});
  End(0);
  EXPECT_EQ(Line("  Taps"), "  Taps: 1");
  // The rate stays 0 until a full measuring period has passed; 60 steps complete one.
  EXPECT_EQ(Line("  FPS"), "  FPS: 0");
  Step(60);
  EXPECT_EQ(Line("  FPS"), "  FPS: 60");
  visualizer->ResetGestureCounts();
  EXPECT_EQ(Line("  Taps"), "  Taps: 0");
  // Dropping the manager has to end its subscriptions as well, so the tap made further down is not
  // counted, and the panel falls back to fixed texts.
  visualizer->SetInputManager(nullptr);
  EXPECT_EQ(Line("<b>Status"), "<b>Status:</b> Disabled");
  EXPECT_EQ(Line("<b>Mode"), "<b>Mode:</b> N/A");
  Begin(1, {100, 100});
  End(1);
  EXPECT_EQ(Line("  Taps"), "  Taps: 0");
}

TEST_F(VisualizerTest, ThePanelSitsInItsCorner) {
  engine::Screen::SetSize(1080, 1920);
  visualizer->_textPosition = DebugTextPosition::BottomRight;
  // The panel is 250 by 280 with a margin of 10: x = 1080 - 250 - 10 = 820 and y = 1920 - 280 - 10
  // = 1630. GUI coordinates start at the top, so the upper corner uses y = 10.
  EXPECT_EQ(visualizer->PanelRect(), engine::Rect(820, 1630, 250, 280));
  visualizer->_textPosition = DebugTextPosition::TopRight;
  EXPECT_EQ(visualizer->PanelRect(), engine::Rect(820, 10, 250, 280));
  std::vector<OverlayShape> shapes;
  visualizer->BuildOverlay(shapes);
  ASSERT_FALSE(shapes.empty());
  // Shapes are drawn in order, so the background box must come first or it would cover the text.
  EXPECT_EQ(shapes[0].kind, OverlayShape::Kind::Box);
  EXPECT_EQ(shapes[1].text, "INPUT DEBUG INFO");
  // PanelLines keeps the <b> tags, and they are removed only when the overlay is built.
  EXPECT_EQ(shapes[2].text, "Status: Enabled") << "the GUI draws plain text";
}

TEST_F(VisualizerTest, DisablingEndsItsSubscriptionsAndEnablingRenewsThem) {
  // Counts are compared with this starting value because others may listen to the same event.
  const std::size_t listening = manager.OnTap().Count();
  const std::size_t pinchListening = manager.OnPinchBegan().Count();
  visualizer->SetEnabled(false);
  EXPECT_EQ(manager.OnTap().Count(), listening - 1);
  EXPECT_EQ(manager.OnPinchBegan().Count(), pinchListening - 1);
  visualizer->SetEnabled(true);
  // Enabling twice is deliberate: a second subscription would count each gesture double and leave
  // one behind on disable.
  visualizer->SetEnabled(true);
  EXPECT_EQ(manager.OnTap().Count(), listening) << "subscribed once however often enabled";

  // With the manager destroyed first, disabling and destroying the overlay touch nothing.
  engine::Object::Destroy(manager.Owner());
  // Lets the destruction take effect, so the overlay is disabled while its manager no longer
  // exists.
  Step();
  visualizer->SetEnabled(false);
  engine::Object::Destroy(visualizer->Owner());
  Step();
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
