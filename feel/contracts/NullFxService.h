/*
 * Implements the playing and the diagnostics interface in one stateless class, so code written
 * against either can run without effects and without a special case.
 */
#pragma once
// The do-nothing effect service: plays nothing and reports nothing, for scenes and tests
// without effects.

#include "feel/contracts/IFxDiagnostics.h"
#include "feel/contracts/IFxService.h"

namespace Quorvel::Fx {

class NullFxService final : public IFxService, public IFxDiagnostics {
 public:
  // The same object on every call; with no fields, nothing carries over from one user to the next.
  static NullFxService& Instance();

  void PlayBreak(Objects::ObjectType, const Util::FloatTriplet&, Objects::BreakCause, const engine::Vector3&,
                 const engine::Quaternion&, const engine::Vector3&) override {}
  void PlayBreak(Objects::ObjectType, const Util::FloatTriplet&, Objects::BreakCause, Objects::GroundFinish,
                 const engine::Vector3&, const engine::Quaternion&, const engine::Vector3&) override {}
  void PlayById(int, const engine::Vector3&, const engine::Quaternion&, FxRole) override {}
  void PlayImpact(int, Objects::ObjectType, const engine::Vector3&, const engine::Quaternion&, FxRole) override {}
  // A null list and a filled one are treated alike, since the pointer is not read.
  void PrewarmForLevel(const std::vector<Objects::ObjectType>*) override {}
  void Tick() override {}
  void ReturnAll() override {}

  // The counts stay 0 however many effects were requested, so they cannot show that requests were
  // discarded.
  int BreaksDegraded() const override { return 0; }
  int BreaksDropped() const override { return 0; }
  int BreaksUnmapped() const override { return 0; }
  int DecorationDropped() const override { return 0; }
};

}  // namespace Quorvel::Fx
