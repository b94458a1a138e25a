#pragma once
// Sorts an effect's particle systems into tint channels by keywords in their names
// (case ignored): keep words first, then shard, splash and dust words.

#include <span>
#include <string_view>

#include "feel/effects/FxPalette.h"

namespace Quorvel::Fx {

class FxTintClassifier {
 public:
  static const std::string_view KeepWords[6];
  static const std::string_view ShardWords[6];
  static const std::string_view SplashWords[7];
  static const std::string_view DustWords[6];

  static FxTintChannel Classify(std::string_view systemName);
  static bool ContainsAny(std::string_view text, std::span<const std::string_view> words);
  // Whether `text` contains `word`, ignoring case.
  static bool ContainsIgnoringCase(std::string_view text, std::string_view word);
};

}  // namespace Quorvel::Fx
