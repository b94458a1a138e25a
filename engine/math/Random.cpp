#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

// Fused multiply-adds (clang contracts by default on some targets) would change results
// between platforms.
#if defined(__clang__)
#pragma clang fp contract(off)
#endif

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

Random::Random() { SetSeed(0); }
Random::Random(std::uint64_t seed) { SetSeed(seed); }

Random& Random::Default() {
  static Random instance;
  return instance;
}

void Random::SetSeed(std::uint64_t seed) {
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix(x), b = SplitMix(x);
  state_.s[0] = static_cast<std::uint32_t>(a);
  state_.s[1] = static_cast<std::uint32_t>(a >> 32);
  state_.s[2] = static_cast<std::uint32_t>(b);
  state_.s[3] = static_cast<std::uint32_t>(b >> 32);
  if ((state_.s[0] | state_.s[1] | state_.s[2] | state_.s[3]) == 0) state_.s[0] = 1;
}

void Random::SetState(const State& state) {
  state_ = state;
  // An all-zero state would only ever give zeros.
  if ((state_.s[0] | state_.s[1] | state_.s[2] | state_.s[3]) == 0) state_.s[0] = 1;
}

std::uint32_t Random::NextUInt() {
  std::uint32_t t = state_.s[0];
  const std::uint32_t s = state_.s[3];
  state_.s[0] = state_.s[1];
  state_.s[1] = state_.s[2];
  state_.s[2] = s;
  t ^= t << 11;
  t ^= t >> 8;
  state_.s[3] = t ^ s ^ (s >> 19);
  return state_.s[3];
}

void Random::Skip(std::uint32_t n) {
  // The same steps as NextUInt, kept in registers. Four steps replace all four words, so a
  // round of four needs no shifting of the words along.
  const auto step = [](std::uint32_t oldest, std::uint32_t newest) {
    oldest ^= oldest << 11;
    oldest ^= oldest >> 8;
    return oldest ^ newest ^ (newest >> 19);
  };
  std::uint32_t a = state_.s[0], b = state_.s[1], c = state_.s[2], d = state_.s[3];
  for (; n >= 4; n -= 4) {
    a = step(a, d);
    b = step(b, a);
    c = step(c, b);
    d = step(d, c);
  }
  for (; n > 0; --n) {
    const std::uint32_t next = step(a, d);
    a = b;
    b = c;
    c = d;
    d = next;
  }
  state_.s[0] = a;
  state_.s[1] = b;
  state_.s[2] = c;
  state_.s[3] = d;
}

float Random::Value() {
  // 24 bits divide exactly into a float; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Signed() { return Value() * 2.0f - 1.0f; }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps every result equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t r;
  do {
    r = NextUInt();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::Range(float min, float max) {
  const float t = Value();
  const float r = min * (1.0f - t) + max * t;
  return std::clamp(r, std::min(min, max), std::max(min, max));
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    // Separate statements: argument evaluation order differs between compilers.
    const float x = Signed(), y = Signed(), z = Signed();
    const Vector3 p(x, y, z);
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const float x = Signed(), y = Signed();
    const Vector2 p(x, y);
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    const float x = Signed(), y = Signed(), z = Signed();
    const Vector3 p(x, y, z);
    const float sqr = p.sqrMagnitude();
    if (sqr <= 1.0f && sqr > 1e-4f) return p * (1.0f / std::sqrt(sqr));
  }
}

Quaternion Random::UniformRotation() {
  // A point uniform in the 4D ball, pushed out to its sphere, is a uniform rotation;
  // only square roots are needed, which are exact under IEEE rules.
  for (;;) {
    const float x = Signed(), y = Signed(), z = Signed(), w = Signed();
    const float sqr = x * x + y * y + z * z + w * w;
    if (sqr <= 1.0f && sqr > 1e-4f) {
      const float k = 1.0f / std::sqrt(sqr);
      return Quaternion(glm::quat(w * k, x * k, y * k, z * k));
    }
  }
}

}  // namespace engine
