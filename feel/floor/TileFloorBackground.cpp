/*
 * Keeps a flash level and two ripple slots, ages them each frame and hands the result to the
 * sprite renderer as shader vectors. Flash and Ripple change that state without touching the
 * renderer; OnLateUpdate then measures the sprite, advances the reactions and pushes when
 * something changed. Ripple centres are held in the floor's local space, and ripple distances are
 * divided by the floor's scale on the way out. Settings are read through Config(), which falls
 * back to code defaults when no asset is assigned.
 */
#include "feel/floor/TileFloorBackground.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "feel/contracts/TileFloorBudget.h"

namespace Quorvel::Feel::Background {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

int Id(const char* name) { return engine::PropertyToId(name); }

// Squared, so the 1e-10 limit used in Push stands for a difference of 1e-5 in length.
float DistanceSquared(const Vector4& a, const Vector4& b) {
  const Vector4 d(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
  return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
}

}  // namespace

// ---- the asset -------------------------------------------------------------------------

void SanitizeConfig(TileFloorConfig& c) {
  using engine::ClampConfigField;
  ClampConfigField("flashPerHit", c.flashPerHit, 0.0f, 1.0f);
  ClampConfigField("flashPerBreak", c.flashPerBreak, 0.0f, 1.0f);
  ClampConfigField("flashCeiling", c.flashCeiling, 0.0f, 1.0f);
  // Fade time, ripple life and reference impulse are divided by later, so their lower bounds stay
  // above zero.
  ClampConfigField("flashFadeSeconds", c.flashFadeSeconds, 0.05f, 5.0f);
  ClampConfigField("flashGain", c.flashGain, 0.0f, 10.0f);
  ClampConfigField("rippleSpeed", c.rippleSpeed, 0.0f, 500.0f);
  ClampConfigField("rippleLifeSeconds", c.rippleLifeSeconds, 0.1f, 10.0f);
  ClampConfigField("rippleWidth", c.rippleWidth, 0.2f, 50.0f);
  ClampConfigField("rippleGain", c.rippleGain, 0.0f, 10.0f);
  ClampConfigField("rippleGlow", c.rippleGlow, 0.0f, 1.0f);
  ClampConfigField("rippleMinGap", c.rippleMinGap, 0.0f, 5.0f);
  ClampConfigField("rippleMinStrength", c.rippleMinStrength, 0.0f, 10.0f);
  ClampConfigField("minBreakSizeSteps", c.minBreakSizeSteps, 0, 100);
  ClampConfigField("winRippleStrength", c.winRippleStrength, 0.0f, 10.0f);
  ClampConfigField("referenceImpulse", c.referenceImpulse, 0.01f, 10000.0f);
  ClampConfigField("detailCeiling", c.detailCeiling, 0, 2);
}

// The asset is read into an object that already holds the defaults. If the read fails that object
// is dropped, so the caller gets null and not a set of defaults that looks like a loaded asset.
std::shared_ptr<TileFloorConfig> TileFloorConfig::Load() {
  auto loaded = CreateDefault();
  if (!engine::Resources::TryLoadConfig(ResourceName, *loaded)) return nullptr;
  loaded->Validate();
  return loaded;
}

// Raises values that are too small to the same minimums as SanitizeConfig, but leaves large ones
// alone.
void TileFloorConfig::Validate() {
  flashFadeSeconds = std::max(flashFadeSeconds, 0.05f);
  rippleLifeSeconds = std::max(rippleLifeSeconds, 0.1f);
  rippleWidth = std::max(rippleWidth, 0.2f);
  referenceImpulse = std::max(referenceImpulse, 0.01f);
}

// ---- the floor -------------------------------------------------------------------------

float TileFloorBackground::RippleState::Remaining() const {
  // The share of life left, from 1 at the start down to 0: an age of 0.2125 s in a life of 0.85 s
  // gives 0.75. A dead slot gives 0, which makes it the first choice for a new ripple.
  return Alive ? 1.0f - std::clamp(Age / std::max(Life, 0.0001f), 0.0f, 1.0f) : 0.0f;
}

// Copies the settings only. The flash, ripples, relay, renderer handle and registration start
// empty, so a copy never shares a running reaction or a subscription with its source.
TileFloorBackground::TileFloorBackground(const TileFloorBackground& other)
    : engine::Component(other), config(other.config), projectionCamera(other.projectionCamera),
      listenToGameplay(other.listenToGameplay) {}

const TileFloorConfig& TileFloorBackground::Config() const {
  if (config) return *config;
  // Made on first need and kept, so the warning is logged once and not on every frame that reads
  // the settings.
  if (!_fallbackConfig) {
    _fallbackConfig = TileFloorConfig::CreateDefault();
    engine::Log::Warning(
        "[TileFloor] Chưa gán TileFloorConfig — đang chạy bằng mặc định trong code. Chạy Quorvel ▸ Setup ▸ Setup Tile "
        "Floor Background để tạo và gán asset.",
        this);
  }
  return *_fallbackConfig;
}

// The lower of the two ceilings wins. At 0 only ripple A is used and shown; from 1 upwards ripple
// B joins in.
int TileFloorBackground::Detail() const { return std::min(Config().detailCeiling, TileFloorBudget::DetailCeiling()); }

// Asked only when a reaction starts. Advance doesn't check it, so a flash or ripple already
// running still fades out after reactions are switched off.
bool TileFloorBackground::Reacting() const {
  return Config().reactive && TileFloorBudget::ReactionsEnabled() && IsActiveAndEnabled();
}

void TileFloorBackground::Flash(float strength) {
  // Written as a negated comparison so that NaN is turned away together with zero and negative
  // strengths.
  if (!(strength > 0.0f) || !Reacting()) return;
  // Hits add up to the ceiling and no further: with the defaults, 0.7 + 0.14 is held at 0.8.
  _flash = std::min(_flash + strength, Config().flashCeiling);
}

void TileFloorBackground::Ripple(const Vector3& worldPoint, float strength) {
  const TileFloorConfig& c = Config();
  if (!Reacting() || !c.ripples || !(strength >= c.rippleMinStrength)) return;
  const float now = engine::Time::Now();
  const float s = std::clamp(strength, 0.0f, MaxRippleStrength);
  // Inside the gap only a stronger ripple gets through. With a gap of 0.12 s, a 0.55 that comes
  // 0.05 s after a 0.6 is dropped, while a 0.85 starts. The last time begins at minus infinity, so
  // the first ripple is never held back.
  if (now - _lastRippleTime < c.rippleMinGap && s <= _lastRippleStrength) return;
  _lastRippleTime = now;
  _lastRippleStrength = s;
  const Vector2 centre = ProjectToFloor(worldPoint);
  // Takes the slot with less life left, and A on a tie. With A at 0.5 and B at 0.2, B is
  // overwritten.
  RippleState& slot = Detail() >= 1 && _rippleA.Remaining() > _rippleB.Remaining() ? _rippleB : _rippleA;
  slot.Centre = centre;
  slot.Age = 0.0f;
  slot.Life = c.rippleLifeSeconds;
  slot.Strength = s;
  slot.Alive = true;
}

// Follows the camera's line of sight through the point to the floor plane, so the ripple starts
// where the impact appears on screen. With the camera at z = -10, the point at z = 0 and an
// upright floor at z = 5, t is 15 / 10 = 1.5. Without a camera or a usable crossing, the point
// itself is taken into local space and its depth dropped.
Vector2 TileFloorBackground::ProjectToFloor(const Vector3& worldPoint) const {
  const engine::Transform& floor = Transform();
  Vector3 point = worldPoint;
  const engine::Camera* camera = projectionCamera ? projectionCamera.Get() : engine::Camera::Main();
  if (camera) {
    const Vector3 origin = camera->Transform().position();
    const Vector3 direction = worldPoint - origin;
    const Vector3 normal = -floor.forward();
    const float denominator = Vector3::Dot(direction, normal);
    // Scaling the limit by both lengths makes this a test of angle, whatever the distance. A point
    // right at the camera gives a zero denominator and skips the division.
    const float scale = std::max(direction.magnitude() * normal.magnitude(), 1e-30f);
    if (std::fabs(denominator) > 1e-6f * scale) {
      const float t = Vector3::Dot(floor.position() - origin, normal) / denominator;
      // A crossing at or behind the camera is not in view, so the original point is kept.
      if (t > 0.0f) point = origin + direction * t;
    }
  }
  const Vector3 local = floor.InverseTransformPoint(point);
  return Vector2(local.x, local.y);
}

bool TileFloorBackground::Advance(float dt) {
  if (!(dt > 0.0f)) return false;
  const TileFloorConfig& c = Config();
  // Taken before the fade, so the step that brings the last reaction to zero still returns true
  // and the zeros get pushed.
  const bool changed = _flash > 0.0f || _rippleA.Alive || _rippleB.Alive;
  // The fade is linear and sized so that a flash at the ceiling lasts flashFadeSeconds; one at
  // half the ceiling is gone in half that time.
  if (_flash > 0.0f) _flash = std::max(0.0f, _flash - c.flashCeiling / std::max(c.flashFadeSeconds, 0.05f) * dt);
  for (RippleState* r : {&_rippleA, &_rippleB}) {
    if (!r->Alive) continue;
    r->Age += dt;
    if (r->Age >= r->Life) *r = RippleState();
  }
  return changed;
}

bool TileFloorBackground::MeasureRect() {
  const engine::SpriteRenderer* renderer = _renderer.Get();
  if (!renderer) return false;
  // The scale is taken again only after the floor or an ancestor moved (or it was re-parented).
  const engine::Transform& floor = Transform();
  if (floor.ChangeStamp() != _unitStamp || floor.parent() != _unitParent) {
    const Vector3 world = floor.lossyScale();
    // One scale stands for both axes: 2 by 4 counts as 3. A floor scaled to almost nothing uses 1,
    // because Push divides by this value.
    _unit = (std::fabs(world.x) + std::fabs(world.y)) * 0.5f;
    if (_unit <= 0.0001f) _unit = 1.0f;
    _unitStamp = floor.ChangeStamp();
    _unitParent = floor.parent();
  }
  const float unit = _unit;
  const Vector2 size = renderer->size;
  const float dx = size.x - _measuredSize.x, dy = size.y - _measuredSize.y;
  if (_measured && renderer->sprite == _measuredSprite && dx * dx + dy * dy <= 1e-10f &&
      renderer->drawMode == _measuredDrawMode && std::fabs(unit - _measuredUnitScale) <= 1e-6f * std::max(1.0f, unit)) {
    return false;
  }
  _measured = true;
  _measuredSprite = renderer->sprite;
  _measuredSize = size;
  _measuredDrawMode = renderer->drawMode;
  _measuredUnitScale = unit;
  // Cleared first, so a missing sprite or an empty size leaves a zero rectangle and not the
  // previous one.
  _floorRectValid = false;
  _floorRect = Vector4();
  if (const engine::Sprite* sprite = renderer->sprite.get()) {
    // Simple mode draws the sprite at its own size, so the rectangle comes from its bounds; the
    // other modes stretch to the renderer's size.
    if (renderer->drawMode == engine::SpriteDrawMode::Simple) {
      const engine::Bounds b = sprite->LocalBounds();
      _floorRect = Vector4(b.center.x - b.extents.x, b.center.y - b.extents.y, 2.0f * b.extents.x, 2.0f * b.extents.y);
      _floorRectValid = _floorRect.z > 0.0f && _floorRect.w > 0.0f;
    } else if (size.x > 0.0f && size.y > 0.0f) {
      // Our sprites keep their pivot as a fraction of their rectangle already.
      const Vector2 pivot = sprite->rect().width * sprite->rect().height > 0.0f ? sprite->pivot() : Vector2(0.5f, 0.5f);
      // Stored as lower left corner, then width and height: a centred pivot on 20 by 10 gives -10,
      // -5, 20, 10.
      _floorRect = Vector4(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
      _floorRectValid = true;
    }
  }
  return true;
}

void TileFloorBackground::Push() {
  engine::SpriteRenderer* renderer = _renderer.Get();
  if (!renderer) return;
  const TileFloorConfig& c = Config();
  const int detail = Detail();
  const float unit = _measuredUnitScale;
  // The third value is the distance travelled in floor units: 0.5 s at speed 34 on a scale of 2
  // gives 8.5. The strength falls with the square of the life left, so at half life a quarter
  // remains.
  auto rippleVector = [&](const RippleState& r) {
    if (!r.Alive) return Vector4();
    const float remaining = r.Remaining();
    return Vector4(r.Centre.x, r.Centre.y, r.Age * c.rippleSpeed / unit, remaining * remaining * r.Strength);
  };
  // In the order the ids are asked for and put: floor rect, ripple A, ripple B, shape, pulse.
  // Walked in loops, so the frame's code for the compare and the puts is one copy each.
  const std::array<Vector4, 5> pushing{_floorRectValid ? _floorRect : Vector4(), rippleVector(_rippleA),
                                       detail >= 1 ? rippleVector(_rippleB) : Vector4(),
                                       Vector4(c.rippleWidth / unit, c.rippleGain, c.rippleGlow, 0.0f),
                                       Vector4(_flash, c.flashGain, static_cast<float>(detail), 0.0f)};
  // Before the first push the stored vectors are only zeros, and matching them would say nothing
  // about what the renderer holds.
  if (_pushedOnce) {
    std::size_t same = 0;
    while (same < pushing.size() && DistanceSquared(pushing[same], _pushed[same]) <= 1e-10f) ++same;
    if (same == pushing.size()) return;
  }
  // One guard and one line for the five ids, asked for in the same order as ever.
  static const std::array<int, 5> ids{Id(FloorRectProperty), Id(RippleAProperty), Id(RippleBProperty),
                                      Id(RippleShapeProperty), Id(PulseStateProperty)};
  // Changed in place: the same puts as on a copy taken and set back, without the copies.
  engine::PropertyOverrides& block = renderer->EditPropertyOverrides();
  for (std::size_t i = 0; i < ids.size(); ++i) block.SetVector(ids[i], pushing[i]);
  _pushed = pushing;
  _pushedOnce = true;
}

void TileFloorBackground::OnCreate() {
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  _renderer = engine::HandleOf(*renderer);
  // A renderer without a material of its own draws with the floor shader once the shader
  // assets are registered (the window does it); headless nothing is drawn anyway.
  if (!renderer->SharedMaterial() && engine::Shader::Find(FloorShader))
    renderer->SetSharedMaterial(engine::Material::Create(FloorShader));
}

void TileFloorBackground::OnEnable() {
  // Dropping both marks makes the next late update measure and push again, even if nothing has
  // moved.
  _measured = false;
  _measuredSprite.reset();
  _pushedOnce = false;
}

void TileFloorBackground::OnStart() {
  Core::GameServices::Register<ITileFloorSurface>(this);
  _registered = true;
  Core::IEventBus* bus = nullptr;
  if (!listenToGameplay || !Core::GameServices::TryGet(bus)) return;
  (void)Config();  // makes the fallback when no asset is assigned
  // The relay shares ownership of the settings it was built with, so assigning another config
  // later doesn't change its tuning.
  std::shared_ptr<const TileFloorConfig> tuning = config ? config : _fallbackConfig;
  try {
    _relay = std::make_unique<TileFloorImpactRelay>(bus, this, std::move(tuning),
                                                    engine::Handle<engine::Transform>(&Transform(), Owner().GetHandle().Ref()));
  } catch (const std::invalid_argument& missing) {
    // The floor keeps working without gameplay reactions.
    engine::Log::Error(std::string("[TileFloor] The impact relay was not built: missing ") + missing.what() + ".", this);
    _relay.reset();
  }
}

void TileFloorBackground::OnDisable() {
  // Ends the subscriptions at once. The floor stays registered as a surface until it is destroyed,
  // and Reacting turns direct calls away while it is disabled.
  if (_relay) _relay->Dispose();
  _relay.reset();
}

void TileFloorBackground::OnDestroy() {
  ITileFloorSurface* current = nullptr;
  // Unregisters only if this floor is still the current one, so another floor that took over the
  // service keeps it.
  if (_registered && Core::GameServices::TryGet(current) && current == this) Core::GameServices::Unregister<ITileFloorSurface>();
  _registered = false;
  _fallbackConfig.reset();
}

void TileFloorBackground::OnLateUpdate() {
  if (!_renderer) return;
  // Measuring comes first because Push uses the scale it stores. Both results are taken before the
  // test, so a changed rectangle can't short-circuit the advance of the reactions.
  const bool measured = MeasureRect();
  const bool advanced = Advance(engine::Time::DeltaTime());
  if (measured || advanced || !_pushedOnce) Push();
}

}  // namespace Quorvel::Feel::Background
