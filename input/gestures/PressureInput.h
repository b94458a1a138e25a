#pragma once
// A finger's normalised pressure on demand, and events when it changes or crosses a
// threshold (the feed operations, one finger per call, raise them). Pressure is real where
// the device senses it (engine input's PressureSupported); elsewhere every touch reads full
// pressure and IsSupported is false. Main thread only.

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/math/Vector.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

struct PressureData {
  int FingerID = 0;
  float Pressure = 1.0f;
  float MaxPressure = 1.0f;
  float RawPressure = 1.0f;
  engine::Vector2 ScreenPosition;
  float Timestamp = 0.0f;
  bool IsSupported = false;
};

class iPressureInput : public iGestureControl {
 public:
  virtual engine::Event<const PressureData&>& OnPressureChanged() = 0;
  virtual engine::Event<const PressureData&>& OnPressureExceeded() = 0;
  virtual PressureData GetPressure(int fingerID) const = 0;
  virtual bool IsPressureSupported() const = 0;
  virtual void SetPressureThreshold(float normalizedThreshold) = 0;
  virtual float GetPressureThreshold() const = 0;
  virtual void SetPressureChangeDelta(float delta) = 0;
  virtual float GetPressureChangeDelta() const = 0;
};

class PressureInput : public engine::Component, public iPressureInput {
 public:
  float _pressureThreshold = 0.7f;
  float _pressureChangeDelta = 0.05f;

  PressureInput() = default;
  PressureInput(const PressureInput& other);

  engine::Event<const PressureData&>& OnPressureChanged() override { return _onChanged; }
  engine::Event<const PressureData&>& OnPressureExceeded() override { return _onExceeded; }
  PressureData GetPressure(int fingerID) const override;
  bool IsPressureSupported() const override { return _isPressureSupported; }
  void SetPressureThreshold(float t) override { _pressureThreshold = std::clamp(t, 0.0f, 1.0f); }
  float GetPressureThreshold() const override { return _pressureThreshold; }
  void SetPressureChangeDelta(float d) override { _pressureChangeDelta = std::clamp(d, 0.0f, 1.0f); }
  float GetPressureChangeDelta() const override { return _pressureChangeDelta; }

  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;
  void SetGestureEnabled(GestureType, bool) override {}
  bool IsGestureEnabled(GestureType) const override { return false; }

  void UpdatePressure(int fingerID);
  void RemoveFinger(int fingerID);

 protected:
  void OnCreate() override;

 private:
  bool _isEnabled = true;
  bool _isPressureSupported = false;
  SmallMap<int, float> _previousPressures;
  SmallMap<int, bool> _thresholdExceeded;
  engine::Event<const PressureData&> _onChanged, _onExceeded;
};

}  // namespace CoreModules::InputManagerSystem
