/*
 * Checks the generated transition masks, both as cached textures and as raw sample values. Texture
 * tests fetch a mask by kind, direction, aspect and resolution, then read single pixels through a
 * small helper. Sampling tests call the mask functions directly and need no texture. The cache
 * belongs to the factory, so tests share it within one process.
 */
#include <gtest/gtest.h>

#include "engine/devices/Screen.h"
#include "kits/presentation/transitions/effects/MaskFactory.h"

namespace CoreModules::TransitionSystem::Effects {
namespace {

// Pixels are row-major with row 0 at the bottom, and the red channel alone carries the value
// compared here.
std::uint8_t At(const engine::Texture2D& t, int x, int y) {
  return t.GetPixels32()[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.Width()) + static_cast<std::size_t>(x)].r;
}

TEST(MaskFactory, AspectQuantisationTable) {
  // Aspects snap to steps of 0.05 inside 0.3 to 3.5: 0.5625 is 11.25 steps and gives 0.55, while
  // 0.2 and 4.0 land on the limits.
  const std::pair<float, float> cases[] = {{0.2f, 0.3f}, {4.0f, 3.5f}, {0.5625f, 0.55f}, {1.7778f, 1.8f}, {1.0f, 1.0f}};
  for (auto [in, out] : cases) EXPECT_FLOAT_EQ(MaskFactory::QuantizeAspect(in), out) << in;
  engine::Screen::SetSize(1080, 1920);
  // 1080 / 1920 comes back unrounded; the rounding belongs to the cache key.
  EXPECT_FLOAT_EQ(MaskFactory::ScreenAspect(), 0.5625f);
  engine::Screen::Reset();
}

TEST(MaskFactory, TexturesAreCachedByKeyAndCarryTheirName) {
  auto a = MaskFactory::Get(MaskKind::Noise, Direction::Left, 0.56f, 64);
  auto b = MaskFactory::Get(MaskKind::Noise, Direction::Left, 0.54f, 64);  // both round to 0.55
  EXPECT_EQ(a, b);
  // 0.55 falls in the same aspect step as before, so direction alone separates these two keys.
  EXPECT_NE(a, MaskFactory::Get(MaskKind::Noise, Direction::Right, 0.55f, 64));
  EXPECT_EQ(a->name, "TransitionMask_Noise_Left");
  EXPECT_EQ(MaskFactory::HashKey(MaskKind::Noise, Direction::Left, 0.56f, 64),
            MaskFactory::HashKey(MaskKind::Noise, Direction::Left, 0.54f, 64));
  EXPECT_EQ(a->Width(), 64);
  EXPECT_EQ(a->Height(), 64);
}

TEST(MaskFactory, LinearMasksRunFromEdgeToEdge) {
  auto left = MaskFactory::Get(MaskKind::Linear, Direction::Left, 1.0f, 256);
  auto right = MaskFactory::Get(MaskKind::Linear, Direction::Right, 1.0f, 256);
  for (int y : {0, 128, 255}) {
    EXPECT_EQ(At(*left, 0, y), 255);
    EXPECT_EQ(At(*left, 255, y), 0);
    EXPECT_EQ(At(*right, 0, y), 0);
    EXPECT_EQ(At(*right, 255, y), 255);
  }
  // Row 0 is the bottom: the Up mask is 255 there.
  auto up = MaskFactory::Get(MaskKind::Linear, Direction::Up, 1.0f, 256);
  EXPECT_EQ(At(*up, 10, 0), 255);
  EXPECT_EQ(At(*up, 10, 255), 0);
  // Neighbours may be equal, but the ramp must not rise again on its way right.
  for (int x = 1; x < 256; ++x) ASSERT_LE(At(*left, x, 7), At(*left, x - 1, 7));
}

TEST(MaskFactory, RadialCentreIsZeroAtTheCornersAndRisesInwards) {
  auto t = MaskFactory::Get(MaskKind::Radial, Direction::Center, 1.0f, 256);
  for (auto [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}}) EXPECT_EQ(At(*t, x, y), 0);
  EXPECT_LT(At(*t, 40, 40), At(*t, 90, 90));
  // With 256 pixels the exact centre lies between pixels 127 and 128, so the test asks for nearly
  // full rather than 255.
  EXPECT_GT(At(*t, 127, 127), 250);
}

TEST(MaskFactory, EveryKindStaysInRangeAndDiffersAcrossThePicture) {
  // The bound is a literal: a kind added after 13 is not covered until it is raised.
  for (int k = 0; k <= 13; ++k) {
    const auto kind = static_cast<MaskKind>(k);
    // The extremes start at the opposite ends of the range so that the first samples pull them
    // inwards.
    float lo = 1, hi = 0;
    for (int i = 0; i <= 20; ++i)
      for (int j = 0; j <= 20; ++j) {
        const float s = MaskFactory::Sample(kind, Direction::Right, static_cast<float>(i) / 20, static_cast<float>(j) / 20, 0.55f);
        lo = std::min(lo, s);
        hi = std::max(hi, s);
      }
    EXPECT_GE(lo, 0.0f) << ToString(kind);
    EXPECT_LE(hi, 1.0f) << ToString(kind);
    EXPECT_GT(hi - lo, 0.3f) << ToString(kind);
  }
}

TEST(MaskFactory, GridCellsFillFromTheirCentres) {
  // The centre of a cell is its lowest value; its edge is 0.24 higher.
  const float centre = MaskFactory::GridSample(MaskKind::Grid, Direction::Left, 0.5f / 7, 0.5f / 13, 0.55f);
  // 0.999 stays just inside the first of 7 columns; a full 1 / 7 would already belong to the next
  // cell.
  const float edge = MaskFactory::GridSample(MaskKind::Grid, Direction::Left, 0.999f / 7, 0.5f / 13, 0.55f);
  EXPECT_NEAR(edge - centre, 0.48f * 0.499f, 1e-3f);
}

}  // namespace
}  // namespace CoreModules::TransitionSystem::Effects
