/*
 * Runs the demo component against a test service and presses its buttons from code. The fixture
 * installs that service as the default before a demo is made, because the demo plays on the
 * default one. Stepping the runtime then starts the component and moves transitions forward.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "kits/presentation/transitions/Transitions.h"
#include "kits/presentation/transitions/samples/TransitionDemo.h"
#include "kits/presentation/transitions/tests/TransitionTestSupport.h"

namespace CoreModules::TransitionSystem::Samples {
namespace {

class TransitionDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Transitions::SetDefault(std::make_shared<TransitionService>(rig.driver, rig.overlay, nullptr, nullptr, nullptr));
  }
  // The default service is global, so it is cleared here, while the rig it was built from still
  // exists.
  void TearDown() override { Transitions::SetDefault(nullptr); }
  TransitionDemo& Make(std::string scene = "") {
    engine::Object& o = engine::Object::Create("Demo");
    auto& demo = o.AddComponent<TransitionDemo>();
    // The scene must be set before the step: the start builds the buttons, and the extra one
    // depends on it.
    demo.SceneToLoad = std::move(scene);
    runtime.Step();  // start builds the UI
    return demo;
  }
  engine::Runtime runtime;
  Testing::ServiceRig rig;
};

TEST_F(TransitionDemoTest, BuildsOneButtonPerTypeAndLoadSceneOnlyWithAScene) {
  TransitionDemo& plain = Make();
  EXPECT_EQ(plain.Buttons().size(), static_cast<std::size_t>(TransitionTypeCount));
  EXPECT_EQ(plain.LabelText(), "Tap a transition");
  EXPECT_EQ(plain.Buttons().back()->Owner().Name(), "CannonZoom");
  TransitionDemo& loading = Make("Menu");
  EXPECT_EQ(loading.Buttons().size(), static_cast<std::size_t>(TransitionTypeCount) + 1);
  EXPECT_EQ(loading.Buttons().back()->Owner().Name(), "Load Scene");
}

TEST_F(TransitionDemoTest, PressesDuringATransitionQueueOnlyTheLastAndColoursWrap) {
  TransitionDemo& demo = Make();
  // Wipe starts at once; Iris and Diamond are each displaced from the queue by the next press,
  // leaving Noise pending.
  demo.PressType(TransitionType::Wipe);
  EXPECT_EQ(demo.LabelText(), "Playing: Wipe");
  demo.PressType(TransitionType::Iris);
  demo.PressType(TransitionType::Diamond);
  demo.PressType(TransitionType::Noise);
  EXPECT_TRUE(Transitions::Default().HasPending());
  int frames = 0;
  // The frame cap turns a transition that does not finish into a failed check instead of a hang.
  while ((Transitions::Default().IsPlaying() || Transitions::Default().HasPending()) && frames < 400) {
    runtime.Step();
    ++frames;
  }
  // Two played (Wipe, then the last press); two completed unplayed.
  EXPECT_EQ(demo.ScreenColorIndex(), 2);
  // Two more covered moments take the index from 2 to 4, which wraps to 0 over four colours.
  for (int i = 0; i < 2; ++i) {
    demo.PressType(TransitionType::Fade);
    while (Transitions::Default().IsPlaying()) runtime.Step();
  }
  EXPECT_EQ(demo.ScreenColorIndex(), 0);
  const auto c = demo.ScreenImage()->color;
  EXPECT_FLOAT_EQ(c.r, TransitionDemo::ScreenColors()[0].r);
}

}  // namespace
}  // namespace CoreModules::TransitionSystem::Samples
