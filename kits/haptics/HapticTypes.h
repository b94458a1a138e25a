#pragma once
// The haptic kit's vocabulary: vibration types, intensities (amplitudes 1..255 or the
// platform's default), patterns, and the rounding of an intensity times a multiplier to
// one of three levels.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/format/EnumNames.h"
#include "engine/resources/ConfigFields.h"

namespace HapticKit {

// The provider indexes its preset durations with the value.
enum class HapticType : std::int32_t {
  Light = 0,
  Medium = 1,
  Heavy = 2,
  Rigid = 3,
  Soft = 4,
  Success = 10,
  Warning = 11,
  Error = 12,
  Selection = 20,
  Nope = 30,
  Pop = 31,
  Peek = 32,
  CustomLong = 33,
};
QV_ENUM_NAMES(HapticType, Light, Medium, Heavy, Rigid, Soft, Success, Warning, Error, Selection, Nope, Pop, Peek,
              CustomLong)

// Any other value in 1..255 is a legal amplitude, carried as it is until a multiplier snaps it.
enum class HapticIntensity : std::int32_t { Default = -1, Low = 64, Medium = 128, High = 255 };
QV_ENUM_NAMES(HapticIntensity, Default, Low, Medium, High)

constexpr HapticIntensity Amplitude(int value) { return static_cast<HapticIntensity>(value); }

// |1 − m| below a millionth of m (or of 1): the step leaves the intensity alone.
bool MultiplierCountsAsOne(float multiplier);
// multiplier × intensity rounded half to even, clamped to 1..255, then 64, 128 or 255.
HapticIntensity SnapIntensity(float multiplier, HapticIntensity intensity);

struct HapticPattern {
  std::vector<std::int64_t> timings;    // step lengths in milliseconds
  std::vector<std::int32_t> amplitudes;  // 0..255 per step, 0 a pause
  std::int32_t repeat = -1;              // the step to loop back to; -1 plays once

  static const HapticPattern& Nope();
  static const HapticPattern& LevelComplete();
  static const HapticPattern& Combo();

  bool operator==(const HapticPattern&) const = default;
};
QV_CONFIG_FIELDS(HapticPattern, timings, amplitudes, repeat);

struct HapticRequest {
  HapticType Type = HapticType::Light;
  HapticIntensity Intensity = HapticIntensity::Default;
  std::optional<HapticPattern> CustomPattern;

  HapticRequest(HapticType type, HapticIntensity intensity) : Type(type), Intensity(intensity) {}
  explicit HapticRequest(HapticPattern pattern) : CustomPattern(std::move(pattern)) {}
};

}  // namespace HapticKit
