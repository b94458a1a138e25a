#pragma once
// The one component every vibration passes through: the user's switch (stored), the remote
// force-off, per-type cooldowns and a global gap, the intensity pipeline (test group, profile,
// remote multiplier, each snapping to three levels), and the accessibility fallbacks when a
// vibration cannot play. One per process ("[HapticManager]", made on first use, surviving
// scene loads). Game code goes through HapticHelper.
//
// The provider is injected: a scene passes one to the constructor; a manager made on first
// use asks the provider factory (SetProviderFactory), whose default is the Android provider
// on Android and the logging provider elsewhere.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Event.h"
#include "kits/haptics/GameHapticMapping.h"
#include "kits/haptics/HapticABTest.h"
#include "kits/haptics/HapticComboTracker.h"
#include "kits/haptics/HapticProfile.h"
#include "kits/haptics/HapticTypes.h"
#include "kits/haptics/IAccessibilityFeedback.h"
#include "kits/haptics/IHapticAudioFallback.h"
#include "kits/haptics/IHapticProvider.h"
#include "kits/haptics/IHapticRemoteConfig.h"

namespace HapticKit {

using ABTest::HapticABGroup;
using Accessibility::IAccessibilityFeedback;
using Accessibility::IHapticAudioFallback;
using RemoteConfig::IHapticRemoteConfig;

namespace detail {
// A collaborator the manager owns, or one it borrows; a borrowed scene component reads as
// gone once it is destroyed.
template <class I>
class Collaborator {
 public:
  void Own(std::shared_ptr<I> p) {
    owned_ = std::move(p);
    raw_ = owned_.get();
    tracked_ = false;
  }
  void Borrow(I& p) {
    owned_.reset();
    raw_ = &p;
    auto* live = dynamic_cast<engine::LivenessSource*>(&p);
    tracked_ = live != nullptr;
    if (live) alive_ = live->Liveness();
  }
  I* Get() const { return tracked_ && alive_.expired() ? nullptr : raw_; }

 private:
  std::shared_ptr<I> owned_;
  I* raw_ = nullptr;
  engine::LivenessToken alive_;
  bool tracked_ = false;
};
}  // namespace detail

class HapticManager final : public engine::Component {
 public:
  static constexpr const char* PrefsKey = "HapticKit.Enabled";
  using ProviderFactory = std::function<std::shared_ptr<IHapticProvider>()>;

  // Set by the scene.
  bool _enableHaptics = true;
  float _globalCooldownMs = 30.0f;
  std::shared_ptr<HapticProfile> _defaultProfile;
  bool _logDebug = false;

  explicit HapticManager(std::shared_ptr<IHapticProvider> provider = nullptr);
  HapticManager(const HapticManager&) = delete;

  static HapticManager* Instance();
  // Never makes one.
  static HapticManager* InstanceOrNull();
  static void EnsureInitialized();
  // What a manager made on first use plays on; null restores the default choice.
  static void SetProviderFactory(ProviderFactory factory);

  bool IsEnabled();
  HapticABGroup ABGroup() const { return _abTest.Group(); }
  int ComboStreak() const { return _comboTracker.Streak(); }
  IHapticProvider& Provider() const { return *_provider; }
  const std::shared_ptr<HapticProfile>& ActiveProfile() const { return _activeProfile; }
  IHapticRemoteConfig& Remote() const { return *_remoteConfig; }
  engine::Event<HapticType, HapticIntensity, const std::string&>& OnHapticPlayed() { return _onHapticPlayed; }

  void Play(HapticType type, HapticIntensity intensity = HapticIntensity::Default);
  void PlayGameEvent(GameHapticEvent gameEvent, HapticIntensity intensity = HapticIntensity::Default);
  void PlayPattern(const HapticPattern& pattern);
  void PlayComboGemCorrect();
  void Vibrate(int durationMs);
  void Cancel();
  void Prewarm();
  void StartContinuous(HapticType type = HapticType::Selection, float intervalMs = 50.0f,
                       HapticIntensity intensity = HapticIntensity::Low);
  void StopContinuous();
  bool IsContinuousRunning() const { return static_cast<bool>(_continuousRoutine); }

  void SetEnabled(bool value);
  void Toggle();
  void SetProfile(std::shared_ptr<HapticProfile> profile);
  void SetRemoteConfig(std::shared_ptr<IHapticRemoteConfig> remoteConfig);
  // A scene component is borrowed (it reads as none once destroyed); null installs an inert one.
  void RegisterAccessibilityFeedback(IAccessibilityFeedback* feedback);
  void RegisterAudioFallback(IHapticAudioFallback* fallback);
  IAccessibilityFeedback& AccessibilityFeedback();
  IHapticAudioFallback& AudioFallback();
  void SetAccessibilityMode(bool active);
  void ForceABGroup(HapticABGroup group);
  void ResetCombo();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  struct HapticTypeComparer {
    bool Equals(HapticType x, HapticType y) const { return x == y; }
    std::size_t GetHashCode(HapticType obj) const { return static_cast<std::size_t>(static_cast<std::int32_t>(obj)); }
    std::size_t operator()(HapticType obj) const { return GetHashCode(obj); }
    bool operator()(HapticType x, HapticType y) const { return Equals(x, y); }
  };

  static float Now();
  bool CanPlay(HapticType type);
  bool CanPlayPattern();
  bool CheckCooldown(HapticType type);
  float GetEffectiveCooldown(HapticType type);
  void RecordTime(HapticType type);
  HapticIntensity ResolveIntensity(HapticIntensity base);
  HapticType ResolveEventType(GameHapticEvent gameEvent) const;
  void TryAccessibilityFallback(HapticType type);
  void ApplyComboConfig();
  void Raise(HapticType type, HapticIntensity intensity, const std::string& line);
  void Log(const std::string&) const {}
  engine::Routine Continuous(HapticType type, float intervalMs, HapticIntensity intensity);

  static inline engine::Handle<HapticManager> _instance;

  std::shared_ptr<IHapticProvider> _provider;
  std::shared_ptr<HapticProfile> _activeProfile;
  HapticComboTracker _comboTracker;
  detail::Collaborator<IAccessibilityFeedback> _accessibility;
  detail::Collaborator<IHapticAudioFallback> _audioFallback;
  std::shared_ptr<IHapticRemoteConfig> _remoteConfig;
  ABTest::HapticABTest _abTest;
  float _lastHapticTime = 0.0f;
  std::unordered_map<HapticType, float, HapticTypeComparer, HapticTypeComparer> _lastTypeTime;
  engine::RoutineHandle _continuousRoutine;
  engine::Event<HapticType, HapticIntensity, const std::string&> _onHapticPlayed;
};

}  // namespace HapticKit
