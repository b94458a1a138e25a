#pragma once
// Small components that keep a resting screen alive: a pulse that every few seconds fires a
// set of attention cues, a flash cue, a squash-and-hop cue, and endless idle loops. All run
// on real time, bind their tweens to their own object, capture the element's rest pose once
// and put it back whenever they stop.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/Tween.h"
#include "ui/framework/views/IAttentionCue.h"

namespace engine {
class Graphic;
class UiRect;
}  // namespace engine

class AttentionPulse : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Component>> cues;
  float firstDelay = 0.8f;
  float firstJitter = 0.6f;
  engine::Vector2 interval{3.5f, 5.5f};
  float stagger = 0.06f;

  void PlayNow();
  void SetCues(std::vector<engine::Handle<engine::Component>> list);
  std::size_t ResolvedCount() const { return _resolved.size(); }
  // The wait the next firing is scheduled after (for tools and tests).
  float LastWait() const { return _lastWait; }

 protected:
  void OnCreate() override { Resolve(); }
  void OnEnable() override;
  void OnDisable() override { StopAll(); }
  void OnDestroy() override { StopAll(); }

 private:
  void Resolve();
  void Fire();
  void Schedule(float seconds);
  void ScheduleNext();
  void StopAll();

  std::vector<engine::Handle<engine::Component>> _resolved;
  engine::Tween _timer;
  engine::Tween _firing;
  float _lastWait = 0;
};

class FlashGraphicCue : public engine::Component, public IAttentionCue {
 public:
  float peakAlpha = 0.9f;
  float duration = 0.7f;
  float riseFraction = 0.25f;
  float scaleFrom = 0.75f;
  float scalePeak = 1.2f;

  void PlayCue() override;

 protected:
  void OnDisable() override { KillAndRest(); }
  void OnDestroy() override { KillAndRest(); }

 private:
  bool Capture();
  void KillAndRest();
  void SetAlpha(float a);

  engine::Graphic* _graphic = nullptr;
  float _restAlpha = 1;
  engine::Vector3 _restScale = engine::Vector3::one();
  bool _captured = false;
  engine::Sequence _flash;
};

class IdleLoopMotion : public engine::Component {
 public:
  enum class Kind : std::int32_t { Pulse = 0, Bob = 1, Sway = 2, Spin = 3, Rock = 4 };

  Kind kind = Kind::Pulse;
  float amount = 0.04f;
  float duration = 0.9f;
  float startDelay = 0;
  engine::Ease ease = engine::Ease::InOutSine;

  void Play();
  void StopAndRest();
  void RecaptureRest();
  bool Running() const { return _tween.IsActive(); }

 protected:
  void OnCreate() override;
  void OnEnable() override { Play(); }
  void OnDisable() override { StopAndRest(); }

 private:
  engine::UiRect* _rect = nullptr;
  engine::Vector3 _restScale = engine::Vector3::one();
  engine::Vector2 _restPosition;
  float _restAngle = 0;
  bool _captured = false;
  engine::Tween _tween;
};

class SquashBounceMotion : public engine::Component, public IAttentionCue {
 public:
  float amount = 0.1f;
  float hop = 0;
  float bounceDuration = 0.6f;
  engine::Vector2 idleInterval{1.3f, 2.1f};
  float startDelay = 0.35f;
  float cueStrength = 1.6f;
  bool neverShrink = false;

  void PlayCue() override { Bounce(amount * cueStrength); }
  void Bounce(float strength);
  void RecaptureRest();
  // The scale factors of a pose (x, y) after the never-shrink lift.
  engine::Vector2 Pose(float x, float y) const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void KillAll();
  void Rest();
  void ScheduleIdle(float seconds);
  void ScheduleNext();

  engine::UiRect* _rect = nullptr;
  engine::Vector3 _restScale = engine::Vector3::one();
  engine::Vector2 _restPosition;
  bool _captured = false;
  engine::Sequence _bounce;
  engine::Tween _timer;
};
