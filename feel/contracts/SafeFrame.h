#pragma once
// The part of the screen the camera framing may use, as insets from each edge in screen
// fractions, each within 0 .. MaxInset.

#include <string>

#include "engine/math/Rect.h"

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

  // The usable rectangle in viewport coordinates.
  constexpr float MinX() const { return Left; }
  constexpr float MaxX() const { return 1.0f - Right; }
  constexpr float MinY() const { return Bottom; }
  constexpr float MaxY() const { return 1.0f - Top; }
  constexpr bool IsFull() const { return Left <= 0.0f && Right <= 0.0f && Bottom <= 0.0f && Top <= 0.0f; }

  // From a pixel rectangle with its origin at the bottom-left corner; Full when the screen
  // or the rectangle is 1 pixel or less in either direction.
  static SafeFrame FromScreen(const engine::Rect& safeArea, float screenWidth, float screenHeight);
  // The larger inset on each side.
  constexpr SafeFrame Union(const SafeFrame& other) const {
    return SafeFrame(Left > other.Left ? Left : other.Left, Right > other.Right ? Right : other.Right,
                     Bottom > other.Bottom ? Bottom : other.Bottom, Top > other.Top ? Top : other.Top);
  }
  // Every side differs by less than epsilon.
  bool Matches(const SafeFrame& other, float epsilon) const;
  // "L0.1 R0 B0.041 T0.036".
  std::string ToString() const;

 private:
  // NaN goes to 0.
  static constexpr float Clamp(float v) { return v >= 0.0f ? (v <= MaxInset ? v : MaxInset) : 0.0f; }
};

inline constexpr SafeFrame SafeFrame::Full{};

}  // namespace Quorvel::Feel
