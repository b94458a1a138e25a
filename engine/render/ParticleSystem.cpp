#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cstddef>
#include <bit>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Lanes.h"

namespace engine {

namespace {

constexpr int ParticleHookOrder = 50;

float Clamp01(float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f; }

// ParticleValue::Evaluate with its constant modes worked out in place, as each new particle
// evaluates several start values. `pick` is a Random::Value(), within 0..1, which Clamp01
// gives back as it is.
inline float StartValue(const ParticleValue& v, float t, float pick) {
  if (v.mode == ParticleValueMode::Constant) return v.constant;
  if (v.mode == ParticleValueMode::TwoConstants) return v.constantMin + (v.constantMax - v.constantMin) * pick;
  return v.Evaluate(t, pick);
}

// ParticleColor::Evaluate the same way for its two plain modes (a tinted palette gives two
// colours); `pick` as above.
inline Color StartColor(const ParticleColor& c, float t, float pick) {
  if (c.mode == ParticleColorMode::Color) return c.color;
  if (c.mode == ParticleColorMode::TwoColors) return LerpUnclamped(c.colorMin, c.colorMax, pick);
  return c.Evaluate(t, pick);
}

}  // namespace

namespace detail {

// Advances the enabled systems once a frame, in the order they were enabled. A system with
// nothing to do (not playing, no particles, no stop action owed) would not change in an
// advance, so it is passed over by its awake mark, kept here by slot, without touching the
// system or its entry (the entries' slots are kept apart, in list order); playing or
// emitting marks it again.
class ParticleUpdater final : public RuntimeExtension {
 public:
  explicit ParticleUpdater(Runtime& rt) : runtime_(rt) {
    hook_ = rt.AddHook(FramePhase::LateUpdate, ParticleHookOrder, [this] { Run(); });
    // Pooled effects are enabled as play asks, so the most at once comes whenever it comes:
    // the lists have room for a busy level's systems from the start, and enabling one then
    // allocates nothing.
    systems_.reserve(ReservedSystems);
    copy_.reserve(ReservedSystems);
    slots_.reserve(ReservedSystems);
    awake_.reserve(ReservedSystems);
    freeSlots_.reserve(ReservedSystems);
    freedInRun_.reserve(ReservedSystems);
  }
  // The runtime tears its objects down before its extensions: no listed system outlives this.
  ~ParticleUpdater() override { runtime_.RemoveHook(hook_); }

  void Add(ParticleSystem& s) {
    BeforeChange();
    if (!running_ && systems_.size() >= sweepAt_) Sweep();
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
      slot = freeSlots_.back();
      freeSlots_.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(awake_.size());
      awake_.push_back(0);
      // Room for every slot to be free at once: removing a system never allocates.
      freeSlots_.reserve(awake_.size());
      freedInRun_.reserve(awake_.size());
    }
    ParticleSystem::State& st = *s.state_;
    if (st.updater) st.updater->Remove(s);
    st.updater = this;
    st.updaterSlot = slot;
    st.markedAwake = s.Awake();
    awake_[slot] = st.markedAwake ? 1 : 0;
    systems_.push_back({HandleOf(s), slot});
    slots_.push_back(slot);
  }

  void Remove(ParticleSystem& s) {
    BeforeChange();
    std::erase_if(systems_, [&](const Entry& e) {
      if (e.system.RawUnchecked() != &s) return false;
      FreeSlot(e.slot);
      return true;
    });
    SyncSlots();
    if (s.state_->updater == this) Unlist(s);
  }

  void Wake(std::uint32_t slot) { awake_[slot] = 1; }

 private:
  struct Entry {
    Handle<ParticleSystem> system;
    std::uint32_t slot = 0;
  };

  static void Unlist(ParticleSystem& s) {
    ParticleSystem::State& st = *s.state_;
    st.updater = nullptr;
    st.markedAwake = false;
  }

  void SyncSlots() {
    slots_.clear();
    for (const Entry& e : systems_) slots_.push_back(e.slot);
  }

  void FreeSlot(std::uint32_t slot) {
    awake_[slot] = 0;
    // Not reused while a run goes on: an entry of the run's copy may still name it.
    (running_ ? freedInRun_ : freeSlots_).push_back(slot);
  }

  // A change of the list during a run: the rest of the run walks the list as it was when
  // the run began and asks every system, as the marks no longer line up with that list.
  void BeforeChange() {
    if (!running_ || copied_) return;
    copy_.assign(systems_.begin(), systems_.end());
    copied_ = true;
  }

  // Entries of systems destroyed without leaving the list; rare, so cleared now and then.
  void Sweep() {
    std::erase_if(systems_, [&](const Entry& e) {
      if (e.system) return false;
      FreeSlot(e.slot);
      return true;
    });
    SyncSlots();
    sweepAt_ = std::max<std::size_t>(32, systems_.size() * 2);
  }

  void Run() {
    running_ = true;
    for (std::size_t i = 0;; ++i) {
      if (!copied_) {
        // Asleep entries passed in one short walk: nothing in it can change the list.
        const std::size_t n = systems_.size();
        const std::uint32_t* const slots = slots_.data();
        const std::uint8_t* const awake = awake_.data();
        while (i < n && !awake[slots[i]]) ++i;
        if (i >= n) break;
      } else if (i >= copy_.size()) {
        break;
      }
      const Entry e = (copied_ ? copy_ : systems_)[i];
      ParticleSystem* s = e.system.Get();
      // IsActiveAndEnabled, the object's part answered from the system's state while the
      // epoch at which it was last seen active stands.
      if (!s || !s->Enabled() || s->DestroyRequested()) continue;
      ParticleSystem::State& st = *s->state_;
      if (const std::uint64_t epoch = Transform::HierarchyEpoch(); st.activeEpoch != epoch) {
        if (!s->Owner().ActiveInHierarchy()) continue;
        st.activeEpoch = epoch;
      }
      s->Advance(s->main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
      if (!s->Awake() && st.updater == this) {
        awake_[st.updaterSlot] = 0;
        st.markedAwake = false;
      }
    }
    running_ = false;
    copied_ = false;
    freeSlots_.insert(freeSlots_.end(), freedInRun_.begin(), freedInRun_.end());
    freedInRun_.clear();
  }

  Runtime& runtime_;
  int hook_ = 0;
  std::vector<Entry> systems_;
  std::vector<std::uint32_t> slots_;  // systems_[i].slot
  std::vector<std::uint8_t> awake_;  // by slot
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> freedInRun_;
  std::vector<Entry> copy_;
  static constexpr std::size_t ReservedSystems = 512;
  std::size_t sweepAt_ = 32;
  bool running_ = false;
  bool copied_ = false;
};

}  // namespace detail

namespace {
using detail::ParticleUpdater;
}  // namespace

// --- values --------------------------------------------------------------------------------

ParticleValue ParticleValue::Between(float min, float max) {
  ParticleValue v;
  v.mode = ParticleValueMode::TwoConstants;
  v.constantMin = min;
  v.constantMax = max;
  return v;
}

ParticleValue ParticleValue::FromCurve(float multiplier, Curve c) {
  ParticleValue v;
  v.mode = ParticleValueMode::Curve;
  v.curveMultiplier = multiplier;
  v.curve = std::move(c);
  return v;
}

ParticleValue ParticleValue::BetweenCurves(float multiplier, Curve min, Curve max) {
  ParticleValue v;
  v.mode = ParticleValueMode::TwoCurves;
  v.curveMultiplier = multiplier;
  v.curveMin = std::move(min);
  v.curveMax = std::move(max);
  return v;
}

float ParticleValue::Evaluate(float t, float pick) const {
  t = Clamp01(t);
  pick = Clamp01(pick);
  switch (mode) {
    case ParticleValueMode::Constant: return constant;
    case ParticleValueMode::TwoConstants: return constantMin + (constantMax - constantMin) * pick;
    case ParticleValueMode::Curve: return curve.Evaluate(t) * curveMultiplier;
    case ParticleValueMode::TwoCurves: {
      const float a = curveMin.Evaluate(t), b = curveMax.Evaluate(t);
      return (a + (b - a) * pick) * curveMultiplier;
    }
  }
  return constant;
}

float ParticleValue::Multiplier() const {
  switch (mode) {
    case ParticleValueMode::Constant: return constant;
    case ParticleValueMode::TwoConstants: return constantMax;
    default: return curveMultiplier;
  }
}

void ParticleValue::SetMultiplier(float value) {
  switch (mode) {
    case ParticleValueMode::Constant: constant = value; return;
    case ParticleValueMode::TwoConstants:
      if (constantMax != 0.0f) {
        constantMin *= value / constantMax;
      } else {
        constantMin = value;
      }
      constantMax = value;
      return;
    default: curveMultiplier = value; return;
  }
}

ParticleColor ParticleColor::Between(const engine::Color& min, const engine::Color& max) {
  ParticleColor c;
  c.mode = ParticleColorMode::TwoColors;
  c.colorMin = min;
  c.colorMax = max;
  return c;
}

ParticleColor ParticleColor::FromGradient(engine::Gradient g) {
  ParticleColor c;
  c.mode = ParticleColorMode::Gradient;
  c.gradient = std::move(g);
  return c;
}

ParticleColor ParticleColor::BetweenGradients(engine::Gradient min, engine::Gradient max) {
  ParticleColor c;
  c.mode = ParticleColorMode::TwoGradients;
  c.gradientMin = std::move(min);
  c.gradientMax = std::move(max);
  return c;
}

ParticleColor ParticleColor::RandomFrom(engine::Gradient g) {
  ParticleColor c;
  c.mode = ParticleColorMode::RandomColor;
  c.gradient = std::move(g);
  return c;
}

Color ParticleColor::Evaluate(float t, float pick) const {
  t = Clamp01(t);
  pick = Clamp01(pick);
  switch (mode) {
    case ParticleColorMode::Color: return color;
    case ParticleColorMode::Gradient: return gradient.Evaluate(t);
    case ParticleColorMode::TwoColors: return LerpUnclamped(colorMin, colorMax, pick);
    case ParticleColorMode::TwoGradients: return LerpUnclamped(gradientMin.Evaluate(t), gradientMax.Evaluate(t), pick);
    case ParticleColorMode::RandomColor: return gradient.Evaluate(pick);
  }
  return color;
}

// --- the system ------------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
  Runtime::Current().Extension<ParticleUpdater>().Add(*this);
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  if (auto* u = Runtime::Current().FindExtension<ParticleUpdater>()) u->Remove(*this);
  State& s = *state_;
  ClearParticles();
  s.playing = false;
  s.emitting = false;
  s.stopActionDue = false;
}

void ParticleSystem::Wake() {
  State& s = *state_;
  if (s.markedAwake || !s.updater) return;
  s.markedAwake = true;
  s.updater->Wake(s.updaterSlot);
}

Random& ParticleSystem::Rng() {
  State& s = *state_;
  if (!s.seeded) {
    s.random.SetSeed(randomSeed != 0 ? randomSeed : static_cast<std::uint64_t>(InstanceId()) * 0x9E3779B97F4A7C15ull);
    s.seeded = true;
  }
  if (s.owedDraws > 0) {
    s.random.Skip(s.owedDraws);
    s.owedDraws = 0;
  }
  return s.random;
}

inline void ParticleSystem::OweDraw() {
  State& s = *state_;
  if (!s.seeded) (void)Rng();  // seeded now, as a drawn pick would have
  ++s.owedDraws;
}

// Inline: every emitting frame asks both rates, and they are nearly always constants.
inline float ParticleSystem::RateAt(const ParticleValue& rate, float cycleT) {
  if (rate.mode != ParticleValueMode::Constant) return rate.Evaluate(cycleT, Rng().Value());
  OweDraw();
  return rate.constant;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  std::vector<ParticleSystem*> all = Owner().GetComponentsInChildren<ParticleSystem>(true);
  // This system first even when the object carries several.
  std::erase(all, this);
  all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::Restart() {
  State& s = *state_;
  s.time = 0.0f;
  s.delayLeft = std::max(0.0f, main.startDelay);
  s.rateCarry = 0.0f;
  s.distanceCarry = 0.0f;
  s.lastPosition = Transform().position();
  s.burstsFired.assign(emission.bursts.size(), 0);
  s.burstsSpent = false;
}

template <class Fn>
void ParticleSystem::ForFamily(bool withChildren, Fn&& fn) {
  // A system on its own needs no list: pooled effects restart each system every play.
  if (!withChildren) {
    fn(this);
    return;
  }
  for (ParticleSystem* p : Family(true)) fn(p);
}

void ParticleSystem::Play(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem* p) {
    State& s = *p->state_;
    if (!s.playing || !s.emitting) p->Restart();
    s.playing = true;
    s.emitting = true;
    s.stopActionDue = false;
    p->Wake();
  });
}

void ParticleSystem::StopSelf(ParticleStopMode mode) {
  State& s = *state_;
  s.emitting = false;
  if (mode == ParticleStopMode::StopEmittingAndClear) ClearParticles();
  Finish();
}

void ParticleSystem::Finish() {
  State& s = *state_;
  if (s.playing && !s.emitting && s.motion.empty()) {
    s.playing = false;
    s.stopActionDue = true;
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopMode mode) {
  ForFamily(withChildren, [mode](ParticleSystem* p) { p->StopSelf(mode); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem* p) { p->ClearParticles(); });
}

inline void ParticleSystem::AddParticle(const Vector3& position, const Vector3& velocity, const Look& look) {
  State& s = *state_;
  std::uint32_t slot;
  if (!s.freeLooks.empty()) {
    slot = s.freeLooks.back();
    s.freeLooks.pop_back();
    s.looks[slot] = look;
  } else {
    slot = static_cast<std::uint32_t>(s.looks.size());
    s.looks.push_back(look);
  }
  s.motion.push_back({position, look.startLifetime, velocity, slot});
}

void ParticleSystem::ClearParticles() {
  State& s = *state_;
  s.motion.clear();
  s.looks.clear();
  s.freeLooks.clear();
  s.plainLooks = true;
}

void ParticleSystem::Emit(int count) {
  const float duration = main.duration > 0.0f ? main.duration : 1.0f;
  EmitParticles(count, state_->time / duration);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
  State& s = *state_;
  const int room = std::max(0, main.maxParticles) - static_cast<int>(s.motion.size());
  count = std::min(count, room);
  if (count <= 0) return;
  const float duration = main.duration > 0.0f ? main.duration : 1.0f;
  const float cycleT = s.time / duration;
  Random& rng = Rng();
  for (int i = 0; i < count; ++i) {
    Look look;
    look.startLifetime = params.startLifetime >= 0.0f ? params.startLifetime
                                                      : main.startLifetime.Evaluate(cycleT, rng.Value());
    if (!(look.startLifetime > 0.0f)) continue;
    look.startSize = look.size = params.startSize;
    look.startColor = look.color = params.startColor;
    AddParticle(params.position, params.velocity, look);
  }
  if (!s.motion.empty()) Wake();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  auto alive = [](const ParticleSystem& p) { return p.state_->playing || !p.state_->motion.empty(); };
  if (alive(*this)) return true;
  if (!withChildren) return false;
  for (const ParticleSystem* p : Owner().GetComponentsInChildren<ParticleSystem>(true)) {
    if (alive(*p)) return true;
  }
  return false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == ParticleSpace::World ? p.position : Transform().TransformPoint(p.position);
}

namespace {
// Every axis +0 exactly (not -0).
inline bool AllPlusZero(const Vector3& v) {
  return std::bit_cast<std::uint32_t>(v.x) == 0u && std::bit_cast<std::uint32_t>(v.y) == 0u &&
         std::bit_cast<std::uint32_t>(v.z) == 0u;
}

// Every axis finite and not zero (of either sign): its bits without the sign lie in
// 1 .. the largest finite float. Without branches, as each new particle asks it.
inline bool FiniteNonZero(const Vector3& v) {
  auto one = [](float c) { return static_cast<unsigned>((std::bit_cast<std::uint32_t>(c) & 0x7FFFFFFFu) - 1u < 0x7F7FFFFFu); };
  return (one(v.x) & one(v.y) & one(v.z)) != 0u;
}

// A turn by `q` gives back such a vector unchanged when q has no axis part (each ±0) and a
// finite w: both cross products are zeros, and adding a zero changes no non-zero value.
inline bool NoAxisPart(const Quaternion& q) {
  auto zero = [](float c) { return static_cast<unsigned>((std::bit_cast<std::uint32_t>(c) & 0x7FFFFFFFu) == 0u); };
  return (zero(q.x) & zero(q.y) & zero(q.z) & static_cast<unsigned>(std::isfinite(q.w))) != 0u;
}

// A uniform pick of the distance from the centre (as a fraction of the radius) within the
// outer `thickness` of a disc (dims 2) or ball (dims 3): uniform by area or volume.
float ShellFraction(float u, int dims, float thickness) {
  const float t = std::clamp(thickness, 0.0f, 1.0f);
  const float inner = 1.0f - t;
  if (dims == 2) return std::sqrt(inner * inner + u * (1.0f - inner * inner));
  const float inner3 = inner * inner * inner;
  return std::cbrt(inner3 + u * (1.0f - inner3));
}
}  // namespace

void ParticleSystem::EmitParticles(int count, float cycleT) {
  State& s = *state_;
  const int room = std::max(0, main.maxParticles) - static_cast<int>(s.motion.size());
  count = std::min(count, room);
  if (count <= 0) return;
  Random& rng = Rng();
  // No turn at all (every angle +0) is the identity, as Euler would build it bit for bit.
  const bool unturned = AllPlusZero(shape.rotation);
  const Quaternion turn = unturned ? Quaternion() : Quaternion::Euler(shape.rotation);
  // Taken once: nothing in the loop changes the settings or the transform, and the random
  // draws in between would otherwise make each particle read them again.
  const bool shaped = shape.enabled;
  const ParticleShape kind = shape.shape;
  const float radius = shape.radius, thickness = shape.radiusThickness;
  const Vector3 shapeAt = shape.position, shapeScale = shape.scale;
  // A shape left where it is (no turn, no offset, scale one) gives back every position and
  // direction whose axes are all finite and non-zero unchanged: the scale multiplies by one,
  // the turn and the offset add zeros. Others still take the operations.
  const bool inPlace = unturned && shapeAt == Vector3() && shapeScale == Vector3(1.0f, 1.0f, 1.0f);
  const bool world = main.simulationSpace == ParticleSpace::World;
  engine::Transform& tr = Transform();
  // What TransformDirection turns by; what TransformPoint applies is read at the first
  // particle that needs it and kept, as the draws do not move the object.
  const Quaternion rotation = world ? tr.rotation() : Quaternion();
  const bool unrotated = NoAxisPart(rotation);
  Matrix4x4 toWorld;
  bool toWorldRead = false;
  const ParticleColor& startColor = main.startColor;
  for (int i = 0; i < count; ++i) {
    Vector3 pos, dir = Vector3::forward();
    if (shaped) {
      switch (kind) {
        case ParticleShape::Point: break;
        case ParticleShape::Sphere:
          if (thickness >= 1.0f) {
            pos = Vector3(rng.InsideUnitSphere() * radius);
            dir = pos.sqrMagnitude() > 0.0f ? pos.normalized() : rng.OnUnitSphere();
          } else {
            dir = rng.OnUnitSphere();
            pos = Vector3(dir * (radius * ShellFraction(rng.Value(), 3, thickness)));
          }
          break;
        case ParticleShape::Box: {
          // Separate statements: the order a call's arguments are evaluated in differs between
          // compilers. The last axis first, as the looks were made.
          const float z = rng.Value() - 0.5f, y = rng.Value() - 0.5f, x = rng.Value() - 0.5f;
          pos = Vector3(x, y, z);
          break;
        }
        case ParticleShape::Circle: {
          if (thickness >= 1.0f) {
            const Vector2 c = rng.InsideUnitCircle();
            pos = Vector3(c.x * radius, c.y * radius, 0.0f);
            dir = c.sqrMagnitude() > 0.0f ? Vector3(c.x, c.y, 0.0f).normalized() : Vector3::up();
            break;
          }
          const float angle = rng.Value() * 6.28318530718f;
          dir = Vector3(std::cos(angle), std::sin(angle), 0.0f);
          pos = Vector3(dir * (radius * ShellFraction(rng.Value(), 2, thickness)));
          break;
        }
        case ParticleShape::Rectangle: {
          const float y = rng.Value() - 0.5f, x = rng.Value() - 0.5f;
          pos = Vector3(x, y, 0.0f);
          break;
        }
      }
      if (!(inPlace && FiniteNonZero(pos) && FiniteNonZero(dir))) {
        pos = Vector3(shapeAt + turn * Vector3::Scale(pos, shapeScale));
        dir = turn * dir;
      }
    }
    Look look;
    look.startLifetime = StartValue(main.startLifetime, cycleT, rng.Value());
    if (!(look.startLifetime > 0.0f)) continue;
    Vector3 velocity = Vector3(dir * StartValue(main.startSpeed, cycleT, rng.Value()));
    Vector3 position = pos;
    if (world) {
      // TransformPoint's operations.
      if (!toWorldRead) {
        toWorld = tr.localToWorldMatrix();
        toWorldRead = true;
      }
      const glm::vec4 r = toWorld * glm::vec4(pos.x, pos.y, pos.z, 1.0f);
      position = Vector3(r.x, r.y, r.z);
      if (!(unrotated && FiniteNonZero(velocity))) velocity = Vector3(rotation * velocity);
    }
    look.startSize = look.size = StartValue(main.startSize, cycleT, rng.Value());
    // One colour ignores its pick, which is drawn all the same.
    const float colorPick = rng.Value();
    look.startColor = look.color = StartColor(startColor, cycleT, colorPick);
    AddParticle(position, velocity, look);
  }
  if (!s.motion.empty()) Wake();
}

void ParticleSystem::RunBursts(float cycleT) {
  State& s = *state_;
  s.burstsFired.resize(emission.bursts.size(), 0);
  bool spent = true;
  for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
    const ParticleBurst& b = emission.bursts[i];
    const float interval = std::max(b.repeatInterval, 1e-4f);
    int& fired = s.burstsFired[i];
    while ((b.cycleCount <= 0 || fired < b.cycleCount) && b.time + static_cast<float>(fired) * interval <= s.time) {
      ++fired;
      if (b.probability < 1.0f && Rng().Value() > b.probability) continue;
      const float n = b.count.Evaluate(cycleT, Rng().Value());
      EmitParticles(static_cast<int>(std::lround(std::max(0.0f, n))), cycleT);
    }
    spent = spent && b.cycleCount > 0 && fired >= b.cycleCount;
  }
  s.burstsSpent = spent;
  s.spentBursts = static_cast<std::uint32_t>(emission.bursts.size());
}

void ParticleSystem::Advance(float dt) {
  static_assert(offsetof(Motion, remainingLifetime) == 12 && offsetof(Motion, velocity) == 16 &&
                    offsetof(Motion, look) == 28 && sizeof(Motion) == 32,
                "an advance moves a particle's two 16-byte halves whole");
  State& s = *state_;
  dt = std::isfinite(dt) ? std::max(0.0f, dt * std::max(0.0f, main.simulationSpeed)) : 0.0f;

  // The living particles.
  if (!s.motion.empty()) {
    const float pull = Gravity * main.gravityModifier;
    const bool world = main.simulationSpace == ParticleSpace::World;
    // The same for every particle: the fall of this step, down times the pull (turned into the
    // object's space when local) times dt.
    const Vector3 gravity = Vector3(Vector3::down() * pull);
    const Vector3 fall = world ? gravity : Transform().InverseTransformDirection(gravity);
    const Float4 fallStep = Float4::Load3(&fall.x) * Float4::Splat(dt), dt4 = Float4::Splat(dt);
    // One pass in place, the survivors moved down in order.
    Motion* const all = s.motion.data();
    Motion* out = all;
    for (const Motion *in = all, *const end = all + s.motion.size(); in != end; ++in) {
      const std::uint32_t look = in->look;
      const float left = in->remainingLifetime - dt;
      if (left <= 0.0f) {
        s.freeLooks.push_back(look);
        continue;
      }
      // The velocity without the slot (its fourth lane zero), the position with the lifetime:
      // each half is stored whole, the lifetime and the slot then written over the fourth lanes.
      const Float4 velocity = Float4::Load3(&in->velocity.x) + fallStep;
      const Float4 position = Float4::Load(&in->position.x) + velocity * dt4;
      // `out` never passes `in`, which was read whole.
      position.Store(&out->position.x);
      out->remainingLifetime = left;
      velocity.Store(&out->velocity.x);
      out->look = look;
      ++out;
    }
    const auto kept = static_cast<std::size_t>(out - all);
    // The survivors' looks; the module switches are read once, as nothing in the pass can
    // change them. Without the modules a look is its start values; looks already so are left
    // alone (a new particle starts so, and size times one is the size).
    const bool sizeOn = sizeOverLifetime.enabled, colorOn = colorOverLifetime.enabled;
    if (sizeOn || colorOn || !s.plainLooks) {
      Look* const looks = s.looks.data();
      for (const Motion *p = all, *const end = out; p != end; ++p) {
        Look& l = looks[p->look];
        if (sizeOn || colorOn) {
          const float age = 1.0f - p->remainingLifetime / l.startLifetime;
          l.size = l.startSize * (sizeOn ? sizeOverLifetime.curve.Evaluate(age) : 1.0f);
          l.color = colorOn ? l.startColor * colorOverLifetime.gradient.Evaluate(age) : l.startColor;
        } else {
          l.size = l.startSize * 1.0f;
          l.color = l.startColor;
        }
      }
    }
    // Only ever shrinks: the end is cut without resize's path for growing.
    s.motion.erase(s.motion.begin() + static_cast<std::ptrdiff_t>(kept), s.motion.end());
    s.plainLooks = !(sizeOn || colorOn);
    if (kept == 0) ClearParticles();
  }

  // New ones. A system that does not emit needs no position: playing again restarts it,
  // which takes the position afresh.
  if (s.playing && s.emitting) {
    const Vector3 here = Transform().position();
    float step = dt;
    if (s.delayLeft > 0.0f) {
      s.delayLeft -= step;
      step = s.delayLeft < 0.0f ? -s.delayLeft : 0.0f;
      if (s.delayLeft < 0.0f) s.delayLeft = 0.0f;
    }
    const float duration = main.duration > 0.0f ? main.duration : 1e-3f;
    if (s.delayLeft <= 0.0f) {
      s.time += step;
      // A frame far longer than the cycle replays at most this many cycles.
      for (int cycles = 0;; ++cycles) {
        const float cycleT = std::min(s.time, duration) / duration;
        if (emission.enabled) {
          s.rateCarry += std::max(0.0f, RateAt(emission.rateOverTime, cycleT)) * step;
          // Not moved: no particle is due over distance, whatever the rate, so it is not read.
          if (const float moved = Vector3::Distance(here, s.lastPosition); moved != 0.0f) {
            s.distanceCarry += std::max(0.0f, RateAt(emission.rateOverDistance, cycleT)) * moved;
          } else {
            OweDraw();
          }
          const float whole = std::floor(s.rateCarry) + std::floor(s.distanceCarry);
          s.rateCarry -= std::floor(s.rateCarry);
          s.distanceCarry -= std::floor(s.distanceCarry);
          if (const int n = static_cast<int>(whole); n > 0) EmitParticles(n, cycleT);
          // Spent bursts fire nothing more this cycle; a burst added or removed is seen at once.
          if (!s.burstsSpent || s.spentBursts != emission.bursts.size()) RunBursts(cycleT);
        }
        step = 0.0f;
        s.lastPosition = here;
        if (s.time < duration) break;
        if (!main.looping) {
          s.emitting = false;
          break;
        }
        s.time -= duration;
        if (cycles >= 64) s.time = std::fmod(s.time, duration);
        s.burstsFired.assign(emission.bursts.size(), 0);
        s.burstsSpent = false;
      }
    } else {
      s.lastPosition = here;  // each cycle above keeps it
    }
  }

  Finish();
  if (!s.stopActionDue) return;
  s.stopActionDue = false;
  switch (main.stopAction) {
    case ParticleStopAction::None: break;
    case ParticleStopAction::Disable: Owner().SetActive(false); break;
    case ParticleStopAction::Destroy: Object::Destroy(Owner()); break;
    case ParticleStopAction::Callback:
      for (IParticleSystemStopped* target : Owner().GetComponents<IParticleSystemStopped>()) {
        const auto* context = dynamic_cast<const Component*>(target);
        Runtime::Guard(context, [target] { target->OnParticleSystemStopped(); });
      }
      break;
  }
}

Bounds ParticleSystemRenderer::WorldBounds() const {
  const ParticleSystem* system = GetComponent<ParticleSystem>();
  Bounds b;
  b.center = Transform().position();
  if (!system || system->ParticleCount() == 0) return b;
  const ParticleSystem::State& s = *system->state_;
  const bool world = system->main.simulationSpace == ParticleSpace::World;
  bool first = true;
  for (const ParticleSystem::Motion& p : s.motion) {
    Bounds one;
    one.center = world ? p.position : system->Transform().TransformPoint(p.position);
    one.extents = Vector3(std::fabs(s.looks[p.look].size) * 0.5f);
    if (first) {
      b = one;
      first = false;
    } else {
      b.Encapsulate(one);
    }
  }
  return b;
}

}  // namespace engine
