/*
 * Plays tweens and sequences by moving each to an absolute position on its own timeline. Advance
 * adds the frame time and calls GoTo, which handles the delay, captures start values once, picks
 * loop and fraction, lets the subclass write its value through Evaluate and fires the callbacks. A
 * sequence's Evaluate moves its children with the same GoTo, so nesting works at any depth. User
 * code may kill or complete a tween in the middle of a move, so the killed flag is tested again
 * after such calls and completion is postponed while a move is running.
 */
#include "engine/tweens/TweenCore.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <random>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine::detail {

namespace {

// Sequence times closer than this are one instant: seconds arrive as floats, and
// 1.2f + 0.3f should meet a callback placed at 1.5f.
constexpr double TimeEpsilon = 1e-6;
// A single move plays out at most this many whole loops of a sequence; beyond that it
// jumps, so a huge step cannot stall the frame.
constexpr int MaxLoopsPerMove = 64;

int LoopIndex(double loops) {
  // Parity matters for yoyo; 2^30 keeps it while staying in range.
  constexpr double Wrap = 1073741824.0;
  // Converting a larger double to int would be undefined; wrapped, 2^30 + 3 becomes 3, which is
  // just as odd.
  return static_cast<int>(loops < Wrap ? loops : std::fmod(loops, Wrap));
}

}  // namespace

// --- timeline --------------------------------------------------------------------------------

double TweenCore::Total() const {
  // Tested before the loop count, so an endless tween without length still has a finite end. With
  // delay 1, duration 0.5 and three loops the total is 2.5.
  if (duration <= 0.0) return delay;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return delay + duration * std::max(loops, 1);
}

const TweenCore& TweenCore::Root() const {
  const TweenCore* t = this;
  while (t->parent) t = t->parent;
  return *t;
}

float TweenCore::EaseAt(double t) const {
  if (curve) return curve(static_cast<float>(t));
  return EvaluateEase(ease, static_cast<float>(t), overshoot);
}

// Looks for a living object to attach log entries to: the outermost sequence's binding first, then
// this tween's guard, then the outermost guard. Null means that none is left.
const ILogContext* TweenCore::Context() const {
  const TweenCore& root = Root();
  if (root.bound) {
    if (Component* c = root.boundComponent.Get()) return c;
    if (Object* o = root.boundObject.Get()) return o;
  }
  if (guarded) {
    if (Object* o = guard.Get()) return o;
  }
  if (root.guarded) {
    if (Object* o = root.guard.Get()) return o;
  }
  return nullptr;
}

void TweenCore::Fire(const Action<>& callback) const {
  if (!callback.IsAlive()) return;
  Runtime::Guard(Context(), [&callback] { callback(); });
}

bool TweenCore::BindingHolds() const {
  if (guarded) {
    const Object* o = guard.Get();
    if (!o || o->DestroyRequested()) return false;
  }
  if (!bound) return true;
  // The raw pointer tells that a component was bound even when it no longer exists; Get then gives
  // null and the binding fails, instead of falling through to the unused object handle.
  if (boundComponent.RawUnchecked()) {
    const Component* c = boundComponent.Get();
    if (!c || c->DestroyRequested() || c->Owner().DestroyRequested()) return false;
    return bindMode != BindMode::KillOnDisable || c->IsActiveAndEnabled();
  }
  const Object* o = boundObject.Get();
  if (!o || o->DestroyRequested()) return false;
  return bindMode != BindMode::KillOnDisable || o->ActiveInHierarchy();
}

void TweenCore::GoTo(double to) {
  if (killed) return;
  if (guarded) {
    const Object* o = guard.Get();
    if (!o || o->DestroyRequested()) {
      Kill();
      return;
    }
  }
  // Counts nested moves of this tween, so a Complete called from a callback knows that it has to
  // wait.
  ++busy;
  const double total = Total();
  const bool finite = total < std::numeric_limits<double>::infinity();
  if (to > total) to = total;

  auto failed = [this] {
    // A throwing getter or setter would throw every frame: the tween ends.
    Log::Exception(std::current_exception(), Context());
    Kill();
  };

  if (to < delay) {
    position = std::max(to, 0.0);
    // Going back before the delay undoes the values but leaves started set: the captured start is
    // kept and WhenStarted does not fire again.
    if (started) {
      complete = false;
      try {
        Rewind();
      } catch (...) {
        failed();
      }
    }
  } else {
    position = to;
    bool go = true;
    if (!started) {
      // Set before Capture and the callback, so a nested move caused by either does not capture a
      // second time.
      started = true;
      try {
        Capture();
      } catch (...) {
        failed();
        go = false;
      }
      if (go) Fire(onStarted);
      go = go && !killed;
    }
    if (go) {
      // The end is pinned to the last loop at fraction 1, where plain division would give the
      // start of a loop too many. With delay 0.5, duration 2 and three loops, 5.0 is loop 2 at
      // 0.25, and 6.5 is loop 2 at 1.
      const bool atEnd = finite && to >= total;
      int loop = 0;
      double frac = 1.0;
      if (duration > 0.0) {
        if (atEnd) {
          loop = std::max(loops, 1) - 1;
        } else {
          const double local = (to - delay) / duration;
          const double whole = std::floor(local);
          loop = LoopIndex(whole);
          frac = local - whole;
        }
      }
      // A child moved back from its end may finish again, and then WhenCompleted fires again.
      if (!atEnd) complete = false;
      try {
        Evaluate(loop, frac);
      } catch (...) {
        failed();
      }
      if (!killed) Fire(onUpdated);
      if (!killed && atEnd && !complete) {
        // Set before the callback, so that the handle already reads as complete inside it and a
        // nested move does not fire it twice.
        complete = true;
        Fire(onCompleted);
      }
    }
  }
  --busy;
  // Only the outermost move carries out a postponed Complete, and it clears the flag first so the
  // move started by Complete does not repeat it.
  if (busy == 0 && pendingComplete && !killed) {
    pendingComplete = false;
    Complete();
  }
}

void TweenCore::Advance(double dt) {
  if (killed) return;
  GoTo(position + std::max(dt, 0.0));
  // A child stays alive at its end, because its sequence may rewind or replay it.
  if (complete && !killed && !parent) Kill();
}

// Makes an endless tween finite by ending it with the loop in progress: without delay, at position
// 5 and duration 2, two loops are done, so loops becomes 3 and the end 6.
void TweenCore::FinishCurrentLoop() {
  int current = 0;
  if (started && duration > 0.0 && position > delay) current = LoopIndex(std::floor((position - delay) / duration));
  loops = current + 1;
}

void TweenCore::Complete() {
  if (killed) return;
  if (busy > 0) {
    pendingComplete = true;
    return;
  }
  if (!complete) {
    if (Endless()) FinishCurrentLoop();
    GoTo(Total());
  }
  if (!killed && !parent) Kill();
}

void TweenCore::Kill() {
  if (killed) return;
  // Set before anything is called, so a Kill from a child's or this tween's callback returns at
  // once. Children end first, and their WhenKilled runs before the parent's.
  killed = true;
  pendingComplete = false;
  KillChildren();
  Fire(onKilled);
}

// Drops the stored functions and whatever they captured. A callback holding a handle to its own
// tween would otherwise keep the core alive through a shared_ptr cycle.
void TweenCore::ReleaseResources() {
  onStarted = nullptr;
  onUpdated = nullptr;
  onCompleted = nullptr;
  onKilled = nullptr;
  curve = nullptr;
  released = true;
}

// --- rotation --------------------------------------------------------------------------------

namespace {

// Into (-180, 180], so a read-back 359.99997 counts as a hair below 0.
float Wrapped(float degrees) {
  // fmod keeps the sign, so the result needs at most one turn of correction: 270 becomes -90, and
  // -180 becomes 180.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace

void RotateCore::Capture() {
  fromQ_ = getter_().normalized();
  const Vector3 e = fromQ_.eulerAngles();
  fromEuler_ = Vector3(Wrapped(e.x), Wrapped(e.y), Wrapped(e.z));
  toEuler_ = relative ? Vector3(fromEuler_ + endParam_) : endParam_;
  toQ_ = Quaternion::Euler(toEuler_);
}

void RotateCore::Evaluate(int loop, double frac) {
  const float e = EaseAt(Directed(loop, frac));
  if (mode_ == RotateMode::Shortest) {
    // glm::slerp takes the shorter arc, so the sign of either quaternion does not matter.
    setter_(Quaternion(glm::slerp(static_cast<const glm::quat&>(fromQ_), static_cast<const glm::quat&>(toQ_), e)));
  } else {
    setter_(Quaternion::Euler(Vector3(fromEuler_ + (toEuler_ - fromEuler_) * e)));
  }
}

void RotateCore::ReleaseResources() {
  getter_ = nullptr;
  setter_ = nullptr;
  TweenCore::ReleaseResources();
}

// --- punch -----------------------------------------------------------------------------------

float PunchCore::Wave(float t, int vibrato, float elasticity) {
  if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
  constexpr float TwoPi = 6.2831853071795864769f;
  // Counts full sine periods, whose negative halves shrink by elasticity while the whole fades
  // linearly. With one swing and elasticity 0.5, t = 0.25 gives 0.75 and t = 0.75 gives -0.125.
  const float swings = static_cast<float>(std::max(vibrato, 1));
  float s = std::sin(TwoPi * swings * t);
  if (s < 0.0f) s *= std::clamp(elasticity, 0.0f, 1.0f);
  return (1.0f - t) * s;
}

void PunchCore::Evaluate(int loop, double frac) {
  const float w = Wave(EaseAt(Directed(loop, frac)), vibrato_, elasticity_);
  setter_(Vector3(from_ + strength_ * w));
}

void PunchCore::ReleaseResources() {
  getter_ = nullptr;
  setter_ = nullptr;
  TweenCore::ReleaseResources();
}

// --- shake -----------------------------------------------------------------------------------

namespace {

Vector3 RandomUnit(std::mt19937& rng) {
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  for (int i = 0; i < 32; ++i) {
    const Vector3 v(u(rng), u(rng), u(rng));
    const float m = v.magnitude();
    // Keeping only points inside the unit ball avoids favouring the cube's corners; very short
    // vectors are skipped because dividing by them is imprecise. The bounded tries end in a fixed
    // direction.
    if (m > 1e-3f && m <= 1.0f) return Vector3(v / m);
  }
  return Vector3::right();
}

// Turns dir by up to maxDegrees about an axis across it (planar: about z).
Vector3 Deviate(const Vector3& dir, float maxDegrees, bool planar, std::mt19937& rng) {
  if (maxDegrees <= 0.0f) return dir;
  std::uniform_real_distribution<float> angle(-maxDegrees, maxDegrees);
  Vector3 axis = Vector3::forward();
  if (!planar) {
    for (int i = 0; i < 8; ++i) {
      // The cross product is perpendicular to dir but vanishes when the random vector is nearly
      // parallel to it, hence the retries.
      const Vector3 c = Vector3::Cross(dir, RandomUnit(rng));
      if (c.magnitude() > 1e-3f) {
        axis = c.normalized();
        break;
      }
    }
  }
  return Quaternion::AngleAxis(angle(rng), axis) * dir;
}

}  // namespace

void ShakeCore::Capture() {
  from_ = getter_();
  const Settings& s = settings_;
  // Vibrato counts swings per second: 10 over 0.5 seconds gives 5 points. The two extra keys stay
  // zero, so the shake starts and ends at rest.
  const int points = std::max(2, static_cast<int>(std::lround(std::max(s.vibrato, 0) * duration)));
  keys_.assign(static_cast<std::size_t>(points) + 2, Vector3::zero());
  Vector3 base = s.strength;
  if (s.planar) base.z = 0.0f;
  base = base.magnitude() > 1e-6f ? base.normalized() : Vector3::right();
  std::mt19937 rng(s.seed);
  const float randomness = std::clamp(s.randomness, 0.0f, 180.0f);
  Vector3 dir = Deviate(base, randomness, s.planar, rng);
  for (int i = 1; i <= points; ++i) {
    // With 5 points the strengths are 1, 0.8, 0.6, 0.4 and 0.2.
    const float fade = s.fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(points) : 1.0f;
    keys_[static_cast<std::size_t>(i)] = Vector3(Vector3::Scale(s.strength, dir) * fade);
    // Each swing starts from the opposite of the last direction, so the value crosses its origin
    // instead of drifting to one side.
    dir = Deviate(Vector3(-dir), randomness, s.planar, rng);
  }
}

void ShakeCore::Evaluate(int loop, double frac) {
  // Clamped because the result indexes the keys, and Back or Elastic would leave the range. With 7
  // keys, 0.25 gives x = 1.5, halfway between keys 1 and 2.
  const double t = std::clamp(static_cast<double>(EaseAt(Directed(loop, frac))), 0.0, 1.0);
  const std::size_t last = keys_.size() - 1;
  const double x = t * static_cast<double>(last);
  const std::size_t i = std::min(static_cast<std::size_t>(x), last);
  Vector3 offset = keys_[i];
  if (i < last) {
    const float f = static_cast<float>(x - static_cast<double>(i));
    offset = Vector3(keys_[i] + (keys_[i + 1] - keys_[i]) * f);
  }
  Vector3 value(from_ + offset);
  if (settings_.snapping) value = Vector3(std::round(value.x), std::round(value.y), std::round(value.z));
  setter_(value);
}

void ShakeCore::ReleaseResources() {
  getter_ = nullptr;
  setter_ = nullptr;
  TweenCore::ReleaseResources();
}

// --- sequences -------------------------------------------------------------------------------

bool SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& child) {
  // Must come before Total is read, as an endless child would give the timeline an infinite
  // length.
  if (child->Endless()) {
    Log::Warning("[Tweens] An endless tween plays once inside a sequence");
    child->loops = 1;
  }
  Item item;
  item.tween = child;
  item.at = std::max(at, 0.0);
  // Covers the delay and all loops, and is fixed from here on; a later timing change would not
  // move the stored end.
  item.length = child->Total();
  child->parent = this;
  items_.push_back(std::move(item));
  lastStart_ = items_.back().at;
  ExtendTo(items_.back().at + items_.back().length);
  eventsBuilt_ = false;
  return true;
}

void SequenceCore::PlaceCallback(double at, Action<> callback) {
  Item item;
  item.callback = std::move(callback);
  item.at = std::max(at, 0.0);
  items_.push_back(std::move(item));
  ExtendTo(items_.back().at);
  eventsBuilt_ = false;
}

// Collects the instants at which something starts or ends, sorted and without near duplicates. A
// tween from 0 to 1.2 with callbacks at 1.2 and 1.5 gives 0, 1.2 and 1.5.
void SequenceCore::BuildEvents() {
  events_.clear();
  for (const Item& item : items_) {
    events_.push_back(item.at);
    if (item.tween) events_.push_back(item.at + item.length);
  }
  std::sort(events_.begin(), events_.end());
  events_.erase(std::unique(events_.begin(), events_.end(),
                            [](double a, double b) { return std::abs(a - b) <= TimeEpsilon; }),
                events_.end());
  eventsBuilt_ = true;
}

void SequenceCore::Evaluate(int loop, double frac) {
  if (!eventsBuilt_) BuildEvents();
  if (loop < loop_) {
    // A parent went back to an earlier loop of ours: start over.
    RewindInner();
    loop_ = 0;
    playhead_ = -1.0;
  }
  // Skipped loops are played to their end one by one, so that their callbacks fire and the
  // children reach their end values.
  while (loop_ < loop && !killed) {
    PlayLoop(loop_, 1.0);
    if (killed) return;
    int next = loop_ + 1;
    // From loop 0 to 100, next is 1 and 99 exceeds the limit; jumped is 36, of other parity than
    // 1, so play resumes at 35.
    if (loop - next > MaxLoopsPerMove) {
      const int jumped = loop - MaxLoopsPerMove;
      next = ((jumped - next) % 2 == 0) ? jumped : jumped - 1;  // keep the yoyo direction
    }
    loop_ = next;
    StartLoop(loop_);
  }
  if (!killed) PlayLoop(loop_, frac);
}

void SequenceCore::StartLoop(int loop) {
  // Restart puts the children back to the beginning. An odd yoyo leg changes nothing here: it runs
  // backwards from where the playhead stands.
  if (loopMode == LoopMode::Restart) {
    RewindInner();
    playhead_ = -1.0;
  } else if (loop % 2 == 0) {
    playhead_ = -1.0;  // a forward leg fires the callbacks at 0 again
  }
}

void SequenceCore::PlayLoop(int loop, double frac) {
  const double eased = std::clamp(static_cast<double>(EaseAt(Directed(loop, frac))), 0.0, 1.0);
  MoveInner(duration > 0.0 ? eased * duration : 0.0);
}

void SequenceCore::MoveInner(double q) {
  // A negative playhead means that nothing has played in this pass, so even a move to 0 steps
  // forward and reaches the items placed at 0.
  if (playhead_ < 0.0 || q > playhead_ + TimeEpsilon) {
    StepForward(playhead_, q);
    return;
  }
  if (q >= playhead_ - TimeEpsilon) return;
  // Backwards: children only, latest first, so earlier ones get the last word on shared
  // properties. Callbacks fire on forward passes only.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->tween) continue;
    TweenCore& child = *it->tween;
    if (!child.started || child.killed) continue;
    // For a child that begins after q the time is negative, which takes GoTo into its rewind
    // branch.
    child.GoTo(std::min(q - it->at, it->length));
    if (killed) return;
  }
  playhead_ = q;
}

// Stops at each event between the two times, so a large step plays like many small ones. With
// events at 0, 1, 1.5 and 2, going from 0.5 to 1.8 stops at 1, 1.5 and 1.8.
void SequenceCore::StepForward(double from, double to) {
  double prev = from;
  auto next = std::upper_bound(events_.begin(), events_.end(), from + TimeEpsilon);
  for (;;) {
    double b = to;
    if (next != events_.end() && *next < to - TimeEpsilon) b = *next++;
    for (const Item& item : items_) {
      // Items are kept in the order they were added, not by time, so a later one may still be due
      // and the scan goes on.
      if (item.at > b + TimeEpsilon) continue;
      if (item.tween) {
        TweenCore& child = *item.tween;
        if (child.killed) continue;
        const double local = b - item.at;
        // A finished child is left alone; moving it again would overwrite a later tween on the
        // same property.
        if (child.complete && local >= item.length) continue;
        child.GoTo(std::min(local, item.length));
      } else if (item.at > prev + TimeEpsilon) {
        // Fires only when its time lies after the previous stop and up to this one, hence once per
        // pass. The starting value of -1 lets callbacks at 0 through.
        Fire(item.callback);
      }
      if (killed) return;
    }
    playhead_ = b;
    prev = b;
    if (b >= to) return;
  }
}

void SequenceCore::RewindInner() {
  if (playhead_ > TimeEpsilon) MoveInner(0.0);
}

void SequenceCore::Rewind() {
  if (!eventsBuilt_) BuildEvents();
  RewindInner();
  loop_ = 0;
  // Marks the pass as not begun, so callbacks at 0 fire again on the next forward play.
  playhead_ = -1.0;
}

void SequenceCore::KillChildren() {
  for (const Item& item : items_) {
    if (item.tween) item.tween->Kill();
  }
}

void SequenceCore::ReleaseResources() {
  // Children may outlive this sequence in their handles: leave them ended and unattached.
  for (Item& item : items_) {
    if (!item.tween) continue;
    // Sets the flag directly instead of calling Kill, so no callback fires during the release.
    item.tween->killed = true;
    item.tween->parent = nullptr;
    item.tween->ReleaseResources();
  }
  items_.clear();
  events_.clear();
  TweenCore::ReleaseResources();
}

}  // namespace engine::detail
