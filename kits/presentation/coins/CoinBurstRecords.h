/*
 * Keeps the timing, shape and current position of a single sprite's flight, and derives the
 * burst-wide spacing between sprites from a count and a style.
 */
#pragma once
// Per-sprite flight state and the plan every sprite of a burst is planned from.

#include <cstdint>
#include <memory>

#include "engine/math/Vector.h"
#include "kits/presentation/coins/CoinFlyStyle.h"

namespace CoreModules::CoinKit {

enum class CoinFlightPhase : std::uint8_t { Waiting = 0, Scatter = 1, Fly = 2, Arrived = 3 };

struct CoinFlightState {
  float AppearAt = 0;
  float ScatterAt = 0;
  float ScatterDuration = 0;
  engine::Vector2 ScatterOffset{0, 0};
  float FlyAt = 0;
  float FlyDuration = 0;
  float ArcHeight = 0;
  float ArcLateral = 0;
  float Spin = 0;
  float BaseScale = 1;
  int Value = 1;
  CoinFlightPhase Phase = CoinFlightPhase::Waiting;
  engine::Vector2 Position{0, 0};
  engine::Vector2 PrevPosition{0, 0};
  // The flight's end on the same clock as FlyAt: FlyAt 0.3 with FlyDuration 0.5 gives 0.8.
  float DeadlineAt() const { return FlyAt + FlyDuration; }
};

struct CoinBurstPlan {
  int Count = 1;
  std::shared_ptr<const CoinFlyStyle> Style;
  float Stagger = 0;

  // The count is raised to at least 1 before the stagger is computed from it. A null style is
  // allowed and gives a stagger of 0.
  static CoinBurstPlan Make(int count, std::shared_ptr<const CoinFlyStyle> style) {
    CoinBurstPlan p;
    p.Count = count < 1 ? 1 : count;
    p.Style = std::move(style);
    p.Stagger = p.Style ? p.Style->EffectiveStagger(p.Count) : 0.0f;
    return p;
  }
};

}  // namespace CoreModules::CoinKit
