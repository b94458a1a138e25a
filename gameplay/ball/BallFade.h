#pragma once
// The ball's end-of-life dissolve: its tint fades to transparent (BallFade) while its mesh
// shrinks (BallShrinkFade); BallDissolve drives both.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/PropertySet.h"
#include "engine/render/Renderer.h"

namespace Quorvel::Gameplay {

class IBallFade {
 public:
  virtual ~IBallFade() = default;
  virtual void Apply(float opacity) = 0;  // 0..1, 1 the authored look
  virtual void Reset() = 0;
};

class BallFade final : public IBallFade {
 public:
  // The tint properties in order of preference: "_BaseColor", "_Color", "_TintColor".
  static std::span<const int> TintProperties();

  explicit BallFade(std::span<engine::Renderer* const> renderers);

  void Apply(float opacity) override;
  void Reset() override;

  bool IsUsable() const { return !_renderers.empty(); }
  bool Tracks(const engine::Renderer* renderer) const;
  bool CanDissolve(const engine::Renderer* renderer) const;

 private:
  using MaterialSet = std::vector<std::shared_ptr<engine::Material>>;

  static std::shared_ptr<MaterialSet> BuildFadeSet(const MaterialSet& authored);
  void SwapMaterials(bool toFade);

  std::vector<engine::Handle<engine::Renderer>> _renderers;
  std::vector<int> _properties;
  std::vector<engine::Color> _authoredColors;
  std::vector<MaterialSet> _authoredMaterials;
  std::vector<std::shared_ptr<MaterialSet>> _fadeMaterials;  // null: no variant needed
  engine::PropertyOverrides _block;
  bool _swapped = false;
  bool _applied = false;
  float _lastOpacity = 1.0f;
};

class BallShrinkFade final : public IBallFade {
 public:
  BallShrinkFade(engine::Handle<engine::Transform> target, const engine::Vector3& baseScale)
      : _target(target), _baseScale(baseScale) {}

  void Apply(float presence) override;
  void Reset() override;

  float EndScale = 1.0f;  // the ball sets BallConfig::fadeEndScale

 private:
  engine::Handle<engine::Transform> _target;
  engine::Vector3 _baseScale;
  bool _applied = false;
};

class BallDissolve final : public IBallFade {
 public:
  BallDissolve(IBallFade* tint, IBallFade* shrink) : _tint(tint), _shrink(shrink) {}

  // Tint gets presence squared, the shrink presence.
  void Apply(float presence) override;
  void Reset() override;

 private:
  IBallFade* _tint;
  IBallFade* _shrink;
};

}  // namespace Quorvel::Gameplay
