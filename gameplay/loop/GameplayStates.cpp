/*
 * Turns taps into shots and then decides the level, each state moving on by calling a GoTo method
 * of the flow. Firing leaves for settling once the stage is won or no further shot is possible;
 * settling waits for rest or a timeout, then picks won, lost or another round of firing. Lost can
 * still turn into won or firing until it has announced. The states share the tracker, the budget
 * and the booster service through the flow.
 */
#include "gameplay/loop/GameplayStates.h"

#include <algorithm>

#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/core/Time.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/cannon/Cannon.h"
#include "gameplay/loop/IWinCondition.h"
#include "gameplay/loop/ShotBudget.h"
#include "gameplay/loop/StageTracker.h"

namespace Quorvel::Flow {

namespace {

// The defaults are static, so the returned reference stays valid when the flow has no
// configuration.
const GameplayConfig& ConfigOf(const IGameplayFlow& flow) {
  static const GameplayConfig defaults;
  const GameplayConfig* config = flow.Config();
  return config ? *config : defaults;
}

bool IsWon(IGameplayFlow& flow) { return flow.WinCondition()->IsWon(*flow.Tracker(), *flow.Budget()); }

bool BallsInFlight(const IGameplayFlow& flow) {
  const Gameplay::Cannon* cannon = flow.Cannon();
  return cannon && cannon->HasBallsInFlight();
}

bool Settled(IGameplayFlow& flow) {
  const GameplayConfig& config = ConfigOf(flow);
  return flow.Tracker()->IsSettled(config.settleSpeedThreshold, config.settleAngularThreshold);
}

template <class T>
void Publish(IGameplayFlow& flow, const T& signal) {
  if (Core::IEventBus* bus = flow.Bus()) bus->Publish(signal);
}

}  // namespace

// ---- firing -----------------------------------------------------------------------

void FiringState::Enter() { _flow->Tracker()->BeginShot(); }

void FiringState::Tick(float /*deltaTime*/) {
  if (IsWon(*_flow)) {
    _flow->GoToSettling();
    return;
  }
  TryFire();
  Boosters::IBoosterService* boosters = _flow->Boosters();
  // An empty budget alone does not end firing: a free shot, a held verdict or a booster waiting
  // for its target keeps the state here.
  const bool stay = _flow->Budget()->HasShots() || boosters->ShotsAreFree() || boosters->VerdictOnHold() ||
                    boosters->AwaitingTargetTap();
  if (!stay) _flow->GoToSettling();
}

void FiringState::TryFire() {
  // Every way on starts by consuming a tap; most frames have none waiting, and the checks
  // before the consume change nothing.
  if (!_flow->HasPendingTap()) return;
  Boosters::IBoosterService* boosters = _flow->Boosters();
  engine::Vector2 tap;
  if (boosters->AwaitingTargetTap()) {
    // While a booster waits for a target, the tap goes to it and never reaches the cannon.
    if (_flow->TryConsumeTap(tap)) boosters->TryHandleAimedTap(tap);
    return;
  }
  Gameplay::Cannon* cannon = _flow->Cannon();
  // A tap that comes while the cannon cannot shoot waits in the buffer until it expires.
  if (!cannon || !cannon->CanShoot() || !_flow->TryConsumeTap(tap)) return;
  ShotBudget& budget = *_flow->Budget();
  const bool free = boosters->ShotsAreFree();
  // The cannon is told the count as it will be after this shot: with 3 balls left, a paid shot
  // passes 2 and a free one passes 3.
  int ballsRemainingAfterShot = budget.Remaining();
  if (!free) {
    if (!budget.HasShots()) return;
    ballsRemainingAfterShot = budget.Remaining() - 1;
  }
  const Gameplay::ShotSpec shotSpec = boosters->BuildShotSpec();
  engine::Handle<Gameplay::Ball> ball;
  // The budget is charged only after the cannon accepts, so a refused shot costs no ball, though
  // its tap is already consumed.
  if (!cannon->TryShootAt(tap, ballsRemainingAfterShot, shotSpec, ball)) return;
  if (free) {
    Publish(*_flow, Signals::FreeShotFiredSignal(budget.Remaining()));
  } else {
    budget.TrySpend();
    Publish(*_flow, Signals::BallCountChangedSignal(budget.Remaining()));
  }
  boosters->NotifyShotFired();
}

// ---- settling ---------------------------------------------------------------------

void SettlingState::PublishSettled() {
  StageTracker& tracker = *_flow->Tracker();
  Publish(*_flow, Signals::StageSettledSignal(tracker.RemainingCount(), tracker.BrokenThisShot()));
}

void SettlingState::Tick(float deltaTime) {
  const GameplayConfig& config = ConfigOf(*_flow);
  Boosters::IBoosterService* boosters = _flow->Boosters();
  _elapsed += deltaTime;
  const bool won = IsWon(*_flow);
  // The win is tested first, so a skip tap is consumed only on a won stage. It also bypasses the
  // minimum delay.
  if (won && _flow->TryConsumeSkipTap()) {
    PublishSettled();
    _flow->GoToWon();
    return;
  }
  if (_elapsed < config.minSettleDelay) return;
  // A win can only shorten the wait: with a settle timeout of 6 and a win timeout of 2 a won stage
  // waits 2, and with a win timeout of 0 it waits 6.
  const float timeout =
      won && config.winSettleTimeout > 0.0f ? std::min(config.settleTimeout, config.winSettleTimeout) : config.settleTimeout;
  const bool hold = boosters->VerdictOnHold();
  const bool settled = !BallsInFlight(*_flow) && !hold && Settled(*_flow);
  // Without a win, a booster's hold outlasts even the timeout. With one, the hold merely keeps the
  // stage unsettled until the timeout.
  if (hold && !won) return;
  if (_elapsed < timeout && !settled) return;

  PublishSettled();
  // Asked again instead of reusing the earlier answer, so a change made while the signal was
  // published still counts.
  if (IsWon(*_flow)) {
    _flow->GoToWon();
  } else if (boosters->ShotsAreFree()) {
    _flow->GoToFiring();
  } else if (_flow->WinCondition()->IsLost(*_flow->Tracker(), *_flow->Budget())) {
    _flow->GoToLost();
  } else {
    _flow->GoToFiring();
  }
}

// ---- won --------------------------------------------------------------------------

void WonState::Tick(float /*deltaTime*/) {
  if (_announced) return;
  _elapsed += engine::Time::UnscaledDeltaTime();
  if (!_flow->TryConsumeSkipTap() && _elapsed < ConfigOf(*_flow).winCelebrationDelay) return;
  // Set before the calls below, so an exception from them cannot make the next tick announce
  // again.
  _announced = true;
  const int level = _flow->LevelIndex();
  // Progress first, then the signal: a throwing subscriber cannot cost the player a level.
  if (_verdict) _verdict->DecideLevelWon(level);
  Publish(*_flow, Signals::LevelWonSignal(level, _flow->Budget()->Remaining()));
}

// ---- lost -------------------------------------------------------------------------

void LostState::Tick(float /*deltaTime*/) {
  if (_announced) return;
  // The stage may still clear during the delay, so a late win overrides the loss.
  if (IsWon(*_flow)) {
    _flow->GoToWon();
    return;
  }
  Boosters::IBoosterService* boosters = _flow->Boosters();
  if (boosters->ShotsAreFree()) {
    _flow->GoToFiring();
    return;
  }
  const GameplayConfig& config = ConfigOf(*_flow);
  _elapsed += engine::Time::UnscaledDeltaTime();
  if (_elapsed < config.loseDelay) return;
  const bool busy = BallsInFlight(*_flow) || boosters->VerdictOnHold() || !Settled(*_flow);
  // With a lose delay of 1 and a settle timeout of 5, a busy stage holds the verdict back until 6
  // at the latest.
  if (busy && _elapsed < config.loseDelay + config.settleTimeout) return;
  _announced = true;
  if (_verdict) _verdict->DecideLevelLost();
  Publish(*_flow, Signals::LevelLostSignal(_flow->LevelIndex(), _flow->Tracker()->RemainingCount()));
}

}  // namespace Quorvel::Flow
