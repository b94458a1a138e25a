#pragma once
// Chord layouts: builders for common finger arrangements and a validator that checks,
// measures and rates a layout. Distances are screen pixels. A span serves fixed arrays and
// lists alike; the pointer forms exist for callers that may hold no layout at all.

#include <span>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::Examples {

using ChordLayout = std::vector<engine::Vector2>;

class ChordPatternGenerator {
 public:
  static ChordLayout TwoFingerHorizontal(float distance);
  static ChordLayout TwoFingerVertical(float distance);
  static ChordLayout TwoFingerDiagonal(float distance);
  static ChordLayout ThreeFingerTriangle(float radius);
  static ChordLayout ThreeFingerLine(float spacing);
  static ChordLayout ThreeFingerLShape(float size);
  static ChordLayout FourFingerSquare(float size);
  static ChordLayout FourFingerDiamond(float size);
  static ChordLayout FourFingerLine(float spacing);
  static ChordLayout FiveFingerStar(float radius);
  static ChordLayout FiveFingerHand(float width, float heightVariation);
  static ChordLayout CircularPattern(int fingerCount, float radius);
  static ChordLayout GridPattern(int rows, int columns, float spacing);
  static ChordLayout CMajorChord();
  static ChordLayout DMinorChord();
  static ChordLayout G7Chord();
  static ChordLayout HadoukenPattern();
  static ChordLayout ShoryukenPattern();
  static ChordLayout CustomAngularPattern(int fingerCount, float startAngle, float radius);
  // Draws from the engine's shared random source.
  static ChordLayout RandomPattern(int fingerCount, float maxRadius);

  static ChordLayout ScalePattern(std::span<const engine::Vector2> pattern, float scaleFactor);
  static ChordLayout RotatePattern(std::span<const engine::Vector2> pattern, float angleDegrees);
  static ChordLayout OffsetPattern(std::span<const engine::Vector2> pattern, engine::Vector2 offset);
};

class ChordValidator {
 public:
  struct PatternAnalysis {
    bool IsValid = false;
    std::string ErrorMessage;
    int FingerCount = 0;
    float AverageDistance = 0.0f;
    float MinimumDistance = 0.0f;
    float MaximumDistance = 0.0f;
    engine::Vector2 CenterPoint;
    engine::Rect BoundingBox;
    float RecommendedTolerance = 0.0f;
    float RecommendedHoldTime = 0.0f;
    int DifficultyRating = 0;

    // An invalid record logs its message as an error; a valid one stays quiet.
    void LogInfo() const;
  };

  static constexpr float MinimumFingerDistance = 10.0f;

  static bool IsValidPattern(std::span<const engine::Vector2> pattern, std::string& errorMessage);
  static bool IsValidPattern(std::span<const engine::Vector2> pattern);
  static bool IsValidPattern(const ChordLayout* pattern, std::string& errorMessage);
  static float GetAverageDistance(std::span<const engine::Vector2> pattern);
  static float GetMinimumDistance(std::span<const engine::Vector2> pattern);
  static float GetMaximumDistance(std::span<const engine::Vector2> pattern);
  static engine::Vector2 GetCenterPoint(std::span<const engine::Vector2> pattern);
  static engine::Rect GetBoundingBox(std::span<const engine::Vector2> pattern);
  static float RecommendTolerance(std::span<const engine::Vector2> pattern);
  static float RecommendHoldTime(int fingerCount);
  static int CalculateDifficulty(std::span<const engine::Vector2> pattern);
  static PatternAnalysis AnalyzePattern(std::span<const engine::Vector2> pattern);
  static PatternAnalysis AnalyzePattern(const ChordLayout* pattern);
  // 1 for the same shape anywhere on screen, 0 from a mean nearest distance of 200 px on;
  // two empty layouts are the same shape.
  static float ComparePatterns(std::span<const engine::Vector2> a, std::span<const engine::Vector2> b);
  static float ComparePatterns(const ChordLayout* a, const ChordLayout* b);
};

}  // namespace CoreModules::InputManagerSystem::Examples
