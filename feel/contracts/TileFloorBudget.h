#pragma once
// The switchboard through which the quality tier limits the reactive tile floor: a detail
// ceiling and a reactions switch, read by the floor on every request. Kept in the current
// runtime, made with it, so a new run never inherits a lowered budget and two runtimes
// share none; without a runtime it reads as the full budget and writes are dropped. Main
// thread only.

namespace Quorvel::Feel::Background {

class TileFloorBudget {
 public:
  static constexpr int DetailFull = 2;
  static constexpr int DetailReduced = 1;
  static constexpr int DetailMinimal = 0;

  static int DetailCeiling();
  static void SetDetailCeiling(int ceiling);
  static bool ReactionsEnabled();
  static void SetReactionsEnabled(bool enabled);

  // Ceiling 2, reactions on.
  static void Reset();
};

}  // namespace Quorvel::Feel::Background
