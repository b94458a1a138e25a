/*
 * Builds, checks, repairs and serialises the input settings record. The preset factories start
 * from CreateDefault, so each sets a handful of fields and takes the rest from the initialisers in
 * the class. Text comes in through FromJson, which parses it, fills a fresh record and calls
 * Validate, running SanitizeValues only when a rule fails. Presets are returned without passing
 * through either of the two.
 */
#include "input/core/InputManagerConfig.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/json/JsonReader.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem {

std::shared_ptr<InputManagerConfig> InputManagerConfig::CreateDefault() { return std::make_shared<InputManagerConfig>(); }

// Every field is a plain value, so the copy shares nothing with the source and can be edited
// freely.
std::shared_ptr<InputManagerConfig> InputManagerConfig::Clone() const { return std::make_shared<InputManagerConfig>(*this); }

// Covers eleven fields in table order. maxTapCount, swipeMaxDuration and holdMaxMovement have no
// rule here, and the limits are looser than the ranges in SanitizeValues: a dragThreshold of 2
// passes, while the clamp would raise it to 5.
bool InputManagerConfig::Validate(std::string& errorMessage) const {
  struct Rule {
    bool broken;
    const char* message;
  };
  const Rule rules[] = {
      {maxTapDuration <= 0.0f, "maxTapDuration phải > 0"},
      {maxTapDistance <= 0.0f, "maxTapDistance phải > 0"},
      {multiTapInterval <= 0.0f, "multiTapInterval phải > 0"},
      {dragThreshold < 0.0f, "dragThreshold phải >= 0"},
      {swipeThreshold <= 0.0f, "swipeThreshold phải > 0"},
      {swipeMinVelocity <= 0.0f, "swipeMinVelocity phải > 0"},
      {holdThreshold <= 0.0f, "holdThreshold phải > 0"},
      {holdUpdateInterval <= 0.0f, "holdUpdateInterval phải > 0"},
      {pinchThreshold <= 0.0f, "pinchThreshold phải > 0"},
      {rotateThreshold <= 0.0f, "rotateThreshold phải > 0"},
      {maxSimultaneousTouches < 1, "maxSimultaneousTouches phải >= 1"},
  };
  for (const Rule& rule : rules) {
    if (rule.broken) {
      errorMessage = rule.message;
      return false;
    }
  }
  // Removes text left in the caller's string by an earlier failed call.
  errorMessage.clear();
  return true;
}

// Values already in range stay as they are, so a second run changes nothing. The three fields
// Validate does not look at are clamped here too.
void InputManagerConfig::SanitizeValues() {
  maxTapDuration = std::clamp(maxTapDuration, 0.1f, 1.0f);
  maxTapDistance = std::clamp(maxTapDistance, 5.0f, 100.0f);
  multiTapInterval = std::clamp(multiTapInterval, 0.1f, 1.0f);
  maxTapCount = std::clamp(maxTapCount, 1, 10);
  dragThreshold = std::clamp(dragThreshold, 5.0f, 50.0f);
  swipeThreshold = std::clamp(swipeThreshold, 50.0f, 500.0f);
  swipeMinVelocity = std::clamp(swipeMinVelocity, 100.0f, 5000.0f);
  swipeMaxDuration = std::clamp(swipeMaxDuration, 0.1f, 2.0f);
  holdThreshold = std::clamp(holdThreshold, 0.1f, 5.0f);
  holdMaxMovement = std::clamp(holdMaxMovement, 5.0f, 50.0f);
  holdUpdateInterval = std::clamp(holdUpdateInterval, 0.05f, 1.0f);
  pinchThreshold = std::clamp(pinchThreshold, 10.0f, 200.0f);
  rotateThreshold = std::clamp(rotateThreshold, 1.0f, 45.0f);
  maxSimultaneousTouches = std::clamp(maxSimultaneousTouches, 1, 20);
}

std::string InputManagerConfig::ToJson(bool prettyPrint) const { return engine::ToJsonText(*this, prettyPrint); }

std::shared_ptr<InputManagerConfig> InputManagerConfig::FromJson(std::string_view json) {
  auto config = CreateDefault();
  // Outside text: read with the engine's depth and size limits, so a crafted file is an
  // error line, never a crash.
  engine::Json parsed;
  std::string error;
  if (!engine::JsonReader::TryParse(json, parsed, error)) {
    InputManagerSystemLog::Error("[InputManagerConfig] Failed to parse JSON: " + error);
    return CreateDefault();
  }
  try {
    // Thrown here so that a well-formed array or number takes the same log-and-default path as a
    // failed field read.
    if (!parsed.is_object()) throw std::invalid_argument("the text is not a JSON object");
    engine::FromJson(parsed, *config);
  } catch (const std::exception& e) {
    InputManagerSystemLog::Error(std::string("[InputManagerConfig] Failed to parse JSON: ") + e.what());
    // A new record, because the failed read may have filled part of config already.
    return CreateDefault();
  }
  std::string message;
  // One broken rule clamps the whole record. With maxTapDuration 0 and dragThreshold 2 the result
  // is 0.1 and 5; with a valid maxTapDuration the same dragThreshold stays 2.
  if (!config->Validate(message)) config->SanitizeValues();
  return config;
}

std::shared_ptr<InputManagerConfig> InputManagerConfig::CreateMobilePreset() {
  auto c = CreateDefault();
  c->maxTapDistance = 50.0f;
  c->swipeThreshold = 150.0f;
  c->holdMaxMovement = 30.0f;
  c->enableMultiTouch = true;
  c->enableMouseInput = false;
  c->dragThreshold = 20.0f;
  c->maxSimultaneousTouches = 10;
  return c;
}

std::shared_ptr<InputManagerConfig> InputManagerConfig::CreatePCPreset() {
  auto c = CreateDefault();
  c->maxTapDistance = 20.0f;
  c->swipeThreshold = 80.0f;
  c->holdMaxMovement = 10.0f;
  c->enableMultiTouch = false;
  c->enableMouseInput = true;
  c->dragThreshold = 5.0f;
  c->maxSimultaneousTouches = 1;
  return c;
}

std::shared_ptr<InputManagerConfig> InputManagerConfig::CreateDrawingPreset() {
  auto c = CreateDefault();
  // Below the floor of 5 in SanitizeValues but accepted by Validate, so the value holds only as
  // long as the record is not sanitised.
  c->dragThreshold = 2.0f;
  c->immediateStartDrag = true;
  c->sendContinuousDragEvents = true;
  c->enableTapGestures = true;
  c->enableSwipeGestures = false;
  c->enableHoldGestures = false;
  c->enablePinchGestures = true;
  c->enableRotateGestures = true;
  c->cacheWorldPositions = false;
  return c;
}

std::shared_ptr<InputManagerConfig> InputManagerConfig::CreateStrategyPreset() {
  auto c = CreateDefault();
  c->enableTapGestures = c->enableDragGestures = c->enableSwipeGestures = true;
  c->enableHoldGestures = c->enablePinchGestures = c->enableRotateGestures = true;
  // Shorter than the default of 0.5, so a hold needs less time.
  c->holdThreshold = 0.3f;
  c->sendContinuousHoldEvents = true;
  c->enableMultiTouch = true;
  return c;
}

}  // namespace CoreModules::InputManagerSystem
