/*
 * Turns an object type, its size and the cause of its break into the number of a particle effect.
 * Types listed in Table pick from short hand-written lists by size; other types go to
 * SupermarketParticleIds, which composes the number from type, width, height and variant. In both
 * schemes a cause without an effect of its own falls back to the normal one, and a type that
 * neither covers yields None. CollectAll walks the same composed numbers over a grid of sizes, so
 * For is the one place that fixes their layout.
 */
#include "feel/effects/ParticleCatalog.h"

#include <algorithm>
#include <cmath>

#include "core/ObjectTaxonomy.h"

namespace Quorvel::Fx {

using Objects::BreakCause;
using Objects::GroundFinish;
using Objects::ObjectTaxonomy;
using Objects::ObjectType;

namespace {

// The fixed table of the classic types.
constexpr int CanCylinderN[] = {311, 312, 313, 314, 315};
// Position in these lists is the size: step 1 takes the first entry and steps past the end take
// the last, so reordering entries changes which size gets which effect. Step 3 here gives 383.
constexpr int CanCylinderX[] = {381, 382, 383, 388, 389};
// With a single entry, every size resolves to the same number.
constexpr int CanConeN[] = {331};
constexpr int CanConeX[] = {387};
constexpr int CanSquareN[] = {321, 322, 323, 324, 325};
constexpr int CanSquareX[] = {384, 385, 386, 390, 391};
constexpr int JarBlueN[] = {211, 212, 213}, JarBlueG[] = {214, 215, 216}, JarBlueX[] = {281, 282, 283};
constexpr int JarPinkN[] = {221, 222, 223}, JarPinkG[] = {224, 225, 226}, JarPinkX[] = {284, 285, 286};
constexpr int JarYellowN[] = {231, 232, 233}, JarYellowG[] = {234, 235, 236}, JarYellowX[] = {287, 288, 289};
constexpr int JarRedN[] = {241, 242, 243}, JarRedG[] = {244, 245, 246}, JarRedX[] = {290, 291, 292};
constexpr int JarOrangeN[] = {251, 252, 253}, JarOrangeG[] = {254, 255, 256}, JarOrangeX[] = {293, 294, 295};
constexpr int JarPurpleN[] = {261, 262, 263}, JarPurpleG[] = {264, 265, 266}, JarPurpleX[] = {296, 297, 298};
constexpr int StoneSquareN[] = {111, 112, 113, 114, 115}, StoneSquareX[] = {181, 182, 183, 184, 185};
constexpr int StoneCylinderN[] = {116, 117, 118, 119, 120}, StoneCylinderX[] = {186, 187, 188, 189, 190};
constexpr int WormholeN[] = {411}, WormholeG[] = {412}, WormholeX[] = {481};
constexpr int BoxSquareN[] = {511, 512, 513, 514, 515}, BoxSquareX[] = {581, 582, 583, 584, 585};
constexpr int BoxCylinderN[] = {516, 517, 518, 519, 520}, BoxCylinderX[] = {586, 587, 588, 589, 590};
constexpr int TntN[] = {611}, TntG[] = {612};
// Eight entries, so steps 6 to 8 go on to 721, 722 and 723 where the five-entry lists repeat their
// last one.
constexpr int IceSquareN[] = {711, 712, 713, 714, 715, 721, 722, 723};
constexpr int IceSquareX[] = {781, 782, 783, 784, 785, 791, 792, 793};
constexpr int IceCylinderN[] = {716, 717, 718, 719, 720}, IceCylinderX[] = {786, 787, 788, 789, 790};

struct Row {
  ObjectType type;
  ParticleCatalog::Variants variants;
};

// An empty list makes PickByCause use the row's normal list for that cause. Giving a type a row
// here also takes it away from the composed numbers, because ResolveBreak asks this table first.
const Row Table[] = {
    {ObjectType::CanCylinder, {CanCylinderN, {}, CanCylinderX}},
    {ObjectType::CanCone, {CanConeN, {}, CanConeX}},
    {ObjectType::CanSquare, {CanSquareN, {}, CanSquareX}},
    {ObjectType::JamJarBlue, {JarBlueN, JarBlueG, JarBlueX}},
    {ObjectType::JamJarPink, {JarPinkN, JarPinkG, JarPinkX}},
    {ObjectType::JamJarYellow, {JarYellowN, JarYellowG, JarYellowX}},
    {ObjectType::JamJarRed, {JarRedN, JarRedG, JarRedX}},
    {ObjectType::JamJarOrange, {JarOrangeN, JarOrangeG, JarOrangeX}},
    {ObjectType::JamJarPurple, {JarPurpleN, JarPurpleG, JarPurpleX}},
    {ObjectType::StoneSquare, {StoneSquareN, {}, StoneSquareX}},
    {ObjectType::StoneCylinder, {StoneCylinderN, {}, StoneCylinderX}},
    {ObjectType::Wormhole, {WormholeN, WormholeG, WormholeX}},
    {ObjectType::BoxSquare, {BoxSquareN, {}, BoxSquareX}},
    {ObjectType::BoxCylinder, {BoxCylinderN, {}, BoxCylinderX}},
    {ObjectType::Tnt, {TntN, TntG, {}}},
    {ObjectType::IceSquare, {IceSquareN, {}, IceSquareX}},
    {ObjectType::IceCylinder, {IceCylinderN, {}, IceCylinderX}},
};

// Keeps an axis to one decimal digit, which SizeCode relies on: 0.2 becomes 1 and 12 becomes 9.
// Ties go to the even number, so 2.5 gives 2 and 3.5 gives 4. NaN and infinity count as 1.
int RoundAxis(float v) {
  if (!std::isfinite(v)) return 1;
  return std::clamp(static_cast<int>(std::nearbyint(v)), 1, 9);  // the default rounding is half to even
}

}  // namespace

// Leaves out untouched when the type has no row, so callers must check the result before reading
// it.
bool ParticleCatalog::TryGetRow(ObjectType type, Variants& out) {
  for (const Row& row : Table) {
    if (row.type == type) {
      out = row.variants;
      return true;
    }
  }
  return false;
}

int ParticleCatalog::Pick(std::span<const int> ids, int sizeSteps) {
  if (ids.empty()) return None;
  const int length = static_cast<int>(ids.size());
  // Sizes are counted from 1 and clamped to the list: for {211, 212, 213}, step 0 gives 211, step
  // 2 gives 212 and step 5 gives 213.
  return ids[static_cast<std::size_t>(std::clamp(sizeSteps, 1, length) - 1)];
}

int ParticleCatalog::PickByCause(const Variants& variants, int sizeSteps, BreakCause cause) {
  const std::span<const int> list = cause == BreakCause::Explosion ? variants.Explosion
                                    : cause == BreakCause::Ground  ? variants.Ground
                                                                   : variants.Normal;
  const int id = Pick(list, sizeSteps);
  // The same size step is applied again to the normal list, whose length may differ. None comes
  // back only when that list gives nothing either.
  return id != None ? id : Pick(variants.Normal, sizeSteps);
}

// Knows the table alone: with a step count there is no width and height to compose a number from,
// so a type without a row gives None here, unlike in the overloads that take a size.
int ParticleCatalog::ResolveBreak(ObjectType type, int sizeSteps, BreakCause cause) {
  Variants row;
  return TryGetRow(type, row) ? PickByCause(row, sizeSteps, cause) : None;
}

int ParticleCatalog::ResolveBreak(ObjectType type, const Util::FloatTriplet& size, BreakCause cause) {
  return ResolveBreak(type, size, cause, GroundFinish::Shatter);
}

int ParticleCatalog::ResolveBreak(ObjectType type, const Util::FloatTriplet& size, BreakCause cause,
                                  GroundFinish finish) {
  Variants row;
  // A table row decides by the longest axis and ignores finish; only the composed numbers tell a
  // crumple from a shatter.
  if (TryGetRow(type, row)) return PickByCause(row, size.GetLongestAxisSteps(), cause);
  return SupermarketParticleIds::Resolve(type, size, cause, finish);
}

// Width becomes the tens and height the units, so 2 by 3 gives 23 and 3 by 2 gives 32. Depth plays
// no part, so objects that differ only in z share an effect.
int SupermarketParticleIds::SizeCode(const Util::FloatTriplet& size) { return 10 * RoundAxis(size.x) + RoundAxis(size.y); }

int SupermarketParticleIds::For(ObjectType type, const Util::FloatTriplet& size, int variant) {
  // Size code times 10 is at most 990, so with a one-digit variant the lower part stays under 1000
  // and neighbouring types cannot overlap. Type value 57, size 2 by 3 and variant 1 give Base +
  // 57231.
  return Base + static_cast<int>(type) * 1000 + SizeCode(size) * 10 + variant;
}

// Within the set, normal and explosion exist for every type, while ground and crumple depend on
// the material. Types outside the set have no variants at all.
bool SupermarketParticleIds::HasVariant(ObjectType type, int variant) {
  if (ObjectTaxonomy::GetSet(type) != Objects::ObjectSet::Supermarket) return false;
  switch (variant) {
    case VariantNormal:
    case VariantExplosion:
      return true;
    case VariantGround:
      return ObjectTaxonomy::ShattersOnLanding(ObjectTaxonomy::GetMaterial(type));
    case VariantCrumple:
      return ObjectTaxonomy::CanCrumpleOnLanding(ObjectTaxonomy::GetMaterial(type));
    default:
      return false;
  }
}

int SupermarketParticleIds::Resolve(ObjectType type, const Util::FloatTriplet& size, BreakCause cause) {
  return Resolve(type, size, cause, GroundFinish::Shatter);
}

int SupermarketParticleIds::Resolve(ObjectType type, const Util::FloatTriplet& size, BreakCause cause,
                                    GroundFinish finish) {
  if (ObjectTaxonomy::GetSet(type) != Objects::ObjectSet::Supermarket) return ParticleCatalog::None;
  int variant = VariantNormal;
  if (cause == BreakCause::Explosion) {
    variant = VariantExplosion;
  } else if (cause == BreakCause::Ground) {
    // A crumple is used only if the material allows it; otherwise the ground variant is tried.
    variant = finish == GroundFinish::Crumple && HasVariant(type, VariantCrumple) ? VariantCrumple : VariantGround;
  }
  // Catches a ground break of a material that does not shatter on landing, so the number returned
  // belongs to a variant that HasVariant accepts.
  if (!HasVariant(type, variant)) variant = VariantNormal;
  return For(type, size, variant);
}

void SupermarketParticleIds::CollectAll(ObjectType type, std::vector<int>* ids) {
  CollectAll(type, ids, GroundFinish::Shatter);
}

// Appends to what the list already holds and does nothing for a null list or a type outside the
// set. Both variant checks depend on the type alone, so they are made once before the loops.
void SupermarketParticleIds::CollectAll(ObjectType type, std::vector<int>* ids, GroundFinish finish) {
  if (!ids || ObjectTaxonomy::GetSet(type) != Objects::ObjectSet::Supermarket) return;
  const bool ground = HasVariant(type, VariantGround);
  const bool crumple = finish == GroundFinish::Crumple && HasVariant(type, VariantCrumple);
  for (int x = 1; x <= MaxAxisCells; ++x) {
    for (int y = 1; y <= MaxAxisCells; ++y) {
      // The depth of 1 is a filler, as SizeCode does not read it.
      const Util::FloatTriplet size(static_cast<float>(x), static_cast<float>(y), 1.0f);
      Add(*ids, For(type, size, VariantNormal));
      if (ground) Add(*ids, For(type, size, VariantGround));
      if (crumple) Add(*ids, For(type, size, VariantCrumple));
    }
  }
}

// Keeps the first occurrence and the order of insertion, so collecting the same type twice into
// one list adds nothing new. The search is linear in the length of the list.
void SupermarketParticleIds::Add(std::vector<int>& ids, int id) {
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

}  // namespace Quorvel::Fx
