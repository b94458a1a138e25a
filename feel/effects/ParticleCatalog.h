#pragma once
// Particle ids of the game's effects. The classic object types have explicit id lists,
// picked by break cause and by the object's size in steps; the supermarket products use
// the computed scheme of SupermarketParticleIds. Ball and ground impacts have fixed ids.

#include <array>
#include <span>
#include <vector>

#include "core/BreakCause.h"
#include "core/FloatTriplet.h"
#include "core/GroundFinish.h"
#include "core/ObjectType.h"

namespace Quorvel::Fx {

class ParticleCatalog {
 public:
  static constexpr int None = 0;
  static constexpr int BallHitGround = 11;
  static constexpr int ObjectHitGround = 12;
  static constexpr int BallHitObject = 13;
  static constexpr int RocketExplode = 2001;

  // Index k serves size step k + 1; the last element every larger step. Empty: absent.
  struct Variants {
    std::span<const int> Normal;
    std::span<const int> Ground;
    std::span<const int> Explosion;
  };

  static int ResolveBreak(Objects::ObjectType type, int sizeSteps, Objects::BreakCause cause);
  static int ResolveBreak(Objects::ObjectType type, const Util::FloatTriplet& size, Objects::BreakCause cause);
  static int ResolveBreak(Objects::ObjectType type, const Util::FloatTriplet& size, Objects::BreakCause cause,
                          Objects::GroundFinish finish);
  static int PickByCause(const Variants& variants, int sizeSteps, Objects::BreakCause cause);
  static int Pick(std::span<const int> ids, int sizeSteps);
  // The type's row; false for a type without one.
  static bool TryGetRow(Objects::ObjectType type, Variants& out);
};

class SupermarketParticleIds {
 public:
  static constexpr int Base = 100000;
  static constexpr int VariantNormal = 1;
  static constexpr int VariantGround = 2;
  static constexpr int VariantExplosion = 3;
  static constexpr int VariantCrumple = 4;
  static constexpr int MaxAxisCells = 5;

  // 10 × x + y of the size rounded half to even, each clamped to 1..9; z is ignored.
  static int SizeCode(const Util::FloatTriplet& size);
  static int For(Objects::ObjectType type, const Util::FloatTriplet& size, int variant);
  static bool IsCrumple(int id) { return id >= Base && id % 10 == VariantCrumple; }
  static bool HasVariant(Objects::ObjectType type, int variant);
  static int Resolve(Objects::ObjectType type, const Util::FloatTriplet& size, Objects::BreakCause cause);
  static int Resolve(Objects::ObjectType type, const Util::FloatTriplet& size, Objects::BreakCause cause,
                     Objects::GroundFinish finish);
  static void CollectAll(Objects::ObjectType type, std::vector<int>* ids);
  static void CollectAll(Objects::ObjectType type, std::vector<int>* ids, Objects::GroundFinish finish);
  // Appends when not already present.
  static void Add(std::vector<int>& ids, int id);
};

}  // namespace Quorvel::Fx
