/*
 * Records coloured line segments with an expiry time, for the renderer to read through Lines().
 * The drawing calls all go through Add, which refuses bad points and enforces the limit. A hook
 * late in the Draw phase calls Expire, so lines go only after they could be drawn.
 */
#include "engine/render/DebugLines.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Color& c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

}  // namespace

DebugLines::DebugLines(Runtime& runtime) : runtime_(runtime) {
  // After the renderer's draw (order 0), so a line recorded this frame is drawn once.
  hook_ = runtime_.AddHook(FramePhase::Draw, 1000, [this] { Expire(runtime_.TimeData().unscaledTime); });
}

DebugLines::~DebugLines() {
  if (Runtime::CurrentOrNull() == &runtime_) runtime_.RemoveHook(hook_);
}

DebugLines& DebugLines::Current() { return Runtime::Current().Extension<DebugLines>(); }

// Returns false when the line was refused, which lets DrawWireSphere stop early.
bool DebugLines::Add(const Vector3& from, const Vector3& to, const Color& color, float duration) {
  if (!Finite(from) || !Finite(to)) {
    Log::Warning("[DebugLines] A line with a point that is not a finite number is left out.");
    return false;
  }
  if (lines_.size() >= MaxLines) {
    // The flag holds back further warnings until Expire finds room again.
    if (!warnedFull_) Log::Warning("[DebugLines] Too many lines at once; new ones are left out until some expire.");
    warnedFull_ = true;
    return false;
  }
  // A negative or non-number duration shows the line once, like 0.
  const double life = std::isfinite(duration) && duration > 0.0f ? duration : 0.0;
  // At time 10 a duration of 2 expires at 12, while 0 expires at 10 and goes in the same frame's
  // Expire. A non-finite colour is replaced by white rather than losing the line.
  lines_.push_back(Line{from, to, Finite(color) ? color : Color::white(), runtime_.TimeData().unscaledTime + life});
  return true;
}

void DebugLines::DrawLine(const Vector3& from, const Vector3& to, const Color& color, float duration) {
  Add(from, to, color, duration);
}

void DebugLines::DrawRay(const Vector3& origin, const Vector3& direction, const Color& color, float duration) {
  // A non-finite direction makes the end point non-finite, so Add refuses it.
  Add(origin, origin + direction, color, duration);
}

void DebugLines::DrawWireSphere(const Vector3& centre, float radius, const Color& color, float duration, int segments) {
  if (!Finite(centre) || !std::isfinite(radius)) {
    Log::Warning("[DebugLines] A sphere with a centre or radius that is not a finite number is left out.");
    return;
  }
  const float r = std::fabs(radius);
  // Fewer than 3 segments would not enclose an area. The default of 24 gives 72 lines for the
  // three circles.
  const int n = std::clamp(segments, 3, 256);
  const float step = 6.2831853f / static_cast<float>(n);
  // The circles in the x-y, y-z and z-x planes.
  auto point = [&](int plane, int i) {
    // The modulo makes the last end point the very same as the first point, so the circle closes
    // without a rounding gap.
    const float a = step * static_cast<float>(i % n);
    const float c = std::cos(a) * r, s = std::sin(a) * r;
    switch (plane) {
      case 0: return centre + Vector3(c, s, 0);
      case 1: return centre + Vector3(0, c, s);
      default: return centre + Vector3(s, 0, c);
    }
  };
  for (int plane = 0; plane < 3; ++plane)
    for (int i = 0; i < n; ++i)
      if (!Add(point(plane, i), point(plane, i + 1), color, duration)) return;
}

void DebugLines::Expire(double now) {
  std::erase_if(lines_, [now](const Line& l) { return l.expiresAt <= now; });
  if (lines_.size() < MaxLines) warnedFull_ = false;
}

}  // namespace engine
