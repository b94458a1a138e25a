#pragma once
// UI sounds played through the audio kit: each named sound maps to a sound event and a
// volume; an unmapped sound (event None) plays nothing. The audio kit applies its own
// switches, cooldowns and voice budget.

#include "kits/audio/AudioEventId.h"
#include "ui/framework/contracts/UiSound.h"

namespace Quorvel::UI {

class UiSfx {
 public:
  // The sound's event and volume (1 unless the table says otherwise); None for a value
  // without a mapping.
  static AudioKit::AudioEventId EventFor(UiSound sound, float& volume);
  static void Play(UiSound sound);
};

}  // namespace Quorvel::UI
