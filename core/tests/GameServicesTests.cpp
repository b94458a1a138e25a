/*
 * Exercises a static registry that maps a type argument to a pointer the caller still owns. Small
 * local interfaces, a class implementing two of them and the real event bus serve as keys and
 * entries. The registry is shared by the whole process, so the fixture clears it before and after
 * each test body. The tests cover replacement, keying, removal, rejection of null, failed lookups,
 * and an entry whose component the engine has destroyed.
 */
#include "core/GameServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/EventBus.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace {

using Quorvel::Core::EventBus;
using Quorvel::Core::GameServices;
using Quorvel::Core::IEventBus;

class IObjectRegistry {
 public:
  virtual ~IObjectRegistry() = default;
  virtual int Count() const = 0;
};
class IStageBodies {
 public:
  virtual ~IStageBodies() = default;
  virtual int Bodies() const = 0;
};
class IUnrelated {
 public:
  virtual ~IUnrelated() = default;
};

// Count gives n and Bodies gives ten times n, so the number read back shows which interface the
// registry returned. The two bases occupy different places inside the object, so each key needs
// its own correctly converted pointer.
class Stage : public IObjectRegistry, public IStageBodies {
 public:
  explicit Stage(int n) : n_(n) {}
  int Count() const override { return n_; }
  int Bodies() const override { return n_ * 10; }

 private:
  int n_;
};

class GameServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { GameServices::Clear(); }
  void TearDown() override { GameServices::Clear(); }
};

TEST_F(GameServicesTest, RegisteringUnderAKeyAgainReplacesTheEntry) {
  Stage a(1), b(2);
  GameServices::Register<IObjectRegistry>(&a);
  GameServices::Register<IObjectRegistry>(&b);
  IObjectRegistry* found = nullptr;
  ASSERT_TRUE(GameServices::TryGet(found));
  EXPECT_EQ(found, &b);
  EXPECT_EQ(&GameServices::Get<IObjectRegistry>(), &b);
}

TEST_F(GameServicesTest, TheKeyIsTheTypeArgumentNotTheObjectsType) {
  Stage stage(3);
  GameServices::Register<IObjectRegistry>(&stage);
  // A second key for the same object makes an independent entry. With n = 3 one key reads 3 and
  // the other 30, and removing the first key below leaves the second in place.
  GameServices::Register<IStageBodies>(&stage);
  EXPECT_EQ(GameServices::Get<IObjectRegistry>().Count(), 3);
  EXPECT_EQ(GameServices::Get<IStageBodies>().Bodies(), 30);
  EXPECT_FALSE(GameServices::IsRegistered<Stage>());
  EXPECT_FALSE(GameServices::IsRegistered<IUnrelated>());

  GameServices::Unregister<IObjectRegistry>();
  EXPECT_FALSE(GameServices::IsRegistered<IObjectRegistry>());
  EXPECT_EQ(GameServices::Get<IStageBodies>().Bodies(), 30);
}

TEST_F(GameServicesTest, UnregisteringAnUnknownKeyChangesNothing) {
  Stage stage(1);
  GameServices::Register<IStageBodies>(&stage);
  EXPECT_NO_THROW(GameServices::Unregister<IObjectRegistry>());
  EXPECT_TRUE(GameServices::IsRegistered<IStageBodies>());
}

TEST_F(GameServicesTest, RegisteringNullThrowsAndKeepsTheEarlierEntry) {
  EventBus bus;
  GameServices::Register<IEventBus>(&bus);
  try {
    GameServices::Register<IEventBus>(static_cast<IEventBus*>(nullptr));
    // Reached only when nothing was thrown. FAIL also leaves the test body, so the last check runs
    // only after the expected exception.
    FAIL() << "expected std::invalid_argument";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "service");
  }
  EXPECT_EQ(&GameServices::Get<IEventBus>(), &bus);
}

TEST_F(GameServicesTest, AfterClearEveryLookupMissesAndGetNamesTheKey) {
  EventBus bus;
  Stage stage(1);
  GameServices::Register<IEventBus>(&bus);
  GameServices::Register<IStageBodies>(&stage);
  GameServices::Clear();

  // Starts non-null, so the check below proves that a miss writes null to the out pointer instead
  // of leaving it alone.
  IEventBus* found = &bus;
  EXPECT_FALSE(GameServices::TryGet(found));
  EXPECT_EQ(found, nullptr);
  try {
    GameServices::Get<IEventBus>();
    FAIL() << "expected std::logic_error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(),
                 "[GameServices] IEventBus was never registered. Register it in GameplayController.Awake before "
                 "anything resolves it.");
  }
}

class Hud : public engine::Component, public IUnrelated {};

TEST_F(GameServicesTest, AComponentDestroyedWithoutUnregisteringReadsAsMissing) {
  engine::LogCapture log;
  engine::Runtime rt;
  engine::Object& object = engine::Object::Create("hud");
  GameServices::Register<IUnrelated>(&object.AddComponent<Hud>());
  EXPECT_TRUE(GameServices::IsRegistered<IUnrelated>());

  engine::Object::Destroy(object);
  // Frames are stepped first so that the lookups do not depend on Destroy taking effect at once.
  rt.StepFrames(2);
  IUnrelated* found = nullptr;
  EXPECT_FALSE(GameServices::TryGet(found));
  EXPECT_EQ(found, nullptr);
  EXPECT_THROW(GameServices::Get<IUnrelated>(), std::logic_error);
  // TryGet and Get both miss, yet the log holds one warning: the entry is dropped and reported
  // once.
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            std::vector<std::string>{
                "[GameServices] IUnrelated was destroyed without being unregistered; entry dropped."});
}

}  // namespace
