#pragma once
// A builder over a running input manager: chained steps edit a pending copy of its runtime
// configuration (four steps write the manager's gesture records at once), scenario steps
// set whole bundles, Apply hands the pending copy over and Cancel drops it. An argument
// left out (std::nullopt) leaves its field unchanged.
//
//   InputManagerFluentExtensions::Configure(manager).ConfigureTap(0.25f, 40.0f).ForMobile().Apply();

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

#include "input/core/InputManager.h"
#include "input/core/InputManagerConfig.h"

namespace CoreModules::InputManagerSystem::Extensions {

class InputManagerFluentConfiguration {
 public:
  using Names = std::initializer_list<std::string_view>;

  explicit InputManagerFluentConfiguration(InputManager& manager);

  InputManagerFluentConfiguration& ConfigureTap(std::optional<float> maxDuration = {}, std::optional<float> maxDistance = {},
                                                std::optional<bool> enabled = {});
  InputManagerFluentConfiguration& ConfigureDrag(std::optional<float> threshold = {}, std::optional<bool> enabled = {});
  InputManagerFluentConfiguration& ConfigureSwipe(std::optional<float> minDistance = {}, std::optional<float> minVelocity = {},
                                                  std::optional<float> maxDuration = {}, std::optional<bool> enabled = {});
  InputManagerFluentConfiguration& ConfigureHold(std::optional<float> duration = {}, std::optional<float> maxDistance = {},
                                                 std::optional<bool> enabled = {});
  InputManagerFluentConfiguration& ConfigurePinch(std::optional<float> threshold = {}, std::optional<bool> enabled = {});
  InputManagerFluentConfiguration& ConfigureRotate(std::optional<float> threshold = {}, std::optional<bool> enabled = {});
  // These four write the manager's gesture records at once, whatever happens to the builder.
  InputManagerFluentConfiguration& ConfigureLongTap(std::optional<float> minDuration = {}, std::optional<float> maxDistance = {},
                                                    std::optional<bool> enableContinuousFeedback = {});
  InputManagerFluentConfiguration& ConfigureFlick(std::optional<float> minVelocity = {}, std::optional<float> maxDuration = {},
                                                  std::optional<float> minDistance = {},
                                                  std::optional<float> directionThreshold = {});
  InputManagerFluentConfiguration& ConfigureMultiTouch(std::optional<float> minFingerDistance = {},
                                                       std::optional<float> pinchThreshold = {},
                                                       std::optional<float> rotateThreshold = {},
                                                       std::optional<bool> allowSimultaneous = {},
                                                       std::optional<bool> prioritizePinch = {},
                                                       std::optional<bool> prioritizeRotate = {});
  InputManagerFluentConfiguration& ConfigureMultiTap(std::optional<float> maxDoubleTapInterval = {},
                                                     std::optional<float> maxTripleTapInterval = {},
                                                     std::optional<float> maxTapDistance = {});
  // Gesture names, case-insensitive: tap, drag, swipe, hold, pinch, rotate, multitouch
  // (also multi-touch, multi_touch: pinch, rotate and multi-touch together); long-tap and
  // flick names are accepted without effect.
  InputManagerFluentConfiguration& EnableGestures(Names names);
  InputManagerFluentConfiguration& DisableGestures(Names names);
  InputManagerFluentConfiguration& OnlyGestures(Names names);
  InputManagerFluentConfiguration& ConfigurePlatform(std::optional<bool> enableMouse = {}, std::optional<bool> enableTouch = {});
  InputManagerFluentConfiguration& ForMobile();
  InputManagerFluentConfiguration& ForDesktop();
  InputManagerFluentConfiguration& ForCrossPlatform();
  InputManagerFluentConfiguration& ConfigurePerformance(std::optional<int> maxSimultaneousInputs = {});
  InputManagerFluentConfiguration& HighPerformance();
  InputManagerFluentConfiguration& HighQuality();
  InputManagerFluentConfiguration& ConfigureDebug(std::optional<bool> enableDebugLogging = {}, std::optional<bool> enableGizmos = {});
  InputManagerFluentConfiguration& EnableDebug();
  InputManagerFluentConfiguration& DisableDebug();

  InputManagerFluentConfiguration& MobileBasic();
  InputManagerFluentConfiguration& MobileAdvanced();
  InputManagerFluentConfiguration& DesktopBasic();
  InputManagerFluentConfiguration& UIFocused();
  InputManagerFluentConfiguration& ActionGame();
  InputManagerFluentConfiguration& StrategyGame();
  InputManagerFluentConfiguration& PhotoViewer();

  // Hands a copy of the pending configuration to the manager (after Cancel: none, which the
  // manager refuses with its error).
  InputManager& Apply();
  InputManager& ApplyWithLog() { return Apply(); }
  void Cancel() { _pendingConfig.reset(); }
  void LogConfiguration() const {}

 private:
  void SetGestureEnabled(std::string_view name, bool enabled);
  // Pending-configuration steps do nothing after Cancel.
  InputManagerConfig* Config() { return _pendingConfig.get(); }

  InputManager& _inputManager;
  std::shared_ptr<InputManagerConfig> _pendingConfig;
};

class InputManagerFluentExtensions {
 public:
  static InputManagerFluentConfiguration Configure(InputManager& inputManager) {
    return InputManagerFluentConfiguration(inputManager);
  }
};

}  // namespace CoreModules::InputManagerSystem::Extensions
