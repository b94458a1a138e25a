#pragma once
// The autoplay bot's hands on the panels: once a frame it looks for the one panel that waits
// for the player and taps that panel's button where it is drawn (the win panel's continue,
// the revive popup's decline or coin revive, the unlock panel's dismiss, the main menu's play,
// the gift's OK, the rating's and the other popups' close), through the pointer router like a
// finger would. The menu-side stand-ins have no buttons; their Click operations are what their
// taps raise.

#include <array>
#include <functional>
#include <memory>

#include "app/scene/GameUi.h"
#include "engine/math/Vector.h"

namespace engine {
class UiButton;
}

namespace Quorvel::App {

enum class ReviveChoice {
  Decline,  // the popup's decline button
  Accept,   // the coin revive when offered and affordable, otherwise decline
  Ad,       // the rewarded-ad revive; after an ad that failed, decline
};

class PanelBot {
 public:
  // Seconds a panel must have been waiting before the bot answers it, as a player would look
  // at it first.
  static constexpr double ReactionSeconds = 0.4;

  using Tap = std::function<void(engine::Vector2 screenPoint)>;

  // `doubleReward`: the win panel's doubled reward is taken (by its rewarded ad) before NEXT.
  PanelBot(const GameUiParts& ui, ReviveChoice revive, Tap tap, bool doubleReward = false);

  // One frame of `seconds`; true when it answered a panel this frame.
  bool Frame(double seconds);
  // A panel or transition stands between the player and the level.
  bool Busy() const;
  int Answers() const { return _answers; }

 private:
  // The panel waiting for an answer now, or none; `answer` runs the answer.
  bool FindWaiting(const void*& panel, std::function<void()>& answer);
  // The views NoneShown asks about (null where the UI has none).
  std::array<::BaseView*, 12> Views() const;
  // No view is shown and no tutorial step locks the game: nothing can be waiting.
  bool NoneShown() const;
  bool Press(engine::UiButton* button);

  GameUiParts _ui;
  // Set when one of the views NoneShown asks about was shown since it last found none shown;
  // shared with the views' shown handlers, which may outlive the bot.
  std::shared_ptr<bool> _maybeShown = std::make_shared<bool>(true);
  ReviveChoice _revive;
  Tap _tap;
  const void* _waiting = nullptr;
  double _waited = 0.0;
  bool _winCounted = false;  // the shown win panel has counted its coins up
  bool _doubleReward = false;
  bool _doublePressed = false;  // on the shown win panel
  bool _adFailed = false;       // on the shown revive popup
  int _answers = 0;
};

}  // namespace Quorvel::App
