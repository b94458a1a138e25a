#pragma once
// A developer tool: lists on top of the game the readable line of every vibration the
// haptic manager hands to its provider, newest at the bottom, through the GUI pass.

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "kits/haptics/HapticTypes.h"

namespace HapticKit::DebugTools {

class HapticDebugConsole final : public engine::Component {
 public:
  // Set by the scene.
  bool _showConsole = true;
  int _maxLogs = 15;
  int _fontSize = 24;

  HapticDebugConsole() = default;
  HapticDebugConsole(const HapticDebugConsole& other)
      : Component(other), _showConsole(other._showConsole), _maxLogs(other._maxLogs), _fontSize(other._fontSize) {}

  void HandleHapticPlayed(HapticType type, HapticIntensity intensity, const std::string& message);
  const std::deque<std::string>& Lines() const { return _logQueue; }
  const engine::Vector2& ScrollPosition() const { return _scrollPos; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnGui() override;

 private:
  struct LineStyle {
    float fontSize = 24.0f;
    engine::Color color{0.0f, 1.0f, 0.0f, 1.0f};
  };
  struct BoxStyle {
    engine::Color background{0.0f, 0.0f, 0.0f, 0.8f};
  };

  void InitStyles();

  std::deque<std::string> _logQueue;
  engine::Vector2 _scrollPos;
  LineStyle _logStyle;
  BoxStyle _boxStyle;
  bool _isStylesInitialized = false;
  engine::Fresh<engine::Subscription> _played;  // the manager's played event while enabled
};

}  // namespace HapticKit::DebugTools
