/*
 * Turns each line reported by the recogniser into a visible result: a readout with the drawn
 * segment, a slash effect, a spell, a bridge between anchors or a recoloured trail. Each component
 * subscribes its handler through Bind when enabled and removes it when disabled, so the recogniser
 * handle has to be set before enabling. The handlers first drop unusable lines, then carry screen
 * points into the world through the main camera at a fixed depth. A missing camera, prefab or
 * renderer skips the part that needs it. LineVisualizer also follows the mouse every frame,
 * independently of the recogniser.
 */
#include "samples/input/lines/LineSamples.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManager::Examples::LineGesture {

namespace {

using engine::Vector2;
using engine::Vector3;

// Degrees per radian: multiplying by it gives degrees, and dividing by it gives radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Screen points become world points this far in front of the main camera.
constexpr float kWorldDepth = 10.0f;
// Limits the 3D ray only; the 2D query for anchors runs without a limit.
constexpr float kAnchorRayLength = 100.0f;

// Removal builds a new action from the same object and method, so it relies on actions comparing
// by those two. OnEnable and OnDisable must therefore name the same handler. An empty recogniser
// handle makes the call do nothing.
template <class T>
void Bind(const engine::Handle<LineGestureInput>& input, T* self, void (T::*handler)(const ShapeMatchResult&),
          bool on) {
  LineGestureInput* g = input.Get();
  if (!g) return;
  const engine::Action<const ShapeMatchResult&> action(self, handler);
  if (on)
    g->OnLineDetected() += action;
  else
    g->OnLineDetected() -= action;
}

// The recogniser never reports such a line; a caller handing one in directly gets a log line
// instead of a degenerate object (a zero scale, a NaN turn).
bool Usable(const ShapeMatchResult& r, std::string_view tag) {
  // Size.y is left out because no handler here reads it.
  const bool finite = std::isfinite(r.Center.x) && std::isfinite(r.Center.y) && std::isfinite(r.Size.x) &&
                      std::isfinite(r.Rotation) && std::isfinite(r.Confidence);
  if (finite && r.Size.x > 0.0f) return true;
  std::string line = "[";
  line.append(tag).append("] Ignored a line without length or with a non-finite value");
  ::InputManagerSystemLog::Warning(line);
  return false;
}

// Both points are in screen pixels; b lies in the direction of the rotation and a at the opposite
// end.
struct Ends {
  Vector2 a, b;
};

// Steps half the length either way from the centre. With centre (100, 100), length 80 and rotation
// 90 the ends are (100, 60) and (100, 140).
Ends SegmentEnds(const ShapeMatchResult& r) {
  const float half = r.Size.x * 0.5f;
  const float rad = r.Rotation / kDegrees;
  const Vector2 d(std::cos(rad) * half, std::sin(rad) * half);
  return {r.Center - d, r.Center + d};
}

// 0 up to below 360.
float DirectionAngle(float rotation) { return rotation < 0.0f ? rotation + 360.0f : rotation; }

// Empty when there is no main camera, so callers must test the result before using it.
std::optional<Vector3> WorldPoint(Vector2 screen) {
  const engine::Camera* cam = engine::Camera::Main();
  if (!cam) return std::nullopt;
  return cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, kWorldDepth));
}

// Returns null for an empty prefab handle, so callers can leave out an effect that was never
// assigned. The turn is about z, in the plane of the screen.
engine::Object* Spawn(const engine::Handle<engine::Object>& prefab, const Vector3& at, float turnDegrees) {
  const engine::Object* source = prefab.Get();
  if (!source) return nullptr;
  return &engine::Object::Instantiate(*source, at, engine::Quaternion::Euler(0.0f, 0.0f, turnDegrees));
}

// Sets the x scale outright and doesn't multiply it; y and z keep the prefab's values.
void StretchX(engine::Object& o, float x) {
  Vector3 s = o.Transform().localScale();
  s.x = x;
  o.Transform().SetLocalScale(s);
}

// The lower bound belongs to the band and the upper one doesn't, so neighbouring bands never claim
// the same angle. It can't express a band that crosses 0.
bool InBand(float a, float from, float below) { return a >= from && a < below; }

}  // namespace

// --- BasicLineExample ---

void BasicLineExample::OnEnable() { Bind(_lineInput, this, &BasicLineExample::HandleLineDetected, true); }
void BasicLineExample::OnDisable() { Bind(_lineInput, this, &BasicLineExample::HandleLineDetected, false); }

void BasicLineExample::OnStart() {
  if (engine::UiText* t = _infoText.Get()) t->text = IdleText;
  if (engine::LineRenderer* r = _debugLineRenderer.Get()) r->SetPositionCount(0);
}

void BasicLineExample::HandleLineDetected(const ShapeMatchResult& result) {
  if (!Usable(result, "BasicLineExample")) return;
  const float length = result.Size.x;
  const std::string info = "Line Detected!\n" + engine::Format("Length: {0:F1}px\n", length) +
                           engine::Format("Angle: {0:F1}°\n", result.Rotation) +
                           engine::Format("Confidence: {0:P1}", result.Confidence);
  if (engine::UiText* t = _infoText.Get()) t->text = info;
  Samples::Note("LineDetected", length, info);
  // The text and the note are already done, so the readout works without a renderer.
  engine::LineRenderer* renderer = _debugLineRenderer.Get();
  if (!renderer) return;
  const Ends ends = SegmentEnds(result);
  const auto a = WorldPoint(ends.a);
  const auto b = WorldPoint(ends.b);
  // Without a main camera the renderer keeps its earlier points, and the clear is scheduled all
  // the same.
  if (a && b) {
    const Vector3 points[] = {*a, *b};
    renderer->SetPositions(points);
  }
  // A new line withdraws the pending clear of the previous one.
  CancelInvoke("ClearLine");
  Invoke("ClearLine", ClearDelay, [this] { ClearLine(); });
}

// Runs later through Invoke, when either target may have gone, so both handles are resolved again.
void BasicLineExample::ClearLine() {
  if (engine::LineRenderer* r = _debugLineRenderer.Get()) r->SetPositionCount(0);
  if (engine::UiText* t = _infoText.Get()) t->text = IdleText;
}

// --- SlashAttackController ---

void SlashAttackController::OnEnable() { Bind(_lineInput, this, &SlashAttackController::OnSlashDetected, true); }
void SlashAttackController::OnDisable() { Bind(_lineInput, this, &SlashAttackController::OnSlashDetected, false); }

// The band around 0 wraps, hence the two comparisons joined by "or". What remains, 45 up to 135
// and 225 up to 315, counts as vertical, so exactly 45 is vertical and exactly 315 horizontal.
bool SlashAttackController::IsHorizontalSlash(float a) { return a >= 315.0f || a < 45.0f || InBand(a, 135.0f, 225.0f); }

void SlashAttackController::OnSlashDetected(const ShapeMatchResult& result) {
  if (!Usable(result, "SlashAttackController")) return;
  // A slash of exactly the minimum length still counts.
  if (result.Size.x < _minSlashLength) return;
  SpawnSlashEffect(result.Center, result.Rotation);
  // The bands expect 0 up to 360, so a rotation of -45 is read as 315 and is horizontal, while -60
  // becomes 300 and is vertical. The effect above takes the raw rotation, since both forms are the
  // same turn.
  const char* trigger = IsHorizontalSlash(DirectionAngle(result.Rotation)) ? "SlashHorizontal" : "SlashVertical";
  if (engine::Animator* animator = _playerAnimator.Get()) animator->SetTrigger(trigger);
  Samples::Note("Slash", result.Size.x, trigger);
}

void SlashAttackController::SpawnSlashEffect(Vector2 screenCentre, float rotation) {
  if (!_slashEffectPrefab.Get()) return;
  const auto at = WorldPoint(screenCentre);
  if (!at) return;
  // The effect removes itself after a second, so repeated slashes don't pile up objects.
  if (engine::Object* effect = Spawn(_slashEffectPrefab, *at, rotation)) engine::Object::Destroy(*effect, 1.0f);
}

// --- MagicRuneDrawer ---

void MagicRuneDrawer::OnEnable() { Bind(_lineInput, this, &MagicRuneDrawer::CastSpell, true); }
void MagicRuneDrawer::OnDisable() { Bind(_lineInput, this, &MagicRuneDrawer::CastSpell, false); }

// Reaches 20 degrees to either side of 0 and 180, much narrower than the slash bands, which leaves
// room for the slanted lines.
bool MagicRuneDrawer::IsHorizontal(float a) { return a >= 340.0f || a < 20.0f || InBand(a, 160.0f, 200.0f); }
// Covers 20 degrees around 90 and 270, so a line drawn downwards at -90, read as 270, counts too.
bool MagicRuneDrawer::IsVertical(float a) { return InBand(a, 70.0f, 110.0f) || InBand(a, 250.0f, 290.0f); }

void MagicRuneDrawer::CastSpell(const ShapeMatchResult& result) {
  if (!Usable(result, "MagicRuneDrawer")) return;
  const float a = DirectionAngle(result.Rotation);
  const auto p = WorldPoint(result.Center);
  if (!p) return;
  // An angle outside both bands, such as 45, falls through to the ice shard.
  if (IsHorizontal(a))
    CastFireWall(*p, result.Size.x);
  else if (IsVertical(a))
    CastLightningBolt(*p);
  else
    CastIceShard(*p, a);
}

void MagicRuneDrawer::CastFireWall(const Vector3& position, float length) {
  engine::Object* wall = Spawn(_fireWallPrefab, position, 0.0f);
  if (!wall) return;
  // Pixels become scale at a hundredth, so a 300 px line gives an x scale of 3. The wall itself is
  // spawned level even if the line was slightly tilted.
  StretchX(*wall, length * 0.01f);
  Samples::Note("Spell", length, "FireWall");
}

void MagicRuneDrawer::CastLightningBolt(const Vector3& position) {
  if (Spawn(_lightningBoltPrefab, position, 0.0f)) Samples::Note("Spell", 0.0, "LightningBolt");
}

void MagicRuneDrawer::CastIceShard(const Vector3& position, float angle) {
  // Only the shard is turned to the line's angle, and it is noted only if it was really spawned.
  if (Spawn(_iceShardPrefab, position, angle)) Samples::Note("Spell", angle, "IceShard");
}

// --- BridgeBuilder ---

void BridgeBuilder::OnEnable() { Bind(_lineInput, this, &BridgeBuilder::TryBuildBridge, true); }
void BridgeBuilder::OnDisable() { Bind(_lineInput, this, &BridgeBuilder::TryBuildBridge, false); }

void BridgeBuilder::TryBuildBridge(const ShapeMatchResult& result) {
  if (!Usable(result, "BridgeBuilder")) return;
  const Ends ends = SegmentEnds(result);
  const engine::Handle<engine::Object> first = FindNearestAnchor(ends.a);
  const engine::Handle<engine::Object> second = FindNearestAnchor(ends.b);
  const engine::Object* a = first.Get();
  const engine::Object* b = second.Get();
  // Both ends can find the same anchor when the line is short, and an anchor isn't bridged to
  // itself.
  if (!a || !b || a->InstanceId() == b->InstanceId()) return;
  // The bridge runs between the anchors' own positions, so a roughly drawn line still joins them
  // exactly.
  BuildBridge(a->Transform().position(), b->Transform().position());
}

bool BridgeBuilder::NearOnScreen(const engine::Object& anchor, Vector2 screenPos) const {
  const engine::Camera* cam = engine::Camera::Main();
  if (!cam) return false;
  const Vector3 s = cam->WorldToScreenPoint(anchor.Transform().position());
  // A point behind the camera can still project to plausible screen coordinates, so a depth of
  // zero or less is refused before the distance is compared.
  return s.z > 0.0f && Vector2::Distance(Vector2(s.x, s.y), screenPos) <= _maxConnectDistance;
}

// An anchor has to lie under the point to be hit; the distance from its own position to the point
// is a further condition, which matters for large colliders. The 2D world is asked first, and the
// 3D world only if that yields no anchor near enough.
engine::Handle<engine::Object> BridgeBuilder::FindNearestAnchor(Vector2 screenPos) const {
  const engine::Camera* cam = engine::Camera::Main();
  if (!cam) return {};
  const engine::Ray ray = cam->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0.0f));
  // The camera's ray against the 2D colliders, each in its own plane, so the collider under
  // the point is the one hit.
  if (engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::CurrentOrNull()) {
    engine::RaycastHit2D hit;
    if (world->GetRayIntersection(ray.origin, ray.direction, hit, engine::PhysicsWorld2D::Infinity, _anchorLayer) &&
        hit.object && NearOnScreen(*hit.object, screenPos))
      return hit.object->GetHandle();
  }
  if (engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull()) {
    engine::RaycastHit hit;
    if (world->Raycast(ray.origin, ray.direction, hit, kAnchorRayLength, _anchorLayer) && hit.object &&
        NearOnScreen(*hit.object, screenPos))
      return hit.object->GetHandle();
  }
  return {};
}

void BridgeBuilder::BuildBridge(const Vector3& start, const Vector3& end) {
  if (!_bridgePrefab.Get()) return;
  const float length = Vector3::Distance(start, end);
  // Written as a negation so that a NaN length is caught along with zero; the second test catches
  // infinity.
  if (!(length > 0.0f) || !std::isfinite(length)) {
    ::InputManagerSystemLog::Warning("[BridgeBuilder] The anchors stand on one point: no bridge");
    return;
  }
  // From (0, 0, 0) to (3, 4, 0) the length is 5, the turn about 53.1 degrees and the middle (1.5,
  // 2, 0). As the length becomes the x scale, the bridge spans the gap exactly when its prefab is
  // one unit long and centred.
  const float turn = std::atan2(end.y - start.y, end.x - start.x) * kDegrees;
  engine::Object* bridge = Spawn(_bridgePrefab, (start + end) * 0.5f, turn);
  if (!bridge) return;
  StretchX(*bridge, length);
  Samples::Note("Bridge", length);
}

// --- LineVisualizer ---

void LineVisualizer::OnCreate() {
  // An assigned renderer takes precedence; the object's own component is only the fallback.
  if (!_lineRenderer.Get()) {
    if (engine::LineRenderer* own = GetComponent<engine::LineRenderer>()) _lineRenderer = engine::HandleOf(*own);
  }
  if (engine::LineRenderer* r = _lineRenderer.Get()) {
    r->style.startWidth = _lineWidth;
    r->style.endWidth = _lineWidth;
    r->SetSharedMaterial(engine::Material::Create("Default/Sprite"));
  }
}

void LineVisualizer::OnEnable() { Bind(_lineInput, this, &LineVisualizer::OnLineDetected, true); }
void LineVisualizer::OnDisable() { Bind(_lineInput, this, &LineVisualizer::OnLineDetected, false); }

// The press is tested first, so its frame goes to StartDrawing, which adds the first point.
// Holding the button extends a trail only if its press was seen here, not when the component is
// enabled with the button already down.
void LineVisualizer::OnUpdate() {
  if (engine::Input::MouseDown(0))
    StartDrawing();
  else if (engine::Input::MouseHeld(0) && _isDrawing)
    UpdateDrawing();
  else if (engine::Input::MouseUp(0))
    _isDrawing = false;
}

void LineVisualizer::StartDrawing() {
  _isDrawing = true;
  _currentPoints.clear();
  if (engine::LineRenderer* r = _lineRenderer.Get()) {
    r->SetPositionCount(0);
    // The colour has to be reset for each stroke because a detected line leaves the renderer in
    // the detected colour.
    r->style.startColor = _drawingColor;
    r->style.endColor = _drawingColor;
  }
  const Vector3 pointer = engine::Input::MousePosition();
  if (const auto p = WorldPoint(Vector2(pointer.x, pointer.y))) AddPoint(*p);
}

void LineVisualizer::UpdateDrawing() {
  const Vector3 pointer = engine::Input::MousePosition();
  const auto p = WorldPoint(Vector2(pointer.x, pointer.y));
  if (!p) return;
  // The spacing keeps a resting pointer from adding a point every frame. The test for an empty
  // list comes first because back() needs an element, and the list is empty if StartDrawing found
  // no camera.
  if (_currentPoints.empty() || Vector3::Distance(*p, _currentPoints.back()) > MinPointSpacing) AddPoint(*p);
}

void LineVisualizer::AddPoint(const Vector3& point) {
  _currentPoints.push_back(point);
  if (engine::LineRenderer* r = _lineRenderer.Get()) {
    // The count must grow before the position is set, since the new point's index, size minus one,
    // doesn't exist until then.
    r->SetPositionCount(static_cast<int>(_currentPoints.size()));
    r->SetPosition(static_cast<int>(_currentPoints.size()) - 1, point);
  }
}

void LineVisualizer::OnLineDetected(const ShapeMatchResult& result) {
  if (!Usable(result, "LineVisualizer")) return;
  engine::LineRenderer* r = _lineRenderer.Get();
  if (!r) return;
  r->style.startColor = _detectedColor;
  r->style.endColor = _detectedColor;
  const Ends ends = SegmentEnds(result);
  const auto a = WorldPoint(ends.a);
  const auto b = WorldPoint(ends.b);
  if (!a || !b) return;
  const Vector3 points[] = {*a, *b};
  // The straight segment replaces the trail in the renderer only; the collected points stay until
  // the next press clears them.
  r->SetPositions(points);
}

}  // namespace CoreModules::InputManager::Examples::LineGesture
