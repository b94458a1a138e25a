#pragma once
// The desktop's vibration: it reports itself supported, so the switch, cooldowns and
// patterns behave as on a phone, writes one information line per vibration and keeps a
// record of the latest plays for tests and tools (bounded, so a long session does not grow).

#include <optional>
#include <string>
#include <vector>

#include "kits/haptics/IHapticProvider.h"

namespace HapticKit {

class LoggingHapticProvider final : public IHapticProvider {
 public:
  struct Played {
    HapticType type = HapticType::Light;
    HapticIntensity intensity = HapticIntensity::Default;
    std::optional<HapticPattern> pattern;  // set for PlayPattern
  };

  static constexpr std::size_t MaxKeptPlays = 256;

  explicit LoggingHapticProvider(bool writeLog = true) : writeLog_(writeLog) {}

  bool IsSupported() override { return true; }
  void Initialize() override {}
  void Play(HapticType type, HapticIntensity intensity) override;
  void PlayPattern(const HapticPattern& pattern) override;
  void Cancel() override;

  // The latest plays, oldest first; at most MaxKeptPlays.
  const std::vector<Played>& Plays() const { return plays_; }
  int CancelCount() const { return cancels_; }
  void Clear() {
    plays_.clear();
    cancels_ = 0;
  }

 private:
  void Keep(Played played);

  bool writeLog_;
  std::vector<Played> plays_;
  int cancels_ = 0;
};

}  // namespace HapticKit
