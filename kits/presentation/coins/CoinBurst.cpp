/*
 * Animates a burst of coins from a start point to a target, and recycles bursts through a runner.
 * Setup plans every coin in advance; Tick then moves each from waiting through an optional scatter
 * and the flight to arrival, renting its item from the pool on appearance and returning it on
 * arrival. The last arrival, a passed deadline or a cancel ends the burst. Ending drops the
 * references to pool, host and callbacks, so a burst must be set up again before reuse.
 */
#include "kits/presentation/coins/CoinBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"
#include "kits/presentation/coins/CoinEase.h"
#include "kits/presentation/coins/trajectories/CoinTrajectories.h"

namespace CoreModules::CoinKit {

namespace {
void Call(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

// Resets every field a reused burst could carry over. The style is read without a check, so it
// must be set; CoinFlightRunner::Begin turns away setups that lack one.
void CoinBurst::Setup(CoinBurstSetup s) {
  _pool = s.pool;
  _host = s.host;
  _config = std::move(s.config);
  _style = std::move(s.style);
  _audio = std::move(s.audio);
  _haptics = std::move(s.haptics);
  _target = s.target;
  _count = std::max(s.count, 1);
  _split = s.split;
  _start = s.start;
  _coinScale = std::max(s.coinScale, 0.01f);
  _onCoinArrived = std::move(s.onCoinArrived);
  _onCoinSpawned = std::move(s.onCoinSpawned);
  _onComplete = std::move(s.onComplete);
  _arrived = 0;
  _time = 0;
  _done = false;
  _coinSize = _config ? _config->coinSize : engine::Vector2(56, 56);
  engine::UiRect* target = _target.Get();
  // Without a target or host the coins end where they started, so the burst can still run to
  // completion.
  _cachedEnd = target && _host ? _host->ToLocal(target->Transform().position()) : _start;
  // Storage only grows, so a reused burst may hold more entries than it needs; loops must stop at
  // _count, not at the vector's size.
  if (_items.size() < static_cast<std::size_t>(_count)) {
    _items.resize(static_cast<std::size_t>(_count));
    _states.resize(static_cast<std::size_t>(_count));
  }
  const auto trajectory = Trajectories::CoinTrajectoryRegistry::Get(_style->trajectory);
  _scatterEase = trajectory->ScatterEase(*_style);
  _flyEase = trajectory->FlyEase(*_style);
  const CoinBurstPlan plan = CoinBurstPlan::Make(_count, _style);
  for (int i = 0; i < _count; ++i) {
    const auto n = static_cast<std::size_t>(i);
    _items[n] = {};
    _states[n] = CoinFlightState();
    CoinFlightState& st = _states[n];
    trajectory->Plan(plan, i, st);
    st.Phase = CoinFlightPhase::Waiting;
    // The last coin carries the remainder: a split of 3 with base 3 and remainder 1 gives 3, 3 and
    // 4, which add up to 10. An empty split makes each coin worth 1.
    st.Value = _split.Count < 1 ? 1 : _split.BaseValue + (i + 1 >= _split.Count ? _split.Remainder : 0);
    float tierScale = 1;
    if (_config && !_config->tiers.empty()) {
      std::string sprite;
      _config->ResolveTier(st.Value, sprite, tierScale);
    }
    st.BaseScale = _coinScale * tierScale;
  }
  // One second beyond the estimated length, after which Tick force-finishes, so a coin that never
  // got an item cannot keep the burst open.
  _deadline = _style->EstimateBurstDuration(_count) + 1.0f;
  if (_audio) _audio->OnBurstStarted(_count);
}

bool CoinBurst::TrySpawn(int i) {
  UI::CoinFlyItem* item = _pool ? _pool->Rent() : nullptr;
  // With no item to rent the coin stays in Waiting, and Tick tries again next time.
  if (!item) return false;
  CoinFlightState& st = _states[static_cast<std::size_t>(i)];
  std::string sprite;
  if (_config) {
    float scale;
    _config->ResolveTier(st.Value, sprite, scale);
  }
  item->Configure(sprite, _coinSize);
  _items[static_cast<std::size_t>(i)] = engine::HandleOf(*item);
  st.Phase = st.ScatterDuration > 0 ? CoinFlightPhase::Scatter : CoinFlightPhase::Fly;
  // Both positions begin at the start point, so the first movement step is measured from there.
  st.Position = st.PrevPosition = _start;
  Call(_onCoinSpawned);
  return true;
}

void CoinBurst::ApplyVisual(int i, float p) {
  CoinFlightState& st = _states[static_cast<std::size_t>(i)];
  UI::CoinFlyItem* item = _items[static_cast<std::size_t>(i)].Get();
  if (!item) return;
  const CoinFlyStyle& s = *_style;
  const float age = _time - st.AppearAt;
  float scale = st.BaseScale * s.ScaleAt(p);
  float alpha = s.AlphaAt(p);
  if (s.spawnPopScale > 1 && s.spawnPopDuration > 0 && age < s.spawnPopDuration) {
    float q = std::clamp(age / s.spawnPopDuration, 0.0f, 1.0f);
    // Eases out, so the pop settles quickly: halfway through, q is 0.75, and a pop scale of 1.4
    // has already fallen to 1.1.
    q = q * (2 - q);
    scale *= s.spawnPopScale + (1 - s.spawnPopScale) * q;
  }
  if (s.fadeInDuration > 0 && age < s.fadeInDuration) alpha *= age / s.fadeInDuration;
  if (s.absorbWindow > 0 && s.absorbScale < 1 && p > 1 - s.absorbWindow) {
    // Shrinks the coin over the last part of the flight. With a window of 0.2 and an absorb scale
    // of 0.5, progress 0.9 is halfway in and gives 0.75.
    scale *= 1 + (s.absorbScale - 1) * (p - (1 - s.absorbWindow)) / s.absorbWindow;
  }
  const engine::Vector2 step = st.Position - st.PrevPosition;
  float rotation, sx, sy;
  // Compares the squared length, so the coin must have moved more than 0.1 units; a shorter step
  // gives no dependable direction, and the planned spin is used instead. A stretch of 0.2 makes
  // the coin 1.2 times as long and 0.88 times as wide.
  if (s.squashStretch > 0 && step.x * step.x + step.y * step.y > 0.01f) {
    rotation = std::atan2(step.y, step.x) * 57.29578f;
    sx = scale * (1 + s.squashStretch);
    sy = scale * (1 - 0.6f * s.squashStretch);
  } else {
    rotation = st.Spin * p;
    sx = sy = scale;
  }
  item->SetState(st.Position, {sx, sy}, rotation, std::clamp(alpha, 0.0f, 1.0f));
}

void CoinBurst::UpdateSprite(int i) {
  CoinFlightState& st = _states[static_cast<std::size_t>(i)];
  if (!_items[static_cast<std::size_t>(i)]) return;
  const engine::Vector2 old = st.Position;
  engine::Vector2 next;
  float p = 0;
  if (_time < st.FlyAt && st.ScatterDuration > 0) {
    const float u = std::clamp((_time - st.ScatterAt) / st.ScatterDuration, 0.0f, 1.0f);
    next = _start + st.ScatterOffset * CoinEase::Evaluate(_scatterEase, u);
    st.Phase = CoinFlightPhase::Scatter;
  } else {
    st.Phase = CoinFlightPhase::Fly;
    // The lower bound on the duration avoids dividing by zero when a flight is planned with no
    // length.
    p = std::clamp((_time - st.FlyAt) / std::max(st.FlyDuration, 0.0001f), 0.0f, 1.0f);
    const float e = CoinEase::Evaluate(_flyEase, p);
    // The arc begins where the scatter ends, so the two phases join without a jump. Building the
    // sampler on each update lets the path bend towards a moving target.
    const Trajectories::ArcPathSampler sampler(_start + st.ScatterOffset, _cachedEnd, st.ArcHeight, st.ArcLateral,
                                               _style->arcOffsetSpace, &_style->arcProfile);
    next = sampler.Evaluate(e);
  }
  st.PrevPosition = old;
  st.Position = next;
  ApplyVisual(i, p);
  // Must follow ApplyVisual, because arriving returns the item to the pool and clears its handle.
  if (st.Phase == CoinFlightPhase::Fly && p >= 1) Arrive(i);
}

void CoinBurst::Arrive(int i) {
  CoinFlightState& st = _states[static_cast<std::size_t>(i)];
  st.Phase = CoinFlightPhase::Arrived;
  if (UI::CoinFlyItem* item = _items[static_cast<std::size_t>(i)].Get(); item && _pool) _pool->Return(item);
  _items[static_cast<std::size_t>(i)] = {};
  // Arrival order, not the coin's index, decides the punch, sound and haptic, since coins may land
  // out of sequence.
  const int k = ++_arrived;
  if (_style->targetPunch > 0 && _style->ShouldPunchAt(k, _count) && _host) {
    if (engine::UiRect* target = _target.Get()) _host->PunchTarget(*target, *_style);
  }
  Call(_onCoinArrived);
  if (_audio) _audio->OnCoinArrived(k, _count);
  if (_haptics) _haptics->OnCoinArrived(k, _count);
  if (k >= _count) Complete();
}

// Lands every remaining coin at once. Coins that never appeared count too, so a listener adding up
// arrivals still gets its calls, but per-coin sound, haptics and punches are skipped. The loop
// stops if a callback ends the burst.
void CoinBurst::ForceFinish() {
  for (int i = 0; i < _count && !_done; ++i) {
    CoinFlightState& st = _states[static_cast<std::size_t>(i)];
    if (st.Phase == CoinFlightPhase::Arrived) continue;
    st.Phase = CoinFlightPhase::Arrived;
    if (UI::CoinFlyItem* item = _items[static_cast<std::size_t>(i)].Get(); item && _pool) _pool->Return(item);
    _items[static_cast<std::size_t>(i)] = {};
    ++_arrived;
    Call(_onCoinArrived);
  }
  Complete();
}

// Finished bursts wait in the runner's free list, where anything still held here would be kept
// alive. The completion callback is left out, so Complete and Cancel handle it themselves.
void CoinBurst::DropReferences() {
  _onCoinArrived = nullptr;
  _onCoinSpawned = nullptr;
  _audio = nullptr;
  _haptics = nullptr;
  _target = {};
  _pool = nullptr;
  _host = nullptr;
  _config = nullptr;
}

void CoinBurst::Complete() {
  if (_done) return;
  _done = true;
  // Moved to locals because DropReferences clears the members, yet the final notifications must
  // still go out. The callback runs last, when the burst has already let go of everything.
  auto audio = std::move(_audio);
  auto haptics = std::move(_haptics);
  auto onComplete = std::move(_onComplete);
  _onComplete = nullptr;
  DropReferences();
  if (audio) audio->OnBurstCompleted();
  if (haptics) haptics->OnBurstCompleted();
  Call(onComplete);
}

// Returns true only on the tick that ends the burst, which tells the runner to recycle it; a burst
// already done answers false.
bool CoinBurst::Tick(float dt) {
  if (_done) return false;
  _time += dt;
  if (engine::UiRect* target = _target.Get(); target && _style->followTarget && _host) {
    _cachedEnd = _host->ToLocal(target->Transform().position());
  }
  for (int i = 0; i < _count; ++i) {
    CoinFlightState& st = _states[static_cast<std::size_t>(i)];
    switch (st.Phase) {
      case CoinFlightPhase::Waiting:
        if (_time >= st.AppearAt && TrySpawn(i)) UpdateSprite(i);
        break;
      case CoinFlightPhase::Scatter:
      case CoinFlightPhase::Fly: UpdateSprite(i); break;
      case CoinFlightPhase::Arrived: break;
    }
    // The last arrival has dropped the pool and host, so the remaining coins must not be updated.
    if (_done) return true;
  }
  if (_time > _deadline) {
    ForceFinish();
    return true;
  }
  return false;
}

// Finalising delivers the outstanding arrivals and the completion callback. Otherwise the items go
// back to the pool and neither callback runs.
void CoinBurst::Cancel(bool finalize) {
  if (_done) return;
  if (finalize) {
    ForceFinish();
    return;
  }
  for (int i = 0; i < _count; ++i) {
    if (UI::CoinFlyItem* item = _items[static_cast<std::size_t>(i)].Get(); item && _pool) _pool->Return(item);
    _items[static_cast<std::size_t>(i)] = {};
    _states[static_cast<std::size_t>(i)].Phase = CoinFlightPhase::Arrived;
  }
  _done = true;
  _onComplete = nullptr;
  DropReferences();
}

void CoinFlightRunner::Begin(CoinBurstSetup setup) {
  if (!setup.style) {
    // With no style there is nothing to animate, but completion is still reported so the caller is
    // not left waiting.
    if (setup.onComplete) setup.onComplete();
    return;
  }
  std::shared_ptr<CoinBurst> burst;
  if (!_free.empty()) {
    burst = std::move(_free.back());
    _free.pop_back();
  } else {
    burst = std::make_shared<CoinBurst>();
  }
  _active.push_back(burst);
  burst->Setup(std::move(setup));
}

void CoinFlightRunner::Tick(float deltaTime) {
  if (deltaTime <= 0) return;
  // Walking from the back lets a finished burst be erased without skipping another. Callbacks may
  // change the list during a tick, hence the repeated bounds check and the local shared pointer
  // that keeps the burst alive.
  for (int i = static_cast<int>(_active.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(_active.size())) continue;
    std::shared_ptr<CoinBurst> burst = _active[static_cast<std::size_t>(i)];
    if (!burst) {
      _active.erase(_active.begin() + i);
      continue;
    }
    if (burst->Tick(deltaTime)) {
      auto it = std::find(_active.begin(), _active.end(), burst);
      if (it != _active.end()) _active.erase(it);
      _free.push_back(burst);
    }
  }
}

void CoinFlightRunner::CancelAll(bool finalize) {
  // The list is moved out first, so a burst begun by a completion callback joins the emptied list
  // and is not cancelled with the old ones.
  auto active = std::move(_active);
  _active.clear();
  for (auto& burst : active) {
    if (!burst) continue;
    burst->Cancel(finalize);
    _free.push_back(burst);
  }
}

}  // namespace CoreModules::CoinKit
