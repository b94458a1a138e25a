#include "kits/haptics/HapticHelper.h"

#include "engine/format/EnumNames.h"

namespace HapticKit {
namespace {

template <class Fn>
void With(Fn&& fn) {
  if (HapticManager* m = HapticManager::Instance()) fn(*m);
}

void PlayMapped(HapticType type) {
  With([&](HapticManager& m) { m.Play(type, HapticIntensity::Default); });
}

}  // namespace

void HapticHelper::Play(HapticType type, HapticIntensity intensity) {
  With([&](HapticManager& m) { m.Play(type, intensity); });
}
void HapticHelper::PlayPattern(const HapticPattern& pattern) {
  With([&](HapticManager& m) { m.PlayPattern(pattern); });
}
void HapticHelper::Cancel() {
  With([](HapticManager& m) { m.Cancel(); });
}
void HapticHelper::Prewarm() {
  With([](HapticManager& m) { m.Prewarm(); });
}
void HapticHelper::StartContinuous(HapticType type, float intervalMs, HapticIntensity intensity) {
  With([&](HapticManager& m) { m.StartContinuous(type, intervalMs, intensity); });
}
void HapticHelper::StopContinuous() {
  With([](HapticManager& m) { m.StopContinuous(); });
}

void HapticHelper::GemSelect() { PlayMapped(GameHapticMapping::GemSelect); }
void HapticHelper::GemDrop() { PlayMapped(GameHapticMapping::GemDrop); }
void HapticHelper::GemCorrect() { PlayMapped(GameHapticMapping::GemCorrect); }
void HapticHelper::InvalidMove() { PlayMapped(GameHapticMapping::InvalidMove); }
void HapticHelper::ColorComplete() { PlayMapped(GameHapticMapping::ColorComplete); }
void HapticHelper::LevelFail() { PlayMapped(GameHapticMapping::LevelFail); }
void HapticHelper::BoosterActivate() { PlayMapped(GameHapticMapping::BoosterActivate); }
void HapticHelper::BoosterEffect() { PlayMapped(GameHapticMapping::BoosterEffect); }
void HapticHelper::ButtonTap() { PlayMapped(GameHapticMapping::ButtonTap); }
void HapticHelper::MenuOpen() { PlayMapped(GameHapticMapping::MenuOpen); }
void HapticHelper::TabSwitch() { PlayMapped(GameHapticMapping::TabSwitch); }
void HapticHelper::LowMoves() { PlayMapped(GameHapticMapping::LowMoves); }
void HapticHelper::LowTime() { PlayMapped(GameHapticMapping::LowTime); }
void HapticHelper::ComboGemCorrect() {
  With([](HapticManager& m) { m.PlayComboGemCorrect(); });
}
void HapticHelper::LevelComplete() { PlayPattern(HapticPattern::LevelComplete()); }
void HapticHelper::Combo() { PlayPattern(HapticPattern::Combo()); }
void HapticHelper::Pop() { PlayMapped(HapticType::Pop); }
void HapticHelper::Peek() { PlayMapped(HapticType::Peek); }
void HapticHelper::Nope() { PlayMapped(HapticType::Nope); }

void HapticHelper::SetEnabled(bool value) {
  With([&](HapticManager& m) { m.SetEnabled(value); });
}
void HapticHelper::Toggle() {
  With([](HapticManager& m) { m.Toggle(); });
}
bool HapticHelper::IsEnabled() {
  HapticManager* m = HapticManager::Instance();
  return m && m->IsEnabled();
}
void HapticHelper::SetProfile(std::shared_ptr<HapticProfile> profile) {
  With([&](HapticManager& m) { m.SetProfile(std::move(profile)); });
}
void HapticHelper::SetAccessibilityMode(bool enabled) {
  With([&](HapticManager& m) { m.SetAccessibilityMode(enabled); });
}
void HapticHelper::SetRemoteConfig(std::shared_ptr<IHapticRemoteConfig> config) {
  With([&](HapticManager& m) { m.SetRemoteConfig(std::move(config)); });
}
void HapticHelper::ResetCombo() {
  With([](HapticManager& m) { m.ResetCombo(); });
}
std::string HapticHelper::GetABGroup() {
  HapticManager* m = HapticManager::Instance();
  if (!m) return {};
  const auto name = engine::EnumName(m->ABGroup());
  return name ? std::string(*name) : std::to_string(static_cast<int>(m->ABGroup()));
}
void HapticHelper::ForceABGroup(HapticABGroup group) {
  With([&](HapticManager& m) { m.ForceABGroup(group); });
}
void HapticHelper::Vibrate(int durationMs) {
  With([&](HapticManager& m) { m.Vibrate(durationMs); });
}

}  // namespace HapticKit
