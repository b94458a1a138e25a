/*
 * Answers the screens' questions from stored preferences, keeping no copy of the values here.
 * Thresholds belong to the gate objects, while the flags and counters are static and so shared by
 * all gates. Recording a shop claim also asks for the preferences to be saved at once.
 */
#include "meta/economy/MetaGates.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "core/PlayerPrefsX.h"
#include "engine/storage/StoredPreferences.h"
#include "kits/audio/AudioHelper.h"
#include "meta/contracts/GameProgress.h"
#include "meta/economy/Clock.h"

namespace Quorvel::Meta {

using engine::StoredPreferences;

// The comparison is strict: with 3 levels before the menu, it opens at stored level 4.
bool MenuGate::IsUnlocked() const { return _levelsBeforeMenu < GameProgress::CurrentLevel(); }

bool RateGate::HasRated() { return PlayerPrefsX::GetBool(HasRatedKey, false); }
void RateGate::SetHasRated(bool value) { PlayerPrefsX::SetBool(HasRatedKey, value); }
bool RateGate::Asked() { return PlayerPrefsX::GetBool(AskedKey, false); }
void RateGate::SetAsked(bool value) { PlayerPrefsX::SetBool(AskedKey, value); }

bool RateGate::ShouldAsk(int wonLevel) const {
  if (_levelToAsk < 1 || Asked() || HasRated()) return false;
  // At or past the threshold, not just on it, so a player who missed the exact level is still
  // asked on a later win.
  return wonLevel >= _levelToAsk;
}

void RateGate::Reset() {
  SetHasRated(false);
  SetAsked(false);
}

int LevelAttempts::Begin(int level) {
  int count = 1;
  // The key check matters for level 0, which would otherwise match the default of an absent key.
  if (StoredPreferences::HasKey(LevelKey) && StoredPreferences::GetInt(LevelKey, 0) == level) {
    const int stored = StoredPreferences::GetInt(CountKey, 0);
    // A stored 2 becomes 3, and anything below 1 restarts at 1. The largest int stays as it is,
    // since adding one would overflow.
    count = stored < 1 ? 1 : (stored == INT32_MAX ? stored : stored + 1);
  }
  // One level is remembered at a time: beginning level 7 and then returning to level 8 starts
  // level 8 at attempt 1 again.
  StoredPreferences::SetInt(LevelKey, level);
  StoredPreferences::SetInt(CountKey, count);
  return count;
}

int LevelAttempts::Current(int level) {
  if (!StoredPreferences::HasKey(LevelKey) || StoredPreferences::GetInt(LevelKey, 0) != level) return 1;
  return std::max(1, StoredPreferences::GetInt(CountKey, 1));
}

void LevelAttempts::Clear() {
  StoredPreferences::DeleteKey(LevelKey);
  StoredPreferences::DeleteKey(CountKey);
}

namespace {
// Borrowed, not owned: a clock set here must outlive its use or be replaced with null.
const IClock* shopClock = nullptr;

std::int64_t ShopNow() {
  static const SystemClock system;
  return (shopClock ? shopClock : &system)->UtcNow();
}
}  // namespace

void ShopFreeCoins::SetClock(const IClock* clock) { shopClock = clock; }

int ShopFreeCoins::SecondsRemaining(int cooldownSeconds) {
  if (cooldownSeconds <= 0) return 0;
  const std::string text = StoredPreferences::GetString(LastClaimKey, "");
  if (text.empty()) return 0;
  std::int64_t claimed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), claimed);
  // The whole text must be a number. Something like "12ab" stops early and is treated as no
  // earlier claim, so the coins are ready.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  const std::int64_t now = ShopNow();
  // Whole seconds since the claim; a clock set back counts as no time passed.
  const std::int64_t elapsed = now > claimed ? (now - claimed) / Ticks::PerSecond : 0;
  // A cooldown of 300 with 120 seconds elapsed leaves 180; with 500 elapsed it leaves 0. Elapsed
  // time is not negative, so the result stays within the cooldown and fits an int.
  return static_cast<int>(std::max<std::int64_t>(0, cooldownSeconds - elapsed));
}

void ShopFreeCoins::MarkClaimed() {
  StoredPreferences::SetString(LastClaimKey, std::to_string(ShopNow()));
  StoredPreferences::Save();
}

void MusicDirector::EnterMenu() { AudioKit::AudioHelper::PlayBgm(AudioKit::BgmPlaylistId::MainMenu); }
void MusicDirector::EnterGameplay() { AudioKit::AudioHelper::PlayBgm(AudioKit::BgmPlaylistId::Gameplay); }

}  // namespace Quorvel::Meta
