/*
 * Solves for a camera pose by nested bisection. Diagnose searches over zoom, and for each zoom
 * Problem::Evaluate splits it into dolly and field of view, finds a pitch, and lets SolveAtPitch
 * find the vertical shift that brings the anchor to its line. Evaluate then measures the finished
 * pose and collects each broken rule as a flag, and a candidate without flags is feasible. Screen
 * limits are held in half-frame units (-1..1), while shifts and depths are in world units. Problem
 * fixes its limits once in the constructor, so its evaluations are independent of each other.
 */
#include "feel/framing/StageFillFovPolicy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "feel/framing/FramingProjection.h"

namespace Quorvel::Feel {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Lower bound first, then upper, so crossed limits resolve to the upper one.
float Within(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

Quaternion Pitched(const Quaternion& rotation, float pitch) {
  return rotation * Quaternion::AngleAxis(pitch, Vector3::right());
}

struct Candidate {
  float VerticalFov = 0.0f;
  Vector3 LocalOffset;
  float Pitch = 0.0f;
  StageFillLimit Limits = StageFillLimit::None;

  bool Feasible() const { return Limits == StageFillLimit::None; }
  FramingSolution Solution() const { return FramingSolution(VerticalFov, LocalOffset, Pitch); }
};

// Result of the vertical search at one pitch. ReachedLine is false when the content stays below
// its line even at the lowest permitted camera, which is the case a downward tilt can help.
struct Vertical {
  float Dy = 0.0f;
  float Pitch = 0.0f;
  bool ReachedLine = false;
  bool FloorReachable = true;
};

}  // namespace

// The working state of one solve.
class StageFillFovPolicy::Problem {
 public:
  // Keeps a reference to the settings, so they must outlive the solve. The dolly and shift limits
  // must not be negative, or the clamp ranges below would cross.
  Problem(const FramingContext& context, const FramingSolution& s, const StageFillSettings& settings, float maxDollyIn,
          float maxDollyOut, float maxVerticalShift, float minFov, float maxFov)
      : _context(context), _s(settings) {
    _offset0 = s.LocalOffset;
    _up = context.CameraRotation * Vector3::up();
    _tanMin = FramingProjection::TanHalf(minFov);
    _tanMax = FramingProjection::TanHalf(maxFov);
    _tan0 = std::clamp(FramingProjection::TanHalf(s.VerticalFov), _tanMin, _tanMax);
    _pitch0 = s.Pitch;
    _shareIn = std::clamp(settings.dollyShare, 0.0f, 1.0f);
    _shareOut = std::clamp(settings.dollyShareOut, 0.0f, 1.0f);
    _maxExtraPitch = std::max(settings.maxExtraPitch, 0.0f);
    // Lowest world height allowed for the foreground probe: the stricter of its own minimum and
    // the fire floor plus clearance.
    _floorY = std::max(context.Foreground.MinProbeWorldY,
                       context.FireFloorY + std::max(settings.lineOfFireClearance, 0.0f));

    const ProjectedBox p = FramingProjection::Project(context.Focus, FramingProjection::PoseOf(context, _offset0),
                                                      FramingProjection::RotationOf(context, s));
    _depth0 = p.MeanDepth;
    // The zoom scales this mean depth, so content that is out of view or practically at the camera
    // gives nothing to solve from.
    IsValid = p.IsValid() && p.MeanDepth > 0.5f;

    const SafeFrame& safe = context.Safe;
    const float h = std::clamp(settings.widthFill, 0.0f, 1.0f) * 0.5f;
    const float ho = settings.ResolvedWidthFillOut() * 0.5f;
    // Centred share to half-frame edges, narrowed by the safe frame: a widthFill of 0.72 gives
    // viewport edges 0.14 and 0.86, so -0.72 and 0.72.
    _left = 2.0f * std::max(0.5f - h, safe.Left) - 1.0f;
    _right = 2.0f * std::min(0.5f + h, 1.0f - safe.Right) - 1.0f;
    _leftOut = 2.0f * std::max(0.5f - ho, safe.Left) - 1.0f;
    _rightOut = 2.0f * std::min(0.5f + ho, 1.0f - safe.Right) - 1.0f;

    const float top = std::min(settings.ResolvedTop(), 1.0f - safe.Top);
    const float bottomFloor = std::max(settings.hardBottom, safe.Bottom);
    // Keeps the bottom under the top even when the safe insets nearly meet.
    const float bottom = std::min(bottomFloor, top - 0.02f);
    const float line = Within(settings.ResolvedLine(), bottomFloor, top);
    _top = FramingProjection::ToHalfFrame(top);
    _hardBottom = FramingProjection::ToHalfFrame(bottom);
    _line = FramingProjection::ToHalfFrame(line);

    _footMode = settings.anchor == StageFillAnchor::Foot && context.Footing.IsSet && context.Foreground.IsSet;
    // A distance, not a position, so it is doubled without subtracting 1: a gap of 0.1 becomes 0.2
    // half-frame units.
    _footGap = 2.0f * std::max(settings.footGap, 0.0f);
    _safeBottom = 2.0f * std::min(safe.Bottom, top - 0.02f) - 1.0f;

    // The limits apply to the total offset from the authored pose, so what the incoming solution
    // already used is subtracted. With 5 allowed inwards and 2 used, 3 remain.
    _dzMin = -maxDollyOut - _offset0.z;
    _dzMax = maxDollyIn - _offset0.z;
    _dyMin = -maxVerticalShift - _offset0.y;
    _dyMax = maxVerticalShift - _offset0.y;
  }

  bool IsValid = false;

  Candidate Evaluate(float zoom) const {
    const float z = std::max(zoom, 0.05f);
    const float share = z >= 1.0f ? _shareIn : _shareOut;
    // Size on screen grows with 1 / (tan · depth), so powers of 1 - share and share multiply back
    // to the full zoom. For zoom 2, share 0.5 and depth 40, both tangent and depth shrink by 1.414
    // and the camera moves in about 11.7. When a clamp bites, the real zoom falls short of the
    // requested one.
    const float tan = std::clamp(_tan0 / std::pow(z, 1.0f - share), _tanMin, _tanMax);
    // The magnification that field of view alone delivers after clamping; the foreground queries
    // take it as input.
    const float k = _tan0 / tan;
    const float dz = std::clamp(_depth0 - _depth0 / std::pow(z, share), _dzMin, _dzMax);
    const Vector3 base = FramingProjection::PoseOf(_context, Vector3(_offset0.x, _offset0.y, _offset0.z + dz));

    Vertical taken = SolveAtPitch(base, tan, k, _pitch0);
    if (!taken.ReachedLine && _maxExtraPitch > 0.01f) {
      // Tilting down raises the content on screen. The steepest tilt is tried first: if even that
      // misses the line it is kept, otherwise the bisection looks for the smallest tilt that
      // reaches it.
      const Vertical steepest = SolveAtPitch(base, tan, k, _pitch0 + _maxExtraPitch);
      taken = steepest;
      if (steepest.ReachedLine) {
        float lo = 0.0f;
        float hi = _maxExtraPitch;
        for (int i = 0; i < PitchIterations; ++i) {
          const float mid = (lo + hi) * 0.5f;
          const Vertical r = SolveAtPitch(base, tan, k, _pitch0 + mid);
          if (r.ReachedLine) {
            // Stored only on success, so the result is always a tilt that was tested and reached
            // the line.
            taken = r;
            hi = mid;
          } else {
            lo = mid;
          }
        }
      }
    }

    const Quaternion view = Pitched(_context.CameraRotation, taken.Pitch);
    const Vector3 position = Place(base, taken.Dy);
    const ProjectedBox p = FramingProjection::Project(_context.Focus, position, view);

    StageFillLimit limits = StageFillLimit::None;
    if (!taken.FloorReachable) limits |= StageFillLimit::MuzzleFloor;
    // With a corner behind the camera the projected edges are incomplete and the screen rules
    // can't be judged, so the pose fails on clearance instead.
    if (p.Counted == 8) {
      const float left = z >= 1.0f ? _left : _leftOut;
      const float right = z >= 1.0f ? _right : _rightOut;
      const float aspect = _context.Aspect;
      if (p.Right(tan, aspect) > right + 0.0005f || p.Left(tan, aspect) < left - 0.0005f) {
        limits |= StageFillLimit::Width;
      }
      if (p.Top(tan) > _top + 0.0005f) limits |= StageFillLimit::Top;
      if (_footMode) {
        // FootTolerance is looser than the 0.002 used in SolveAtPitch, so a line accepted there
        // isn't rejected here.
        if (AnchorValue(p, position, view, tan) < LineAt(view, k, tan) - FootTolerance) {
          limits |= StageFillLimit::FootGap;
        }
      } else if (p.Bottom(tan) < _hardBottom - 0.0005f) {
        limits |= StageFillLimit::HardBottom;
      }
      if (_context.Foreground.IsSet &&
          p.NearDepth < _context.Foreground.ProbeDepth(view, k) + _s.foregroundClearance) {
        limits |= StageFillLimit::Clearance;
      }
    } else {
      limits |= StageFillLimit::Clearance;
    }

    Candidate c;
    c.VerticalFov = FramingProjection::FovFromTanHalf(tan);
    c.LocalOffset = Vector3(_offset0.x, _offset0.y + taken.Dy, _offset0.z + dz);
    c.Pitch = taken.Pitch;
    c.Limits = limits;
    return c;
  }

 private:
  Vector3 Place(const Vector3& base, float dy) const {
    return Vector3(base + _context.CameraRotation * Vector3(0.0f, dy, 0.0f));
  }

  bool Sliding() const { return _s.slideTallContent && !_footMode; }

  Vertical SolveAtPitch(const Vector3& base, float tan, float k, float pitch) const {
    const Quaternion view = Pitched(_context.CameraRotation, pitch);
    float lo = _dyMin;
    if (_context.Foreground.IsSet && _up.y > 0.01f) {
      // Shifting by dy lifts the probe by dy · up.y. With the floor at 1.6, the probe at 1.0 and
      // up.y 0.9, the camera must rise at least 0.67.
      lo = std::max(lo, (_floorY - _context.Foreground.ProbeAt(base, view, k).y) / _up.y);
    }
    Vertical result;
    result.Pitch = pitch;
    result.FloorReachable = lo <= _dyMax + 0.0001f;
    // Collapses the range to the highest shift, so a pose still comes out and Evaluate flags it
    // with MuzzleFloor.
    if (!result.FloorReachable) lo = _dyMax;

    const float line = LineAt(view, k, tan);
    float dy = SolveShift(base, view, tan, lo, _dyMax, line);
    ProjectedBox p = FramingProjection::Project(_context.Focus, Place(base, dy), view);
    // Tall content resting on the line may stick out at the top; lifting the camera further slides
    // it down, giving up the line for the top limit.
    if (Sliding() && p.IsValid() && p.Top(tan) > _top) {
      dy = SolveTop(base, view, tan, dy, _dyMax);
      p = FramingProjection::Project(_context.Focus, Place(base, dy), view);
    }
    result.Dy = dy;
    // Ending above the lower end means the content could be brought down to the line or still sits
    // above it, so tilting down isn't needed.
    if (dy > lo + 0.001f) {
      result.ReachedLine = true;
    } else if (p.IsValid()) {
      result.ReachedLine = AnchorValue(p, Place(base, dy), view, tan) >= line - 0.002f ||
                           (Sliding() && p.Top(tan) >= _top - 0.002f);
    }
    return result;
  }

  // Bisects the camera height and needs lo <= hi. If the line is out of range, the result settles
  // at the nearer end.
  float SolveShift(const Vector3& base, const Quaternion& view, float tan, float lo, float hi, float line) const {
    if (hi - lo < 0.0001f) return lo;
    for (int i = 0; i < VerticalIterations; ++i) {
      const float mid = (lo + hi) * 0.5f;
      const Vector3 position = Place(base, mid);
      const ProjectedBox p = FramingProjection::Project(_context.Focus, position, view);
      if (!p.IsValid()) return mid;
      // Lifting the camera lowers the content on screen.
      if (AnchorValue(p, position, view, tan) > line) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    return (lo + hi) * 0.5f;
  }

  float SolveTop(const Vector3& base, const Quaternion& view, float tan, float lo, float hi) const {
    if (hi - lo < 0.0001f) return hi;
    for (int i = 0; i < VerticalIterations; ++i) {
      const float mid = (lo + hi) * 0.5f;
      const ProjectedBox p = FramingProjection::Project(_context.Focus, Place(base, mid), view);
      if (!p.IsValid()) break;
      if (p.Top(tan) > _top) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    // The upper end is the last shift that met the top limit, or the untested maximum, in which
    // case Evaluate reports Top.
    return hi;
  }

  float AnchorValue(const ProjectedBox& content, const Vector3& position, const Quaternion& view, float tan) const {
    if (_footMode) {
      const ProjectedBox foot = FramingProjection::Project(_context.Footing.Bounds, position, view);
      // Feet out of view fall through to the bottom of the whole content.
      if (foot.IsValid()) return foot.Bottom(tan);
    }
    if (_s.anchor == StageFillAnchor::Center) return (content.MinY + content.MaxY) * 0.5f / tan;
    return content.Bottom(tan);
  }

  float LineAt(const Quaternion& view, float k, float tan) const {
    if (!_footMode) return _line;
    // The line follows the foreground probe, so it changes with pitch and field of view. It takes
    // no camera position, which lets SolveAtPitch compute it once per vertical search.
    return Within(_context.Foreground.ProbeScreenY(view, k, tan) + _footGap, _safeBottom, _top - 0.04f);
  }

  FramingContext _context;
  const StageFillSettings& _s;
  Vector3 _offset0;
  Vector3 _up;
  float _tan0 = 0.0f;
  float _depth0 = 0.0f;
  float _shareIn = 1.0f;
  float _shareOut = 0.5f;
  float _tanMin = 0.0f;
  float _tanMax = 0.0f;
  float _pitch0 = 0.0f;
  float _maxExtraPitch = 0.0f;
  float _floorY = 0.0f;
  float _left = -1.0f;
  float _right = 1.0f;
  float _leftOut = -1.0f;
  float _rightOut = 1.0f;
  float _top = 1.0f;
  float _hardBottom = -1.0f;
  float _line = 0.0f;
  float _dzMin = 0.0f;
  float _dzMax = 0.0f;
  float _dyMin = 0.0f;
  float _dyMax = 0.0f;
  bool _footMode = false;
  float _footGap = 0.0f;
  float _safeBottom = -1.0f;
};

// Leaves at least 0.05 above hardBottom: with hardBottom 0.36, a topLimit of 0.3 becomes 0.41.
float StageFillSettings::ResolvedTop() const { return std::max(topLimit, hardBottom + 0.05f); }
float StageFillSettings::ResolvedLine() const { return Within(contentLine, hardBottom, ResolvedTop()); }
float StageFillSettings::ResolvedWidthFillOut() const {
  return std::clamp(std::max(widthFill, widthFillOut), 0.0f, 1.0f);
}
float StageFillSettings::ResolvedMinZoom() const { return std::min(minZoom, maxZoom); }
float StageFillSettings::ResolvedMaxZoom() const { return std::max(minZoom, maxZoom); }

// Replacing null here lets Diagnose and Settings dereference without a check. Negative travel
// limits become 0, which Problem relies on.
StageFillFovPolicy::StageFillFovPolicy(std::shared_ptr<const StageFillSettings> settings, float maxDollyIn,
                                       float maxDollyOut, float maxVerticalShift, float minVerticalFov,
                                       float maxVerticalFov)
    : _settings(settings ? std::move(settings) : std::make_shared<const StageFillSettings>()),
      _maxDollyIn(std::max(maxDollyIn, 0.0f)),
      _maxDollyOut(std::max(maxDollyOut, 0.0f)),
      _maxVerticalShift(std::max(maxVerticalShift, 0.0f)),
      _minFov(std::clamp(std::min(minVerticalFov, maxVerticalFov), 1.0f, 179.0f)),
      _maxFov(std::clamp(std::max(minVerticalFov, maxVerticalFov), 1.0f, 179.0f)) {}

StageFillFovPolicy::StageFillFovPolicy(std::shared_ptr<const StageFillSettings> settings, float maxDollyIn,
                                       float maxDollyOut, float maxVerticalShift)
    : StageFillFovPolicy(std::move(settings), maxDollyIn, maxDollyOut, maxVerticalShift, 1.0f, 179.0f) {}

FramingSolution StageFillFovPolicy::Apply(const FramingContext& context, const FramingSolution& current) const {
  return Diagnose(context, current).Solution;
}

StageFillVerdict StageFillFovPolicy::Diagnose(const FramingContext& context, const FramingSolution& current) const {
  const StageFillSettings& s = *_settings;
  // Without a focus, a movable camera or a required foreground, the incoming solution passes
  // through unchanged.
  if (!s.enabled || !context.HasFocus || !context.CanMoveCamera ||
      (s.requireForegroundAnchor && !context.Foreground.IsSet)) {
    return StageFillVerdict::Skipped(current);
  }
  const Problem problem(context, current, s, _maxDollyIn, _maxDollyOut, _maxVerticalShift, _minFov, _maxFov);
  if (!problem.IsValid) return StageFillVerdict::Skipped(current);

  float hi = s.ResolvedMaxZoom();
  const Candidate top = problem.Evaluate(hi);
  if (top.Feasible()) return StageFillVerdict(top.Solution(), hi, StageFillLimit::MaxZoom);

  float lo = s.ResolvedMinZoom();
  Candidate best = problem.Evaluate(lo);
  // Even the smallest zoom breaks a rule. Its pose is still returned and Solved is true, so
  // callers must look for the Unsolvable flag.
  if (!best.Feasible()) return StageFillVerdict(best.Solution(), lo, best.Limits | StageFillLimit::Unsolvable);

  StageFillLimit limit = top.Limits;
  // From here lo is feasible and hi is not. Each step halves the gap, best stays the candidate for
  // lo, and limit names the rules broken at hi, just beyond the result.
  for (int i = 0; i < ZoomIterations; ++i) {
    const float mid = (lo + hi) * 0.5f;
    const Candidate c = problem.Evaluate(mid);
    if (c.Feasible()) {
      best = c;
      lo = mid;
    } else {
      hi = mid;
      limit = c.Limits;
    }
  }
  return StageFillVerdict(best.Solution(), lo, limit);
}

}  // namespace Quorvel::Feel
