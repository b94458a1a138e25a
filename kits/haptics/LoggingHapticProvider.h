#pragma once
// The desktop's vibration: it reports itself supported, so the switch, cooldowns and
// patterns behave as on a phone, writes one information line per vibration and keeps a
// record of the latest plays for tests and tools (bounded, so a long session does not grow).
// Once its record and its line have grown, a vibration allocates nothing.

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

  explicit LoggingHapticProvider(bool writeLog = true) : writeLog_(writeLog) { plays_.reserve(2 * MaxKeptPlays); }

  bool IsSupported() override { return true; }
  void Initialize() override {}
  void Play(HapticType type, HapticIntensity intensity) override;
  void PlayPattern(const HapticPattern& pattern) override;
  void Cancel() override;

  // The latest plays, oldest first; at most MaxKeptPlays.
  std::span<const Played> Plays() const {
    const std::size_t n = std::min(plays_.size(), MaxKeptPlays);
    return std::span<const Played>(plays_).last(n);
  }
  int CancelCount() const { return cancels_; }
  void Clear() {
    plays_.clear();
    cancels_ = 0;
  }

 private:
  void Keep(Played played);
  template <class... Args>
  void WriteLine(std::string_view format, const Args&... args);

  bool writeLog_;
  // Up to twice the kept plays: the older half goes in one move when it fills, so a play
  // costs one record's move however long the session, not a shift of the whole record.
  std::vector<Played> plays_;
  int cancels_ = 0;
  std::string line_;
};

}  // namespace HapticKit
