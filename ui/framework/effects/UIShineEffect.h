#pragma once
// Sweeps a bright band across a graphic by writing per-vertex data into the second texture
// channel (place along the sweep, progress, width, intensity); the graphic's material (for
// example "UI/Shine") draws the band. An attention cue.

#include "engine/tweens/Ease.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/UiMeshModifier.h"
#include "ui/framework/views/IAttentionCue.h"

class UIShineEffect : public engine::UiMeshEffect, public IAttentionCue {
 public:
  static constexpr float Idle = -10.0f;

  float angle = 25.0f;
  float width = 0.16f;
  float intensity = 0.9f;
  float duration = 0.6f;
  engine::Ease ease = engine::Ease::InOutSine;

  bool IsSweeping() const { return sweep_.IsActive(); }
  float Progress() const { return progress_; }
  void Flash();
  void PlayCue() override { Flash(); }
  void ModifyMesh(engine::UiVertexHelper& vh) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void EnsureChannel();
  void StopSweep();

  float progress_ = Idle;
  engine::Tween sweep_;
};
