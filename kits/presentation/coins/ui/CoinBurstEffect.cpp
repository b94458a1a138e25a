/*
 * Starts bursts of coin sprites and steps them. Play gathers the request, the style and the
 * services into one setup and hands it to the runner, which the late update then advances. The
 * runner gets the pool as a raw pointer and this component as its host, so flights are cancelled
 * before the pool is disposed. A config is optional: without one the component's own sprite and
 * size and fixed limits apply.
 */
#include "kits/presentation/coins/ui/CoinBurstEffect.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectUtility.h"

namespace CoreModules::CoinKit::UI {

void CoinBurstEffect::OnCreate() {
  if (!*_runner) *_runner = std::make_unique<CoinFlightRunner>();
  if (auto* rect = Owner().GetComponent<engine::UiRect>()) *_rt = engine::HandleOf(*rect);
}

void CoinBurstEffect::SetConfig(std::shared_ptr<const Config::CoinFlyConfig> config) {
  // Compares pointers, so setting the same config again does not disturb a flight, and values
  // edited inside that object do not rebuild the pool.
  if (config == _config) return;
  // Flights are finalised while their sprites still exist, and only then is the pool dropped. The
  // next Play builds a new one from the new config.
  if (*_poolReady) {
    (*_runner)->CancelAll(true);
    if (*_pool) (*_pool)->Dispose();
    _pool->reset();
    *_poolReady = false;
  }
  _config = std::move(config);
}

void CoinBurstEffect::PreparePool() {
  if (*_poolReady) return;
  *_poolReady = true;
  if ((!_config || _config->useNestedCanvas) && !Owner().GetComponent<engine::UiCanvas>()) Owner().AddComponent<engine::UiCanvas>();
  CoinFlyItem* prefab = _config ? _config->coinPrefab.Get() : nullptr;
  // An empty sprite name in the config falls back to the component's own, whereas the size comes
  // from the config whenever there is one.
  const std::string sprite = _config && !_config->coinSprite.empty() ? _config->coinSprite : _coinSprite;
  const engine::Vector2 size = _config ? _config->coinSize : _coinSize;
  *_pool = std::make_unique<CoinFlyItemPool>(prefab, Transform(), _config ? _config->prewarmCount : 16,
                                             _config ? _config->maxConcurrentCoins : 64, sprite, size);
}

void CoinBurstEffect::Play(engine::UiRect* origin, engine::UiRect* target, int coinCount, const CoinFlightSplit& split,
                           std::function<void()> onCoinArrived, std::function<void()> onComplete,
                           std::function<void()> onCoinSpawned, float coinScale, std::shared_ptr<const CoinFlyStyle> style) {
  // With nowhere to fly, completion is reported at once so that a caller waiting for it can go on.
  // The spawn and arrival callbacks are not called.
  if (!target) {
    if (onComplete) onComplete();
    return;
  }
  if (!style) style = _fallbackStyle ? _fallbackStyle : std::make_shared<CoinFlyStyle>();
  // At least one sprite flies, even for a count of 0, and 50 coins with a maximum of 12 give 12
  // sprites. The inner max keeps the upper bound from falling below 1, which std::clamp requires.
  const int count = std::clamp(coinCount, 1, std::max(style->maxCoins, 1));
  PreparePool();
  // Without an origin the burst starts at the config's centre offset if that option is on,
  // otherwise at local (0, 0).
  engine::Vector2 start(0, 0);
  if (origin) {
    start = ToLocal(origin->Transform().position());
  } else if (_config && _config->useScreenCenterWhenNoOrigin) {
    start = _config->centerOffset;
  }
  CoinBurstSetup setup;
  setup.pool = _pool->get();
  setup.host = this;
  setup.config = _config;
  setup.style = std::move(style);
  setup.target = engine::HandleOf(*target);
  setup.count = count;
  setup.split = split;
  setup.start = start;
  setup.coinScale = coinScale;
  setup.onCoinArrived = std::move(onCoinArrived);
  setup.onCoinSpawned = std::move(onCoinSpawned);
  setup.onComplete = std::move(onComplete);
  setup.audio = _audio;
  setup.haptics = _haptics;
  (*_runner)->Begin(std::move(setup));
}

void CoinBurstEffect::Play(engine::UiRect* origin, engine::UiRect* target, int coinCount, std::function<void()> onCoinArrived,
                           std::function<void()> onComplete, float coinScale, std::shared_ptr<const CoinFlyStyle> style) {
  Play(origin, target, coinCount, CoinFlightSplit::ForCount(coinCount, coinCount), std::move(onCoinArrived),
       std::move(onComplete), nullptr, coinScale, std::move(style));
}

// Goes through screen space, so a position on another canvas can be expressed in the rectangle
// where the sprites move. An overlay canvas is drawn without a camera, so null is passed for it.
// Without a rectangle the world x and y are used as they are.
engine::Vector2 CoinBurstEffect::ToLocal(engine::Vector3 worldPosition) const {
  const engine::UiRect* rect = _rt->Get();
  if (!rect) return {worldPosition.x, worldPosition.y};
  const engine::UiCanvas* root = engine::UiCanvas::Root(Owner());
  const engine::Camera* camera = root && root->renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay ? root->worldCamera.Get() : nullptr;
  const engine::Vector2 screen = engine::UiRectUtility::WorldToScreenPoint(camera, worldPosition);
  engine::Vector2 local(0, 0);
  engine::UiRectUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera, local);
  return local;
}

void CoinBurstEffect::PunchTarget(engine::UiRect& target, const CoinFlyStyle& style) {
  if (style.targetPunch <= 0) return;
  // Coins may land faster than a punch lasts; finishing the last one and resetting the scale stops
  // the punches from adding up. One tween serves all targets, so a punch on a second target also
  // ends the first.
  if (*_punchTween) _punchTween->Complete();
  target.SetLocalScale({1, 1, 1});
  engine::Transform& t = target.Transform();
  *_punchTween = engine::Tweens::PunchScale(t, engine::Vector3(style.targetPunch, style.targetPunch, style.targetPunch),
                                            style.punchDuration, style.punchVibrato, style.punchElasticity)
                     .Unscaled()
                     .BindTo(*this);
}

void CoinBurstEffect::OnLateUpdate() {
  if (!(*_runner)->IsBusy()) return;
  // Scaled mode follows game time and so stands still while the time scale is 0. Any other mode,
  // or no config, uses real time.
  const bool scaled = _config && _config->timeMode == CoinFlyTimeMode::Scaled;
  (*_runner)->Tick(scaled ? engine::Time::DeltaTime() : engine::Time::UnscaledDeltaTime());
}

void CoinBurstEffect::OnDisable() {
  // While the scene stays the flight is finalised (the bar shows its value); a dying scene
  // drops the callbacks.
  if (*_runner) (*_runner)->CancelAll(!Owner().DestroyRequested());
}

void CoinBurstEffect::OnDestroy() {
  // Comes before the pool's disposal because the flights still hold its sprites.
  if (*_runner) (*_runner)->CancelAll(false);
  if (*_punchTween) _punchTween->Kill();
  if (*_pool) (*_pool)->Dispose();
}

}  // namespace CoreModules::CoinKit::UI
