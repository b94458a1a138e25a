// The gallery photo is drawn where its rectangle says, in the colour of the photo shown.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/window/testing/WindowTestRig.h"
#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleContext.h"
#include "samples/input/manipulation/ManipulationSamples.h"
#include "samples/input/manipulation/ManipulationScenes.h"
#include "samples/input/manipulation/SwipeGallery.h"

namespace {

using engine::testing::WindowTestRig;
using CoreModules::InputManagerSystem::Examples::SwipeGallery;

// The window and the sample options share this size, so canvas units and window pixels line up.
// The expected box depends on it: a centred 600 × 400 gallery starts at ((1280 - 600) / 2, (720 -
// 400) / 2) = (340, 160).
constexpr int W = 1280, H = 720;

TEST(GalleryDrawTest, ThePhotoIsDrawnWhereItsRectSays) {
  if (!WindowTestRig::HasDisplay()) GTEST_SKIP() << WindowTestRig::NoDisplay;
  WindowTestRig rig;
  ASSERT_TRUE(rig.Open({.width = W, .height = H}));
  Samples::SampleCatalog catalog;
  RegisterManipulationSamples(catalog);
  const Samples::SampleEntry* entry = catalog.Find("SwipeGallery");
  ASSERT_NE(entry, nullptr);
  Samples::SampleContext context(rig.Runtime(), Samples::SampleOptions{W, H, 1});
  entry->build(context);
  ASSERT_TRUE(rig.Frames(4));

  engine::Object* photo = rig.Runtime().FindByName("GalleryPhoto");
  ASSERT_NE(photo, nullptr);
  const engine::Rect box = WindowTestRig::ScreenBox(*photo->GetComponent<engine::UiRect>());
  EXPECT_NEAR(box.x, 360.0f, 0.5f);  // 560 × 360 in the middle of the 600 × 400 gallery at (340, 160)
  EXPECT_NEAR(box.y, 180.0f, 0.5f);
  EXPECT_NEAR(box.width, 560.0f, 0.5f);
  const engine::Color first = ManipulationScenes::ArtColour("photo_bridge");
  // The colour must fill more than 95% of the box, which leaves a little room for blended edge
  // pixels.
  EXPECT_GT(rig.Coverage(box, [&](engine::Color32 c) { return WindowTestRig::Near(c, first); }), 0.95f);
  // The gallery's own white frame shows around the photo.
  EXPECT_TRUE(WindowTestRig::Near(rig.At(350, 360), engine::Color(1, 1, 1, 1)));
  // x = 350 lies between the gallery's left edge at 340 and the photo's at 360, so a photo drawn
  // too wide would show here.
  EXPECT_FALSE(WindowTestRig::Near(rig.At(350, 360), first));

  // The next photo takes the same place.
  auto* gallery = rig.Runtime().FindFirst<SwipeGallery>();
  ASSERT_NE(gallery, nullptr);
  // With the slide switched off, the two frames below need not wait for an animation to finish.
  gallery->_enableSlideAnimation = false;
  gallery->JumpToPhoto(1);
  ASSERT_TRUE(rig.Frames(2));
  const engine::Color second = ManipulationScenes::ArtColour("photo_market");
  // The box measured before the jump is reused on purpose: a second photo drawn elsewhere would
  // fail here.
  EXPECT_GT(rig.Coverage(box, [&](engine::Color32 c) { return WindowTestRig::Near(c, second); }), 0.95f);
}

}  // namespace
