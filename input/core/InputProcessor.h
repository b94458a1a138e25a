#pragma once
// The first stage of the input manager's frame: this frame's touches, or the left mouse
// button when no finger touches, as raw samples with phases and velocities; and, on
// request, the first two touches as a two-finger record.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "input/core/InputManagerSettings.h"
#include "input/core/RawInput.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

class InputProcessor {
 public:
  static constexpr int MOUSE_FINGER_ID = -1;

  InputProcessor(std::shared_ptr<InputManagerSettings> settings, bool enableDebugLogs);

  // This frame's samples: the same list every call, valid until the next call.
  const std::vector<RawInputEvent>& ProcessAllInputs();
  void ProcessTouches(std::vector<RawInputEvent>& events);
  void ProcessMouse(std::vector<RawInputEvent>& events);

  // The settings' multi-touch switch is on and more than one touch is down.
  bool HasMultiTouch() const;
  // Null with fewer than two touches.
  std::shared_ptr<MultiTouchData> GetMultiTouchData() const;
  // The same into a caller's record; false with fewer than two touches.
  bool TryGetMultiTouchData(MultiTouchData& out) const;

  engine::Vector2 CalculateVelocity(int fingerID, engine::Vector2 position);
  void ClearFingerTracking(int fingerID);
  void ClearAllTracking();
  static InputPhase ConvertTouchPhase(engine::TouchPhase phase);

 private:
  std::shared_ptr<InputManagerSettings> _settings;
  [[maybe_unused]] bool _enableDebugLogs;
  SmallMap<int, engine::Vector2> _previousPositions;
  SmallMap<int, float> _previousTimes;
  std::vector<RawInputEvent> _cachedInputEvents;
};

}  // namespace CoreModules::InputManagerSystem
