#pragma once
// Our particle system: emission over time and over distance travelled, bursts, a shape
// to emit from, start values that may be ranges, curves or gradients, and a simple
// simulation (position, velocity, gravity, lifetime, size and colour over the lifetime).
// Systems advance once a frame after the late calls, on scaled frame time unless
// `main.useUnscaledTime`; gravity is (0, -9.81, 0) times `main.gravityModifier`.
//
// A system plays from Play() until it is stopped and its last particle died; then it is
// stopped and its stop action runs during the next advance (disable the object, destroy
// it, or call IParticleSystemStopped on its components). Emit() adds particles at once,
// playing or not. Disabling the component clears it without a stop action.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Random.h"
#include "engine/math/Vector.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace detail {
class ParticleUpdater;
}

enum class ParticleValueMode { Constant = 0, TwoConstants = 1, Curve = 2, TwoCurves = 3 };

// A start value or rate: a constant, a random pick between two constants, a curve over
// the system's cycle (0..1) times a multiplier, or a random pick between two curves.
struct ParticleValue {
  ParticleValueMode mode = ParticleValueMode::Constant;
  float constant = 0.0f;
  float constantMin = 0.0f;
  float constantMax = 0.0f;
  Curve curve;
  Curve curveMin;
  Curve curveMax;
  float curveMultiplier = 1.0f;

  ParticleValue() = default;
  ParticleValue(float value) : constant(value) {}  // implicit: a number reads as a constant
  static ParticleValue Between(float min, float max);
  static ParticleValue FromCurve(float multiplier, Curve c);
  static ParticleValue BetweenCurves(float multiplier, Curve min, Curve max);

  // `t` is the cycle position (0..1), `pick` the random blend (0..1) between the two ends.
  float Evaluate(float t, float pick) const;
  // The constant (Constant), the larger constant (TwoConstants) or the curve multiplier.
  float Multiplier() const;
  // Sets what Multiplier() reads; two constants are both scaled to keep their ratio.
  void SetMultiplier(float value);

  bool operator==(const ParticleValue&) const = default;
};

enum class ParticleColorMode { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3, RandomColor = 4 };

struct ParticleColor {
  ParticleColorMode mode = ParticleColorMode::Color;
  engine::Color color = engine::Color::white();
  engine::Color colorMin = engine::Color::white();
  engine::Color colorMax = engine::Color::white();
  engine::Gradient gradient;
  engine::Gradient gradientMin;
  engine::Gradient gradientMax;

  ParticleColor() = default;
  ParticleColor(const engine::Color& c) : color(c) {}  // implicit: a colour reads as one colour
  static ParticleColor Between(const engine::Color& min, const engine::Color& max);
  static ParticleColor FromGradient(engine::Gradient g);
  static ParticleColor BetweenGradients(engine::Gradient min, engine::Gradient max);
  static ParticleColor RandomFrom(engine::Gradient g);

  engine::Color Evaluate(float t, float pick) const;
  bool operator==(const ParticleColor&) const = default;
};

enum class ParticleStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleStopMode { StopEmitting = 0, StopEmittingAndClear = 1 };
enum class ParticleSpace { Local = 0, World = 1 };
enum class ParticleShape { Point = 0, Sphere = 1, Box = 2, Circle = 3, Rectangle = 4 };

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  ParticleValue count{30.0f};
  int cycleCount = 1;  // 0: every interval for the rest of the cycle
  float repeatInterval = 0.01f;
  float probability = 1.0f;
};

// Implemented by components next to a system whose stop action is Callback.
class IParticleSystemStopped {
 public:
  virtual ~IParticleSystemStopped() = default;
  virtual void OnParticleSystemStopped() = 0;
};

// Kept on a cache-line boundary so that the members below fall on the lines chosen for them.
class alignas(64) ParticleSystem : public Component {
 public:
  static constexpr float Gravity = 9.81f;

  // The settings every advance reads come first in each block (and the blocks in the order
  // an advance reads them), so a frame's advance touches few cache lines of a system.
  struct MainSettings {
    float simulationSpeed = 1.0f;
    float gravityModifier = 0.0f;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool useUnscaledTime = false;
    bool looping = true;
    float duration = 5.0f;
    ParticleStopAction stopAction = ParticleStopAction::None;
    float startDelay = 0.0f;
    int maxParticles = 1000;
    bool playOnAwake = true;
    ParticleValue startLifetime{5.0f};
    ParticleValue startSpeed{5.0f};
    ParticleValue startSize{1.0f};
    ParticleColor startColor;
  };
  struct EmissionSettings {
    bool enabled = true;
    std::vector<ParticleBurst> bursts;
    ParticleValue rateOverTime{10.0f};      // particles per second
    ParticleValue rateOverDistance{0.0f};   // particles per world unit moved
  };
  // Emitting positions: a unit shape (sphere and circle of `radius`, box of side 1 and
  // flat rectangle of side 1 in the xy plane around the origin) scaled, turned (Euler
  // degrees) and moved. Particles leave along the shape's outward direction (+z for a
  // point, a box or a rectangle). `radiusThickness` is the emitting part of a sphere's or
  // circle's radius measured inwards: 0 the surface (rim) only, 1 the whole volume (disc).
  struct ShapeSettings {
    bool enabled = true;
    ParticleShape shape = ParticleShape::Sphere;
    float radius = 1.0f;
    float radiusThickness = 1.0f;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale{1.0f, 1.0f, 1.0f};
  };
  // The switches last: with the main block's first settings, which follow, an advance
  // reads them from one or two lines.
  struct ColorOverLifetime {
    Gradient gradient;
    bool enabled = false;
  };
  struct SizeOverLifetime {
    Curve curve = Curve::Constant(0.0f, 1.0f, 1.0f);
    bool enabled = false;
  };

  // One particle with explicit start values, in the simulation space; the shape is not
  // applied. Lifetime follows the main module unless given.
  struct EmitParams {
    Vector3 position;
    Vector3 velocity;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float startLifetime = -1.0f;  // below 0: the main module's start lifetime
  };

  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float startLifetime = 0.0f;
    float remainingLifetime = 0.0f;
    float startSize = 0.0f;
    float size = 0.0f;
    Color startColor;
    Color color;
  };

  // The particles as records, newest last (assembled from the system's split storage).
  class ParticleList;

  // The seed starts a line, so that the colour module's switch, the size module and the main
  // block's first settings (what every advance reads) share the next line.
  alignas(64) std::uint64_t randomSeed = 0;  // 0: derived from the component's instance id
  ColorOverLifetime colorOverLifetime;
  SizeOverLifetime sizeOverLifetime;
  MainSettings main;
  EmissionSettings emission;
  ShapeSettings shape;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopMode mode = ParticleStopMode::StopEmitting);
  void Clear(bool withChildren = true);
  void Emit(int count);
  // Adds `count` copies of one explicitly given particle (within maxParticles).
  void Emit(const EmitParams& params, int count = 1);

  bool IsPlaying() const { return state_->playing; }
  bool IsEmitting() const { return state_->playing && state_->emitting; }
  bool IsStopped() const { return !state_->playing && state_->motion.empty(); }
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return static_cast<int>(state_->motion.size()); }
  float PlaybackTime() const { return state_->time; }  // seconds into the current cycle
  ParticleList Particles() const;
  // A particle's position in world space.
  Vector3 WorldPosition(const Particle& p) const;

  // One simulation step of `dt` seconds (before the simulation speed); the runtime calls
  // it once a frame. Public so tests and tools can step by hand.
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::ParticleUpdater;
  friend class ParticleSystemRenderer;

  // A particle is split in two: what every advance reads and writes (motion, lifetime left)
  // in one dense array, and what only a draw or the over-lifetime modules read (the look)
  // in slots that never move, so an advance streams 32 bytes a particle instead of 72.
  // Two 16-byte halves, the position with the lifetime left and the velocity with the look's
  // slot, so an advance moves a particle with a few four-wide operations.
  struct Motion {
    Vector3 position;
    float remainingLifetime = 0.0f;
    Vector3 velocity;
    std::uint32_t look = 0;  // slot in `looks`
  };
  struct Look {
    float startLifetime = 0.0f;
    float startSize = 0.0f;
    float size = 0.0f;
    Color startColor;
    Color color;
  };

  // What every advance of a listed system reads comes first, within one line; an emitting
  // advance adds the next line.
  struct State {
    std::vector<Motion> motion;  // newest last
    // The hierarchy epoch at which the object was last seen active (0: not yet): activity
    // changes only with the epoch, so while it stands the updater need not read the object.
    std::uint64_t activeEpoch = 0;
    bool markedAwake = false;
    bool playing = false;
    bool emitting = false;
    bool stopActionDue = false;
    // Every listed particle's size and colour are its start ones (the last advance ran
    // without the over-lifetime modules): such an advance need not touch the looks.
    bool plainLooks = true;
    bool seeded = false;
    // Every burst of the cycle has fired all its cycles (none repeats for ever): while the
    // list keeps `spentBursts` entries an advance need not read the bursts.
    bool burstsSpent = false;
    float time = 0.0f;
    float delayLeft = 0.0f;
    float rateCarry = 0.0f;
    // Random picks taken but not yet drawn (a constant rate needs none): drawn before the
    // next pick, so the sequence stays as if each had been drawn at once.
    std::uint32_t owedDraws = 0;
    float distanceCarry = 0.0f;
    std::uint32_t spentBursts = 0;
    // Where the updater keeps this system's awake mark; none while not listed. Read when the
    // system wakes or falls asleep.
    detail::ParticleUpdater* updater = nullptr;
    std::uint32_t updaterSlot = 0;
    Vector3 lastPosition;
    std::vector<int> burstsFired;
    std::vector<Look> looks;
    std::vector<std::uint32_t> freeLooks;
    Random random;
  };

  std::vector<ParticleSystem*> Family(bool withChildren);
  template <class Fn>
  void ForFamily(bool withChildren, Fn&& fn);
  void StopSelf(ParticleStopMode mode);
  void Restart();
  void EmitParticles(int count, float cycleT);
  void RunBursts(float cycleT);
  // A rate's value at `cycleT`; a constant's random pick is only owed.
  float RateAt(const ParticleValue& rate, float cycleT);
  // One random pick taken without its value.
  void OweDraw();
  void Finish();
  // Playing, holding particles or owing a stop action: an advance can change something.
  bool Awake() const { return state_->playing || !state_->motion.empty() || state_->stopActionDue; }
  // Appends one particle (newest last).
  void AddParticle(const Vector3& position, const Vector3& velocity, const Look& look);
  void ClearParticles();
  // Tells the updater that this system has work again.
  void Wake();
  Random& Rng();

  // On a line of its own start: the part every advance reads fits in that line.
  alignas(64) Fresh<State> state_;
};

class ParticleSystem::ParticleList {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Particle;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Particle;

    iterator() = default;
    iterator(const Motion* m, const Look* looks) : m_(m), looks_(looks) {}
    Particle operator*() const { return Make(*m_, looks_[m_->look]); }
    iterator& operator++() {
      ++m_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++m_;
      return before;
    }
    bool operator==(const iterator& o) const { return m_ == o.m_; }

   private:
    const Motion* m_ = nullptr;
    const Look* looks_ = nullptr;
  };

  explicit ParticleList(const State& s) : s_(&s) {}
  std::size_t size() const { return s_->motion.size(); }
  bool empty() const { return s_->motion.empty(); }
  iterator begin() const { return {s_->motion.data(), s_->looks.data()}; }
  iterator end() const { return {s_->motion.data() + s_->motion.size(), s_->looks.data()}; }
  Particle operator[](std::size_t i) const { return Make(s_->motion[i], s_->looks[s_->motion[i].look]); }
  Particle front() const { return (*this)[0]; }
  Particle back() const { return (*this)[size() - 1]; }

 private:
  static Particle Make(const Motion& m, const Look& l) {
    Particle p;
    p.position = m.position;
    p.velocity = m.velocity;
    p.startLifetime = l.startLifetime;
    p.remainingLifetime = m.remainingLifetime;
    p.startSize = l.startSize;
    p.size = l.size;
    p.startColor = l.startColor;
    p.color = l.color;
    return p;
  }
  const State* s_;
};

inline ParticleSystem::ParticleList ParticleSystem::Particles() const { return ParticleList(*state_); }

// Draws the particles of the system on the same object.
class ParticleSystemRenderer : public Renderer {
 public:
  // The live particles' box, grown by half the largest size; a zero box at the object's
  // position without particles.
  Bounds WorldBounds() const override;
};

}  // namespace engine
