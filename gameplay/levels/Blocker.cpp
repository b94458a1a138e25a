/*
 * Sizes, animates and moves a level's blockers. LoadDataFromLevel copies the level data, sizes the
 * panel, sets the start pose and prepares the entrance, which hides the parts until the level is
 * presented or a fallback time runs out. From then on each physics step advances an angle and a
 * phase, and ApplyPose turns them into a pose. The entrance animates the pole, panel and hub in
 * local space, apart from the blocker's own motion.
 */
#include "gameplay/levels/Blocker.h"

#include <algorithm>
#include <cmath>

#include "core/GameServices.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tweens/Tweens.h"
#include "gameplay/levels/MarketBlockerPanel.h"
#include "gameplay/levels/NineSliceLayout.h"
#include "core/pooling/PooledBody.h"
#include "ui/framework/contracts/UiSfx.h"

namespace Quorvel::Gameplay {

using engine::Vector3;

// --- panels -------------------------------------------------------------------------------

void MarketBlockerPanel::RemapReferences(const engine::CloneMap& map) {
  for (auto& part : parts) part = map.Remap(part);
  panelCollider = map.Remap(panelCollider);
}

// Sizes below 0.1 are raised to 0.1. The collider starts at the panel's local z 0 and reaches
// forward by colliderDepth, hence the centre at half the depth.
void MarketBlockerPanel::SetSize(float width, float height) {
  const float w = std::max(0.1f, width);
  const float h = std::max(0.1f, height);
  NineSliceLayout::Apply(parts, w, h, 0.0f, thickness);
  if (engine::BoxCollider* collider = panelCollider.Get()) {
    collider->SetCenter(Vector3(0.0f, 0.0f, colliderDepth / 2.0f));
    collider->SetSize(Vector3(w, h, colliderDepth));
  }
}

void ResizableFrame::RemapReferences(const engine::CloneMap& map) {
  for (engine::Handle<engine::Object>* h : {&background, &topEdge, &bottomEdge, &leftEdge, &rightEdge, &topLeft,
                                            &bottomLeft, &topRight, &bottomRight}) {
    *h = map.Remap(*h);
  }
  boxCollider = map.Remap(boxCollider);
}

// Lays out nine parts by scale: corners keep the border size, edges stretch along one axis and the
// background fills the middle. With a border of 0.1 and a size of 2 by 1, the background is 1.8 by
// 0.8 and the corners sit at 0.95 and 0.45 from the centre.
void ResizableFrame::SetSize(float width, float height) {
  const float b = borderThickness;
  // Two borders are the smallest size at which opposite corners do not overlap.
  const float w = std::max(2.0f * b, width);
  const float h = std::max(2.0f * b, height);
  _size = engine::Vector2(w, h);
  // At that smallest size the inside would be zero, so a sliver is kept to avoid a zero scale.
  const float iw = std::max(0.001f, w - 2.0f * b);
  const float ih = std::max(0.001f, h - 2.0f * b);
  const float ex = w / 2.0f - b / 2.0f;
  const float ey = h / 2.0f - b / 2.0f;
  const auto place = [](const engine::Handle<engine::Object>& part, const Vector3& position, const Vector3& scale) {
    engine::Object* o = part.Get();
    if (!o) return;
    o->Transform().SetLocalPosition(position);
    o->Transform().SetLocalScale(scale);
  };
  place(background, Vector3(0.0f, 0.0f, 0.0f), Vector3(iw, ih, 1.0f));
  place(topEdge, Vector3(0.0f, ey, 0.0f), Vector3(iw, b, 1.0f));
  place(bottomEdge, Vector3(0.0f, -ey, 0.0f), Vector3(iw, b, 1.0f));
  place(leftEdge, Vector3(-ex, 0.0f, 0.0f), Vector3(b, ih, 1.0f));
  place(rightEdge, Vector3(ex, 0.0f, 0.0f), Vector3(b, ih, 1.0f));
  place(topLeft, Vector3(-ex, ey, 0.0f), Vector3(b, b, 1.0f));
  place(topRight, Vector3(ex, ey, 0.0f), Vector3(b, b, 1.0f));
  place(bottomLeft, Vector3(-ex, -ey, 0.0f), Vector3(b, b, 1.0f));
  place(bottomRight, Vector3(ex, -ey, 0.0f), Vector3(b, b, 1.0f));
  if (engine::BoxCollider* collider = boxCollider.Get()) {
    collider->SetCenter(Vector3(0.0f, 0.0f, 0.0f));
    // Only width and height follow the frame; the collider keeps its authored depth.
    collider->SetSize(Vector3(w, h, collider->Size().z));
  }
}

// --- entrance -----------------------------------------------------------------------------

BlockerEntrance::BlockerEntrance(const BlockerEntrance& other)
    : engine::Component(other),
      pole(other.pole),
      panel(other.panel),
      hub(other.hub),
      dropHeight(other.dropHeight),
      dropDuration(other.dropDuration),
      panelAt(other.panelAt),
      panelDuration(other.panelDuration),
      panelOvershoot(other.panelOvershoot),
      hubDelay(other.hubDelay),
      stagger(other.stagger),
      fallbackSeconds(other.fallbackSeconds),
      popSound(other.popSound) {}

void BlockerEntrance::RemapReferences(const engine::CloneMap& map) {
  pole = map.Remap(pole);
  panel = map.Remap(panel);
  hub = map.Remap(hub);
}

// Wait before a blocker starts, growing with its order: order 3 at 0.1 seconds gives 0.3. A
// negative order or stagger counts as zero.
float BlockerEntrance::DelayFor(int order, float staggerSeconds) {
  return std::max(0.0f, staggerSeconds) * static_cast<float>(std::max(0, order));
}

// Stores the authored pose once. A later capture could record the raised pole or the zero scales
// set by Prepare and make them the pose to return to.
void BlockerEntrance::CaptureRest() {
  if (*_restCaptured) return;
  *_restCaptured = true;
  if (engine::Object* o = pole.Get()) *_poleRest = o->Transform().localPosition();
  if (engine::Object* o = panel.Get()) *_panelRest = o->Transform().localScale();
  if (engine::Object* o = hub.Get()) *_hubRest = o->Transform().localScale();
}

void BlockerEntrance::StopSequence() {
  if (_sequence->IsActive()) _sequence->Kill();
  _sequence->Reset();
}

// Hides the entrance parts and waits for Play: the pole is lifted by dropHeight, the panel and hub
// shrink to nothing. The rest pose is captured first, and a running sequence is stopped so that it
// cannot go on moving the parts.
void BlockerEntrance::Prepare() {
  CaptureRest();
  StopSequence();
  if (engine::Object* o = pole.Get()) {
    o->Transform().SetLocalPosition(Vector3(*_poleRest + Vector3(0.0f, dropHeight, 0.0f)));
  }
  if (engine::Object* o = panel.Get()) o->Transform().SetLocalScale(Vector3::zero());
  if (engine::Object* o = hub.Get()) o->Transform().SetLocalScale(Vector3::zero());
  *_waited = 0.0f;
  *_pending = true;
}

// Runs the entrance once per Prepare; the presented signal and the fallback timer may both call
// it, and the second call finds nothing pending. SetEntranceOrder has to come earlier, as the
// order is read here.
void BlockerEntrance::Play() {
  if (!*_pending) return;
  *_pending = false;
  CaptureRest();
  StopSequence();
  engine::Sequence sequence = engine::Tweens::MakeSequence();
  float at = DelayFor(*_order, stagger);
  if (engine::Object* o = pole.Get()) {
    sequence.At(at, engine::Tweens::MoveLocal(o->Transform(), *_poleRest, dropDuration).WithEase(engine::Ease::OutBounce));
  }
  // The panel starts part of the way through the drop. With order 2, stagger 0.1, dropDuration 0.5
  // and panelAt 0.6, the pole starts at 0.2 and the panel at 0.5, with the hub hubDelay later.
  at += dropDuration * panelAt;
  if (engine::Object* o = panel.Get()) {
    sequence.At(at, engine::Tweens::ScaleTo(o->Transform(), *_panelRest, panelDuration)
                        .WithEase(engine::Ease::OutBack, panelOvershoot));
  }
  if (engine::Object* o = hub.Get()) {
    sequence.At(at + hubDelay, engine::Tweens::ScaleTo(o->Transform(), *_hubRest, panelDuration * 0.8f)
                                   .WithEase(engine::Ease::OutBack, panelOvershoot + 0.6f));
  }
  // Only the first blocker in the order plays the sound, so a group makes one pop and not several.
  if (popSound && *_order == 0) sequence.CallAt(at, [] { UI::UiSfx::Play(UI::UiSound::Pop); });
  sequence.WhenCompleted([this] { SnapToRest(); });
  // Unscaled time keeps the entrance running when game time is slowed or paused, in line with the
  // fallback timer.
  sequence.Unscaled().BindTo(Owner());
  *_sequence = sequence;
}

// Ends the entrance in its final pose, whether it finished, was cut short or never started. Before
// any capture there is no rest pose to apply, so the parts are left alone.
void BlockerEntrance::SnapToRest() {
  StopSequence();
  *_pending = false;
  if (!*_restCaptured) return;
  if (engine::Object* o = pole.Get()) o->Transform().SetLocalPosition(*_poleRest);
  if (engine::Object* o = panel.Get()) o->Transform().SetLocalScale(*_panelRest);
  if (engine::Object* o = hub.Get()) o->Transform().SetLocalScale(*_hubRest);
}

// Also true while the entrance is prepared and still waiting to start.
bool BlockerEntrance::IsPlaying() const { return *_pending || _sequence->IsActive(); }

void BlockerEntrance::OnEnable() {
  Core::IEventBus* bus = nullptr;
  if (Core::GameServices::TryGet<Core::IEventBus>(bus) && bus) {
    *_presented = bus->Listen(this, &BlockerEntrance::OnLevelPresented);
  }
}

void BlockerEntrance::OnDisable() {
  // The scene may end after the service that owned the bus: the token knows.
  _presented->Reset();
  // Switching off mid-entrance leaves the parts at rest and not half grown; it also cancels a
  // pending entrance, so Prepare is needed for another one.
  SnapToRest();
}

void BlockerEntrance::OnLevelPresented(Signals::LevelPresentedSignal /*signal*/) { Play(); }

// Starts the entrance after fallbackSeconds if no presented signal came, so the parts do not stay
// hidden.
void BlockerEntrance::OnUpdate() {
  if (!*_pending) return;
  *_waited += engine::Time::UnscaledDeltaTime();
  if (*_waited >= fallbackSeconds) Play();
}

// --- blocker ------------------------------------------------------------------------------

Blocker::Blocker(const Blocker& other)
    : engine::Component(other),
      rotatingPart(other.rotatingPart),
      partCollider(other.partCollider),
      poleCollider(other.poleCollider),
      data(other.data),
      panelHeight(other.panelHeight),
      frame(other.frame),
      panel(other.panel),
      entrance(other.entrance) {}

void Blocker::RemapReferences(const engine::CloneMap& map) {
  rotatingPart = map.Remap(rotatingPart);
  partCollider = map.Remap(partCollider);
  poleCollider = map.Remap(poleCollider);
  frame = map.Remap(frame);
  panel = map.Remap(panel);
  entrance = map.Remap(entrance);
}

// Makes sure there is a kinematic body, so the blocker follows its path and is not moved by
// gravity or hits. If either collider is assigned, only the assigned ones are enabled; with none,
// each box collider on the object and below is.
void Blocker::OnCreate() {
  engine::RigidBody* body = Owner().GetComponent<engine::RigidBody>();
  if (!body) body = &Owner().AddComponent<engine::RigidBody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
  body->SetInterpolation(engine::BodyInterpolation::Interpolate);
  body->SetCollisionDetectionMode(engine::CollisionDetection::Speculative);
  *_body = engine::HandleOf(*body);

  if (partCollider || poleCollider) {
    for (const auto* h : {&partCollider, &poleCollider}) {
      if (engine::BoxCollider* c = h->Get(); c && !c->Enabled()) c->SetEnabled(true);
    }
  } else {
    for (engine::BoxCollider* c : Owner().GetComponentsInChildren<engine::BoxCollider>(true)) {
      if (!c->Enabled()) c->SetEnabled(true);
    }
  }
  // The cast gives null when the assigned component is missing or is no blocker panel, and
  // LoadDataFromLevel then falls back to the frame.
  _panel->Reset(dynamic_cast<IBlockerPanel*>(panel.Get()));
  if (!entrance) {
    if (auto* own = Owner().GetComponent<BlockerEntrance>()) entrance = engine::HandleOf(*own);
  }
}

void Blocker::SetEntranceOrder(int order) {
  if (BlockerEntrance* e = entrance.Get()) e->SetOrder(std::max(0, order));
}

// Copies the data, so the source need not outlive the call; null leaves the blocker as it was. The
// start phase keeps only its fractional part: 1.25 starts at 0.25 and -0.25 at 0.75.
void Blocker::LoadDataFromLevel(const Level::LevelBlockerData* source) {
  if (!source) return;
  data = *source;
  *_spins = data.Spins();
  *_oscillates = data.Oscillates();
  *_phase = std::clamp(data.startNormalized - std::floor(data.startNormalized), 0.0f, 1.0f);
  *_angle = data.initRotEuler;
  const float w = std::max(0.1f, data.width);
  // One target takes the size, in order of preference: panel, frame, then the bare collider, which
  // keeps its depth.
  if (IBlockerPanel* p = _panel->Get()) {
    p->SetSize(w, panelHeight);
  } else if (ResizableFrame* f = frame.Get()) {
    f->SetSize(w, panelHeight);
  } else if (engine::BoxCollider* c = partCollider.Get()) {
    c->SetSize(Vector3(w, panelHeight, c->Size().z));
  }
  // The start pose is set directly, since sweeping to it would carry the blocker across the level
  // from its old place.
  ApplyPose(false);
  if (BlockerEntrance* e = entrance.Get()) e->Prepare();
}

// Folds the growing phase into a back-and-forth path from 0 to 1. Phase 0.5 gives 0.5 on the way
// out, 1 is the far end, 1.5 gives 0.5 on the way back and 2 is the start again. A blocker that
// does not oscillate stays at minPos.
float Blocker::TravelFraction() const {
  if (!*_oscillates) return 0.0f;
  const float phase = *_phase;
  const float r = std::clamp(phase - std::floor(phase / 2.0f) * 2.0f, 0.0f, 2.0f);
  return std::clamp(1.0f - std::fabs(r - 1.0f), 0.0f, 1.0f);
}

void Blocker::OnPhysicsStep() {
  if (!*_spins && !*_oscillates) return;
  const float dt = engine::Time::DeltaTime();
  if (*_spins) *_angle += dt * data.rotInSecEuler;
  // One unit of phase is one crossing: with a half cycle of 2 seconds and a step of 0.02 the phase
  // grows by 0.01, so a crossing takes 100 steps. The lower bound prevents a division by zero.
  if (*_oscillates) *_phase += dt / std::max(0.0001f, data.posHalfCycleDuration);
  ApplyPose(true);
}

// Places the blocker for the current phase and angle. With sweep the body is moved through the
// physics step, so objects in its way meet a moving surface; without it the transform jumps and
// the body is then brought in line.
void Blocker::ApplyPose(bool sweep) {
  const float t = TravelFraction();
  const engine::Vector2 from = data.minPos.ToVector2();
  const engine::Vector2 to = data.maxPos.ToVector2();
  const Vector3 local(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, data.initZ);
  engine::RigidBody* body = _body->Get();
  if (sweep && body) {
    const engine::Transform* parent = Transform().parent();
    // The path is in the parent's space but the body moves in world space, so the point is
    // converted when there is a parent.
    body->MovePosition(parent ? parent->TransformPoint(local) : local);
  } else {
    Transform().SetLocalPosition(local);
    Core::Pooling::PooledBody::AdoptTransformPose(body, nullptr);
  }
  if (engine::Object* part = rotatingPart.Get()) {
    // Only the rotating part turns, about its local z axis; the root keeps its rotation, so
    // spinning does not bend the travel path.
    part->Transform().SetLocalRotation(engine::Quaternion::AngleAxis(*_angle, Vector3::forward()));
  }
}

}  // namespace Quorvel::Gameplay
