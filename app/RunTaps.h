#pragma once
// The entries of a --taps script that address the whole run rather than one level: timed from
// the program's start ("from": "start") or from the screen that is showing ("from": "screen",
// optionally waiting for the screen named by "screen"). They play once, in the file's order,
// each not before the one before it. The screen showing is the topmost shown panel by the
// name of its object ("MainMenu", "CoinShop", "SettingsMenuPopup", "WinPanel", ...), "Loading"
// while the boot cover is up, else "Level".
//
// `ScriptedPointer` puts a scripted entry on the engine's input as the window's own events
// would: a touch goes down and up in one frame, a mouse click presses in one frame and
// releases in the next, where it was pressed.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "app/scene/GameUi.h"
#include "engine/math/Vector.h"

class BaseView;

namespace Quorvel::App {

// Names the screen showing and when it came up.
class ScreenWatch {
 public:
  explicit ScreenWatch(const GameUiParts& ui) : _ui(ui) {}
  void Frame(double now);
  const std::string& Showing() const { return _showing; }
  double ShownAt() const { return _shownAt; }
  std::string Name() const;

 private:
  std::array<::BaseView*, 12> Views() const;

  const GameUiParts& _ui;
  std::string _showing;
  double _shownAt = 0.0;
};

class RunTapPlayer {
 public:
  // Keeps the run-wide entries of `taps` in their order.
  RunTapPlayer(const std::vector<ScriptedTap>& taps, const GameUiParts& ui);
  // Before the frame that ends at `now` (run seconds): the entries due by then, in order.
  template <class Tap>
  void Advance(double now, Tap tap) {
    _screens.Frame(now);
    while (_next < _taps.size() && Due(_taps[_next], now)) {
      _lastFired = now;
      tap(_taps[_next++]);
    }
  }
  bool Empty() const { return _taps.empty(); }

 private:
  bool Due(const ScriptedTap& tap, double now) const;

  std::vector<ScriptedTap> _taps;
  ScreenWatch _screens;
  std::size_t _next = 0;
  double _lastFired = 0.0;
};

class ScriptedPointer {
 public:
  // Releases a mouse click pressed in the frame before; call before each frame's presses.
  void BeginFrame();
  void Press(const ScriptedTap& tap, engine::Vector2 at);

 private:
  int _finger = 0;
  bool _mouseHeld = false;
};

}  // namespace Quorvel::App
