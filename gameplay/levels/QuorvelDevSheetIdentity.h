#pragma once
// Labels a developer-sheet object with its game-design code (data only).

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class QuorvelDevSheetIdentity : public engine::Component {
 public:
  std::string gdCode;
  std::string sourceArt;
  std::string gdGameplay;
  int gridSize[2] = {1, 1};  // width, height in grid cells
  engine::Vector3 nominalSize;
};
