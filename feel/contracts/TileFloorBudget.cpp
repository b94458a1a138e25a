/*
 * Keeps the floor's limits in an extension of the current runtime and looks that extension up
 * afresh on each call, so no pointer is held across a change of runtime.
 */
#include "feel/contracts/TileFloorBudget.h"

#include "engine/core/Runtime.h"

namespace Quorvel::Feel::Background {

namespace {

class BudgetState final : public engine::RuntimeExtension {
 public:
  explicit BudgetState(engine::Runtime&) {}
  int detailCeiling = TileFloorBudget::DetailFull;
  bool reactionsEnabled = true;
};

// The initialiser is run for its effect, joining the state to runtimes under this name; nothing
// reads the constant, hence the attribute.
[[maybe_unused]] const bool kJoinsEveryRuntime = engine::JoinEveryRuntime<BudgetState>("feel.tile-floor-budget");

BudgetState* StateOrNull() { return engine::CurrentExtensionOrNull<BudgetState>(); }

}  // namespace

int TileFloorBudget::DetailCeiling() {
  const BudgetState* state = StateOrNull();
  return state ? state->detailCeiling : DetailFull;
}

void TileFloorBudget::SetDetailCeiling(int ceiling) {
  if (BudgetState* state = StateOrNull()) state->detailCeiling = ceiling;
}

bool TileFloorBudget::ReactionsEnabled() {
  const BudgetState* state = StateOrNull();
  return state ? state->reactionsEnabled : true;
}

void TileFloorBudget::SetReactionsEnabled(bool enabled) {
  if (BudgetState* state = StateOrNull()) state->reactionsEnabled = enabled;
}

// Goes through the setters, so without a runtime it does nothing.
void TileFloorBudget::Reset() {
  SetDetailCeiling(DetailFull);
  SetReactionsEnabled(true);
}

}  // namespace Quorvel::Feel::Background
