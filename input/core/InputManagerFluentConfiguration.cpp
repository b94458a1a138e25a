/*
 * Collects chained setting changes in a private copy of the manager's configuration and passes
 * that copy on in Apply. Steps on the copy go through Config() and become no-ops once it has been
 * dropped, while the steps for long tap, flick, multi-touch and multi-tap write to records fetched
 * from the manager and skip that check. Scenario steps are chains of the smaller steps, so their
 * order counts: a later step overwrites what an earlier one set in the same field. Values are
 * stored as given, except that ConfigurePerformance applies a lower bound.
 */
#include "input/core/InputManagerFluentConfiguration.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace CoreModules::InputManagerSystem::Extensions {

namespace {
template <class T>
void Put(T& field, const std::optional<T>& value) {
  // Tests whether an argument was given, not what it holds, so an explicit false or 0 is still
  // written.
  if (value) field = *value;
}
}  // namespace

// Works on a clone so that the live record stays untouched while steps are chained; a manager
// without a configuration gives the defaults instead. The manager is held by reference and must
// outlive the builder.
InputManagerFluentConfiguration::InputManagerFluentConfiguration(InputManager& manager) : _inputManager(manager) {
  const auto live = manager.GetConfiguration();
  _pendingConfig = live ? live->Clone() : InputManagerConfig::CreateDefault();
}

// Each argument is independent: ConfigureTap(0.25f) changes maxTapDuration alone and leaves the
// distance and the switch as they were.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::ConfigureTap(std::optional<float> maxDuration,
                                                                               std::optional<float> maxDistance,
                                                                               std::optional<bool> enabled) {
  if (auto* c = Config()) {
    Put(c->maxTapDuration, maxDuration);
    Put(c->maxTapDistance, maxDistance);
    Put(c->enableTapGestures, enabled);
  }
  return *this;
}

InputManagerFluentConfiguration& InputManagerFluentConfiguration::ConfigureDrag(std::optional<float> threshold,
                                                                                std::optional<bool> enabled) {
  if (auto* c = Config()) {
    Put(c->dragThreshold, threshold);
    Put(c->enableDragGestures, enabled);
  }
  return *this;
}

// minDistance lands in swipeThreshold. Presets that pass two arguments leave swipeMaxDuration at
// its pending value.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::ConfigureSwipe(std::optional<float> minDistance,
                                                                                 std::optional<float> minVelocity,
                                                                                 std::optional<float> maxDuration,
                                                                                 std::optional<bool> enabled) {
  if (auto* c = Config()) {
    Put(c->swipeThreshold, minDistance);
    Put(c->swipeMinVelocity, minVelocity);
    Put(c->swipeMaxDuration, maxDuration);
    Put(c->enableSwipeGestures, enabled);
  }
  return *this;
}

// duration lands in holdThreshold and maxDistance in holdMaxMovement; holdUpdateInterval cannot be
// reached from this step.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::ConfigureHold(std::optional<float> duration,
                                                                                std::optional<float> maxDistance,
                                                                                std::optional<bool> enabled) {
  if (auto* c = Config()) {
    Put(c->holdThreshold, duration);
    Put(c->holdMaxMovement, maxDistance);
    Put(c->enableHoldGestures, enabled);
  }
  return *this;
}

InputManagerFluentConfiguration& InputManagerFluentConfiguration::ConfigurePinch(std::optional<float> threshold,
                                                                                 std::optional<bool> enabled) {
  if (auto* c = Config()) {
    Put(c->pinchThreshold, threshold);
    Put(c->enablePinchGestures, enabled);
  }
  return *this;
}

InputManagerFluentConfiguration& InputManagerFluentConfiguration::ConfigureRotate(std::optional<float> threshold,
                                                                                  std::optional<bool> enabled) {
  if (auto* c = Config()) {
    Put(c->rotateThreshold, threshold);
    Put(c->enableRotateGestures, enabled);
  }
  return *this;
}

InputManagerFluentConfiguration& InputManagerFluentConfiguration::ConfigureLongTap(std::optional<float> minDuration,
                                                                                   std::optional<float> maxDistance,
                                                                                   std::optional<bool> enableContinuousFeedback) {
  // The record is dereferenced even when all arguments are left out, so the manager must return a
  // non-null one. The same holds for the flick, multi-touch and multi-tap steps.
  auto record = _inputManager.LongTapConfig();
  Put(record->minLongTapDuration, minDuration);
  Put(record->maxLongTapDistance, maxDistance);
  Put(record->enableContinuousFeedback, enableContinuousFeedback);
  return *this;
}

InputManagerFluentConfiguration& InputManagerFluentConfiguration::ConfigureFlick(std::optional<float> minVelocity,
                                                                                 std::optional<float> maxDuration,
                                                                                 std::optional<float> minDistance,
                                                                                 std::optional<float> directionThreshold) {
  auto record = _inputManager.FlickConfig();
  Put(record->minFlickVelocity, minVelocity);
  Put(record->maxFlickDuration, maxDuration);
  Put(record->minFlickDistance, minDistance);
  Put(record->directionAngleThreshold, directionThreshold);
  return *this;
}

// The pinch and rotate thresholds here belong to the multi-touch record and are separate from the
// fields of the same name that ConfigurePinch and ConfigureRotate set in the pending copy.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::ConfigureMultiTouch(
    std::optional<float> minFingerDistance, std::optional<float> pinchThreshold, std::optional<float> rotateThreshold,
    std::optional<bool> allowSimultaneous, std::optional<bool> prioritizePinch, std::optional<bool> prioritizeRotate) {
  auto record = _inputManager.MultiTouchConfig();
  Put(record->minFingerDistance, minFingerDistance);
  Put(record->pinchThreshold, pinchThreshold);
  Put(record->rotateThreshold, rotateThreshold);
  Put(record->allowSimultaneous, allowSimultaneous);
  Put(record->prioritizePinch, prioritizePinch);
  Put(record->prioritizeRotate, prioritizeRotate);
  return *this;
}

InputManagerFluentConfiguration& InputManagerFluentConfiguration::ConfigureMultiTap(std::optional<float> maxDoubleTapInterval,
                                                                                    std::optional<float> maxTripleTapInterval,
                                                                                    std::optional<float> maxTapDistance) {
  auto record = _inputManager.TapConfig();
  Put(record->multiTapInterval, maxDoubleTapInterval);
  // Both intervals share one field and this write comes second, so the triple-tap value wins when
  // both are given: 0.4 and 0.5 leave 0.5. With only the first given, 0.4 stays.
  Put(record->multiTapInterval, maxTripleTapInterval);
  Put(record->maxTapDistance, maxTapDistance);
  return *this;
}

void InputManagerFluentConfiguration::SetGestureEnabled(std::string_view name, bool enabled) {
  InputManagerConfig* c = Config();
  if (!c) return;
  std::string lower(name);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (lower == "tap") {
    c->enableTapGestures = enabled;
  } else if (lower == "drag") {
    c->enableDragGestures = enabled;
  } else if (lower == "swipe") {
    c->enableSwipeGestures = enabled;
  } else if (lower == "hold") {
    c->enableHoldGestures = enabled;
  } else if (lower == "pinch") {
    c->enablePinchGestures = enabled;
  } else if (lower == "rotate") {
    c->enableRotateGestures = enabled;
  } else if (lower == "multitouch" || lower == "multi-touch" || lower == "multi_touch") {
    // One name drives three switches, so disabling "multitouch" also turns pinch and rotate off.
    // The reverse does not hold: enabling "pinch" leaves enableMultiTouch alone.
    c->enablePinchGestures = c->enableRotateGestures = c->enableMultiTouch = enabled;
  }
  // "longtap", "long_tap", "long-tap" and "flick" have no switch of their own; other names
  // change nothing either.
}

// Names are handled in list order and used up within the call, so the views need to live no longer
// than that.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::EnableGestures(Names names) {
  for (std::string_view n : names) SetGestureEnabled(n, true);
  return *this;
}

InputManagerFluentConfiguration& InputManagerFluentConfiguration::DisableGestures(Names names) {
  for (std::string_view n : names) SetGestureEnabled(n, false);
  return *this;
}

// Clears the six gesture switches first and then enables the listed ones; an empty list therefore
// leaves all six off. enableMultiTouch is not cleared, so it keeps its earlier value unless a
// multi-touch name is in the list.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::OnlyGestures(Names names) {
  if (auto* c = Config()) {
    c->enableTapGestures = c->enableDragGestures = c->enableSwipeGestures = false;
    c->enableHoldGestures = c->enablePinchGestures = c->enableRotateGestures = false;
  }
  return EnableGestures(names);
}

// enableTouch sets enableMultiTouch, the only touch switch in the record. ForDesktop therefore
// turns multi-touch off but leaves the pinch and rotate switches as they are.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::ConfigurePlatform(std::optional<bool> enableMouse,
                                                                                    std::optional<bool> enableTouch) {
  if (auto* c = Config()) {
    Put(c->enableMouseInput, enableMouse);
    Put(c->enableMultiTouch, enableTouch);
  }
  return *this;
}

InputManagerFluentConfiguration& InputManagerFluentConfiguration::ForMobile() { return ConfigurePlatform(false, true); }
InputManagerFluentConfiguration& InputManagerFluentConfiguration::ForDesktop() { return ConfigurePlatform(true, false); }
InputManagerFluentConfiguration& InputManagerFluentConfiguration::ForCrossPlatform() { return ConfigurePlatform(true, true); }

InputManagerFluentConfiguration& InputManagerFluentConfiguration::ConfigurePerformance(std::optional<int> maxSimultaneousInputs) {
  // Counts below 1 become 1, the smallest value Validate accepts: 0 and -3 both store 1. There is
  // no upper bound here, so 50 is stored as 50.
  if (auto* c = Config(); c && maxSimultaneousInputs) c->maxSimultaneousTouches = std::max(*maxSimultaneousInputs, 1);
  return *this;
}

// Differs from HighQuality in the touch limit, 5 against 10, and in turning object pooling on;
// both keep world positions cached.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::HighPerformance() {
  if (auto* c = Config()) {
    c->maxSimultaneousTouches = 5;
    c->cacheWorldPositions = true;
    c->useObjectPooling = true;
  }
  return *this;
}

InputManagerFluentConfiguration& InputManagerFluentConfiguration::HighQuality() {
  if (auto* c = Config()) {
    c->maxSimultaneousTouches = 10;
    c->cacheWorldPositions = true;
    c->useObjectPooling = false;
  }
  return *this;
}

// Leaves logGestureEvents alone; EnableDebug and DisableDebug are the steps that switch it,
// together with the other two.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::ConfigureDebug(std::optional<bool> enableDebugLogging,
                                                                                 std::optional<bool> enableGizmos) {
  if (auto* c = Config()) {
    Put(c->enableDebugLogs, enableDebugLogging);
    Put(c->showDebugOverlay, enableGizmos);
  }
  return *this;
}

InputManagerFluentConfiguration& InputManagerFluentConfiguration::EnableDebug() {
  if (auto* c = Config()) c->enableDebugLogs = c->showDebugOverlay = c->logGestureEvents = true;
  return *this;
}

InputManagerFluentConfiguration& InputManagerFluentConfiguration::DisableDebug() {
  if (auto* c = Config()) c->enableDebugLogs = c->showDebugOverlay = c->logGestureEvents = false;
  return *this;
}

// Multi-touch is on through ForMobile, since the name "Pinch" sets only the pinch switch. Hold and
// rotate end up off.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::MobileBasic() {
  return ForMobile()
      .OnlyGestures({"Tap", "Drag", "Swipe", "Pinch"})
      .ConfigureTap(0.3f, 50.0f)
      .ConfigureDrag(15.0f)
      .ConfigureSwipe(100.0f, 500.0f)
      .ConfigurePinch(0.1f);
}

// The long-tap, flick and multi-touch values reach the manager while this chain runs, so a later
// Cancel takes back only the rest.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::MobileAdvanced() {
  return ForMobile()
      .OnlyGestures({"Tap", "Drag", "Swipe", "Pinch", "Rotate", "MultiTouch"})
      .ConfigureTap(0.25f, 40.0f)
      .ConfigureLongTap(0.5f, 30.0f, true)
      .ConfigureDrag(10.0f)
      .ConfigureSwipe(80.0f, 600.0f)
      .ConfigureFlick(1000.0f, std::nullopt, 50.0f)
      .ConfigurePinch(0.05f)
      .ConfigureRotate(5.0f)
      .ConfigureMultiTouch(std::nullopt, std::nullopt, std::nullopt, true, false, false);
}

// Turns hold on by name and then sets its limits; ConfigureHold without its third argument does
// not touch the switch.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::DesktopBasic() {
  return ForDesktop()
      .OnlyGestures({"Tap", "Drag", "Hold"})
      .ConfigureTap(0.4f, 60.0f)
      .ConfigureDrag(20.0f)
      .ConfigureHold(1.0f, 40.0f);
}

// Contains no platform step, so the mouse and multi-touch switches keep their pending values.
// Long-tap feedback is also left as it was.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::UIFocused() {
  return OnlyGestures({"Tap", "Drag", "Swipe"})
      .ConfigureTap(0.3f, 40.0f)
      .ConfigureLongTap(0.6f, 25.0f)
      .ConfigureDrag(12.0f)
      .ConfigureSwipe(100.0f, 400.0f);
}

// Sets swipeMaxDuration to 0.3 as well, unlike the other scenarios. Because HighPerformance comes
// last, its limit of 5 touches replaces one set earlier in the chain.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::ActionGame() {
  return OnlyGestures({"Tap", "Swipe"})
      .ConfigureTap(0.2f, 30.0f)
      .ConfigureSwipe(60.0f, 700.0f, 0.3f)
      .ConfigureFlick(1200.0f, 0.2f, 40.0f)
      .HighPerformance();
}

// Turns swipe and hold off, whereas InputManagerConfig::CreateStrategyPreset turns them on. The
// multi-tap interval ends at 0.5, and the distance of 45 goes to the pending copy, not to the
// multi-tap record.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::StrategyGame() {
  return OnlyGestures({"Tap", "Drag", "Pinch", "Rotate"})
      .ConfigureTap(0.35f, 45.0f)
      .ConfigureMultiTap(0.4f, 0.5f)
      .ConfigureLongTap(0.7f, 35.0f, true)
      .ConfigureDrag(15.0f)
      .ConfigurePinch(0.08f)
      .ConfigureRotate(8.0f)
      .HighQuality();
}

// Needs no platform step for multi-touch, because the name "MultiTouch" switches it on; the mouse
// switch stays as it was. Tap and hold end up off, and the two priority flags of the multi-touch
// record are unchanged.
InputManagerFluentConfiguration& InputManagerFluentConfiguration::PhotoViewer() {
  return OnlyGestures({"Drag", "Swipe", "Pinch", "Rotate", "MultiTouch"})
      .ConfigureDrag(8.0f)
      .ConfigureSwipe(70.0f, 500.0f)
      .ConfigureFlick(800.0f, std::nullopt, 50.0f)
      .ConfigurePinch(0.05f)
      .ConfigureRotate(3.0f)
      .ConfigureMultiTouch(50.0f, std::nullopt, std::nullopt, true)
      .HighQuality();
}

// Returns the manager, which ends the chain. The builder keeps its pending record, so more steps
// and another Apply build on the values set so far.
InputManager& InputManagerFluentConfiguration::Apply() {
  _inputManager.SetConfiguration(_pendingConfig);
  return _inputManager;
}

}  // namespace CoreModules::InputManagerSystem::Extensions
