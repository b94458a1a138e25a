#pragma once
// The switchboard through which the quality tier limits the reactive tile floor: a detail
// ceiling and a reactions switch, read by the floor on every request. Process-wide; a load
// hook resets it so a new run never inherits a lowered budget. Main thread only.

namespace Quorvel::Feel::Background {

class TileFloorBudget {
 public:
  static constexpr int DetailFull = 2;
  static constexpr int DetailReduced = 1;
  static constexpr int DetailMinimal = 0;

  static inline int DetailCeiling = DetailFull;
  static inline bool ReactionsEnabled = true;

  // Ceiling 2, reactions on.
  static void Reset() {
    DetailCeiling = DetailFull;
    ReactionsEnabled = true;
  }
  static void ResetStatics() { Reset(); }
};

}  // namespace Quorvel::Feel::Background
