/*
 * Decides when run-wide script entries are due and feeds scripted presses to the engine's input.
 * Each frame the player first refreshes its ScreenWatch, then tests entries in order against the
 * time that screen came up. The first entry not yet due holds back those behind it.
 */
#include "app/RunTaps.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "ui/framework/loading/Loading.h"
#include "ui/framework/popups/NoAdsAvailablePopup.h"
#include "ui/framework/popups/NoInternetPopup.h"
#include "ui/framework/views/BaseView.h"
#include "ui/screens/panels/RevivePopupView.h"
#include "ui/screens/panels/UnlockPanel.h"
#include "ui/screens/panels/WinPanel.h"

namespace Quorvel::App {

namespace {

// Scripted fingers are numbered far above the window's own, so both can be down at once.
constexpr int ScriptedFingerBase = 1000;

bool Shown(const ::BaseView* view) { return view && view->IsShow() && view->Owner().ActiveInHierarchy(); }

}  // namespace

std::array<::BaseView*, 12> ScreenWatch::Views() const {
  // Topmost first: the notices, the level-end panels, the popups, the shop, then the menu.
  return {_ui.notices.noInternet.Get(), _ui.notices.noAds.Get(),     _ui.panels.win.Get(),
          _ui.panels.revive.Get(),      _ui.panels.unlock.Get(),     _ui.menus.dailyCoin.Get(),
          _ui.menus.rate.Get(),         _ui.menus.buyBooster.Get(),  _ui.menus.settings.Get(),
          _ui.menus.menuSettings.Get(), _ui.menus.coinShop.Get(),    _ui.menus.menu.Get()};
}

std::string ScreenWatch::Name() const {
  const Loading* cover = _ui.loading.loading.Get();
  if (cover && cover->IsShown()) return "Loading";
  for (::BaseView* view : Views()) {
    if (Shown(view)) return view->Owner().Name();
  }
  return "Level";
}

void ScreenWatch::Frame(double now) {
  std::string name = Name();
  // Only a change of name restarts the clock, so a screen that stays up keeps its first time.
  if (name == _showing) return;
  _showing = std::move(name);
  _shownAt = now;
}

RunTapPlayer::RunTapPlayer(const std::vector<ScriptedTap>& taps, const GameUiParts& ui) : _screens(ui) {
  std::copy_if(taps.begin(), taps.end(), std::back_inserter(_taps),
               [](const ScriptedTap& t) { return t.from != TapClock::Level; });
}

bool RunTapPlayer::Due(const ScriptedTap& tap, double now) const {
  // The small tolerance keeps rounding in the summed frame times from delaying a tap by a frame.
  if (tap.from == TapClock::Start) return now + 1e-9 >= tap.t;
  if (!tap.screenName.empty() && _screens.Showing() != tap.screenName) return false;
  // With the screen up at 10, the last tap at 12 and t = 3, an unnamed entry is due at 15, a named
  // one at 13.
  const double since = tap.screenName.empty() ? std::max(_screens.ShownAt(), _lastFired) : _screens.ShownAt();
  return now + 1e-9 >= since + tap.t;
}

// Harmless to call twice: the flag drops with the first release.
void ScriptedPointer::BeginFrame() {
  if (!_mouseHeld) return;
  _mouseHeld = false;
  engine::Input::Script().MouseUp(0);
}

void ScriptedPointer::Press(const ScriptedTap& tap, engine::Vector2 at) {
  if (tap.mouse) {
    BeginFrame();  // a second click in one frame lifts the first
    engine::Input::Script().MouseMove(at);
    engine::Input::Script().MouseDown(0);
    _mouseHeld = true;
    return;
  }
  // A new number for each touch (1000, 1001, ...) keeps taps within one frame apart.
  const int finger = ScriptedFingerBase + _finger++;
  engine::Input::Script().BeginTouch(finger, at);
  engine::Input::Script().EndTouch(finger, at);
}

}  // namespace Quorvel::App
