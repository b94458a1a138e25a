#pragma once
// A developer tool: an on-screen window with the playing sources, the audio memory against
// 25 MB, the last and the recent sound events. Drawn through the GUI pass while visible;
// its figures refresh every half second of unscaled time; the title strip drags it. One per
// process ("[AudioDebugOverlay]").

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace AudioKit {

class AudioDebugOverlay final : public engine::Component {
 public:
  static constexpr float UPDATE_INTERVAL = 0.5f;
  static constexpr int LOG_SIZE = 10;
  static constexpr float TitleHeight = 20.0f;

  AudioDebugOverlay() = default;
  AudioDebugOverlay(const AudioDebugOverlay&) = delete;

  static AudioDebugOverlay* Instance();

  void Show();
  void Hide() { _isVisible = false; }
  void Toggle();
  bool IsVisible() const { return _isVisible; }
  void LogEvent(std::string_view eventName);

  int ActiveSourceCount() const { return _activeSourceCount; }
  float TotalMemoryMB() const { return _totalMemoryMB; }
  const std::string& LastPlayedEvent() const { return _lastPlayedEvent; }
  const std::deque<std::string>& RecentEvents() const { return _recentEvents; }
  const engine::Rect& WindowRect() const { return _windowRect; }

 protected:
  void OnCreate() override;
  void OnGui() override;
  void OnDestroy() override;

 private:
  struct Styles {
    engine::Color window{0.1f, 0.1f, 0.15f, 0.9f};
    engine::Color white = engine::Color::white();
    engine::Color green = engine::Color::green();
    engine::Color yellow{1.0f, 0.92f, 0.016f, 1.0f};
    engine::Color red = engine::Color::red();
    engine::Color grey{0.7f, 0.7f, 0.7f, 1.0f};
    float labelSize = 12.0f;
    float miniSize = 10.0f;
  };

  void UpdateStats();
  void CreateStyles();
  void DrawWindow();
  void Drag();

  static inline engine::Handle<AudioDebugOverlay> _instance;
  bool _isVisible = false;
  engine::Rect _windowRect{10.0f, 10.0f, 320.0f, 280.0f};
  bool _isDragging = false;
  engine::Vector2 _dragOffset;
  float _lastUpdateTime = 0.0f;
  int _activeSourceCount = 0;
  float _totalMemoryMB = 0.0f;
  std::string _lastPlayedEvent = "—";
  std::deque<std::string> _recentEvents;
  Styles _styles;
  bool _stylesCreated = false;
};

}  // namespace AudioKit
