// Pools of input records and the gesture priority manager.

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "input/core/GestureDataPool.h"
#include "input/core/GesturePriorityManager.h"
#include "input/core/InputDataPool.h"
#include "input/core/ObjectPool.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

TEST(ObjectPoolTest, CountsPrewarmsAndReportsItself) {
  ObjectPool<TapData> pool(5, 10);
  EXPECT_EQ(pool.GetStatistics(), "[Pool<TapData>] Available: 5, Active: 0, Total: 5");
  // The arguments are the initial size and the maximum of idle items. Get creates one item and
  // Prewarm(2) two more, three in all. The returned item then finds two idle and is dropped, but
  // it still leaves the active count.
  ObjectPool<TapData> empty(0, 2);
  const auto a = empty.Get();
  EXPECT_EQ(empty.TotalCreated(), 1);
  EXPECT_EQ(empty.AvailableCount(), 0);
  empty.Prewarm(2);
  empty.Return(a);  // two idle already: dropped
  EXPECT_EQ(empty.AvailableCount(), 2);
  EXPECT_EQ(empty.ActiveCount(), 0);
  empty.Prewarm();  // the initial size, 0
  EXPECT_EQ(empty.TotalCreated(), 3);
  ObjectPool<TapData> big(3, 2);
  // A negative count stands for the initial size, as leaving it out does: 3 + 3 = 6 idle items,
  // though the maximum is 2.
  big.Prewarm(-1);
  EXPECT_EQ(big.AvailableCount(), 6) << "prewarming ignores the maximum";
  big.Get();
  big.Clear();
  EXPECT_EQ(big.AvailableCount(), 0);
  EXPECT_EQ(big.ActiveCount(), 0);
  EXPECT_EQ(big.TotalCreated(), 6);
}

TEST(ObjectPoolTest, ReturnedItemsAreResetAndHandedOutOldestFirst) {
  ObjectPool<DragData> pool(0, 10);
  const auto first = pool.Get();
  const auto second = pool.Get();
  first->DragDistance = 12;
  first->InputData = std::make_shared<InputData>();
  first->InputData->FingerID = 3;
  pool.Return(first);
  pool.Return(second);
  EXPECT_EQ(pool.Get(), first);
  EXPECT_EQ(first->DragDistance, 0.0f);
  EXPECT_EQ(first->InputData->FingerID, -1);
  EXPECT_EQ(pool.Get(), second);

  // This type has no Reset, so a pooled record comes back with its old values and the caller must
  // overwrite what it goes on to read.
  ObjectPool<MultiTouchData> touches(0, 10);
  const auto t = touches.Get();
  t->Distance = 42;
  touches.Return(t);
  EXPECT_EQ(touches.Get()->Distance, 42.0f) << "a record without Reset keeps its values";
}

TEST(ObjectPoolTest, ASecondReturnIsRefusedWithAWarning) {
  engine::LogCapture log;
  ObjectPool<HoldData> pool(0, 10);
  const auto item = pool.Get();
  // Keeps a second item out, so that a wrongly counted second return would show as 0 active
  // instead of 1.
  pool.Get();
  pool.Return(item);
  pool.Return(item);
  EXPECT_EQ(pool.AvailableCount(), 1);
  EXPECT_EQ(pool.ActiveCount(), 1);
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{"[Pool<HoldData>] Return refused: the item is already in the pool."}));
  // One call takes the idle item and the other creates a new one; had the item been queued twice,
  // both would give the same pointer.
  EXPECT_NE(pool.Get(), pool.Get()) << "the item is never handed out twice";
  pool.Return(nullptr);
}

TEST(ObjectPoolTest, ScopedHandlesReturnOnce) {
  ObjectPool<SwipeData> pool(1, 10);
  {
    PooledObject<SwipeData> handle = ObjectPoolExtensions::GetPooled(pool);
    EXPECT_TRUE(handle.Value());
    EXPECT_EQ(pool.ActiveCount(), 1);
    // The move hands over the duty to return the item. Neither the emptied handle, the second
    // Dispose nor the destructors return it again, so one item is available at the end.
    PooledObject<SwipeData> moved = std::move(handle);
    moved.Dispose();
    moved.Dispose();
    EXPECT_EQ(pool.ActiveCount(), 0);
  }
  EXPECT_EQ(pool.ActiveCount(), 0);
  EXPECT_EQ(pool.AvailableCount(), 1);
}

TEST(ObjectPoolTest, CountersStayConsistentAcrossThreads) {
  // A maximum of 0 means no limit; otherwise the idle count could not equal the total at the end.
  // Four threads hold at most two items each, so 8 items are enough.
  ObjectPool<TapData> pool(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&pool] {
      for (int i = 0; i < 500; ++i) {
        const auto a = pool.Get();
        const auto b = pool.Get();
        pool.Return(a);
        pool.Return(b);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(pool.ActiveCount(), 0);
  EXPECT_EQ(pool.AvailableCount(), pool.TotalCreated());
  EXPECT_LE(pool.TotalCreated(), 8);
}

// This pool works as a stack, where ObjectPool is a queue. Records are reset on return, which is
// why the older one already reads 0 while it is still idle.
TEST(GestureDataPoolTest, HandsOutNewestFirstAndRefusesDoubleReturns) {
  engine::LogCapture log;
  GestureDataPool<TapData> pool(2, 3);
  EXPECT_EQ(pool.AvailableCount(), 2);
  const auto a = pool.Get();
  const auto b = pool.Get();
  const auto c = pool.Get();
  EXPECT_EQ(pool.TotalCreatedCount(), 3);
  a->TapCount = 5;
  pool.Return(a);
  pool.Return(b);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(a->TapCount, 0);
  pool.Return(b);
  pool.Return(b);
  EXPECT_EQ(pool.AvailableCount(), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  pool.Return(c);
  pool.Return(std::make_shared<TapData>());  // full: dropped
  EXPECT_EQ(pool.AvailableCount(), 3);
}

// Process-wide pools start absent; a child process sees them as a fresh process does.
TEST(InputDataPoolDeathTest, PoolsStartAbsentAndInitialiseOnFirstUse) {
  // The threadsafe style runs the test binary anew for the child, so pools created by earlier
  // tests in this process do not exist there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A failed expectation in the child would not reach the parent, so the checks gather in one flag
  // that becomes the exit code. The tap taken from InputDataPool leaves GestureDataPoolManager at
  // 60 of 60: the two keep separate pools.
  EXPECT_EXIT(
      {
        bool ok = InputDataPool::GetAllStatistics() == "Pools chưa được khởi tạo.";
        const auto tap = InputDataPool::GetTapData();
        const std::string stats = InputDataPool::GetAllStatistics();
        ok = ok && stats.rfind("=== InputDataPool Statistics ===\n[Pool<InputData>] Available: 10, Active: 0, Total: 10\n", 0) == 0;
        ok = ok && stats.find("[Pool<TapData>] Available: 9, Active: 1, Total: 10\n") != std::string::npos;
        const PoolStatistics fresh = GestureDataPoolManager::Instance().GetStatistics();
        ok = ok && fresh.TotalAvailable() == 60 && fresh.TotalCreated() == 60;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(InputDataPoolTest, RecordsComeBackResetAndPoolingCanBeSwitchedOff) {
  InputDataPool::Initialize(2, 5);
  const auto swipe = InputDataPool::GetSwipeData();
  swipe->Distance = 9;
  InputDataPool::ReturnSwipeData(swipe);
  EXPECT_EQ(swipe->Distance, 0.0f);
  EXPECT_NE(InputDataPool::GetAllStatistics().find("[Pool<SwipeData>] Available: 2, Active: 0, Total: 2\n"), std::string::npos);

  // With pooling off, the record is created outside the pool and its release does not add it, so
  // the tap pool still reads 2, 0, 2. The switch is shared by the process and has to be turned on
  // again for later tests.
  InputManagerPoolingExtensions::SetPoolingEnabled(false);
  const auto fresh = InputManagerPoolingExtensions::CreateTapData();
  InputManagerPoolingExtensions::ReleaseTapData(fresh);
  EXPECT_NE(InputDataPool::GetAllStatistics().find("[Pool<TapData>] Available: 2, Active: 0, Total: 2\n"), std::string::npos);
  InputManagerPoolingExtensions::SetPoolingEnabled(true);
  const auto pooled = InputManagerPoolingExtensions::CreateTapData();
  EXPECT_NE(InputDataPool::GetAllStatistics().find("[Pool<TapData>] Available: 1, Active: 1, Total: 2\n"), std::string::npos);
  InputManagerPoolingExtensions::ReleaseTapData(pooled);
  InputDataPool::ClearAll();
  EXPECT_NE(InputDataPool::GetAllStatistics().find("[Pool<TapData>] Available: 0, Active: 0, Total: 2\n"), std::string::npos);
}

TEST(PoolStatisticsTest, TextListsAvailableOverCreated) {
  PoolStatistics s;
  s.TapPoolAvailable = 20;
  s.TapPoolTotal = 21;
  s.RotatePoolTotal = 5;
  EXPECT_EQ(s.ToString(),
            "Pool Statistics:\n  Tap: 20/21\n  Drag: 0/0\n  Swipe: 0/0\n  Hold: 0/0\n  Pinch: 0/0\n  Rotate: 0/5\n  Total: 20/26");
}

// The runtime supplies the clock that stamps a gesture's start time, so tests step it to give
// registrations different times.
class PriorityTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  GesturePriorityManager p;
  static constexpr GestureType All[] = {GestureType::Tap,   GestureType::LongTap, GestureType::Drag,
                                        GestureType::Swipe, GestureType::Flick,   GestureType::Hold,
                                        GestureType::Pinch, GestureType::Rotate,  GestureType::MultiTouch};
};

TEST_F(PriorityTest, AFreshManagerHasTheDefaultTableAndNoWinner) {
  EXPECT_EQ(p.GetPriority(GestureType::Tap), 10);
  EXPECT_EQ(p.GetPriority(GestureType::MultiTouch), 60);
  EXPECT_EQ(p.ActiveGestureCount(), 0);
  EXPECT_FALSE(p.ResolveConflicts());
  EXPECT_TRUE(p.GetAllowedGestures().empty());
  for (GestureType t : All) EXPECT_FALSE(p.IsGestureAllowed(t));
  // AllowAll says yes to each type even when none is registered, whereas the allowed list holds
  // registered gestures and so stays empty.
  p.SetConflictMode(ConflictResolutionMode::AllowAll);
  for (GestureType t : All) EXPECT_TRUE(p.IsGestureAllowed(t));
  EXPECT_TRUE(p.GetAllowedGestures().empty());
  EXPECT_EQ(p.GetDebugInfo(), "=== Gesture Priority Manager ===\nConflict Mode: AllowAll\nActive Gestures: 0\nCurrent Winner: None\n");
}

TEST_F(PriorityTest, EachModePicksItsWinner) {
  p.RegisterActiveGesture(GestureType::Tap, 0, 0.9f);
  // Gives Pinch the later start. Tap then wins by time and by confidence, 0.9 over 0.5, and Pinch
  // by priority. The unknown mode value 9 falls back to priority.
  rt.Step();
  p.RegisterActiveGesture(GestureType::Pinch, 1, 0.5f);
  const std::pair<ConflictResolutionMode, GestureType> modes[] = {
      {ConflictResolutionMode::HighestPriorityWins, GestureType::Pinch},
      {ConflictResolutionMode::MostConfidentWins, GestureType::Tap},
      {ConflictResolutionMode::FirstDetectedWins, GestureType::Tap},
      {static_cast<ConflictResolutionMode>(9), GestureType::Pinch},
  };
  for (const auto& [mode, winner] : modes) {
    p.SetConflictMode(mode);
    ASSERT_TRUE(p.ResolveConflicts());
    EXPECT_EQ(p.ResolveConflicts()->Type, winner);
    EXPECT_TRUE(p.IsGestureAllowed(winner));
    ASSERT_EQ(p.GetAllowedGestures().size(), 1u);
  }
  p.SetConflictMode(ConflictResolutionMode::AllowAll);
  EXPECT_FALSE(p.ResolveConflicts());
  EXPECT_EQ(p.GetAllowedGestures().size(), 2u);
  // Both calls return a reference to the same list, so a caller that wants to keep its contents
  // should copy them before asking again.
  EXPECT_EQ(&p.GetAllowedGestures(), &p.GetAllowedGestures());
}

TEST_F(PriorityTest, TiesGoToTheEarlierSlotAndFreedSlotsAreReused) {
  // Set before registering, because a registration takes the priority of that moment. With all
  // three at 5 and no frame between them, the slot alone decides.
  for (GestureType t : {GestureType::Tap, GestureType::Drag, GestureType::Hold}) p.SetPriority(t, 5);
  p.RegisterActiveGesture(GestureType::Tap, 0);
  p.RegisterActiveGesture(GestureType::Drag, 0);
  EXPECT_EQ(p.ResolveConflicts()->Type, GestureType::Tap);
  p.SetConflictMode(ConflictResolutionMode::FirstDetectedWins);
  EXPECT_EQ(p.ResolveConflicts()->Type, GestureType::Tap) << "equal start times: the earlier slot";
  // Frees the first slot. Hold then takes it and beats Drag, although Drag was registered earlier.
  p.UnregisterGesture(GestureType::Tap);
  p.RegisterActiveGesture(GestureType::Hold, 0);  // takes Tap's freed slot
  p.SetConflictMode(ConflictResolutionMode::HighestPriorityWins);
  EXPECT_EQ(p.ResolveConflicts()->Type, GestureType::Hold);
}

TEST_F(PriorityTest, InstancesKeepTheirRegisteredPriorityUntilRegisteredAgain) {
  rt.Step(0.25);
  p.RegisterActiveGesture(GestureType::Tap, 3, 0.9f);
  EXPECT_EQ(p.ResolveConflicts()->ToString(), "Tap(P:10, C:0.90, T:0.25)");
  p.SetPriority(GestureType::Tap, 100);
  EXPECT_EQ(p.ResolveConflicts()->Priority, 10);
  // Registering a type again replaces its entry, even for another finger: the count stays 1, the
  // finger becomes 4 and the priority is read anew as 100.
  p.RegisterActiveGesture(GestureType::Tap, 4, 0.2f);
  EXPECT_EQ(p.ActiveGestureCount(), 1);
  EXPECT_EQ(p.ResolveConflicts()->Priority, 100);
  EXPECT_EQ(p.ResolveConflicts()->FingerID, 4);
  // Resets the table alone; the active Tap keeps the 100 it was registered with.
  p.ResetToDefaults();
  EXPECT_EQ(p.GetPriority(GestureType::Tap), 10);
  EXPECT_EQ(p.ActiveGestureCount(), 1);
  EXPECT_NE(p.GetDebugInfo().find("  - Tap: Priority=100, Confidence=0.20\nCurrent Winner: Tap\n"), std::string::npos);
  p.ClearAllGestures();
  EXPECT_EQ(p.ActiveGestureCount(), 0);
  EXPECT_FALSE(GestureInstance{}.IsValid());
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
