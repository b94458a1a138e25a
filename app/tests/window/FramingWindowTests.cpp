// The camera rig on the game's camera, checked from the frames the window writes: at a
// phone's and a tablet's shape every object's projected centre lies inside the safe frame,
// and the frame shows something other than sky there. They need a display and skip
// themselves without one (run them under xvfb-run -a).

#include <gtest/gtest.h>

#include <string>

#include "app/scene/GameLook.h"
#include "app/tests/window/WindowFixture.h"
#include "feel/framing/CameraRig.h"
#include "gameplay/levels/BaseObject.h"

namespace {

using app_window_test::Image;
using engine::Color32;
using Quorvel::App::GameLook;

struct Shape {
  // Ends up both in the test's name and in the string given to Prepare, so each shape needs its
  // own, made of letters, digits and underscores only, as GoogleTest requires.
  const char* name;
  int width;
  int height;
  const char* levels;  // "" for the shipped level set
};

class FramingWindowTest : public ::testing::TestWithParam<Shape>, protected app_window_test::WindowFixture {
 protected:
  void SetUp() override {
    // A skip here keeps the test body from running, but TearDown still runs, so Finish is also
    // called after a Prepare that returned false.
    if (!Prepare(std::string("framing_") + GetParam().name)) GTEST_SKIP() << "needs a display: run the window tests under xvfb-run -a";
  }
  void TearDown() override { Finish(); }
};

TEST_P(FramingWindowTest, EveryObjectsProjectedCentreLiesInsideTheSafeFrame) {
  const Shape shape = GetParam();
  ASSERT_TRUE(Open(Options(shape.width, shape.height, shape.levels, 1)));
  ASSERT_TRUE(RunIntoLevel(0.5)) << "the level started";
  const Image image = Shot();
  ASSERT_EQ(image.width, shape.width);
  ASSERT_EQ(image.height, shape.height);

  engine::Camera& camera = *game->Parts().camera.Get();
  const auto* rig = camera.Owner().GetComponent<Quorvel::Feel::CameraRig>();
  ASSERT_NE(rig, nullptr) << "the game's camera carries the framing rig";
  // The cast comes before the division, since 540 / 960 in integers would be 0 instead of 0.5625.
  EXPECT_NEAR(rig->Aspect(), static_cast<float>(shape.width) / shape.height, 1e-3f);
  EXPECT_NEAR(camera.fieldOfView, rig->RenderVerticalFov(), 1e-3f) << "the camera renders the rig's view";
  const Quorvel::Feel::SafeFrame safe = rig->Safe();
  // The safe frame is held as fractions of the frame; a MinX of 0.1 would be pixel 54 at width
  // 540.
  const float x0 = safe.MinX() * image.width, x1 = safe.MaxX() * image.width;
  const float y0 = safe.MinY() * image.height, y1 = safe.MaxY() * image.height;

  const Color32 sky = Color32(GameLook::Sky);
  int objects = 0;
  for (const auto& handle : game->Controller()->Tracker()->Alive()) {
    const Quorvel::Objects::BaseObject* object = handle.Get();
    if (!object || object->IsBroken()) continue;
    ++objects;
    // x and y are pixels on the same axes as the image, so no flip is needed; z is the depth,
    // negative behind the camera.
    const engine::Vector3 p = camera.WorldToScreenPoint(object->Position());
    const int type = static_cast<int>(object->Type());
    EXPECT_GT(p.z, 0.0f) << "type " << type << " in front of the camera";
    EXPECT_TRUE(p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1)
        << "type " << type << " at (" << p.x << ", " << p.y << ") outside the safe frame " << safe.ToString();
    const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    // The checks above let the loop go on after a miss, and a point at x = 540 passes x <= x1 if
    // the safe frame reaches the edge, yet the last column is 539. This stops the test before such
    // a pixel is read.
    ASSERT_TRUE(image.Inside(px, py));
    const Color32 seen = image.At(px, py);
    // Differences of 4, 4 and 4 add up to 12 and still count as sky; 5, 4 and 4 pass.
    EXPECT_GT(std::abs(seen.r - sky.r) + std::abs(seen.g - sky.g) + std::abs(seen.b - sky.b), 12)
        << "type " << type << ": the frame shows only sky at its centre";
  }
  // Without this, a level with no live objects would pass with nothing checked.
  EXPECT_GT(objects, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FramingWindowTest,
                         ::testing::Values(Shape{"Phone540x960", 540, 960, ""}, Shape{"Tablet768x1024", 768, 1024, ""},
                                           Shape{"Phone540x960AllTypes", 540, 960, "window-stage"},
                                           Shape{"Tablet768x1024AllTypes", 768, 1024, "window-stage"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
