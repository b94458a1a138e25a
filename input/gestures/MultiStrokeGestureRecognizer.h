#pragma once
// Recognises gestures made of several strokes drawn one after another (a cross, a plus, an
// arrow). A host hands it finished strokes through AddStroke; it collects them while they keep
// coming within the inter-stroke delay and compares the collection after every stroke with
// the registered patterns of the same stroke count.
//
// The comparison is free of place and size: the strokes and the pattern are each moved to
// their centroid and scaled uniformly to a unit size, and every stroke order (up to
// MaxOrderedStrokes strokes) and both directions of each stroke are tried. A stroke's score
// falls to 0 at a mean distance of half the gesture's size.
//
// It is also a touch feed: the TouchRouter's start, moves and end of a finger make one stroke
// (a cancel drops it). In collect-only mode strokes are taken and reported (started, added,
// time-out) whether recognition is on or off, and never compared. Main thread only.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/math/Vector.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem {

struct StrokeData {
  int StrokeIndex = 0;
  std::vector<engine::Vector2> PathPoints;
  engine::Vector2 StartPosition;
  engine::Vector2 EndPosition;
  float Duration = 0.0f;
  int FingerID = 0;
};

struct MultiStrokePattern {
  std::string Name;
  std::vector<std::vector<engine::Vector2>> Strokes;
  float MaxInterStrokeDelay = 0.0f;
  float MatchTolerance = 0.0f;
  bool OrderMatters = false;
};

struct MultiStrokeData {
  std::string PatternName;
  std::vector<StrokeData> Strokes;
  float TotalDuration = 0.0f;
  float Confidence = 0.0f;
  float Timestamp = 0.0f;
};

class iMultiStrokeGesture : public iGestureControl {
 public:
  virtual engine::Event<const MultiStrokeData&>& OnMultiStrokeRecognized() = 0;
  virtual engine::Event<const StrokeData&>& OnMultiStrokeStarted() = 0;
  virtual engine::Event<const StrokeData&>& OnStrokeAdded() = 0;
  virtual engine::Event<>& OnMultiStrokeTimeout() = 0;
  virtual void AddMultiStrokePattern(const MultiStrokePattern& pattern) = 0;
  virtual void RemoveMultiStrokePattern(const std::string& patternName) = 0;
  virtual void ClearAllPatterns() = 0;
  virtual const std::vector<MultiStrokePattern>& GetAllPatterns() const = 0;
  virtual void SetMaxInterStrokeDelay(float seconds) = 0;
  virtual float GetMaxInterStrokeDelay() const = 0;
  virtual void SetConfidenceThreshold(float threshold) = 0;
  virtual float GetConfidenceThreshold() const = 0;
  virtual int GetCurrentStrokeCount() const = 0;
  virtual const std::vector<StrokeData>& GetCurrentStrokes() const = 0;
  virtual bool IsRecordingMultiStroke() const = 0;
  virtual void ResetCurrentGesture() = 0;
  virtual void SetRecognitionEnabled(bool enabled) = 0;
  virtual bool IsRecognitionEnabled() const = 0;
};

class MultiStrokeGestureRecognizer : public engine::Component, public iMultiStrokeGesture, public iTouchFeed {
 public:
  // Stroke orders are tried for gestures of at most this many strokes; longer ones keep the
  // order drawn (directions are still tried).
  static constexpr int MaxOrderedStrokes = 6;

  float _maxInterStrokeDelay = 1.5f;
  float _confidenceThreshold = 0.75f;
  int _resamplePoints = 64;

  MultiStrokeGestureRecognizer() = default;
  MultiStrokeGestureRecognizer(const MultiStrokeGestureRecognizer& other);

  engine::Event<const MultiStrokeData&>& OnMultiStrokeRecognized() override { return _onRecognized; }
  engine::Event<const StrokeData&>& OnMultiStrokeStarted() override { return _onStarted; }
  engine::Event<const StrokeData&>& OnStrokeAdded() override { return _onStrokeAdded; }
  engine::Event<>& OnMultiStrokeTimeout() override { return _onTimeout; }
  void AddMultiStrokePattern(const MultiStrokePattern& pattern) override;
  void RemoveMultiStrokePattern(const std::string& patternName) override;
  void ClearAllPatterns() override { _patterns.clear(); }
  const std::vector<MultiStrokePattern>& GetAllPatterns() const override { return _patterns; }
  void SetMaxInterStrokeDelay(float seconds) override { _maxInterStrokeDelay = std::max(0.1f, seconds); }
  float GetMaxInterStrokeDelay() const override { return _maxInterStrokeDelay; }
  void SetConfidenceThreshold(float threshold) override { _confidenceThreshold = std::clamp(threshold, 0.0f, 1.0f); }
  float GetConfidenceThreshold() const override { return _confidenceThreshold; }
  int GetCurrentStrokeCount() const override { return static_cast<int>(_currentStrokes.size()); }
  const std::vector<StrokeData>& GetCurrentStrokes() const override { return _currentStrokes; }
  bool IsRecordingMultiStroke() const override { return _isRecording; }
  void ResetCurrentGesture() override;
  void SetRecognitionEnabled(bool enabled) override { _recognitionEnabled = enabled; }
  bool IsRecognitionEnabled() const override { return _recognitionEnabled; }
  // Collect-only: strokes are taken and reported even with recognition off, never matched.
  void SetCollectOnly(bool enabled) { _collectOnly = enabled; }
  bool IsCollectOnly() const { return _collectOnly; }

  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;
  // No gesture type of the core names a multi-stroke gesture.
  void SetGestureEnabled(GestureType, bool) override {}
  bool IsGestureEnabled(GestureType) const override { return false; }

  void AddStroke(const std::vector<engine::Vector2>& pathPoints, int fingerID);

  // Fed by the TouchRouter: a finger's start, moves and end are one stroke handed to
  // AddStroke (points that repeat the last one are skipped); a cancel drops the stroke.
  void FeedTouchBegan(int fingerID, engine::Vector2 position) override;
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override;
  void FeedTouchEnded(int fingerID, engine::Vector2 position) override;
  void FeedTouchCanceled(int fingerID, engine::Vector2 position) override;
  // Strokes being drawn (fingers down) and not yet handed over.
  int GetOpenStrokeCount() const { return static_cast<int>(_openStrokes.size()); }

  // The confidence of a pattern against the strokes, 0..1 (0 when the counts differ).
  float ComputeConfidence(const MultiStrokePattern& pattern, const std::vector<StrokeData>& strokes);

 protected:
  void OnUpdate() override;

 private:
  void TryRecognition();
  // Resampled, centred on the centroid of all strokes and scaled by their box's longer side.
  // False when the strokes have no length.
  bool Normalize(const std::vector<const std::vector<engine::Vector2>*>& strokes, std::vector<std::vector<engine::Vector2>>& out);

  struct OpenStroke {
    int fingerID = 0;
    float startTime = 0.0f;
    std::vector<engine::Vector2> points;
  };
  OpenStroke* FindOpen(int fingerID);

  bool _isEnabled = true;
  bool _recognitionEnabled = true;
  bool _collectOnly = false;
  bool _isRecording = false;
  std::vector<MultiStrokePattern> _patterns;
  std::vector<StrokeData> _currentStrokes;
  std::vector<OpenStroke> _openStrokes;
  float _lastStrokeTime = 0.0f;
  float _gestureStartTime = 0.0f;
  std::vector<std::vector<engine::Vector2>> _gestureScratch, _patternScratch;
  std::vector<const std::vector<engine::Vector2>*> _sources;
  engine::Event<const MultiStrokeData&> _onRecognized;
  engine::Event<const StrokeData&> _onStarted, _onStrokeAdded;
  engine::Event<> _onTimeout;
};

}  // namespace CoreModules::InputManagerSystem
