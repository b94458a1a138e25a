#pragma once
// Cuts a single-quad image of a word into letters along slanted cut lines so each letter can
// move, scale, rotate and fade on its own. Cut k is the pair (top x, bottom x) at elements
// 2k and 2k + 1 of `cuts`, normalised across the quad.

#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/UiMeshModifier.h"

class UILetterRevealMeshEffect : public engine::UiMeshEffect {
 public:
  std::vector<float> cuts;

  int LetterCount() const { return static_cast<int>(cuts.size() / 2) + 1; }
  void SetLetter(int index, engine::Vector2 offset, float scale, float rotationDeg, float alpha);
  void ResetLetters();
  bool Active() const { return active_; }

  void ModifyMesh(engine::UiVertexHelper& vh) override;

 private:
  void EnsureArrays();
  float Edge(int letter, float v) const;

  std::vector<engine::Vector2> offsets_;
  std::vector<float> scales_, rotations_, alphas_;
  bool active_ = false;
};
