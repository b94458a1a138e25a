#pragma once
// Energy constants of an older game design; nothing reads them.

class GameConfig {
 public:
  static constexpr int EnergyLevelEase = 5;
  static constexpr int EnergyLevelNormal = 10;
  static constexpr int EnergyLevelHard = 15;
  static constexpr int EnergyLevelVeryHard = 20;
  static constexpr int EnergyLevelSuperHard = 30;
  static constexpr int EnergyRegenAmount = 10;
  static constexpr int EnergyRegenInterval = 180;
};
