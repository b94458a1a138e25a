/*
 * Bundles the inputs of one solve so that every stage of a chain judges the same situation, while
 * the changing result travels separately as a FramingSolution. The constructors bring the aspects
 * and the reference angle into range, which lets policies divide by an aspect without checking it.
 * The fields stay writable, so code that assigns them later has to keep those ranges itself.
 */
#pragma once
// Everything a framing policy may read. Both aspects are at least 0.05 and the reference
// field of view lies within 1..179 degrees.

#include <algorithm>
#include <limits>

#include "engine/math/Bounds.h"
#include "feel/contracts/ForegroundAnchor.h"
#include "feel/contracts/SafeFrame.h"
#include "feel/contracts/StageFooting.h"

namespace Quorvel::Feel {

struct FramingContext {
  float Aspect = 0.05f;
  float ReferenceAspect = 0.05f;
  float ReferenceVerticalFov = 40.0f;
  SafeFrame Safe;
  // While this is false Focus carries no meaning and must not be read as a box.
  bool HasFocus = false;
  engine::Bounds Focus;
  // CameraRig passes the authored world pose here; the offset and pitch found so far are in the
  // running solution and have to be added to it.
  engine::Vector3 CameraPosition;
  engine::Quaternion CameraRotation;
  ForegroundAnchor Foreground;
  bool CanMoveCamera = true;
  // Minus infinity stands for no floor, so test for it before doing arithmetic with the height.
  float FireFloorY = -std::numeric_limits<float>::infinity();
  StageFooting Footing;

  FramingContext(float aspect, float referenceAspect, float referenceVerticalFov, const SafeFrame& safe, bool hasFocus,
                 const engine::Bounds& focus, const engine::Vector3& cameraPosition,
                 const engine::Quaternion& cameraRotation, const ForegroundAnchor& foreground, bool canMoveCamera,
                 float fireFloorY, const StageFooting& footing)
      : Aspect(std::max(aspect, 0.05f)),
        ReferenceAspect(std::max(referenceAspect, 0.05f)),
        ReferenceVerticalFov(std::clamp(referenceVerticalFov, 1.0f, 179.0f)),
        Safe(safe),
        HasFocus(hasFocus),
        Focus(focus),
        CameraPosition(cameraPosition),
        CameraRotation(cameraRotation),
        Foreground(foreground),
        CanMoveCamera(canMoveCamera),
        FireFloorY(fireFloorY),
        Footing(footing) {}

  // No foreground, the camera may move, no fire floor, no footing.
  FramingContext(float aspect, float referenceAspect, float referenceVerticalFov, const SafeFrame& safe, bool hasFocus,
                 const engine::Bounds& focus, const engine::Vector3& cameraPosition,
                 const engine::Quaternion& cameraRotation)
      : FramingContext(aspect, referenceAspect, referenceVerticalFov, safe, hasFocus, focus, cameraPosition,
                       cameraRotation, ForegroundAnchor::None, true, -std::numeric_limits<float>::infinity(),
                       StageFooting::None) {}

  // The test is strict, so an equal aspect is not taller; 0.45 against a reference of 0.4615 is.
  bool IsTallerThanReference() const { return Aspect < ReferenceAspect; }
};

}  // namespace Quorvel::Feel
