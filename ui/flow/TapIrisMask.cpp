/*
 * Builds a square grey texture that fades linearly from a tap point to the farthest corner, and
 * keeps the latest one. Get rounds the tap and the screen's aspect to a key and reuses the mask in
 * FlowServices while the key matches. Without current services each call builds a new mask.
 */
#include "ui/flow/TapIrisMask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/devices/Screen.h"
#include "ui/flow/FlowServices.h"

namespace Quorvel::UI {
namespace {

struct Key {
  float x = 0, y = 0, aspect = 0;
};

// Nearest step, ties to the even step (the current rounding mode is to nearest).
float Quantise(float value, float steps) { return std::nearbyint(value * steps) / steps; }

float Distance(engine::Vector2 center, float aspect, float u, float v) {
  const float dx = (u - center.x) * aspect;
  const float dy = v - center.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The farthest point of a rectangle is always a corner, so four tests suffice. The fallback keeps
// the divisor above zero.
float LargestDistance(engine::Vector2 center, float aspect) {
  float largest = 0.0f;
  for (engine::Vector2 corner : {engine::Vector2{0, 0}, engine::Vector2{1, 0}, engine::Vector2{0, 1}, engine::Vector2{1, 1}}) {
    largest = std::max(largest, Distance(center, aspect, corner.x, corner.y));
  }
  return largest > 0.0f ? largest : 1.0f;
}

}  // namespace

float TapIrisMask::Value(engine::Vector2 center, float aspect, float u, float v) {
  return std::clamp(1.0f - Distance(center, aspect, u, v) / LargestDistance(center, aspect), 0.0f, 1.0f);
}

std::shared_ptr<engine::Texture2D> TapIrisMask::Build(engine::Vector2 center, float aspect) {
  constexpr int n = Resolution;
  auto texture = std::make_shared<engine::Texture2D>(n, n, engine::TextureFormat::R8);
  texture->name = "Quorvel_TapIrisMask";
  std::vector<engine::Color32> pixels(static_cast<std::size_t>(n) * n);
  const float largest = LargestDistance(center, aspect);
  for (int j = 0; j < n; ++j) {
    // Dividing by n - 1 puts the first and last texels exactly on 0 and 1.
    const float v = static_cast<float>(j) / (n - 1);
    for (int k = 0; k < n; ++k) {
      const float u = static_cast<float>(k) / (n - 1);
      const float value = std::clamp(1.0f - Distance(center, aspect, u, v) / largest, 0.0f, 1.0f);
      // The cast truncates: 0.5 becomes 127, and only a full 1 gives 255.
      const auto byte = static_cast<std::uint8_t>(value * 255.0f);
      pixels[static_cast<std::size_t>(j) * n + static_cast<std::size_t>(k)] = engine::Color32(byte, byte, byte, 255);
    }
  }
  texture->SetPixels32(pixels);
  return texture;
}

std::shared_ptr<engine::Texture2D> TapIrisMask::Get(engine::Vector2 center01) {
  const int height = engine::Screen::Height();
  const float aspect = height < 1 ? 1.0f : static_cast<float>(engine::Screen::Width()) / static_cast<float>(height);
  // Taps snap to steps of 0.02 and the aspect to 0.01: x = 0.513 becomes 0.52, and 1080 by 1920
  // becomes 0.56. The mask is built from these values, so it fits every tap in the cell.
  const Key key{Quantise(center01.x, 50.0f), Quantise(center01.y, 50.0f), Quantise(aspect, 100.0f)};
  FlowServices* services = FlowServices::Current();
  if (!services) return Build({key.x, key.y}, key.aspect);
  // A reference to the stored pointer, so the assignment below updates the cache itself.
  std::shared_ptr<engine::Texture2D>& cached = services->irisMask;
  const engine::Vector3& cachedKey = services->irisKey;
  if (cached) {
    const float dx = key.x - cachedKey.x, dy = key.y - cachedKey.y, da = key.aspect - cachedKey.z;
    // Neighbouring keys differ by at least about 0.01, or 0.0001 squared, so this tolerance
    // absorbs only float error.
    if (dx * dx + dy * dy + da * da < 1e-10f) return cached;
  }
  // The previous mask goes; a transition still showing it keeps its own reference.
  cached.reset();
  cached = Build({key.x, key.y}, key.aspect);
  services->irisKey = engine::Vector3(key.x, key.y, key.aspect);
  return cached;
}

void TapIrisMask::ResetCache() {
  if (FlowServices* services = FlowServices::Current()) {
    services->irisMask.reset();
    services->irisKey = engine::Vector3();
  }
}

}  // namespace Quorvel::UI
