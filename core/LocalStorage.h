#pragma once
// Typed accessors over the stored preferences: the coin balance, the current level and
// the vibration switch the game uses, and the keys of older features kept reserved.
// No state of its own: every read goes to the store. Nothing here clamps; the wallet
// and the progress wrapper keep their own ranges. Main thread only.

#include <string_view>

class LocalStorage {
 public:
  static constexpr std::string_view CoinKey = "CoinKey";
  static constexpr std::string_view CurrentLevelKey = "CurrentLevelKey";
  static constexpr std::string_view VibrationKey = "VibrationKey";
  static constexpr std::string_view EnergyKey = "EnergyKey";
  static constexpr std::string_view SoundKey = "SoundKey";
  static constexpr std::string_view MusicKey = "MusicKey";
  static constexpr std::string_view FirstOpenKey = "FirstOpenKey";
  static constexpr std::string_view LastEnergyUpdateKey = "LastEnergyUpdateKey";
  static constexpr std::string_view BoosterDroneKey = "BoosterDroneKey";
  static constexpr std::string_view BoosterMagnetKey = "BoosterMagnetKey";
  static constexpr std::string_view BoosterRocketKey = "BoosterRocketKey";
  static constexpr std::string_view BoosterTutorialMagicWandKey = "BoosterTutorial_MagicWand";
  static constexpr std::string_view BoosterTutorialMagnetKey = "BoosterTutorial_Magnet";
  static constexpr std::string_view BoosterTutorialDusterKey = "BoosterTutorial_Duster";
  static constexpr std::string_view ZoomCameraTutorialKey = "ZoomCameraTutorial";
  static constexpr std::string_view ButtonTutorialExtraShelfKey = "ButtonTutorial_ExtraShelf";
  static constexpr std::string_view BoosterTutorialVacuumKey = "BoosterTutorial_Vacuum";
  static constexpr std::string_view LevelStatusKey = "LevelStatusKey";

  // Used by the game.
  static int Coin();  // 0 when absent
  static void SetCoin(int value);
  static int CurrentLevel();  // 1 when absent
  static void SetCurrentLevel(int value);
  static bool VibrationEnable();  // true when absent
  static void SetVibrationEnable(bool value);
  static int Energy();  // read only in the game; 0 when absent
  static void SetEnergy(int value);

  // Reserved for older features.
  static bool SoundEnable();
  static void SetSoundEnable(bool value);
  static bool MusicEnable();
  static void SetMusicEnable(bool value);
  static bool FirstOpen();
  static void SetFirstOpen(bool value);
  static int LastEnergyUpdate();
  static void SetLastEnergyUpdate(int value);
  static int BoosterDrone();
  static void SetBoosterDrone(int value);
  static int BoosterMagnet();
  static void SetBoosterMagnet(int value);
  static int BoosterRocket();
  static void SetBoosterRocket(int value);
  static bool BoosterTutorialMagicWandShown();
  static void SetBoosterTutorialMagicWandShown(bool value);
  static bool ButtonExtraShelfTutorialShown();
  static void SetButtonExtraShelfTutorialShown(bool value);
  static bool BoosterTutorialDusterShown();
  static void SetBoosterTutorialDusterShown(bool value);
  static bool ZoomCameraTutorialShown();
  static void SetZoomCameraTutorialShown(bool value);
  static bool BoosterTutorialMagnetShown();
  static void SetBoosterTutorialMagnetShown(bool value);

  // Always 30, whatever is stored or configured.
  static constexpr int TotalLevel() { return 30; }
};
