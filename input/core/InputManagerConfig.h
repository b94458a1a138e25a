#pragma once
// The runtime configuration: the thresholds recognition reads and the switches the manager's
// queries, presets and samples carry. A plain record shared by reference; the manager holds
// one live instance. Written to JSON with its field names as keys, in field order.

#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/Reflect.h"

namespace CoreModules::InputManagerSystem {

class InputManagerConfig {
 public:
  float maxTapDuration = 0.2f;
  float maxTapDistance = 30.0f;
  float multiTapInterval = 0.3f;
  int maxTapCount = 3;
  float dragThreshold = 10.0f;
  bool immediateStartDrag = false;
  bool sendContinuousDragEvents = true;
  float swipeThreshold = 100.0f;
  float swipeMinVelocity = 500.0f;
  float swipeMaxDuration = 0.5f;
  float holdThreshold = 0.5f;
  float holdMaxMovement = 20.0f;
  bool sendContinuousHoldEvents = true;
  float holdUpdateInterval = 0.1f;
  float pinchThreshold = 30.0f;
  bool sendContinuousPinchEvents = true;
  float rotateThreshold = 5.0f;
  bool sendContinuousRotateEvents = true;
  bool enableTapGestures = true;
  bool enableDragGestures = true;
  bool enableSwipeGestures = true;
  bool enableHoldGestures = true;
  bool enablePinchGestures = true;
  bool enableRotateGestures = true;
  bool enableMultiTouch = true;
  bool enableMouseInput = true;
  int maxSimultaneousTouches = 10;
  bool cacheWorldPositions = true;
  bool useObjectPooling = false;
  bool enableDebugLogs = false;
  bool showDebugOverlay = false;
  bool logGestureEvents = false;

  static std::shared_ptr<InputManagerConfig> CreateDefault();
  std::shared_ptr<InputManagerConfig> Clone() const;

  // The first broken rule's message; true with an empty message when all hold.
  bool Validate(std::string& errorMessage) const;
  // Every ranged field into its range; switches untouched.
  void SanitizeValues();

  std::string ToJson(bool prettyPrint = false) const;
  // A valid record as read, an invalid one sanitised; text that does not parse logs an
  // error and gives the default record.
  static std::shared_ptr<InputManagerConfig> FromJson(std::string_view json);

  static std::shared_ptr<InputManagerConfig> CreateMobilePreset();
  static std::shared_ptr<InputManagerConfig> CreatePCPreset();
  static std::shared_ptr<InputManagerConfig> CreateDrawingPreset();
  static std::shared_ptr<InputManagerConfig> CreateStrategyPreset();

  bool operator==(const InputManagerConfig&) const = default;
};

QV_REFLECT(InputManagerConfig, maxTapDuration, maxTapDistance, multiTapInterval, maxTapCount, dragThreshold,
           immediateStartDrag, sendContinuousDragEvents, swipeThreshold, swipeMinVelocity, swipeMaxDuration,
           holdThreshold, holdMaxMovement, sendContinuousHoldEvents, holdUpdateInterval, pinchThreshold,
           sendContinuousPinchEvents, rotateThreshold, sendContinuousRotateEvents, enableTapGestures,
           enableDragGestures, enableSwipeGestures, enableHoldGestures, enablePinchGestures, enableRotateGestures,
           enableMultiTouch, enableMouseInput, maxSimultaneousTouches, cacheWorldPositions, useObjectPooling,
           enableDebugLogs, showDebugOverlay, logGestureEvents)

}  // namespace CoreModules::InputManagerSystem
