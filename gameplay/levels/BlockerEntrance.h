#pragma once
// The blocker's entrance when the level is shown: the pole drops in from above and the
// panel and hub pop open, blocker after blocker, on unscaled time. It plays on the
// level-presented signal, or after a fallback wait when the signal never comes.

#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"

namespace Quorvel::Gameplay {

class BlockerEntrance : public engine::Component {
 public:
  engine::Handle<engine::Object> pole;
  engine::Handle<engine::Object> panel;
  engine::Handle<engine::Object> hub;
  float dropHeight = 7.0f;
  float dropDuration = 0.42f;
  float panelAt = 0.7f;  // a fraction of the drop
  float panelDuration = 0.34f;
  float panelOvershoot = 2.2f;
  float hubDelay = 0.12f;
  float stagger = 0.14f;  // per blocker
  float fallbackSeconds = 2.5f;
  bool popSound = true;

  BlockerEntrance() = default;
  BlockerEntrance(const BlockerEntrance& other);

  void SetOrder(int order) { *_order = order < 0 ? 0 : order; }
  int Order() const { return *_order; }
  void Prepare();
  void Play();
  void SnapToRest();
  bool IsPlaying() const;
  bool IsPending() const { return *_pending; }
  static float DelayFor(int order, float stagger);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void OnLevelPresented(Signals::LevelPresentedSignal signal);
  void CaptureRest();
  void StopSequence();

  engine::Fresh<int> _order{0};
  engine::Fresh<bool> _pending{false};
  engine::Fresh<float> _waited{0.0f};
  engine::Fresh<engine::Sequence> _sequence;
  engine::Fresh<engine::Subscription> _presented;  // ends itself; safe once the bus is gone
  engine::Fresh<bool> _restCaptured{false};
  engine::Fresh<engine::Vector3> _poleRest;
  engine::Fresh<engine::Vector3> _panelRest;
  engine::Fresh<engine::Vector3> _hubRest;
};

}  // namespace Quorvel::Gameplay
