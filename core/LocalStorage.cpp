/*
 * Maps each setting to one key in the stored preferences, together with the value reported while
 * that key is absent. Whole numbers go straight to StoredPreferences and switches go through
 * PlayerPrefsX, by way of four file-local helpers. The default is passed only when reading, so a
 * getter and its setter have just the key in common.
 */
#include "core/LocalStorage.h"

#include "core/PlayerPrefsX.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"

namespace {

using engine::StoredPreferences;

int ReadInt(std::string_view key, int defaultValue) { return StoredPreferences::GetInt(key, defaultValue); }
void WriteInt(std::string_view key, int value) { StoredPreferences::SetInt(key, value); }
// Flags must be both read and written through PlayerPrefsX, so that the two sides agree on the
// stored form.
bool ReadFlag(std::string_view key, bool defaultValue) { return PlayerPrefsX::GetBool(key, defaultValue); }
void WriteFlag(std::string_view key, bool value) { PlayerPrefsX::SetBool(key, value); }

}  // namespace

int LocalStorage::Coin() { return ReadInt(CoinKey, 0); }
void LocalStorage::SetCoin(int value) { WriteInt(CoinKey, value); }
// The one number here whose absent value is 1 instead of 0: a fresh store begins at level 1.
int LocalStorage::CurrentLevel() { return ReadInt(CurrentLevelKey, 1); }
void LocalStorage::SetCurrentLevel(int value) { WriteInt(CurrentLevelKey, value); }
// Vibration, sound and music count as on until a false is stored.
bool LocalStorage::VibrationEnable() { return ReadFlag(VibrationKey, true); }
void LocalStorage::SetVibrationEnable(bool value) { WriteFlag(VibrationKey, value); }
int LocalStorage::Energy() { return ReadInt(EnergyKey, 0); }
void LocalStorage::SetEnergy(int value) { WriteInt(EnergyKey, value); }

bool LocalStorage::SoundEnable() { return ReadFlag(SoundKey, true); }
void LocalStorage::SetSoundEnable(bool value) { WriteFlag(SoundKey, value); }
bool LocalStorage::MusicEnable() { return ReadFlag(MusicKey, true); }
void LocalStorage::SetMusicEnable(bool value) { WriteFlag(MusicKey, value); }
// Reading does not clear the flag; it stays true until SetFirstOpen(false) is called.
bool LocalStorage::FirstOpen() { return ReadFlag(FirstOpenKey, true); }
void LocalStorage::SetFirstOpen(bool value) { WriteFlag(FirstOpenKey, value); }
int LocalStorage::LastEnergyUpdate() { return ReadInt(LastEnergyUpdateKey, 0); }
void LocalStorage::SetLastEnergyUpdate(int value) {
  // Logged on every call, before the write, even when the value is unchanged.
  engine::Log::Info("set time");
  WriteInt(LastEnergyUpdateKey, value);
}
// The booster setters replace the count instead of adding to it: to grant one more on a stored 2,
// the caller reads 2 and sets 3.
int LocalStorage::BoosterDrone() { return ReadInt(BoosterDroneKey, 0); }
void LocalStorage::SetBoosterDrone(int value) { WriteInt(BoosterDroneKey, value); }
int LocalStorage::BoosterMagnet() { return ReadInt(BoosterMagnetKey, 0); }
void LocalStorage::SetBoosterMagnet(int value) { WriteInt(BoosterMagnetKey, value); }
int LocalStorage::BoosterRocket() { return ReadInt(BoosterRocketKey, 0); }
void LocalStorage::SetBoosterRocket(int value) { WriteInt(BoosterRocketKey, value); }
// Tutorial flags default to false, the opposite of the switches above, so an absent key means not
// shown yet. The caller must set the flag after showing the tutorial. Changing a key's text would
// make stored flags read as absent and the tutorials count as unseen.
bool LocalStorage::BoosterTutorialMagicWandShown() { return ReadFlag(BoosterTutorialMagicWandKey, false); }
void LocalStorage::SetBoosterTutorialMagicWandShown(bool value) { WriteFlag(BoosterTutorialMagicWandKey, value); }
bool LocalStorage::ButtonExtraShelfTutorialShown() { return ReadFlag(ButtonTutorialExtraShelfKey, false); }
void LocalStorage::SetButtonExtraShelfTutorialShown(bool value) { WriteFlag(ButtonTutorialExtraShelfKey, value); }
bool LocalStorage::BoosterTutorialDusterShown() { return ReadFlag(BoosterTutorialDusterKey, false); }
void LocalStorage::SetBoosterTutorialDusterShown(bool value) { WriteFlag(BoosterTutorialDusterKey, value); }
bool LocalStorage::ZoomCameraTutorialShown() { return ReadFlag(ZoomCameraTutorialKey, false); }
void LocalStorage::SetZoomCameraTutorialShown(bool value) { WriteFlag(ZoomCameraTutorialKey, value); }
bool LocalStorage::BoosterTutorialMagnetShown() { return ReadFlag(BoosterTutorialMagnetKey, false); }
void LocalStorage::SetBoosterTutorialMagnetShown(bool value) { WriteFlag(BoosterTutorialMagnetKey, value); }
