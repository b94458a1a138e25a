#pragma once
// The developer sheets: product objects laid out in a scene to try how they break, without
// the game's level, pool or object machinery. Nothing in the game calls them.

#include <map>
#include <string>
#include <string_view>

#include "engine/format/EnumNames.h"
#include "engine/math/Vector.h"

enum class MaterialKind : int { Snack = 0, Milk = 1, Glass = 2, Wood = 3, Rock = 4, Metal = 5 };
QV_ENUM_NAMES(MaterialKind, Snack, Milk, Glass, Wood, Rock, Metal)

// The built-in catalogue of game-design codes.
class QuorvelDevSheetCatalog {
 public:
  static constexpr float UnitMetres = 0.65f;  // the side of one grid cell

  struct Entry {
    std::string sourceArt;
    std::string folder;  // the code, "_" and the art name
    std::string gameplay;
    std::string sharedMaterialCode;  // the 1 x 1 product whose material the entry shares
    MaterialKind sourcePhysics = MaterialKind::Snack;
    int gridWidth = 1;
    int gridHeight = 1;
    engine::Vector3 nominalSize;  // (width, height, 1) x UnitMetres
  };

  static const std::map<std::string, Entry, std::less<>>& Items();
  // Trimmed, without folder part or extension, old codes renamed, cut at the first
  // underscore, "(Clone)" removed.
  static std::string Normalize(std::string_view value);
  static bool TryGet(std::string_view code, Entry& entry);
};
