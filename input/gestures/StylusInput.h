/*
 * Declares the pen side of the gesture input: a data record, the interface that callers hold, and
 * the component behind it. Touches come in through the iTouchFeed overrides, which pass the finger
 * id alone to the ProcessStylus steps. Results go out by event, or by polling the records held for
 * the fingers. The three change deltas and the enabled flag are shared by the whole component, not
 * kept per finger.
 */
#pragma once
// Pen input: a finger whose contact radius is small (strictly between 0 and 10 px) counts as
// a pen; its pressure, altitude and azimuth angles are reported on demand, and the feed
// operations (a host calls them, one finger per call) raise down, update, up and change
// events. Main thread only.

#include <vector>

#include "engine/delegates/Event.h"
#include "engine/math/Vector.h"
#include "engine/core/Component.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/SmallMap.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem {

enum class StylusType { None = 0, Generic = 1, ApplePencil = 2, SPen = 3, SurfacePen = 4, Other = 5 };

// One reading of one finger. The defaults describe a touch that is not a pen: IsStylus is false
// and the type is None, though Pressure starts at full, 1.0.
struct StylusData {
  int FingerID = 0;
  // The member has the same name as its enum, so the type is written with its namespace to keep
  // the two apart inside the struct.
  InputManagerSystem::StylusType StylusType = InputManagerSystem::StylusType::None;
  engine::Vector2 ScreenPosition;
  float Pressure = 1.0f;
  float TiltAngle = 0.0f;
  float TiltDirection = 0.0f;
  engine::Vector2 TiltVector;
  float Twist = 0.0f;
  bool IsButtonPressed = false;
  bool IsEraser = false;
  float Timestamp = 0.0f;
  bool IsStylus = false;
};

// Extends iGestureControl, so code that holds only this interface can also switch the gesture on
// and off.
class iStylusInput : public iGestureControl {
 public:
  virtual engine::Event<const StylusData&>& OnStylusDown() = 0;
  virtual engine::Event<const StylusData&>& OnStylusUpdate() = 0;
  virtual engine::Event<const StylusData&>& OnStylusUp() = 0;
  virtual engine::Event<const StylusData&>& OnStylusPressureChanged() = 0;
  virtual engine::Event<const StylusData&>& OnStylusTiltChanged() = 0;
  virtual engine::Event<const StylusData&>& OnStylusTwistChanged() = 0;
  virtual engine::Event<const StylusData&>& OnStylusButtonPressed() = 0;
  virtual engine::Event<const StylusData&>& OnStylusModeChanged() = 0;
  // Returns by value: the caller gets its own copy, which later touches do not alter.
  virtual StylusData GetStylusData(int fingerID) const = 0;
  virtual bool IsStylusSupported() const = 0;
  virtual bool IsStylusTypeDetected(StylusType type) const = 0;
  virtual StylusType GetDetectedStylusType() const = 0;
  virtual bool IsStylus(int fingerID) const = 0;
  // Returns a reference, unlike GetStylusData, so the contents can change as touches are
  // processed. Copy the vector to keep one moment's state.
  virtual const std::vector<StylusData>& GetAllStylusTouches() const = 0;
  virtual void SetPressureChangeDelta(float delta) = 0;
  virtual void SetTiltChangeDelta(float deltaRadians) = 0;
  virtual void SetTwistChangeDelta(float deltaRadians) = 0;
};

class StylusInput : public engine::Component, public iStylusInput, public iTouchFeed {
 public:
  static constexpr float MaxPenRadius = 10.0f;

  // Public, so it can be written directly, but only SetPressureChangeDelta applies the 0 to 1
  // range.
  float _pressureChangeDelta = 0.02f;
  float _tiltChangeDelta = 0.05f;
  float _twistChangeDelta = 0.1f;

  StylusInput() = default;
  StylusInput(const StylusInput& other);

  engine::Event<const StylusData&>& OnStylusDown() override { return _onDown; }
  engine::Event<const StylusData&>& OnStylusUpdate() override { return _onUpdate; }
  engine::Event<const StylusData&>& OnStylusUp() override { return _onUp; }
  engine::Event<const StylusData&>& OnStylusPressureChanged() override { return _onPressure; }
  engine::Event<const StylusData&>& OnStylusTiltChanged() override { return _onTilt; }
  engine::Event<const StylusData&>& OnStylusTwistChanged() override { return _onTwist; }
  engine::Event<const StylusData&>& OnStylusButtonPressed() override { return _onButton; }
  engine::Event<const StylusData&>& OnStylusModeChanged() override { return _onMode; }
  StylusData GetStylusData(int fingerID) const override;
  bool IsStylusSupported() const override { return _isStylusSupported; }
  // An exact match with the one detected type, not a test of capability: while that is Generic,
  // asking for ApplePencil gives false.
  bool IsStylusTypeDetected(StylusType type) const override { return type == _detectedStylusType; }
  StylusType GetDetectedStylusType() const override { return _detectedStylusType; }
  bool IsStylus(int fingerID) const override;
  const std::vector<StylusData>& GetAllStylusTouches() const override { return _activeStylusTouches; }
  // Limited at both ends, so 1.5 is stored as 1 and -0.2 as 0.
  void SetPressureChangeDelta(float delta) override { _pressureChangeDelta = std::clamp(delta, 0.0f, 1.0f); }
  // Only the lower end is limited here and for twist, as these are angles in radians: -0.1 becomes
  // 0, while 4.0 is kept.
  void SetTiltChangeDelta(float deltaRadians) override { _tiltChangeDelta = std::max(0.0f, deltaRadians); }
  void SetTwistChangeDelta(float deltaRadians) override { _twistChangeDelta = std::max(0.0f, deltaRadians); }

  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;
  // The forms that take a GestureType do nothing and answer false for each type, even while the
  // pen is enabled. The forms without a type are the working switch.
  void SetGestureEnabled(GestureType, bool) override {}
  bool IsGestureEnabled(GestureType) const override { return false; }

  void ProcessStylusDown(int fingerID);
  void ProcessStylusUpdate(int fingerID);
  void ProcessStylusUp(int fingerID);

  // Fed by the TouchRouter: a start, move and end (or cancel) run the three steps above.
  void FeedTouchBegan(int fingerID, engine::Vector2) override { ProcessStylusDown(fingerID); }
  // The position given by the router is dropped, since ProcessStylusUpdate takes only the id.
  void FeedTouchMoved(int fingerID, engine::Vector2) override { ProcessStylusUpdate(fingerID); }
  void FeedTouchEnded(int fingerID, engine::Vector2) override { ProcessStylusUp(fingerID); }
  // A cancel takes the same path as a lift, so nothing passed on from here tells the two apart.
  void FeedTouchCanceled(int fingerID, engine::Vector2) override { ProcessStylusUp(fingerID); }

 protected:
  void OnCreate() override;

 private:
  bool _isEnabled = true;
  bool _isStylusSupported = true;
  StylusType _detectedStylusType = StylusType::Generic;
  // Both maps are keyed by finger id, so several pens can be followed without mixing their
  // readings.
  SmallMap<int, StylusData> _previousData;
  SmallMap<int, bool> _isStylusMap;
  std::vector<StylusData> _activeStylusTouches;
  engine::Event<const StylusData&> _onDown, _onUpdate, _onUp, _onPressure, _onTilt, _onTwist, _onButton, _onMode;
};

}  // namespace CoreModules::InputManagerSystem
