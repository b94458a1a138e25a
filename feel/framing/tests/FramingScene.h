#pragma once
// A small stage seen from a gameplay camera, shared by the stage-fill and rig tests: a
// tower on a table with feet, and a cannon anchored below the camera.

#include <cmath>

#include "engine/math/Rect.h"
#include "feel/framing/FramingContext.h"
#include "feel/framing/FramingProjection.h"

namespace FramingScene {

using engine::Bounds;
using engine::Quaternion;
using engine::Vector3;
using namespace Quorvel::Feel;

inline const Vector3 CameraPosition(0, 7, -18);
inline Quaternion CameraRotation() { return Quaternion::Euler(12, 0, 0); }
// The tower from the tabletop (y 2) up, and the table's feet below it.
inline Bounds Content(float width = 5, float height = 4) { return Bounds({0, 2 + height / 2, 12}, {width, height, width}); }
inline StageFooting Feet(float width = 5) { return StageFooting(Bounds({0, 1, 12}, {width, 2, width})); }
inline constexpr float FireFloorY = 2.0f;
inline ForegroundAnchor Cannon() { return ForegroundAnchor({0, -1.0f, 4.0f}, {0, 0.35f, 0.8f}, 0.0f); }

inline FramingContext Context(float aspect, const SafeFrame& safe, const Bounds& content, const StageFooting& footing,
                              const ForegroundAnchor& foreground = Cannon(), float fireFloorY = FireFloorY) {
  return FramingContext(aspect, 0.46153846f, 40.0f, safe, true, content, CameraPosition, CameraRotation(), foreground,
                        true, fireFloorY, footing);
}

// The screens the framing must hold on: two phones, a tablet and a notched phone.
struct Screen {
  const char* name;
  float width;
  float height;
  engine::Rect safeArea;
};
inline const Screen Screens[] = {
    {"1080x1920", 1080, 1920, engine::Rect(0, 0, 1080, 1920)},
    {"1080x2340", 1080, 2340, engine::Rect(0, 0, 1080, 2340)},
    {"1536x2048", 1536, 2048, engine::Rect(0, 0, 1536, 2048)},
    {"1080x2340 notched", 1080, 2340, engine::Rect(0, 96, 1080, 2160)},
};

// The content's edges in half-frame units as the solution shows it.
struct Edges {
  float left, right, bottom, top;
  int counted;
};
inline Edges Measure(const FramingContext& c, const FramingSolution& s, const Bounds& box) {
  const ProjectedBox p = FramingProjection::Project(box, FramingProjection::PoseOf(c, s.LocalOffset),
                                                    FramingProjection::RotationOf(c, s));
  const float tan = FramingProjection::TanHalf(s.VerticalFov);
  return {p.Left(tan, c.Aspect), p.Right(tan, c.Aspect), p.Bottom(tan), p.Top(tan), p.Counted};
}

}  // namespace FramingScene
