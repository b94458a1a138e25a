// The pinch-scaling samples: the image's double tap, smooth-step zoom, pan room and glide,
// the map's level snap, zoom buttons and view clamp, and the status panel's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "samples/input/sensors/ScaleSamples.h"
#include "samples/input/sensors/tests/SensorsTestScene.h"

namespace {

using namespace CoreModules::InputManager::Examples::Gestures;
using Samples::SampleScript;
using engine::Vector2;
using engine::Vector3;

using ScaleScene = sensorstest::SensorScene;

// Two taps at one place, 0.1 seconds apart, which is close enough to count as a double tap.
SampleScript DoubleTap(Vector2 at = {640, 360}) { return SampleScript().Tap(at).Wait(0.1f).Tap(at); }

// --- image zoom ----------------------------------------------------------------------------

TEST(ImageZoomControllerTest, ADoubleTapZoomsInAlongTheSmoothStepAndASecondOneZoomsBackOut) {
  // The zoom goes from 1 to 5 and takes 0.3 seconds. The smooth step is slower at both ends but
  // passes one half at half time, so after 0.15 seconds the scale is 1 + 4 * 0.5 = 3.
  ScaleScene scene("ImageZoom");
  auto& zoom = scene.Find<ImageZoomController>();
  auto& scale = scene.Find<ScaleInput>();
  engine::Transform& image = scene.Named("ZoomImage")->Transform();
  image.SetLocalPosition({0.5f, 0.0f, 0.0f});  // as if panned; the zoom-out brings it back
  scene.Play(DoubleTap());
  ASSERT_TRUE(zoom.IsAnimatingZoom());
  scene.Seconds(0.15f);  // half the time: half the way along the smooth step
  EXPECT_NEAR(image.localScale().x, 3.0f, 1e-3f);
  // Together with the 0.15 seconds before, this runs past the end of the animation, so the final
  // scale is exact and not an interpolated value.
  scene.Seconds(0.2f);
  EXPECT_FALSE(zoom.IsAnimatingZoom());
  EXPECT_FLOAT_EQ(image.localScale().x, 5.0f);
  EXPECT_FLOAT_EQ(scale.CurrentScale(), 5.0f) << "the component sees the zoom the image shows";
  scene.Step();
  EXPECT_EQ(scene.Text("ZoomText"), "Zoom: 5.0x");

  // The pause separates the next pair of taps from the first one. A tap that came too soon could
  // be paired with the last tap of the zoom-in.
  scene.Seconds(0.5f);
  scene.Play(DoubleTap());
  scene.Seconds(0.4f);
  EXPECT_FLOAT_EQ(image.localScale().x, 1.0f);
  // Zooming out also takes back the offset given to the image at the start.
  EXPECT_EQ(image.localPosition(), zoom.OriginalPosition());
  EXPECT_EQ(scene.Text("ZoomText"), "Zoom: 1.0x");
  scene.ExpectClean();
}

TEST(ImageZoomControllerTest, TapTiming) {
  struct Case {
    const char* what;
    SampleScript script;
    bool animating;
  };
  const Vector2 at(640, 360);
  // The last two cases both end about 0.35 seconds after the second tap, longer than the
  // animation's 0.3. They differ only in the third tap, so that tap alone accounts for the
  // animation still running.
  const std::vector<Case> cases = {
      {"one early tap is no double tap", SampleScript().Tap(at), false},
      {"two taps 0.1 s apart", DoubleTap(), true},
      {"two taps 0.4 s apart", SampleScript().Tap(at).Wait(0.4f).Tap(at), false},
      // The third tap restarts the animation, so it still runs 0.3 s after the second.
      {"a third tap within the window", DoubleTap().Wait(0.1f).Tap(at).Wait(0.25f), true},
      {"without the third tap it is over", DoubleTap().Wait(0.35f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With a scene per case, the last tap of one script cannot pair up with the first tap of the
    // next.
    ScaleScene scene("ImageZoom");
    scene.Play(c.script);
    EXPECT_EQ(scene.Find<ImageZoomController>().IsAnimatingZoom(), c.animating);
  }
}

// The room to pan is taken from the pinch component and not from the size shown. The third case
// sets them apart: the image is shown at 5, but the component reports 1, which leaves (1 - 1) / 2
// = 0.
TEST(ImageZoomControllerTest, PanRoomFollowsTheComponentsZoom) {
  struct Case {
    const char* what;
    float componentScale;  // what the pinch component reports
    float imageScale;      // what the image shows
    float expectedX;       // after a long drag to the right
  };
  // At zoom 3 with an original scale of 1 the image moves at most (3 - 1) / 2 = 1.
  for (const Case& c : {Case{"zoom 3 stops at 1", 3.0f, 3.0f, 1.0f}, Case{"zoom 5 stops at 2", 5.0f, 5.0f, 2.0f},
                        Case{"no pan at 1 though the image is enlarged", 1.0f, 5.0f, 0.0f}}) {
    SCOPED_TRACE(c.what);
    ScaleScene scene("ImageZoom");
    scene.Find<ScaleInput>().SetScale(c.componentScale);
    engine::Transform& image = scene.Named("ZoomImage")->Transform();
    // The image is scaled directly, past the controller, so that it can differ from what the
    // component reports.
    image.SetLocalScale(Vector3(c.imageScale, c.imageScale, c.imageScale));
    // The drag of 1000 pixels is long enough to reach the limit. The wait afterwards gives the
    // glide time to act, which must not carry the image beyond that limit either.
    scene.Play(SampleScript().Drag({200, 360}, {1200, 360}, 0.5f).Wait(0.5f));
    EXPECT_NEAR(image.localPosition().x, c.expectedX, 1e-4f);
    EXPECT_FLOAT_EQ(image.localPosition().y, 0.0f);
    scene.ExpectClean();
  }
}

TEST(ImageZoomControllerTest, TheGlideLosesTenPercentAFrameAndStopsAtOneTenth) {
  ScaleScene scene("ImageZoom");
  auto& zoom = scene.Find<ImageZoomController>();
  // Zoom 5 leaves room to move by 2, so the short drag and the glide after it have space.
  scene.Find<ScaleInput>().SetScale(5.0f);
  engine::Transform& image = scene.Named("ZoomImage")->Transform();
  // The finger stays down at the end of the drag. It is lifted in a script of its own, so that the
  // speed can be read right after the release.
  scene.Play(SampleScript().Drag({600, 360}, {660, 360}, 0.2f, 0, false));
  scene.Play(SampleScript().Up(0));
  float speed = zoom.PanVelocity().magnitude();
  // Without a starting speed above the stopping limit the loop would have nothing to check and the
  // test would pass without a glide.
  ASSERT_GT(speed, 0.1f);
  float x = image.position().x;
  int frames = 0;
  // The bound of 200 frames ends the loop if the glide does not stop. That is ample: at a tenth
  // lost per frame, a speed of 10 falls below 0.1 after 44 frames.
  while (zoom.IsPanning() && frames < 200) {
    scene.Step();
    ++frames;
    const float now = zoom.PanVelocity().magnitude();
    // In the frame where the glide stops, the velocity is set to zero rather than reduced by a
    // tenth, so that frame is left out of the comparison.
    if (now > 0.0f) {
      EXPECT_NEAR(now, speed * 0.9f, 1e-4f);
    }
    EXPECT_GE(image.position().x, x) << "glides on in the drag's direction";
    speed = now;
    x = image.position().x;
  }
  EXPECT_FALSE(zoom.IsPanning());
  EXPECT_EQ(zoom.PanVelocity().magnitude(), 0.0f);
}

// With no duration the asked level is shown after a single step and no animation is left running.
// The range is 1 to 5, so 9 becomes 5 and 0.2 becomes 1.
TEST(ImageZoomControllerTest, ZeroDurationJumpsAndLevelsAreClampedToTheZoomRange) {
  ScaleScene scene("ImageZoom");
  auto& zoom = scene.Find<ImageZoomController>();
  engine::Transform& image = scene.Named("ZoomImage")->Transform();
  zoom._doubleTapZoomDuration = 0.0f;
  struct Case {
    float asked, shown;
  };
  for (const Case& c : {Case{4.0f, 4.0f}, Case{9.0f, 5.0f}, Case{0.2f, 1.0f}}) {
    SCOPED_TRACE(c.asked);
    zoom.SetZoomLevel(c.asked);
    scene.Step();
    EXPECT_FALSE(zoom.IsAnimatingZoom());
    EXPECT_FLOAT_EQ(image.localScale().x, c.shown);
  }
  scene.ExpectClean();
}

// --- map zoom ------------------------------------------------------------------------------

class MapZoomTest : public ::testing::Test {
 protected:
  // The scene must stay declared first: members are initialised in order of declaration, and the
  // two references below point into it.
  ScaleScene scene{"MapZoom"};
  MapZoomController& map = scene.Find<MapZoomController>();
  engine::Camera& camera = *scene.Run().Runtime().FindFirst<engine::Camera>();
  // Stands in for the end of a pinch: the camera gets its size directly and the component's
  // completion event is raised by hand. The snapped size then depends on the given size alone and
  // not on a finger path.
  void EndPinchAt(float size) {
    camera.orthographicSize = size;
    scene.Find<ScaleInput>().OnScaleComplete().Invoke(1.0f, 0.0f);
  }
};

// 25 is equally far from 20 and 30 and takes 20, the earlier entry. Sizes outside the list go to
// its ends, so 3 becomes 10 and 80 becomes 50.
TEST_F(MapZoomTest, APinchEndSnapsToTheNearestLevelTheFirstOnATie) {
  struct Case {
    float size, snapped;
    int index;
  };
  for (const Case& c : {Case{24, 20, 1}, Case{25, 20, 1}, Case{26, 30, 2}, Case{3, 10, 0}, Case{80, 50, 4}}) {
    SCOPED_TRACE(c.size);
    EndPinchAt(c.size);
    EXPECT_FLOAT_EQ(camera.orthographicSize, c.snapped);
    EXPECT_EQ(map.CurrentZoomLevelIndex(), c.index);
  }
  map._useZoomLevels = false;
  EndPinchAt(24);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 24.0f) << "no snap without levels";
}

TEST_F(MapZoomTest, ZoomButtonsStepTheSizeOrTheLevels) {
  // Without levels a button changes the size by a fifth of itself, held between 5 and 50. 10
  // becomes 8 or 12, 6 would become 4.8 and stops at 5, and 45 would become 54 and stops at 50. A
  // fixed step of 2 would leave 45 at 47.
  map._useZoomLevels = false;
  struct Case {
    float from;
    bool in;
    float to;
  };
  for (const Case& c : {Case{10, true, 8}, Case{5, true, 5}, Case{6, true, 5}, Case{10, false, 12}, Case{45, false, 50}}) {
    SCOPED_TRACE(c.from);
    camera.orthographicSize = c.from;
    c.in ? map.ZoomIn() : map.ZoomOut();
    EXPECT_FLOAT_EQ(camera.orthographicSize, c.to);
  }
  // The last case left the size at 50, so the 20 comes from the reset.
  map.ResetZoom();
  EXPECT_FLOAT_EQ(camera.orthographicSize, 20.0f) << "the size at creation";

  // With levels on, the buttons move the index by one and the camera takes that level's size.
  // Neither end wraps round.
  map._useZoomLevels = true;
  map.SetZoomLevel(0);
  map.ZoomIn();  // already the closest level
  EXPECT_EQ(map.CurrentZoomLevelIndex(), 0);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 10.0f);
  map.ZoomOut();
  EXPECT_EQ(map.CurrentZoomLevelIndex(), 1);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 20.0f);
  map.SetZoomLevel(4);
  map.ZoomOut();  // past the last level
  EXPECT_EQ(map.CurrentZoomLevelIndex(), 4);
  // An index outside the list is ignored and the present level stays.
  map.SetZoomLevel(7);
  EXPECT_EQ(map.CurrentZoomLevelIndex(), 4);

  // Replacing the list does not move the camera. It still has the 50 of the last level, and that
  // size must survive the refused zero.
  map._zoomLevels = {0.0f, 20.0f};  // a level that would collapse the view is refused
  map.SetZoomLevel(0);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 50.0f);
  EXPECT_TRUE(scene.Logged("[MapZoomController] Ignored camera size 0"));
}

TEST_F(MapZoomTest, TheViewStaysInsideTheMap) {
  // The aspect is fixed because the half width is the size times the aspect. At size 10 the view
  // reaches 20 to the sides and 10 up and down.
  camera.SetAspect(2.0f);
  map.SetMapBounds(engine::Bounds(Vector3(), Vector3(100, 100, 100)));  // the component's default map
  struct Case {
    float size;
    Vector2 at, held;
  };
  // Half view (20, 10) in a map of ±50: the camera keeps to [-30, 30] x [-40, 40].
  for (const Case& c : {Case{10, {100, 100}, {30, 40}}, Case{10, {-100, -100}, {-30, -40}}, Case{10, {5, -7}, {5, -7}},
                        Case{10, {30, 40}, {30, 40}}, Case{30, {20, 20}, {0, 20}}, Case{60, {20, -20}, {0, 0}}}) {
    SCOPED_TRACE(c.size);
    camera.orthographicSize = c.size;
    camera.Transform().SetPosition({c.at.x, c.at.y, -10.0f});
    map.ClampCamera();
    const Vector3 p = camera.Transform().position();
    EXPECT_FLOAT_EQ(p.x, c.held.x);
    EXPECT_FLOAT_EQ(p.y, c.held.y);
    EXPECT_FLOAT_EQ(p.z, -10.0f);
  }
  // This map is not centred on the origin: it spans 80 to 120 in x. With a half width of 10 the
  // camera may go from 90 to 110, so from 0 it is brought to the nearer end, 90.
  map.SetMapBounds(engine::Bounds(Vector3(100, 0, 0), Vector3(40, 40, 40)));
  camera.orthographicSize = 5;
  camera.Transform().SetPosition({0, 0, -10});
  map.ClampCamera();
  EXPECT_FLOAT_EQ(camera.Transform().position().x, 90.0f);
}

TEST_F(MapZoomTest, AOneFingerDragMovesTheMapWithTheFingerAndAPinchDoesNotPan) {
  // With the boundaries on, the clamp could change the position and hide the plain relation
  // between finger and camera.
  map._useBoundaries = false;
  // The view is twice the orthographic size high and is spread over 720 pixels, so at size 20 one
  // pixel is 40 / 720, about 0.056 units.
  const float perPixel = 2.0f * camera.orthographicSize / 720.0f;
  // The finger goes 100 pixels left and 50 down, and the camera goes right and up by the same
  // distance, which makes the map follow the finger. The move to the same point adds nothing to
  // the sum.
  scene.Play(SampleScript().Down(0, {600, 300}).WaitFrames(1).Move(0, {600, 300}).WaitFrames(1).Move(0, {500, 250}).WaitFrames(1));
  EXPECT_NEAR(camera.Transform().position().x, 100.0f * perPixel, 1e-4f);
  EXPECT_NEAR(camera.Transform().position().y, 50.0f * perPixel, 1e-4f);
  scene.Play(SampleScript().Up(0).WaitFrames(1));
  EXPECT_FALSE(map.IsPanning());
  const Vector3 before = camera.Transform().position();
  scene.Play(SampleScript().Pinch({640, 360}, 200, 240, 0.3f));
  EXPECT_NEAR(camera.Transform().position().x, before.x, 1e-5f);
}

// --- set-up and the status panel ---------------------------------------------------------

TEST(ScaleSampleSetupTest, WithoutAScaleComponentEachSampleLogsAndDisablesItself) {
  struct Case {
    const char* message;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    // Returning the base class lets one loop check three different component types.
    engine::Component& (*add)(engine::Object&);
  };
  const Case cases[] = {
      {"[BasicScaleExample] Không tìm thấy ScaleInput component!",
       [](engine::Object& o) -> engine::Component& { return o.AddComponent<BasicScaleExample>(); }},
      {"[ImageZoomController] ScaleInput component not found!",
       [](engine::Object& o) -> engine::Component& { return o.AddComponent<ImageZoomController>(); }},
      {"[MapZoomController] ScaleInput component not found!",
       [](engine::Object& o) -> engine::Component& { return o.AddComponent<MapZoomController>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The scene has a ScaleInput of its own, on another object. The sample on the new object must
    // not pick that one up, so it still reports the missing component.
    ScaleScene scene("BasicScale");
    engine::Component& sample = c.add(engine::Object::Create("Lonely"));
    // The enabled state is checked after a frame, so that the sample has had the chance to start.
    scene.Step();
    EXPECT_FALSE(sample.Enabled());
    const auto errors = scene.Probes().Errors();
    // One matching entry is enough, and it is searched as a part of the text, so other messages
    // and anything around this one do no harm.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(c.message) != std::string::npos; }));
  }
}

TEST(BasicScaleExampleTest, ThePanelShowsTheComponentWhileOnAndResetRestoresTheScale) {
  ScaleScene scene("BasicScale");
  auto& sample = scene.Find<BasicScaleExample>();
  // The fingers start 200 pixels apart and end 300 apart, so the scale is 300 / 200 = 1.5 and the
  // change since the start is 0.5.
  scene.Play(SampleScript().Down(0, {540, 360}).Down(1, {740, 360}).WaitFrames(1).Move(0, {490, 360}).Move(1, {790, 360}).WaitFrames(1));
  const std::vector<std::string> expected = {"<b>ScaleInput Status</b>", "Is Scaling: True", "Current Scale: 1.50",
                                             "Total Delta: 0.500",        "Mode: Instant",    "Target: LocalScale",
                                             "Range: 0.50 - 3.00"};
  EXPECT_EQ(sample.StatusLines(), expected);
  // Changes made through the sample must reach the component, since the panel shows them without
  // another frame. The lines are addressed by position, the mode at 4 and the range at 6, so their
  // order is part of this test.
  sample.SetScaleRange(1.0f, 2.0f);
  sample.SetScaleMode(ScaleInput::ScaleMode::Snapped);
  EXPECT_EQ(sample.StatusLines()[4], "Mode: Snapped");
  EXPECT_EQ(sample.StatusLines()[6], "Range: 1.00 - 2.00");
  sample._showDebugLogs = false;
  EXPECT_TRUE(sample.StatusLines().empty());
  // Both fingers are lifted before the reset, so no pinch is left that could set the scale again.
  scene.Play(SampleScript().Up(0).Up(1).WaitFrames(1));
  sample.ResetScale();
  EXPECT_EQ(scene.Named("ScaledObject")->Transform().localScale(), Vector3(1, 1, 1));
  scene.ExpectClean();
}

}  // namespace
