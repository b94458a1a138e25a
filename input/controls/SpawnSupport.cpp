/*
 * Creates the placed object, times the pause that follows, shows the ghost and tests for room.
 * Each strategy takes a SpawnContext and returns a handle, which is empty when there is no object
 * to hand back. The cooldown controller is polled, so its owner has to keep calling Update for a
 * cooldown to end by itself. The preview controller holds the ghost and its renderers from
 * CreatePreview until Cleanup.
 */
#include "input/controls/SpawnSupport.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace CoreModules::InputManagerSystem::UI {

namespace {
// The shader colour property the ghost tint overrides, looked up once.
int ColorPropertyId() {
  static const int id = engine::PropertyToId("_Color");
  return id;
}

// Dereferences Prefab, so callers must check it first, as both strategies below do. An empty
// Parent is passed on as null.
engine::Handle<engine::Object> CopyTemplate(const SpawnContext& c) {
  engine::Transform* parent = c.Parent ? &c.Parent->Transform() : nullptr;
  return engine::HandleOf(engine::Object::Instantiate(*c.Prefab, c.Position, c.Rotation, parent));
}
}  // namespace

engine::Handle<engine::Object> InstantiateSpawnStrategy::Spawn(SpawnContext* context) {
  if (!context || !context->Prefab) return {};
  return CopyTemplate(*context);
}

engine::Handle<engine::Object> PoolSpawnStrategy::Spawn(SpawnContext* context) {
  if (!context || !context->Prefab) return {};
  // A missing or unready pool leads to a plain copy, but a ready pool that returns nothing is
  // reported as a failure.
  if (!_pool || !_pool->IsReady()) return CopyTemplate(*context);
  engine::Handle<engine::Object> instance = _pool->Get(context->Prefab);
  if (!instance) return {};
  instance->Transform().SetPositionAndRotation(context->Position, context->Rotation);
  if (context->Parent) instance->Transform().SetParent(&context->Parent->Transform(), true);
  // Activation comes last, when the place and the parent are already set.
  instance->SetActive(true);
  return instance;
}

// The result is empty even after listeners have run, so the caller has to know from its mode that
// this is no failure.
engine::Handle<engine::Object> CallbackSpawnStrategy::Spawn(SpawnContext* context) {
  if (context && _callback) _callback->Invoke(*context);
  return {};
}

SpawnCooldownController::SpawnCooldownController(float cooldownDuration, engine::Handle<engine::UiImage> fillImage)
    : _cooldownDuration(std::max(cooldownDuration, 0.0f)), _fillImage(fillImage) {
  if (_fillImage) _fillImage->fillAmount = 0.0f;
}

float SpawnCooldownController::Progress() const {
  if (!_isOnCooldown || _cooldownDuration <= 0.0f) return 0.0f;
  return std::clamp((engine::Time::Now() - _cooldownStartTime) / _cooldownDuration, 0.0f, 1.0f);
}

// With a duration of 2 and 0.5 elapsed this is 1.5; it is 0 when no cooldown runs.
float SpawnCooldownController::RemainingTime() const {
  if (!_isOnCooldown || _cooldownDuration <= 0.0f) return 0.0f;
  return std::max(_cooldownDuration - (engine::Time::Now() - _cooldownStartTime), 0.0f);
}

void SpawnCooldownController::StartCooldown() {
  // A zero duration never enters the cooldown state, so Update has nothing to finish.
  if (_cooldownDuration <= 0.0f) return;
  _isOnCooldown = true;
  _cooldownStartTime = engine::Time::Now();
}

void SpawnCooldownController::Reset() {
  _isOnCooldown = false;
  if (_fillImage) _fillImage->fillAmount = 0.0f;
}

// The fill drains as progress grows: with a duration of 2 and 0.5 elapsed, p is 0.25 and the fill
// 0.75. Progress is read before the flag is cleared, because it returns 0 once idle.
bool SpawnCooldownController::Update() {
  if (!_isOnCooldown) return false;
  const float p = Progress();
  if (_fillImage) _fillImage->fillAmount = 1.0f - p;
  if (p < 1.0f) return false;
  _isOnCooldown = false;
  return true;
}

void SpawnPreviewController::CreatePreview(engine::Handle<engine::Object> prefab, const engine::Vector3& position) {
  // Returning before Cleanup means that an empty prefab leaves an existing ghost in place.
  if (!prefab) return;
  Cleanup();
  engine::Object& ghost = engine::Object::Instantiate(*prefab, position, engine::Quaternion());
  _previewInstance = engine::HandleOf(ghost);
  for (engine::Renderer* r : ghost.GetComponentsInChildren<engine::Renderer>(false))
    _previewRenderers.push_back(engine::HandleOf(*r));
  // The ghost must not block physics or the free-point check.
  for (engine::Collider* c : ghost.GetComponentsInChildren<engine::Collider>(false)) c->SetEnabled(false);
}

void SpawnPreviewController::UpdatePosition(const engine::Vector3& position) {
  if (auto* g = _previewInstance.Get()) g->Transform().SetPosition(position);
}

void SpawnPreviewController::UpdateVisual(bool isValid) {
  if (_previewRenderers.empty()) return;
  _materialPropertyBlock.SetColor(ColorPropertyId(), isValid ? _validColor : _invalidColor);
  // A renderer can disappear during the drag, so empty handles are skipped.
  for (const auto& r : _previewRenderers)
    if (r) r->SetPropertyOverrides(_materialPropertyBlock);
}

// Can be called repeatedly or without a ghost, since the handle is reset and the list emptied each
// time. CreatePreview relies on this to keep a single ghost.
void SpawnPreviewController::Cleanup() {
  if (auto* g = _previewInstance.Get()) engine::Object::Destroy(*g);
  _previewInstance.Reset();
  _previewRenderers.clear();
}

bool SphereBlocked(const engine::Vector3& position, float radius, std::uint32_t layers,
                   std::span<engine::Collider*> buffer) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  // Without a physics world nothing can block, so the point counts as free.
  if (!world) return false;
  return world->OverlapSphere(position, radius, buffer, layers) > 0;
}

SpawnPositionValidator::SpawnPositionValidator(bool checkCollision, float collisionRadius, std::uint32_t layers)
    : _checkCollision(checkCollision), _collisionRadius(std::max(collisionRadius, 0.1f)), _collisionLayers(layers) {}

bool SpawnPositionValidator::Validate(const engine::Vector3& position) {
  if (!_checkCollision) return true;
  return !SphereBlocked(position, _collisionRadius, _collisionLayers, _overlapResults);
}

// The custom rule runs only for points that pass the built-in check, and an empty one accepts
// them.
bool SpawnPositionValidator::ValidateWithCustomRules(const engine::Vector3& position,
                                                     const std::function<bool(const engine::Vector3&)>& custom) {
  return Validate(position) && (!custom || custom(position));
}

}  // namespace CoreModules::InputManagerSystem::UI
