#pragma once
// The physics layer numbers of the scene content, the masks built from them and the tag
// names. The numbers must match the project's layer table (VerifyAgainstProjectSettings).

#include <cstdint>

namespace Quorvel::Core {

class GameLayers {
 public:
  static constexpr int Default = 0;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int UI = 5;
  static constexpr int ObjectCollider = 6;
  static constexpr int Table = 7;
  static constexpr int Ground = 8;
  static constexpr int ParticleObject = 9;
  static constexpr int BreakableCollider = 10;
  static constexpr int BreakableTrigger = 11;
  static constexpr int Ball = 12;
  static constexpr int GroundHitParticleObject = 13;
  static constexpr int Obstacle = 14;

  static constexpr int ObjectMask = 1 << ObjectCollider;
  static constexpr int TableMask = 1 << Table;
  static constexpr int GroundMask = 1 << Ground;
  static constexpr int ObstacleMask = 1 << Obstacle;
  static constexpr int BallMask = 1 << Ball;
  static constexpr int AimTargetMask = ObjectMask | TableMask;
  static constexpr int BallSweepMask = ObjectMask | TableMask | GroundMask | ObstacleMask;
  static constexpr int BallSolidMask = TableMask | GroundMask | ObstacleMask;

  // Tag names scene content carries.
  struct Tags {
    static constexpr const char* Ball = "Ball";
    static constexpr const char* Ground = "Ground";
    static constexpr const char* Tabletop = "Tabletop";
    static constexpr const char* Object = "Object";
    static constexpr const char* DampenArea = "DampenArea";
    static constexpr const char* Blocker = "Blocker";
  };

  // Whether bit (layer modulo 32) of the mask is set; any layer number is accepted.
  static constexpr bool IsInMask(int layer, int mask) {
    const std::uint32_t bit = static_cast<std::uint32_t>(layer) & 31u;
    return ((static_cast<std::uint32_t>(mask) >> bit) & 1u) != 0;
  }

  // Logs an error for each of the scene's named layers whose number in the project's
  // layer table differs from the one above. Changes nothing.
  static void VerifyAgainstProjectSettings();
};

}  // namespace Quorvel::Core
