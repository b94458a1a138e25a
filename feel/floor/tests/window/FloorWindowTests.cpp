// The tile floor drawn by its shader in a window: the flash after an impact lifts the
// floor's pixels and fades out; a ripple front lights a ring that moves outwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/GameServices.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "feel/contracts/TileFloorBudget.h"
#include "feel/floor/TileFloorBackground.h"
#include "engine/window/testing/WindowTestRig.h"

namespace {

using engine::Color32;
using engine::Vector3;
using Quorvel::Feel::Background::TileFloorBackground;
using Quorvel::Feel::Background::TileFloorBudget;
using Quorvel::Feel::Background::TileFloorConfig;

// Mean of the three colour channels on a 0 to 1 scale, alpha left out. The fixture's floor colour
// comes to about (89 + 89 + 97) / 765 = 0.36.
float Brightness(const Color32& c) { return (c.r + c.g + c.b) / (3.0f * 255.0f); }

class FloorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp at once, but googletest still runs TearDown, so Close is also called
    // on a rig that was never opened.
    if (!engine::testing::WindowTestRig::HasDisplay()) GTEST_SKIP() << engine::testing::WindowTestRig::NoDisplay;
    TileFloorBudget::Reset();
    // The renderer registers the shaders.
    ASSERT_TRUE(rig.Open({.width = 320, .height = 320, .readFromStart = true}));

    engine::Object& cam = engine::Object::Create("Camera");
    cam.SetTag("MainCamera");
    // Straight above the world origin, so the ripple's centre lies in the middle of the picture.
    cam.Transform().SetPosition(Vector3(0, 12, 0));
    cam.Transform().SetEulerAngles(Vector3(90, 0, 0));  // straight down
    cam.AddComponent<engine::Camera>();

    // Lying flat like the game's floor: local x-y on world x-z.
    engine::Object& o = engine::Object::Create("TileFloor");
    o.Transform().SetRotation(engine::Quaternion::Euler(Vector3(90, 0, 0)));
    renderer = &o.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::make_shared<engine::Sprite>(std::make_shared<engine::Texture2D>(4, 4),
                                                        engine::Rect(0, 0, 4, 4), engine::Vector2(0.5f, 0.5f), 4.0f);
    renderer->drawMode = engine::SpriteDrawMode::Tiled;
    renderer->size = engine::Vector2(40, 40);
    renderer->color = engine::Color(0.35f, 0.35f, 0.38f, 1);
    floor = &o.AddComponent<TileFloorBackground>();
    floor->config = std::make_shared<TileFloorConfig>();
    // No bus is registered in this fixture; the tests call Flash and Ripple directly.
    floor->listenToGameplay = false;
    Frames(2);
  }
  void TearDown() override {
    rig.Close();
    Quorvel::Core::GameServices::Clear();
    TileFloorBudget::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rig.Runner().RunFrame();
  }
  // Where in a frame the world point shows, clamped to the frame.
  std::size_t PixelOf(const Vector3& world) const {
    const Vector3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    // A point outside the view gives an edge pixel instead of an index past the buffer.
    const int x = std::clamp(static_cast<int>(p.x), 0, rig.Width() - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, rig.Height() - 1);
    // Pixels are stored row by row: in a 320 wide frame, x = 10 and y = 2 give index 650.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(rig.Width()) + static_cast<std::size_t>(x);
  }
  float At(const Vector3& world) const { return Brightness(rig.Screen()[PixelOf(world)]); }

  engine::testing::WindowTestRig rig;
  engine::SpriteRenderer* renderer = nullptr;
  TileFloorBackground* floor = nullptr;
};

TEST_F(FloorWindowTest, TheFloorDrawsWithItsShaderAndFlashesAfterAnImpact) {
  ASSERT_TRUE(renderer->SharedMaterial());
  EXPECT_EQ(renderer->SharedMaterial()->Shader()->Name(), TileFloorBackground::FloorShader);
  const Vector3 tile(1, 0, 1);  // the middle of a tile, away from the joints
  // Later brightness is compared with this reading of the same pixel, so the shader's own shading
  // of the tile cancels out.
  const float quiet = At(tile);
  EXPECT_NEAR(quiet, 0.35f, 0.08f) << "the floor shows its colour";

  floor->Flash(0.8f);  // the ceiling
  Frames(1);
  const float flashed = At(tile);
  EXPECT_GT(flashed, quiet + 0.2f) << "the flash lifts the floor";
  // Eleven frames after the flash the fade must be under way but not over, hence a bound on each
  // side. At 60 frames a second that is about 0.18 s of 0.45 s.
  Frames(10);
  const float fading = At(tile);
  EXPECT_LT(fading, flashed - 0.05f);
  EXPECT_GT(fading, quiet + 0.02f);
  Frames(30);  // 0.45 s of fade have passed
  EXPECT_NEAR(At(tile), quiet, 0.01f) << "the flash has faded out";
}

TEST_F(FloorWindowTest, ARippleLightsARingThatRunsOutwards) {
  // A point r away from the origin on the diagonal, since 0.7071 is the cosine of 45 degrees: r =
  // 12 gives about (8.49, 0, 8.49).
  auto ring = [](float r) { return Vector3(r * 0.7071f, 0, r * 0.7071f); };
  Frames(1);
  // A copy of the whole undisturbed picture, because each ring point needs its own reference
  // pixel.
  const std::vector<Color32> quiet = rig.Screen();
  auto before = [&](const Vector3& world) { return Brightness(quiet[PixelOf(world)]); };
  // Takes the radius from what was pushed, so the test samples where the ring really is and need
  // not assume a frame time. The floor's scale is 1, so local and world radius agree.
  auto front = [&] {
    engine::PropertyOverrides block;
    renderer->GetPropertyOverrides(block);
    return block.GetVector(TileFloorBackground::RippleAProperty).z;
  };

  floor->Ripple(Vector3(0, 0, 0), 1.5f);
  Frames(5);
  const float radius = front();
  ASSERT_GT(radius, 1.0f);
  // Keeps the front well short of 12, where the next check expects an untouched floor.
  ASSERT_LT(radius, 5.0f);
  EXPECT_GT(At(ring(radius)), before(ring(radius)) + 0.1f) << "the front is bright";
  EXPECT_NEAR(At(ring(12.0f)), before(ring(12.0f)), 0.01f) << "the front has not got there yet";

  Frames(10);
  const float later = front();
  // The two rings must lie clearly apart, or the old radius could still be lit by the new front.
  ASSERT_GT(later, radius + 4.0f);
  EXPECT_GT(At(ring(later)), before(ring(later)) + 0.05f) << "the front moved outwards";
  EXPECT_NEAR(At(ring(radius)), before(ring(radius)), 0.01f) << "and left the centre behind";

  Frames(60);  // past its life
  // An ended ripple is pushed as zeros, its radius included.
  EXPECT_EQ(front(), 0.0f);
  EXPECT_NEAR(At(ring(later)), before(ring(later)), 0.01f);
}

}  // namespace
