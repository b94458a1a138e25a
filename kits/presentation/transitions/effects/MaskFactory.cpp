/*
 * Computes wipe masks on the processor and caches them. Get hashes its arguments into a key and,
 * on a miss, has Build evaluate Sample for every pixel and store the result as a red byte. Sample
 * selects a formula by kind and hands the grid, brush and splash shapes to helpers. All randomness
 * comes from hashing coordinates, so equal inputs give equal masks. The cache is one shared map
 * without a lock, so callers must not use it from several threads at once.
 */
#include "kits/presentation/transitions/effects/MaskFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/devices/Screen.h"

namespace CoreModules::TransitionSystem::Effects {

namespace {

constexpr float Pi = 3.14159265f;

// A function-local static is built on first use, which avoids depending on static initialisation
// order. The map shares ownership, so a mask lives on after its last user lets go.
std::map<std::int32_t, std::shared_ptr<engine::Texture2D>>& Cache() {
  static std::map<std::int32_t, std::shared_ptr<engine::Texture2D>> cache;
  return cache;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// The names are indexed by enum value, so their order must follow MaskKind. A value outside 0 to
// 13 comes back as its number.
std::string ToString(MaskKind kind) {
  static constexpr std::array<const char*, 14> names = {"Linear", "Diagonal", "Radial", "Diamond", "Angular",
                                                        "Rectangle", "Grid", "DiagonalGrid", "DoubleWipe",
                                                        "CurtainVertical", "CurtainHorizontal", "Brush", "Splash", "Noise"};
  const int i = static_cast<int>(kind);
  return i >= 0 && i < 14 ? names[static_cast<std::size_t>(i)] : std::to_string(i);
}

float MaskFactory::ScreenAspect() {
  const int h = engine::Screen::Height();
  if (h < 1) return 1.0f;
  return std::clamp(static_cast<float>(engine::Screen::Width()) / static_cast<float>(h), 0.3f, 3.5f);
}

// Steps of 0.05 let small size changes reuse a cached mask: 16:9 is 1.778, times 20 is 35.56,
// rounded to 36, giving 1.8.
float MaskFactory::QuantizeAspect(float aspect) {
  const float a = std::clamp(aspect, 0.3f, 3.5f);
  return std::nearbyint(a * 20.0f) / 20.0f;
}

// Unsigned arithmetic makes the multiplications wrap, where signed overflow would be undefined.
// The aspect is quantised here too, so 1.78 and 1.79 lead to the same key.
std::int32_t MaskFactory::HashKey(MaskKind kind, Direction direction, float aspect, int resolution) {
  std::uint32_t h = static_cast<std::uint32_t>(kind);
  h = (h * 397u) ^ static_cast<std::uint32_t>(direction);
  h = (h * 397u) ^ static_cast<std::uint32_t>(resolution);
  h = (h * 397u) ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(QuantizeAspect(aspect) * 100.0f));
  return static_cast<std::int32_t>(h);
}

std::shared_ptr<engine::Texture2D> MaskFactory::Get(MaskKind kind, Direction direction, float aspect, int resolution) {
  const std::int32_t key = HashKey(kind, direction, aspect, resolution);
  auto& cache = Cache();
  // A null entry counts as a miss and is built again.
  if (auto it = cache.find(key); it != cache.end() && it->second) return it->second;
  auto texture = Build(kind, direction, QuantizeAspect(aspect), resolution);
  cache[key] = texture;
  return texture;
}

std::shared_ptr<engine::Texture2D> MaskFactory::Build(MaskKind kind, Direction direction, float aspect, int resolution) {
  // The kit always asks for 256; anything below 2 is treated as 2 so u and v stay defined.
  const int n = std::max(resolution, 2);
  auto texture = std::make_shared<engine::Texture2D>(n, n, engine::TextureFormat::R8);
  texture->name = "TransitionMask_" + ToString(kind) + "_" + ToString(direction);
  std::vector<engine::Color32> pixels(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  // Dividing by n - 1 places the last pixel at exactly 1, so the outer edges of the mask reach the
  // full range.
  const float last = static_cast<float>(n - 1);
  for (int r = 0; r < n; ++r) {
    const float v = static_cast<float>(r) / last;
    for (int c = 0; c < n; ++c) {
      const float u = static_cast<float>(c) / last;
      const float s = Clamp01(Sample(kind, direction, u, v, aspect));
      // Clamping comes first because converting an out-of-range float to a byte is undefined. The
      // cast truncates: 0.5 becomes 127, and only a full 1 becomes 255.
      const auto byte = static_cast<std::uint8_t>(s * 255.0f);
      pixels[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)] =
          engine::Color32(byte, 0, 0, 255);
    }
  }
  texture->SetPixels32(pixels);
  return texture;
}

float MaskFactory::Frac(float x) { return x - std::floor(x); }

float MaskFactory::Hash(float x, float y) { return Frac(std::sin(12.9898f * x + 78.233f * y) * 43758.547f); }

// Blends the hashes of the four surrounding lattice points. The weight 3t² - 2t³ is flat at both
// ends, so no creases show at cell borders; at whole coordinates the result is the hash itself.
float MaskFactory::ValueNoise(float x, float y) {
  const float ix = std::floor(x), iy = std::floor(y);
  const float fx = x - ix, fy = y - iy;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
  const float bottom = a + (b - a) * sx;
  const float top = c + (d - c) * sx;
  return bottom + (top - bottom) * sy;
}

float MaskFactory::GridSample(MaskKind kind, Direction direction, float u, float v, float aspect) {
  // Picks a row count that keeps cells roughly square beside the seven columns: aspect 1.8 gives 4
  // rows, 0.5 gives 14. The minimum of 4 also keeps rows - 1 from being zero below.
  const int rows = std::clamp(static_cast<int>(std::nearbyint(7.0f / std::max(aspect, 0.01f))), 4, 18);
  const float cu = 7.0f * u;
  // At u = 1 the floor is 7, one past the last column, hence the cap; the row has the same case at
  // v = 1.
  const int column = std::min(static_cast<int>(std::floor(cu)), 6);
  const float cv = static_cast<float>(rows) * v;
  const int row = std::min(static_cast<int>(std::floor(cv)), rows - 1);
  const float h = Hash(static_cast<float>(column), static_cast<float>(row));
  float base;
  if (kind == MaskKind::Grid) {
    base = 0.78f * h;
  } else {
    const float cn = static_cast<float>(column) / 6.0f;
    const float rn = static_cast<float>(row) / static_cast<float>(rows - 1);
    float s;
    switch (direction) {
      case Direction::BottomLeft: s = (1 - cn) + (1 - rn); break;
      case Direction::TopRight: s = cn + rn; break;
      case Direction::TopLeft: s = (1 - cn) + rn; break;
      default: s = cn + (1 - rn); break;
    }
    // s runs from 0 to 2, so this peaks at 0.6 + 0.18 = 0.78, the same ceiling as the plain grid.
    // The hash part roughens the diagonal front.
    base = 0.3f * s + 0.18f * h;
  }
  // 0 in the middle of a cell and 0.5 on its border, which adds up to 0.24 and makes each cell
  // fill gradually instead of all at once.
  const float edge = std::max(std::fabs(cu - static_cast<float>(column) - 0.5f), std::fabs(cv - static_cast<float>(row) - 0.5f));
  return Clamp01(base + 0.48f * edge);
}

// Cuts the mask into five bands, each owning a fifth of the range: band 2 at its halfway point
// gives (2 + 0.5) / 5 = 0.5. Odd bands run backwards, like a brush going to and fro. The direction
// only selects the axis, so Up and Down give the same mask.
float MaskFactory::BrushSample(Direction direction, float u, float v) {
  const bool vertical = direction == Direction::Up || direction == Direction::Down;
  const float along = vertical ? v : u;
  const float across = vertical ? u : v;
  const int band = std::min(static_cast<int>(std::floor(5.0f * across)), 4);
  const float stroke = (band % 2 == 1) ? 1 - along : along;
  // The noise varies much faster across the stroke than along it, which draws it out into
  // bristle-like streaks. It shifts the front by at most 0.175.
  const float n = ValueNoise(9.0f * along, 40.0f * across);
  const float t = Clamp01(stroke + 0.35f * (n - 0.5f));
  return Clamp01((static_cast<float>(band) + t) / 5.0f);
}

float MaskFactory::SplashSample(float u, float v, float a) {
  float m = 1.0f;
  const float norm = std::sqrt(0.25f * a * a + 0.25f);
  for (int i = 0; i < 6; ++i) {
    const float fi = static_cast<float>(i);
    const float cx = 0.12f + 0.76f * Hash(7.31f * fi, 1.17f);
    const float cy = 0.12f + 0.76f * Hash(3.77f * fi, 9.02f);
    const float dx = a * (u - cx), dy = v - cy;
    const float theta = std::atan2(dy, dx);
    // The noise is sampled on a circle through cos and sin, not by the angle itself, so the
    // outline has no seam where atan2 jumps from pi to -pi.
    const float n = ValueNoise(5.1f * fi + 2.3f * std::cos(theta), 2.3f * std::sin(theta));
    // Each blob has a later base value than the one before, from 0 up to 5/12. The minimum below
    // merges them, so a pixel belongs to the blob that reaches it first.
    const float start = fi / 12.0f;
    const float d = start + (1 - start) * (1 + 0.55f * (n - 0.5f)) * std::sqrt(dx * dx + dy * dy) / norm;
    m = std::min(m, d);
  }
  return Clamp01(m);
}

float MaskFactory::Sample(MaskKind kind, Direction direction, float u, float v, float a) {
  const float x = u - 0.5f, y = v - 0.5f;
  const bool centre = direction == Direction::Center;
  switch (kind) {
    case MaskKind::Linear:
      switch (direction) {
        case Direction::Left: return 1 - u;
        case Direction::Up: return 1 - v;
        case Direction::Down: return v;
        default: return u;
      }
    case MaskKind::Diagonal:
      switch (direction) {
        case Direction::TopLeft: return 1 - ((1 - u) + v) / 2;
        case Direction::TopRight: return 1 - (u + v) / 2;
        case Direction::BottomLeft: return ((1 - u) + (1 - v)) / 2;
        default: return (u + v) / 2;
      }
    case MaskKind::Radial: {
      // Dividing by the centre-to-corner distance makes the corners exactly 1, and scaling x by
      // the aspect keeps the rings circular on screen.
      const float r = std::sqrt((a * x) * (a * x) + y * y) / std::sqrt(0.25f * a * a + 0.25f);
      return centre ? 1 - r : r;
    }
    case MaskKind::Diamond: {
      const float d = (a * std::fabs(x) + std::fabs(y)) / (0.5f * a + 0.5f);
      return centre ? 1 - d : d;
    }
    case MaskKind::Angular: {
      // Maps the atan2 range of -pi to pi onto 0 to 1, with the seam along the negative x axis.
      const float g = (std::atan2(y, x) + Pi) / (2 * Pi);
      return direction == Direction::Left ? 1 - g : g;
    }
    case MaskKind::Rectangle: {
      const float m = 2 * std::max(std::fabs(x), std::fabs(y));
      return centre ? 1 - m : m;
    }
    case MaskKind::Grid:
    case MaskKind::DiagonalGrid: return GridSample(kind, direction, u, v, a);
    case MaskKind::DoubleWipe:
      switch (direction) {
        // The two halves of the screen run in opposite directions.
        case Direction::Left: return v < 0.5f ? 1 - u : u;
        case Direction::Up: return u < 0.5f ? 1 - v : v;
        case Direction::Down: return u < 0.5f ? v : 1 - v;
        default: return v < 0.5f ? u : 1 - u;
      }
    case MaskKind::CurtainVertical: return 1 - 2 * std::fabs(y);
    case MaskKind::CurtainHorizontal: return 1 - 2 * std::fabs(x);
    case MaskKind::Brush: return BrushSample(direction, u, v);
    case MaskKind::Splash: return SplashSample(u, v, a);
    case MaskKind::Noise:
      // Coarse and fine noise are weighted to sum to 1, then stretched around 0.5 because blended
      // noise crowds the middle: 0.7 becomes 0.88, and 0.2 becomes -0.07, clamped to 0. The
      // offsets keep the two layers from lining up.
      return Clamp01((0.6f * ValueNoise(9 * a * u, 9 * v) + 0.4f * ValueNoise(21 * a * u + 37.2f, 21 * v + 17.8f) - 0.5f) * 1.9f + 0.5f);
    default: return u;
  }
}

std::size_t MaskFactory::CacheSize() { return Cache().size(); }
// Drops only the cache's own references. A mask still held elsewhere stays valid, and the next Get
// builds a new one.
void MaskFactory::ClearCache() { Cache().clear(); }

}  // namespace CoreModules::TransitionSystem::Effects
