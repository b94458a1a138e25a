#pragma once
// Subdivides each quad of a graphic and waves it vertically like a flag, pinned at one edge,
// with crests shaded; the clock runs on real time while the effect is enabled.

#include <cstdint>
#include <vector>

#include "engine/tweens/Tween.h"
#include "engine/ui/UiMeshModifier.h"

class UIWaveMeshEffect : public engine::UiMeshEffect {
 public:
  enum class Edge : std::int32_t { None = 0, Left = 1, Right = 2 };

  Edge pinnedEdge = Edge::Right;
  int segments = 10;
  float amplitude = 5;
  float waves = 0.9f;
  float period = 1.2f;
  float shade = 0.12f;

  float Phase() const { return phase_; }
  void SetPhase(float phase, float offset);
  void ModifyMesh(engine::UiVertexHelper& vh) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Displace(engine::UiVertex& v, float u, float phi) const;

  float phase_ = 0;
  float phaseOffset_ = 0;
  bool clockRunning_ = false;
  engine::Tween clock_;
  static inline std::vector<engine::UiVertex> s_verts = [] {
    std::vector<engine::UiVertex> v;
    v.reserve(64);
    return v;
  }();
};
