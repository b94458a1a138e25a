#pragma once
// The part of the screen the camera framing may use, as insets from each edge in screen
// fractions, each within 0 .. MaxInset.

namespace Quorvel::Feel {

struct SafeFrame {
  static constexpr float MaxInset = 0.45f;

  float Left = 0.0f;
  float Right = 0.0f;
  float Bottom = 0.0f;
  float Top = 0.0f;

  constexpr SafeFrame() = default;
  constexpr SafeFrame(float left, float right, float bottom, float top)
      : Left(Clamp(left)), Right(Clamp(right)), Bottom(Clamp(bottom)), Top(Clamp(top)) {}

  // All four insets 0.
  static const SafeFrame Full;

 private:
  // NaN goes to 0.
  static constexpr float Clamp(float v) { return v >= 0.0f ? (v <= MaxInset ? v : MaxInset) : 0.0f; }
};

inline constexpr SafeFrame SafeFrame::Full{};

}  // namespace Quorvel::Feel
