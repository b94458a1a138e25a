#pragma once
// Lines for debugging, drawn over the scene (no depth test) by the OpenGL renderer and
// readable headless. A runtime extension: DebugLines::Current(). Each line lasts its
// duration in unscaled seconds (so it stays readable through pauses and hit-stops); a
// duration of 0 shows it in the next drawn frame only. Expired lines are dropped at the end
// of each frame's drawing. Main thread only.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class DebugLines final : public RuntimeExtension {
 public:
  struct Line {
    Vector3 from;
    Vector3 to;
    Color color;
    double expiresAt = 0;  // unscaled seconds; dropped after the first frame drawn at or after it
  };

  // More lines than this at once are refused (with one warning until the count drops again).
  static constexpr std::size_t MaxLines = 65536;
  static constexpr int DefaultSphereSegments = 24;

  explicit DebugLines(Runtime& runtime);
  ~DebugLines() override;
  DebugLines(const DebugLines&) = delete;
  DebugLines& operator=(const DebugLines&) = delete;

  // The current runtime's recorder, made on first use.
  static DebugLines& Current();

  void DrawLine(const Vector3& from, const Vector3& to, const Color& color = Color::white(), float duration = 0.0f);
  // From origin to origin + direction (the direction's length is the ray's length).
  void DrawRay(const Vector3& origin, const Vector3& direction, const Color& color = Color::white(),
               float duration = 0.0f);
  // Three circles around the centre, one in each axis plane, of `segments` lines each (3..256).
  void DrawWireSphere(const Vector3& centre, float radius, const Color& color = Color::white(), float duration = 0.0f,
                      int segments = DefaultSphereSegments);

  std::span<const Line> Lines() const { return lines_; }
  std::size_t Count() const { return lines_.size(); }
  void Clear() { lines_.clear(); }

  // Drops the lines whose time has run out by `now` (unscaled seconds). The runtime calls it
  // after each frame's drawing; public for tools that record without a frame loop.
  void Expire(double now);

 private:
  bool Add(const Vector3& from, const Vector3& to, const Color& color, float duration);

  Runtime& runtime_;
  int hook_ = 0;
  std::vector<Line> lines_;
  bool warnedFull_ = false;
};

}  // namespace engine
