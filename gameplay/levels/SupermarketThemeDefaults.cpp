/*
 * Supplies one theme's rule set as plain code: each rule pairs an object type with one or two
 * other types and a flag, and a separate fallback list goes with them. Both lists are built afresh
 * and handed to the rule set's constructor, so the functions share no state and can be called in
 * any order.
 */
#include "gameplay/levels/SupermarketThemeDefaults.h"

namespace Quorvel::Theming {

using Objects::ObjectType;

std::vector<ThemeRule> SupermarketThemeDefaults::Rules() {
  // The flag does not follow from the list's length: IceCylinder has two types and false.
  return {
      {ObjectType::CanCylinder, {ObjectType::PC1_01, ObjectType::PC1_02}, true},
      {ObjectType::CanCone, {ObjectType::LT1_01}, false},
      {ObjectType::CanSquare, {ObjectType::MS1_02}, false},
      {ObjectType::JamJarBlue, {ObjectType::GC1_03}, false},
      {ObjectType::JamJarPink, {ObjectType::GC1_01}, false},
      {ObjectType::JamJarYellow, {ObjectType::GC1_02}, false},
      {ObjectType::JamJarRed, {ObjectType::GC1_01}, false},
      {ObjectType::JamJarOrange, {ObjectType::GC1_04}, false},
      {ObjectType::JamJarPurple, {ObjectType::GC1_05}, false},
      {ObjectType::StoneSquare, {ObjectType::MS1_01}, false},
      {ObjectType::StoneCylinder, {ObjectType::MS1_01}, false},
      {ObjectType::BoxSquare, {ObjectType::PS1_02, ObjectType::PS1_01}, true},
      {ObjectType::BoxCylinder, {ObjectType::PC1_02, ObjectType::PC1_01}, true},
      {ObjectType::IceSquare, {ObjectType::IS1}, false},
      {ObjectType::IceCylinder, {ObjectType::GC1_04, ObjectType::IS1}, false},
  };
}

std::vector<ObjectType> SupermarketThemeDefaults::Fallbacks() {
  return {ObjectType::MS1_02, ObjectType::PS1_01, ObjectType::PS1_02, ObjectType::MS1_01, ObjectType::IS1};
}

std::shared_ptr<const ObjectThemeRuleSet> SupermarketThemeDefaults::CreateRuleSet() {
  // A pointer to const: holders can share the set but not change it.
  return std::make_shared<const ObjectThemeRuleSet>(ThemeId, true, StartLevel, 0, Rules(), Fallbacks(), true,
                                                    LongPiecePolicy::Split, MaxSplitPieces, 0);
}

}  // namespace Quorvel::Theming
