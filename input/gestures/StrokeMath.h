#pragma once
// Allocation-free geometry over point lists shared by the drawn-shape, multi-stroke and
// chord recognisers: arc-length resampling, box normalisation that keeps thin strokes thin,
// template distances that try every start and both directions of a closed outline, and the
// order-free pairing of two point sets.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::strokes {

using engine::Vector2;

// A stroke (or finger set) whose shorter box side is under this fraction of its longer one is
// treated as one-dimensional: it keeps its aspect instead of being stretched to fill the box.
inline constexpr float ThinRatio = 0.25f;

// The screen's shorter side in pixels (at least 1): the unit of the recognisers' tolerances.
float ScreenUnit();

float PathLength(std::span<const Vector2> path);

// Points spaced evenly along the path, out.size() of them, first and last kept. A path
// without length gives copies of its first point. Nothing is written for an empty path.
void ResampleInto(std::span<const Vector2> path, std::span<Vector2> out);

// Into the unit box, each axis on its own, except that a thin set (or any set, with keepAspect)
// keeps its aspect and is centred on its shorter axis. out must hold path.size() points (may
// alias path).
void NormalizeInto(std::span<const Vector2> path, std::span<Vector2> out, bool keepAspect = false);

// Turns the points about their centroid by the angle within +-maxDegrees (1 degree steps)
// that gives them the smallest axis-aligned box: a slightly rotated outline is squared up.
void Straighten(std::span<Vector2> points, float maxDegrees);

// The standard deviation of the points' distances from their centroid over the mean
// distance (0 for a circle); 0 for fewer than two points or no extent.
float RadialSpread(std::span<const Vector2> points);

// Mean distance between points of equal index (reversed: a against b read backwards).
float MeanPairDistance(std::span<const Vector2> a, std::span<const Vector2> b, bool reversed = false);

// Mean distance of an open stroke to an open template, the better of both directions.
float OpenTemplateDistance(std::span<const Vector2> stroke, std::span<const Vector2> outline);

// Mean distance of a stroke to a closed outline of the same point count, trying both
// directions and the start shifts around the outline point nearest the stroke's start.
float ClosedTemplateDistance(std::span<const Vector2> stroke, std::span<const Vector2> outline);

// The index after which a closed stroke that ran past its start should be cut: the point of
// its last quarter of length nearest the start (the last index when none is nearer), so an
// overshoot is cut but a stroke that goes on round (a spiral) keeps its tail.
std::size_t ClosingIndex(std::span<const Vector2> path);

// Cuts a stroke that ran past its start (at ClosingIndex) and, when the gap then left between
// its ends is at most maxGap of its length, closes it with a straight stroke back to its
// start, as the hand meant to. The result goes into loop (grown as needed, never shrunk);
// answers the gap over the cut stroke's length (1 without length) and the cut stroke's length.
struct Closing {
  float gap = 1.0f;
  float drawnLength = 0.0f;
  bool closed = false;
  std::size_t cut = 0;     // the index of the cut stroke's last point
  float tailStray = 0.0f;  // the TailStray of what followed the point nearest the start
};
// With maxTailStray, a stroke is cut only where what follows retraces its beginning (its
// TailStray at most that): a stroke whose end only passed near its start on its way elsewhere
// is kept whole.
Closing CloseStroke(std::span<const Vector2> path, float maxGap, std::vector<Vector2>& loop,
                    float maxTailStray = std::numeric_limits<float>::max());

// How far the part of a path after index `cut` (what ran on past the start) strays from the
// path's beginning: the largest distance of one of its points from the polyline of the path's
// first stretch one and a half times as long, over the longer side of the box of the path up
// to `cut` (0 without a tail or extent). A hand running on past the start of a shape retraces
// its beginning; a stroke that only passed near its start on its way elsewhere does not.
float TailStray(std::span<const Vector2> path, std::size_t cut);

// Builds a closed outline through the corners (the last joining back to the first), n points
// evenly spaced, without repeating the start.
void ClosedOutline(std::span<const Vector2> corners, std::span<Vector2> out);

// The corners of a closed polygon with each corner replaced by a quadratic curve from the
// point `fraction` along the edge in to the point `fraction` along the edge out (7 points).
// out must hold corners.size() * 7 points.
void RoundCorners(std::span<const Vector2> corners, float fraction, std::span<Vector2> out);

// The share of a closed outline (evenly spaced points, the start not repeated) along which
// its direction over an eighth of the outline turns by less than maxDegrees: a circle turns
// evenly (45 degrees over an eighth), a polygon runs straight between its corners. Only the
// first `drawn` points are the hand's (the rest close the outline with a straight stroke):
// a point is counted only when its whole window lies on them.
float StraightShare(std::span<const Vector2> outline, float maxDegrees, std::size_t drawn = SIZE_MAX);

// How far the direction of a closed outline (evenly spaced points, start not repeated) turns
// over sixteen even steps round it, summed without sign, over the turn it makes with sign: 1
// for an outline that bends one way (a circle, square or triangle), more for one that bends
// back and forth (a scribble); 0 under 16 points, very large when the signed turn is about 0.
float TurnRatio(std::span<const Vector2> outline);

// The area a closed outline (its last point joined to its first) encloses over the area of
// its convex hull: about 1 for a circle, square or triangle drawn once round, less for a
// stroke that wanders inside its hull or crosses itself (its signed areas cancel). At most
// MaxHullPoints points (more: 0); 0 without extent.
inline constexpr std::size_t MaxHullPoints = 128;
float Solidity(std::span<const Vector2> outline);

// The angle the points turn around their centroid, summed step by step, in turns (absolute).
float SweptTurns(std::span<const Vector2> points);

// The least mean distance over every one-to-one pairing of two equally long sets (at most
// MaxPairedPoints points; larger sets pair by index).
inline constexpr int MaxPairedPoints = 10;
float BestPairingMean(std::span<const Vector2> a, std::span<const Vector2> b);

}  // namespace CoreModules::InputManagerSystem::strokes
