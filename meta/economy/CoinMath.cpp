/*
 * Passes an amount in range unchanged and replaces any other, with a warning.
 */
#include "meta/economy/CoinMath.h"

#include "engine/format/Format.h"
#include "engine/log/Log.h"

namespace Quorvel::Meta {

int CoinMath::Sanitize(int value, int absurdFallback, std::string_view tag, std::string_view what, int minimum) {
  if (value >= minimum && value <= AbsurdAmount) return value;
  if (value >= 0 && value < minimum) {
    engine::Log::Warning(engine::Format("[{0}] {1} {2} is below {3}; using {3}.", tag, what, value, minimum));
    return minimum;
  }
  // With minimum 0, -5 becomes 0, while 200000000 becomes absurdFallback, which is returned
  // without a check of its own.
  const int fallback = value < 0 ? minimum : absurdFallback;
  engine::Log::Warning(engine::Format("[{0}] {1} {2} is negative or absurd; using {3}.", tag, what, value, fallback));
  return fallback;
}

}  // namespace Quorvel::Meta
