/*
 * Runs the time authority that PerformanceBootstrap installs under a loaded scene, and checks that
 * pauses, suspension, slow motion and hit-stops agree on one engine time scale. Loading the scene
 * creates a FeelTicker, which ticks the effects, and a popup that holds a pause ticket. The load
 * hooks must be registered before the first load, because the ticker asks the bootstrap for its
 * clock when it is created.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameServices.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/render/gl/Graphics.h"
#include "engine/resources/Resources.h"
#include "feel/contracts/FxBudget.h"
#include "feel/contracts/PhysicsQuality.h"
#include "feel/director/tests/FeelTicker.h"
#include "feel/performance/PerformanceBootstrap.h"

namespace {

using namespace Quorvel;
using engine::Time;
using Feel::test::FeelTicker;
using Performance::ITimeAuthority;

// A settings popup as the screens will build it: open, it holds a pause request through the
// time authority; closed, it lets it go.
class FakePopup final : public engine::Component {
 public:
  void Open() {
    // Ticket 0 means none is held, so opening twice still takes a single pause request.
    if (_ticket == 0) _ticket = Core::GameServices::Get<ITimeAuthority>().RequestPause();
  }
  void Close() {
    ITimeAuthority* time = nullptr;
    // Closing also happens through OnDisable, which can come after the fixture has cleared the
    // services, so a missing authority is tolerated. The ticket is forgotten either way, and a
    // second Close does nothing.
    if (_ticket != 0 && Core::GameServices::TryGet(time)) time->ReleasePause(_ticket);
    _ticket = 0;
  }

 protected:
  void OnDisable() override { Close(); }

 private:
  int _ticket = 0;
};

class PauseRequestTest : public ::testing::Test {
 protected:
  PauseRequestTest() {
    engine::Resources::SetAssetsRoot(tmp.Path());
    Performance::PerformanceBootstrap::RegisterLoadHooks();
    rt.RegisterScene("Level", [this] {
      // Runs on each load and repoints all three pointers. After a second load the earlier popup
      // still exists on its kept object, but popup refers to the new one.
      ticker = &engine::Object::Create("Feel").AddComponent<FeelTicker>();
      popupObject = &engine::Object::Create("Popup");
      popupObject->KeepAcrossLoads();  // an overlay that outlives the scene
      popup = &popupObject->AddComponent<FakePopup>();
    });
  }
  ~PauseRequestTest() override {
    // These settings are process-wide and would leak into later tests. This body runs before the
    // members are destroyed, so the temporary folder still exists while the assets root is reset.
    engine::LoadHooks::Remove("PerformanceBootstrap.Install");
    Core::GameServices::Clear();
    engine::Resources::SetAssetsRoot({});
    engine::RenderPipelineSettings::Active() = engine::RenderPipelineSettings{};
    Fx::FxBudget::Reset();
    Performance::PhysicsQuality::Reset();
  }

  engine::testing::TempFolder tmp;
  engine::Runtime rt;
  FeelTicker* ticker = nullptr;
  engine::Object* popupObject = nullptr;
  FakePopup* popup = nullptr;
};

TEST_F(PauseRequestTest, APopupPausesPlayAndGivesBackTheScaleInForce) {
  rt.LoadScene("Level");
  rt.StepFrames(3);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  ticker->Service().RequestSlowMotion(0.35f, 2.0f);
  // Ten frames carry the scale through the ease-in to its held depth.
  rt.StepFrames(10);
  EXPECT_NEAR(Time::TimeScale(), 0.35f, 1e-5f);

  popup->Open();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f) << "pause: 0 at once";
  const float nowBefore = Time::Now();
  // Requested while paused, this stop must be dropped rather than queued; a queued one would
  // freeze play in the frames after the popup closes.
  ticker->Service().Request(0.04f);  // a hit-stop during the pause
  rt.StepFrames(30);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_FLOAT_EQ(Time::Now(), nowBefore) << "game time stands still";
  EXPECT_FALSE(ticker->Service().IsFrozen()) << "the hit-stop did nothing";

  popup->Close();
  // Checked before another frame runs, so releasing the ticket itself restores 0.35.
  EXPECT_NEAR(Time::TimeScale(), 0.35f, 1e-5f) << "resume: the remembered scale";
  for (int i = 0; i < 20; ++i) {
    rt.Step();
    ASSERT_GT(Time::TimeScale(), 0.3f) << "no late freeze after the resume";
  }
  EXPECT_TRUE(ticker->Service().SlowMotionActive()) << "slow motion went on where it was";
}

TEST_F(PauseRequestTest, ASceneLoadClearsAStaleSuspend) {
  rt.LoadScene("Level");
  rt.StepFrames(2);
  // Kept because the next load overwrites popup, and the old ticket is needed again at the end.
  FakePopup* open = popup;
  open->Open();
  // Play is now stopped for two separate reasons, a ticket and the suspended flag, and the load
  // has to clear both.
  Performance::PerformanceBootstrap::Clock()->SetSuspended(true);  // the game-paused signal's path
  rt.StepFrames(5);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);

  rt.LoadScene("Level");  // the popup stays open on its kept object
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  auto time = Performance::PerformanceBootstrap::Clock();
  EXPECT_FALSE(time->IsPaused());
  EXPECT_FALSE(time->Suspended());
  ticker->Service().Request(0.04f);
  rt.Step();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f) << "the new scene's hit-stops work";
  // Lets the hit-stop and its recovery run out, so the scale is back at 1 before the stale ticket
  // is released.
  rt.StepFrames(10);
  open->Close();  // its ticket is from before the load
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(time->IsPaused());
}

}  // namespace
