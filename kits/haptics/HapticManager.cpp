#include "kits/haptics/HapticManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/DeviceInfo.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "kits/haptics/AndroidHapticProvider.h"
#include "kits/haptics/LoggingHapticProvider.h"
#include "kits/haptics/PlayerPrefsRemoteConfig.h"

namespace HapticKit {
namespace {

HapticManager::ProviderFactory& Factory() {
  static HapticManager::ProviderFactory factory;
  return factory;
}

std::shared_ptr<IHapticProvider> DefaultProvider() {
  if (engine::DeviceInfo::Platform() == engine::Platform::Android) return std::make_shared<AndroidHapticProvider>();
  return std::make_shared<LoggingHapticProvider>();
}

}  // namespace

HapticManager::HapticManager(std::shared_ptr<IHapticProvider> provider) : _provider(std::move(provider)) {
  // Every named type starts as never played (no cooldown), so the first vibration of a type
  // in play finds its entry made.
  _lastTypeTime.reserve(16);
  for (HapticType t : {HapticType::Light, HapticType::Medium, HapticType::Heavy, HapticType::Rigid, HapticType::Soft,
                       HapticType::Success, HapticType::Warning, HapticType::Error, HapticType::Selection,
                       HapticType::Nope, HapticType::Pop, HapticType::Peek, HapticType::CustomLong}) {
    _lastTypeTime[t] = -std::numeric_limits<float>::infinity();
  }
}

// --- the one manager -------------------------------------------------------------------------

HapticManager* HapticManager::Instance() {
  if (!_instance) EnsureInitialized();
  return _instance.Get();
}

HapticManager* HapticManager::InstanceOrNull() { return _instance.Get(); }

void HapticManager::EnsureInitialized() {
  if (_instance || !engine::Runtime::CurrentOrNull()) return;
  engine::Object& o = engine::Object::Create("[HapticManager]");
  HapticManager& created = o.AddComponent<HapticManager>();
  if (!_instance) _instance = engine::HandleOf(created);
  o.KeepAcrossLoads();
}

void HapticManager::SetProviderFactory(ProviderFactory factory) { Factory() = std::move(factory); }

void HapticManager::OnCreate() {
  if (_instance && _instance.Get() != this) {
    engine::Object::Destroy(Owner());
    return;
  }
  _instance = engine::HandleOf(*this);
  Owner().KeepAcrossLoads();

  if (!_provider && Factory()) _provider = Factory()();
  if (!_provider) _provider = DefaultProvider();
  _provider->Initialize();
  _provider->IsSupported();  // the one-time support probe

  _activeProfile = _defaultProfile;
  ApplyComboConfig();
  _accessibility.Own(std::make_shared<Accessibility::NullAccessibilityFeedback>());
  _audioFallback.Own(std::make_shared<Accessibility::NullHapticAudioFallback>());
  _remoteConfig = std::make_shared<RemoteConfig::PlayerPrefsRemoteConfig>();
  _remoteConfig->FetchAsync([] {});
  _abTest.Initialize();
  _enableHaptics = engine::StoredPreferences::GetInt(PrefsKey, 1) == 1;
}

void HapticManager::OnDestroy() {
  if (_instance.RawUnchecked() == this) _instance.Reset();
}

// --- state -----------------------------------------------------------------------------------

float HapticManager::Now() { return engine::Time::RealtimeSinceStartup(); }

bool HapticManager::IsEnabled() {
  return _provider && _enableHaptics && _provider->IsSupported() && !_remoteConfig->ForceDisableHaptics();
}

IAccessibilityFeedback& HapticManager::AccessibilityFeedback() {
  if (!_accessibility.Get()) _accessibility.Own(std::make_shared<Accessibility::NullAccessibilityFeedback>());
  return *_accessibility.Get();
}

IHapticAudioFallback& HapticManager::AudioFallback() {
  if (!_audioFallback.Get()) _audioFallback.Own(std::make_shared<Accessibility::NullHapticAudioFallback>());
  return *_audioFallback.Get();
}

void HapticManager::Raise(HapticType type, HapticIntensity intensity, const std::string& line) {
  _onHapticPlayed.InvokeCatching([](std::exception_ptr e) { engine::Log::Exception(e); }, type, intensity, line);
}

// --- the checks ------------------------------------------------------------------------------

bool HapticManager::CanPlay(HapticType type) {
  if (_remoteConfig->ForceDisableHaptics() || !_enableHaptics || !_provider || !_provider->IsSupported()) {
    TryAccessibilityFallback(type);
    return false;
  }
  return CheckCooldown(type);
}

bool HapticManager::CheckCooldown(HapticType type) {
  const float now = Now();
  const float cooldown = GetEffectiveCooldown(type);
  if (const auto it = _lastTypeTime.find(type); it != _lastTypeTime.end() && cooldown > (now - it->second) * 1000.0f) {
    return false;
  }
  return _globalCooldownMs <= (now - _lastHapticTime) * 1000.0f;
}

float HapticManager::GetEffectiveCooldown(HapticType type) {
  if (_activeProfile) {
    const float fromProfile = _activeProfile->GetTypeCooldown(type);
    if (fromProfile >= 0.0f) return fromProfile;
  }
  const float remote = _remoteConfig->GlobalCooldownOverrideMs();
  if (remote >= 0.0f) return remote;
  return _globalCooldownMs;
}

void HapticManager::RecordTime(HapticType type) {
  const float now = Now();
  _lastHapticTime = now;
  _lastTypeTime[type] = now;
}

HapticIntensity HapticManager::ResolveIntensity(HapticIntensity base) {
  HapticIntensity i = _abTest.ApplyToIntensity(base);
  if (_activeProfile) i = _activeProfile->ApplyIntensity(i);
  const float m = _remoteConfig->GlobalIntensityMultiplier();
  if (MultiplierCountsAsOne(m) || i == HapticIntensity::Default) return i;
  return SnapIntensity(m, i);
}

bool HapticManager::CanPlayPattern() {
  return IsEnabled() && GetEffectiveCooldown(HapticType::Medium) <= (Now() - _lastHapticTime) * 1000.0f;
}

HapticType HapticManager::ResolveEventType(GameHapticEvent gameEvent) const {
  HapticType overridden = HapticType::Light;
  if (_activeProfile && _activeProfile->TryGetEventOverride(gameEvent, overridden)) return overridden;
  return GameHapticMapping::For(gameEvent);
}

void HapticManager::TryAccessibilityFallback(HapticType type) {
  IAccessibilityFeedback& visual = AccessibilityFeedback();
  if (visual.IsActive()) visual.TriggerFeedback(type);
  IHapticAudioFallback& audio = AudioFallback();
  if (audio.IsActive()) audio.PlayFallback(type);
}

// --- plays -----------------------------------------------------------------------------------

void HapticManager::Play(HapticType type, HapticIntensity intensity) {
  if (!CanPlay(type)) return;
  const HapticIntensity resolved = ResolveIntensity(intensity);
  _provider->Play(type, resolved);
  RecordTime(type);
  if (_onHapticPlayed.Empty()) return;
  Raise(type, resolved,
        engine::Format("Play({0}, base={1} → final={2}) | Combo={3}", type, intensity, resolved, _comboTracker.Streak()));
}

void HapticManager::PlayGameEvent(GameHapticEvent gameEvent, HapticIntensity intensity) {
  Play(ResolveEventType(gameEvent), intensity);
}

void HapticManager::PlayPattern(const HapticPattern& pattern) {
  if (!CanPlayPattern()) return;
  _provider->PlayPattern(pattern);
  _lastHapticTime = Now();
}

void HapticManager::PlayComboGemCorrect() {
  if (_activeProfile && !_activeProfile->enableCombo) {
    Play(HapticType::Medium, HapticIntensity::Default);
    return;
  }
  const HapticPattern& maxPattern = _activeProfile ? _activeProfile->comboMaxPattern : HapticPattern::Combo();
  const HapticComboResult result = _comboTracker.RecordCorrect(maxPattern);
  if (!CanPlayPattern()) return;
  if (result.UsePattern) {
    _provider->PlayPattern(result.Pattern);
    _lastHapticTime = Now();
    Raise(HapticType::Success, HapticIntensity::High,
          engine::Format("Combo Pattern! Streak={0} Level={1}", result.Streak, result.Level));
    return;
  }
  const HapticIntensity resolved = ResolveIntensity(result.Intensity);
  _provider->Play(result.Type, resolved);
  RecordTime(result.Type);
  Raise(result.Type, resolved, engine::Format("Combo({0}, {1}) Streak={2}", result.Type, resolved, result.Streak));
}

void HapticManager::Vibrate(int durationMs) {
  const int d = std::clamp(durationMs, 10, 1000);
  const HapticType type = d < 80 ? HapticType::Light : d < 200 ? HapticType::Medium : HapticType::Heavy;
  if (!CanPlay(type)) return;
  if (d <= 120) {
    const HapticIntensity resolved = ResolveIntensity(d >= 80 ? HapticIntensity::Medium : HapticIntensity::Low);
    _provider->Play(type, resolved);
    RecordTime(type);
    Raise(type, resolved, engine::Format("Vibrate({0}ms → {1}ms) => {2}, final={3}", durationMs, d, type, resolved));
    return;
  }
  if (!CanPlayPattern()) return;
  HapticIntensity a = ResolveIntensity(HapticIntensity::Medium);
  if (a == HapticIntensity::Default) a = HapticIntensity::Medium;
  const HapticPattern pattern{{0, d}, {0, static_cast<std::int32_t>(a)}, -1};
  _provider->PlayPattern(pattern);
  _lastHapticTime = Now();
  Raise(type, a,
        engine::Format("Vibrate({0}ms → {1}ms) => Pattern(amplitude={2})", durationMs, d, static_cast<std::int32_t>(a)));
}

void HapticManager::Prewarm() {
  if (IsEnabled()) _provider->Play(HapticType::Light, HapticIntensity::Low);
}

void HapticManager::StartContinuous(HapticType type, float intervalMs, HapticIntensity intensity) {
  if (!IsEnabled()) return;
  StopContinuous();
  _continuousRoutine = StartRoutine(Continuous(type, intervalMs, intensity));
}

engine::Routine HapticManager::Continuous(HapticType type, float intervalMs, HapticIntensity intensity) {
  engine::WaitRealSeconds wait(std::max(intervalMs, 0.0f) / 1000.0f);
  for (;;) {
    _provider->Play(type, ResolveIntensity(intensity));
    co_await wait;
  }
}

void HapticManager::StopContinuous() {
  if (_continuousRoutine) StopRoutine(_continuousRoutine);
  _continuousRoutine = {};
}

void HapticManager::Cancel() {
  _provider->Cancel();
  _comboTracker.Reset();
  StopContinuous();
}

// --- settings --------------------------------------------------------------------------------

void HapticManager::SetEnabled(bool value) {
  _enableHaptics = value;
  engine::StoredPreferences::SetInt(PrefsKey, value ? 1 : 0);
  engine::StoredPreferences::Save();
  if (!value) {
    AccessibilityFeedback().SetIsActive(_activeProfile && _activeProfile->enableAccessibilityFlash);
    AudioFallback().SetIsActive(true);
    _provider->Cancel();
  } else {
    AccessibilityFeedback().SetIsActive(false);
    AudioFallback().SetIsActive(false);
  }
}

void HapticManager::Toggle() { SetEnabled(!_enableHaptics); }

void HapticManager::SetProfile(std::shared_ptr<HapticProfile> profile) {
  _activeProfile = std::move(profile);
  ApplyComboConfig();
}

void HapticManager::SetRemoteConfig(std::shared_ptr<IHapticRemoteConfig> remoteConfig) {
  _remoteConfig = remoteConfig ? std::move(remoteConfig) : std::make_shared<RemoteConfig::PlayerPrefsRemoteConfig>();
  _remoteConfig->FetchAsync([] {});
}

void HapticManager::RegisterAccessibilityFeedback(IAccessibilityFeedback* feedback) {
  if (feedback) {
    _accessibility.Borrow(*feedback);
  } else {
    _accessibility.Own(std::make_shared<Accessibility::NullAccessibilityFeedback>());
  }
  IAccessibilityFeedback& visual = AccessibilityFeedback();
  visual.SetIsActive(_enableHaptics ? false : (!_activeProfile || _activeProfile->enableAccessibilityFlash));
}

void HapticManager::RegisterAudioFallback(IHapticAudioFallback* fallback) {
  if (fallback) {
    _audioFallback.Borrow(*fallback);
  } else {
    _audioFallback.Own(std::make_shared<Accessibility::NullHapticAudioFallback>());
  }
  AudioFallback().SetIsActive(!_enableHaptics);
}

void HapticManager::SetAccessibilityMode(bool active) { AccessibilityFeedback().SetIsActive(active); }

void HapticManager::ForceABGroup(HapticABGroup group) { _abTest.ForceGroup(group); }

void HapticManager::ResetCombo() { _comboTracker.Reset(); }

void HapticManager::ApplyComboConfig() {
  if (_activeProfile) {
    _comboTracker.Configure(&_activeProfile->comboThresholds, _activeProfile->comboResetSeconds);
  } else {
    _comboTracker.Configure(nullptr, HapticComboTracker::DefaultResetSeconds);
  }
}

}  // namespace HapticKit
