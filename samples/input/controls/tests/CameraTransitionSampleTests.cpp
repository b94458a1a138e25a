// The camera transition demonstrations.
#include <gtest/gtest.h>

#include "engine/storage/StoredPreferences.h"
#include "samples/input/controls/CameraTransitionExample.h"
#include "samples/input/controls/ControlsScenes.h"
#include "samples/input/controls/tests/ControlsTestSupport.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using Samples::SampleScript;
using engine::Vector3;

// The accessors look their component up on each call, so they answer for the scene that is open
// now. Open has to run first, and a reference kept from an earlier Open must not be used after the
// next one.
class CameraTransitionTest : public controls_samples_test::SceneTest {
 protected:
  CameraTransitionExample& Demo() { return Find<CameraTransitionExample>(); }
  CoreModules::InputManagerSystem::CameraControllers::CameraManager& Manager() {
    return Find<CoreModules::InputManagerSystem::CameraControllers::CameraManager>();
  }
};

TEST_F(CameraTransitionTest, TheBuiltinTourSwitchesStoresAndEndsOnTheLastCinematicShot) {
  ExpectBuiltinPasses("CameraTransition", "tour");
}

TEST_F(CameraTransitionTest, TheCinematicVisitsItsThreePosesInTurn) {
  struct Case {
    float at;  // seconds after the start
    Vector3 position;
    float fov;
  };
  const Case cases[] = {
      {2.5f, {0, 20, -30}, 70},      // the 2 s blend is done, the 3 s wait runs
      {3.0f + 2.0f, {0, 5, -10}, 50},  // 1.5 s blend done
      {5.5f + 1.5f, {0, 2, -3}, 30},   // 1 s blend done
  };
  Samples::SampleRun& r = Open("CameraTransition");
  r.Play(SampleScript().Key(engine::Key::C));
  // The key script is counted as two frames of 1/60 s, so the first step is 2.5 - 0.033 s. After
  // that the loop plays just the difference between sample times: 2.5 s up to 5.0, then 2.0 s up
  // to 7.0.
  float elapsed = 2.0f / 60.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    r.Seconds(c.at - elapsed);
    elapsed = c.at;
    const Vector3 p = r.Probes().Position("Main Camera").value();
    EXPECT_NEAR(p.x, c.position.x, 1e-3f);
    EXPECT_NEAR(p.y, c.position.y, 1e-3f);
    EXPECT_NEAR(p.z, c.position.z, 1e-3f);
    EXPECT_NEAR(r.Context().Camera().fieldOfView, c.fov, 1e-3f);
  }
  // One probe event is expected for each of the three shots. The overlapping run further down
  // relies on the same count.
  EXPECT_EQ(r.Probes().Count("Cinematic"), 3);
}

TEST_F(CameraTransitionTest, KeysActOncePerFrameAndTheToggleNeedsACurrentCamera) {
  Samples::SampleRun& r = Open("CameraTransition");  // its cameras registered by the scene, as a player finds it
  r.Play(SampleScript().Key(engine::Key::Space));
  EXPECT_EQ(Manager().CurrentCameraName(), nullptr);  // nothing current yet: the toggle did nothing
  r.Play(SampleScript().Keys({engine::Key::Alpha1, engine::Key::Alpha2}));
  // Stops the test here if the name is null, because the next checks dereference it.
  ASSERT_NE(Manager().CurrentCameraName(), nullptr);
  EXPECT_EQ(*Manager().CurrentCameraName(), "Orbit");  // 1 wins over 2 in the same frame
  r.Play(SampleScript().Key(engine::Key::Space));
  EXPECT_EQ(*Manager().CurrentCameraName(), "FPS");
  r.Play(SampleScript().Call("Example_SwitchToHighestPriority"));
  EXPECT_EQ(*Manager().CurrentCameraName(), "FPS");  // priority 2
}

TEST_F(CameraTransitionTest, TheCutsceneEntryStoresThePoseAsCompactJsonInMemberOrderEachTime) {
  Samples::SampleRun& r = Open("CameraTransition");
  r.Play(SampleScript().Call("Example_CutsceneEntry"));
  ASSERT_EQ(r.Probes().PreferenceWrites().size(), 1u);
  EXPECT_EQ(r.Probes().PreferenceWrites()[0].key, "SavedCameraState");
  // The whole string is compared, so member order, missing spaces and the way whole numbers are
  // written (60, not 60.0) all count.
  EXPECT_EQ(r.Probes().PreferenceWrites()[0].value,
            "{\"Position\":{\"x\":0,\"y\":1,\"z\":-10},\"Rotation\":{\"x\":0,\"y\":0,\"z\":0,\"w\":1},\"FieldOfView\":60,"
            "\"IsOrthographic\":false,\"OrthographicSize\":5}");
  // Gives the first entry time to move the camera, so the second save must hold the new field of
  // view of 50 and not the starting 60.
  r.Seconds(1.5f);
  r.Play(SampleScript().Call("Example_CutsceneEntry"));
  ASSERT_EQ(r.Probes().PreferenceWrites().size(), 2u);
  // The trailing comma belongs to the search: without it 500 or 50.5 would match too.
  EXPECT_NE(r.Probes().PreferenceWrites()[1].value.find("\"FieldOfView\":50,"), std::string::npos);
  // Both entries write under one key, so the store ends up with the later value.
  EXPECT_EQ(engine::StoredPreferences::GetString("SavedCameraState"), r.Probes().PreferenceWrites()[1].value);
}

TEST_F(CameraTransitionTest, APressDuringTheCinematicStartsASecondOneAndAMissingTransitionIsSaidOnce) {
  Samples::SampleRun& r = Open("CameraTransition");
  // The second press comes about a second in, while the first sequence still runs. Two full
  // sequences of three shots give 6 events; a press that was ignored would leave 3.
  r.Play(SampleScript().Key(engine::Key::C).Wait(1.0f).Key(engine::Key::C).Wait(9.0f));
  EXPECT_EQ(r.Probes().Count("Cinematic"), 6);
  EXPECT_TRUE(r.Report().Passed()) << r.Report().Text();

  // Emptied while the scene is still open. Four different operations then meet the missing
  // reference, and the count of 1 shows that they share a single report.
  Demo()._cameraTransition = {};
  for (const char* op : {"Example_ZoomEffect", "Example_CutsceneEntry", "Example_CinematicSequence", "Example_SwitchToMap"}) {
    r.Play(SampleScript().Call(op));
  }
  const auto errors = r.Probes().Errors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "[CameraTransitionExample] CameraTransition reference missing!"), 1);
}

}  // namespace
