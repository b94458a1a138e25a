#pragma once
// Small pieces of meta state the screens consult, each a few stored preferences behind
// named rules: the main-menu gate, the rating gate, the per-level attempt counter, the
// shop's free-coin cooldown and the menu/gameplay music switch.

#include <string_view>

namespace Quorvel::Meta {

class IClock;

class MenuGate {
 public:
  explicit MenuGate(int levelsBeforeMenu) : _levelsBeforeMenu(levelsBeforeMenu < 0 ? 0 : levelsBeforeMenu) {}
  int LevelsBeforeMenu() const { return _levelsBeforeMenu; }
  // levelsBeforeMenu < the stored level.
  bool IsUnlocked() const;
  bool IsUnlockedAt(int progressLevel) const { return _levelsBeforeMenu < progressLevel; }

 private:
  int _levelsBeforeMenu;
};

class RateGate {
 public:
  static constexpr std::string_view HasRatedKey = "HasRateKey";
  static constexpr std::string_view AskedKey = "Quorvel.Rate.Asked";

  explicit RateGate(int levelToAsk) : _levelToAsk(levelToAsk < 0 ? 0 : levelToAsk) {}
  int LevelToAsk() const { return _levelToAsk; }
  bool Enabled() const { return _levelToAsk > 0; }
  static bool HasRated();
  static void SetHasRated(bool value);
  static bool Asked();
  static void SetAsked(bool value);
  bool ShouldAsk(int wonLevel) const;
  void MarkAsked() { SetAsked(true); }
  void MarkRated() {
    SetHasRated(true);
    SetAsked(true);
  }
  static void Reset();

 private:
  int _levelToAsk;
};

class LevelAttempts {
 public:
  LevelAttempts() = delete;
  static constexpr std::string_view LevelKey = "qv_attempt_level";
  static constexpr std::string_view CountKey = "qv_attempt_count";
  // The attempt number of this presentation of the level (1 for a new level).
  static int Begin(int level);
  static int Current(int level);
  static void Clear();
};

class ShopFreeCoins {
 public:
  ShopFreeCoins() = delete;
  static constexpr std::string_view LastClaimKey = "shop_free_last_claim_ticks";
  static int SecondsRemaining(int cooldownSeconds);
  static bool IsReady(int cooldownSeconds) { return SecondsRemaining(cooldownSeconds) < 1; }
  // Stores the current UTC ticks and saves the preferences.
  static void MarkClaimed();
  // The clock read (null: the system clock); tests set their own.
  static void SetClock(const IClock* clock);
};

class MusicDirector {
 public:
  MusicDirector() = delete;
  static void EnterMenu();
  static void EnterGameplay();
};

}  // namespace Quorvel::Meta
