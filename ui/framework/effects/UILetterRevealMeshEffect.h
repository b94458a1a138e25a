#pragma once
// Cuts a single-quad image of a word into letters along slanted cut lines so each letter can
// move, scale, rotate and fade on its own. Cut k is the pair (top x, bottom x) at elements
// 2k and 2k + 1 of `cuts`, normalised across the quad.

#include <cstddef>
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
  // One letter's pose as last set (rest values before any was set or out of range), for
  // what draws on top of the letter and follows it.
  engine::Vector2 LetterOffset(int index) const { return InRange(index) ? offsets_[Slot(index)] : engine::Vector2(); }
  float LetterScale(int index) const { return InRange(index) ? scales_[Slot(index)] : 1.0f; }
  float LetterRotation(int index) const { return InRange(index) ? rotations_[Slot(index)] : 0.0f; }
  float LetterAlpha(int index) const { return InRange(index) ? alphas_[Slot(index)] : 1.0f; }
  // The centre of letter `index` at mid-height, 0..1 across the quad.
  float LetterCentre(int index) const { return (Edge(index, 0.5f) + Edge(index + 1, 0.5f)) / 2.0f; }

  void ModifyMesh(engine::UiVertexHelper& vh) override;

 private:
  void EnsureArrays();
  float Edge(int letter, float v) const;
  bool InRange(int index) const { return index >= 0 && static_cast<std::size_t>(index) < offsets_.size(); }
  static std::size_t Slot(int index) { return static_cast<std::size_t>(index); }

  std::vector<engine::Vector2> offsets_;
  std::vector<float> scales_, rotations_, alphas_;
  bool active_ = false;
};
