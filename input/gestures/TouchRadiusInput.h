#pragma once
// A finger's contact radius, variance and area on demand, the mean radius of all fingers and
// a palm guess, and an event when a finger's radius changes (the feed operations, one finger
// per call, raise it). Radius support is detected at creation from the touches then present.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/math/Vector.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

struct TouchRadiusData {
  int FingerID = 0;
  float Radius = 0.0f;
  float RadiusVariance = 0.0f;
  float Area = 0.0f;
  engine::Vector2 ScreenPosition;
  float Timestamp = 0.0f;
  bool IsSupported = false;
};

class iTouchRadius : public iGestureControl {
 public:
  virtual engine::Event<const TouchRadiusData&>& OnRadiusChanged() = 0;
  virtual TouchRadiusData GetTouchRadius(int fingerID) const = 0;
  virtual bool IsRadiusSupported() const = 0;
  virtual void SetRadiusChangeDelta(float deltaPixels) = 0;
  virtual float GetRadiusChangeDelta() const = 0;
  virtual float GetAverageRadius() const = 0;
  virtual bool IsProbablyPalm(int fingerID, float palmThresholdPixels) const = 0;
};

class TouchRadiusInput : public engine::Component, public iTouchRadius {
 public:
  float _radiusChangeDelta = 5.0f;
  float _defaultRadius = 30.0f;

  TouchRadiusInput() = default;
  TouchRadiusInput(const TouchRadiusInput& other);

  engine::Event<const TouchRadiusData&>& OnRadiusChanged() override { return _onChanged; }
  TouchRadiusData GetTouchRadius(int fingerID) const override;
  bool IsRadiusSupported() const override { return _isRadiusSupported; }
  void SetRadiusChangeDelta(float d) override { _radiusChangeDelta = std::max(0.0f, d); }
  float GetRadiusChangeDelta() const override { return _radiusChangeDelta; }
  float GetAverageRadius() const override;
  bool IsProbablyPalm(int fingerID, float palmThresholdPixels) const override;
  bool IsPalm(int fingerID, float palmThreshold) const { return IsProbablyPalm(fingerID, palmThreshold); }

  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;
  void SetGestureEnabled(GestureType, bool) override {}
  bool IsGestureEnabled(GestureType) const override { return false; }

  void UpdateRadius(int fingerID);
  void RemoveFinger(int fingerID);

 protected:
  void OnCreate() override;

 private:
  bool _isEnabled = true;
  bool _isRadiusSupported = false;
  SmallMap<int, float> _previousRadii;
  engine::Event<const TouchRadiusData&> _onChanged;
};

}  // namespace CoreModules::InputManagerSystem
