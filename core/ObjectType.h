#pragma once
// Object types and the groups the taxonomy sorts them into. The integer value of a type
// is the "type" of an object row in a level file. Classic types lie below 100; the
// supermarket products start at 100 and are named by product code.

#include "engine/format/EnumNames.h"

namespace Quorvel::Objects {

enum class ObjectType : int {
  CanCylinder = 1,
  CanCone = 2,
  CanSquare = 3,
  JamJarBlue = 11,
  JamJarPink = 12,
  JamJarYellow = 13,
  JamJarRed = 14,
  JamJarOrange = 15,
  JamJarPurple = 16,
  StoneSquare = 21,
  StoneCylinder = 22,
  Wormhole = 31,
  BoxSquare = 41,
  BoxCylinder = 42,
  Tnt = 51,
  IceSquare = 61,
  IceCylinder = 62,
  Disc = 71,
  PC1_01 = 101,
  PC1_02 = 102,
  PS1_01 = 103,
  PS1_02 = 104,
  GC1_01 = 111,
  GC1_02 = 112,
  GC1_03 = 113,
  GC1_04 = 114,
  GC1_05 = 115,
  MS1_01 = 121,
  MS1_02 = 122,
  LT1_01 = 131,
  IS1 = 141,
};
QV_ENUM_NAMES(ObjectType, CanCylinder, CanCone, CanSquare, JamJarBlue, JamJarPink, JamJarYellow, JamJarRed,
              JamJarOrange, JamJarPurple, StoneSquare, StoneCylinder, Wormhole, BoxSquare, BoxCylinder, Tnt,
              IceSquare, IceCylinder, Disc, PC1_01, PC1_02, PS1_01, PS1_02, GC1_01, GC1_02, GC1_03, GC1_04, GC1_05,
              MS1_01, MS1_02, LT1_01, IS1)

enum class ObjectFamily : int {
  Can = 0,
  JamJar = 1,
  Stone = 2,
  Wormhole = 3,
  Box = 4,
  Tnt = 5,
  Ice = 6,
  Disc = 7,
  Paper = 8,
  Plastic = 9,
};
QV_ENUM_NAMES(ObjectFamily, Can, JamJar, Stone, Wormhole, Box, Tnt, Ice, Disc, Paper, Plastic)

enum class ObjectShape : int { Square = 0, Cylinder = 1, Cone = 2, Disc = 3 };
QV_ENUM_NAMES(ObjectShape, Square, Cylinder, Cone, Disc)

enum class ObjectMaterial : int {
  Metal = 0,
  Glass = 1,
  Stone = 2,
  Wood = 3,
  Ice = 4,
  Paper = 5,
  Plastic = 6,
  Exotic = 7,
};
QV_ENUM_NAMES(ObjectMaterial, Metal, Glass, Stone, Wood, Ice, Paper, Plastic, Exotic)

enum class ObjectSet : int { Classic = 0, Supermarket = 1 };
QV_ENUM_NAMES(ObjectSet, Classic, Supermarket)

}  // namespace Quorvel::Objects
