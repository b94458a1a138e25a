/*
 * Builds controllers out of parameters, layers, states and transitions, and steps the components
 * that play them. A controller holds the shared definition, while an animator keeps its own values
 * and layer positions in live_, matched to the definition by index. Enabling an animator registers
 * it with a per-runtime updater, whose Update hook calls Advance with the frame's delta time.
 * Layer by layer, Advance moves the state time, then tests transitions against the parameter
 * values written through Slot. When the controller's counts no longer match live_, Reset rebuilds
 * it from the defaults.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr int AnimatorHookOrder = 100;

// Steps the enabled animators from one hook. The hook's lambda captures this, so the destructor
// has to take the hook out before the object goes away.
class AnimatorUpdater final : public RuntimeExtension {
 public:
  explicit AnimatorUpdater(Runtime& rt) : runtime_(rt) {
    hook_ = rt.AddHook(FramePhase::Update, AnimatorHookOrder, [this] { Run(); });
  }
  ~AnimatorUpdater() override { runtime_.RemoveHook(hook_); }
  void Add(Animator& a) { animators_.push_back(HandleOf(a)); }
  void Remove(Animator& a) {
    // Matches by address, without asking whether the handle is still live.
    std::erase_if(animators_, [&](const Handle<Animator>& h) { return h.RawUnchecked() == &a; });
  }

 private:
  void Run() {
    // Handles whose animator is gone are dropped here, since nothing else prunes them.
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
    // Walks a copy, so an Add or Remove during the loop cannot invalidate the iteration. The copy
    // may hold animators that were disabled or marked for destruction meanwhile, hence the checks
    // on each one.
    for (const auto& h : std::vector<Handle<Animator>>(animators_)) {
      Animator* a = h.Get();
      if (!a || !a->IsActiveAndEnabled() || a->DestroyRequested()) continue;
      a->Advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
  }
  Runtime& runtime_;
  int hook_ = 0;
  std::vector<Handle<Animator>> animators_;
};

// Parameters() returns a reference, so the empty answer needs static storage rather than a
// temporary.
const std::vector<AnimatorParameter>& NoParameters() {
  static const std::vector<AnimatorParameter> none;
  return none;
}

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "a float";
    case AnimatorParameterType::Int: return "an int";
    case AnimatorParameterType::Bool: return "a bool";
    case AnimatorParameterType::Trigger: return "a trigger";
  }
  return "?";
}

}  // namespace

// --- controller ---------------------------------------------------------------------------

AnimatorController::AnimatorController() { layers_.push_back({"Base Layer", {}, 0, {}}); }

// Duplicates are found by hash, the same key the lookups use. Parameters are only appended, so an
// index once handed out keeps naming the same parameter, which the values in live_ depend on.
bool AnimatorController::AddParameter(AnimatorParameter p) {
  p.nameHash = Animator::Hash(p.name);
  if (FindParameter(p.nameHash) >= 0) {
    Log::Warning("[Animator] Controller '" + name + "' already has a parameter '" + p.name + "'; the second is ignored.");
    return false;
  }
  parameters_.push_back(std::move(p));
  return true;
}

void AnimatorController::AddFloat(std::string parameter, float defaultValue) {
  AnimatorParameter p;
  p.name = std::move(parameter);
  p.type = AnimatorParameterType::Float;
  p.defaultFloat = defaultValue;
  AddParameter(std::move(p));
}

void AnimatorController::AddInt(std::string parameter, int defaultValue) {
  AnimatorParameter p;
  p.name = std::move(parameter);
  p.type = AnimatorParameterType::Int;
  p.defaultInt = defaultValue;
  AddParameter(std::move(p));
}

void AnimatorController::AddBool(std::string parameter, bool defaultValue) {
  AnimatorParameter p;
  p.name = std::move(parameter);
  p.type = AnimatorParameterType::Bool;
  p.defaultBool = defaultValue;
  AddParameter(std::move(p));
}

void AnimatorController::AddTrigger(std::string parameter) {
  AnimatorParameter p;
  p.name = std::move(parameter);
  p.type = AnimatorParameterType::Trigger;
  AddParameter(std::move(p));
}

int AnimatorController::AddLayer(std::string layerName) {
  layers_.push_back({std::move(layerName), {}, 0, {}});
  return static_cast<int>(layers_.size()) - 1;
}

// Throws on a bad layer index but only warns on a repeated name, keeping the first state. States
// are appended and not reordered, so stored state indexes stay valid.
void AnimatorController::AddState(int layer, std::string stateName, float lengthSeconds, bool loop, float speed) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    throw std::out_of_range("Animator layer " + std::to_string(layer) + " does not exist.");
  }
  AnimatorState s;
  s.nameHash = Animator::Hash(stateName);
  if (FindState(layer, s.nameHash) >= 0) {
    Log::Warning("[Animator] Layer " + std::to_string(layer) + " already has a state '" + stateName + "'; the second is ignored.");
    return;
  }
  s.name = std::move(stateName);
  // A negative or NaN length becomes 0, which Advance takes as a state whose time stands still.
  s.length = lengthSeconds > 0.0f ? lengthSeconds : 0.0f;
  s.loop = loop;
  s.speed = speed;
  layers_[static_cast<std::size_t>(layer)].states.push_back(std::move(s));
}

// The state names are not checked here, so a transition may be added before its states. Advance
// skips it for as long as its target is absent.
void AnimatorController::AddTransition(int layer, AnimatorTransition transition) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    throw std::out_of_range("Animator layer " + std::to_string(layer) + " does not exist.");
  }
  layers_[static_cast<std::size_t>(layer)].transitions.push_back(std::move(transition));
}

void AnimatorController::SetDefaultState(int layer, std::string_view stateName) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    throw std::out_of_range("Animator layer " + std::to_string(layer) + " does not exist.");
  }
  const int i = FindState(layer, Animator::Hash(stateName));
  if (i < 0) {
    Log::Warning("[Animator] No state '" + std::string(stateName) + "' to make the default of layer " + std::to_string(layer) + ".");
    return;
  }
  // Read by Reset alone: an animator already playing stays where it is until its live data is
  // rebuilt.
  layers_[static_cast<std::size_t>(layer)].defaultState = i;
}

bool AnimatorController::HasState(int layer, int stateHash) const { return FindState(layer, stateHash) >= 0; }

int AnimatorController::FindParameter(int nameHash) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
  }
  return -1;
}

// A bad layer gives -1 instead of throwing, so HasState and Play can pass on a caller's index
// unchecked.
int AnimatorController::FindState(int layer, int stateHash) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].nameHash == stateHash) return static_cast<int>(i);
  }
  return -1;
}

// --- animator -----------------------------------------------------------------------------

namespace {
// Names seen by Hash, so that log lines can say which name was missing.
std::map<int, std::string>& HashedNames() {
  // Built on first use, so Hash also works while other static objects are being initialized.
  static std::map<int, std::string> names;
  return names;
}
std::string Describe(int hash) {
  const auto& names = HashedNames();
  const auto it = names.find(hash);
  // A caller may pass an int that did not come from Hash; then only the number can be logged.
  return it != names.end() ? "'" + it->second + "'" : "with hash " + std::to_string(hash);
}
}  // namespace

// The xor comes before the multiply, and the unsigned product wraps modulo 2^32. For example "a"
// gives 0xE40C292C, which is -468965076 as an int. Changing any step would break ids that callers
// have stored.
int Animator::Hash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  // Read as unsigned char, since a signed char would sign-extend bytes from 0x80 up and alter the
  // hash of non-ASCII names.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  const int id = static_cast<int>(h);
  // Keeps the first name seen for an id and leaves the map alone on later calls.
  HashedNames().try_emplace(id, name);
  return id;
}

void Animator::OnEnable() { Runtime::Current().Extension<AnimatorUpdater>().Add(*this); }
// Uses FindExtension, so disabling an animator does not create an updater just to remove from it.
void Animator::OnDisable() {
  if (auto* u = Runtime::Current().FindExtension<AnimatorUpdater>()) u->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Reset();
}

// Fills values and layers in the controller's order, so index i means the same entry on both
// sides. With no controller both stay empty. The record of logged hashes is kept, so a warning
// already given is not repeated.
void Animator::Reset() {
  Live& l = *live_;
  l.values.clear();
  l.layers.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->Parameters()) l.values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  for (const AnimatorLayer& layer : controller_->Layers()) l.layers.push_back({layer.defaultState, 0.0f});
}

const std::vector<AnimatorParameter>& Animator::Parameters() const {
  return controller_ ? controller_->Parameters() : NoParameters();
}

int Animator::LayerCount() const { return controller_ ? static_cast<int>(controller_->Layers().size()) : 0; }

bool Animator::HasState(int layer, int stateHash) const { return controller_ && controller_->HasState(layer, stateHash); }

// Gate for the parameter accessors: turns a hash into an index into live_->values, or -1 when
// there is no controller, no such parameter or a different type. Callers must test for -1 before
// indexing.
int Animator::Slot(int hash, AnimatorParameterType type, const char* kind) const {
  Live& l = *live_;
  if (!controller_) {
    if (!l.reportedNoController) {
      l.reportedNoController = true;
      Log::Warning("[Animator] '" + Owner().Name() + "' has no controller; its parameters are ignored.", this);
    }
    return -1;
  }
  // Parameters can be added to a controller after it was assigned. Without this the index found
  // below could lie past the end of values. The rebuild also puts values and states back to their
  // defaults.
  if (l.values.size() != controller_->Parameters().size()) const_cast<Animator*>(this)->Reset();
  const int i = controller_->FindParameter(hash);
  const bool fits = i >= 0 && controller_->Parameters()[static_cast<std::size_t>(i)].type == type;
  if (fits) return i;
  // One list serves both the missing and the wrong-type case, so a hash is logged once whichever
  // comes first. This keeps a setter called every frame from flooding the log.
  if (std::find(l.reported.begin(), l.reported.end(), hash) == l.reported.end()) {
    l.reported.push_back(hash);
    if (i < 0) {
      Log::Warning("[Animator] '" + Owner().Name() + "' has no parameter " + Describe(hash) + ".", this);
    } else {
      Log::Warning("[Animator] Parameter '" + controller_->Parameters()[static_cast<std::size_t>(i)].name + "' is " +
                       TypeName(controller_->Parameters()[static_cast<std::size_t>(i)].type) + ", not " + kind + ".",
                   this);
    }
  }
  return -1;
}

void Animator::SetFloat(int hash, float value) {
  if (int i = Slot(hash, AnimatorParameterType::Float, "a float"); i >= 0) live_->values[static_cast<std::size_t>(i)].f = value;
}
void Animator::SetInteger(int hash, int value) {
  if (int i = Slot(hash, AnimatorParameterType::Int, "an int"); i >= 0) live_->values[static_cast<std::size_t>(i)].i = value;
}
void Animator::SetBool(int hash, bool value) {
  if (int i = Slot(hash, AnimatorParameterType::Bool, "a bool"); i >= 0) live_->values[static_cast<std::size_t>(i)].b = value;
}
// A trigger is stored in the same field as a bool. It stays true until ResetTrigger, a transition
// that uses it, or a Reset.
void Animator::SetTrigger(int hash) {
  if (int i = Slot(hash, AnimatorParameterType::Trigger, "a trigger"); i >= 0) live_->values[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(int hash) {
  if (int i = Slot(hash, AnimatorParameterType::Trigger, "a trigger"); i >= 0) live_->values[static_cast<std::size_t>(i)].b = false;
}
float Animator::GetFloat(int hash) const {
  const int i = Slot(hash, AnimatorParameterType::Float, "a float");
  return i >= 0 ? live_->values[static_cast<std::size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(int hash) const {
  const int i = Slot(hash, AnimatorParameterType::Int, "an int");
  return i >= 0 ? live_->values[static_cast<std::size_t>(i)].i : 0;
}
// Slot demands an exact type, so asking for a trigger here answers false; IsTriggerSet reads
// those.
bool Animator::GetBool(int hash) const {
  const int i = Slot(hash, AnimatorParameterType::Bool, "a bool");
  return i >= 0 && live_->values[static_cast<std::size_t>(i)].b;
}
bool Animator::IsTriggerSet(std::string_view n) const {
  const int i = Slot(Hash(n), AnimatorParameterType::Trigger, "a trigger");
  return i >= 0 && live_->values[static_cast<std::size_t>(i)].b;
}

// Moves a layer to the state at once, without looking at transitions. Playing the state already
// running restarts it at the given time.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
  if (!controller_) {
    Log::Warning("[Animator] '" + Owner().Name() + "' has no controller; nothing to play.", this);
    return;
  }
  Live& l = *live_;
  // Must come before the write at the end, so that target indexes an existing layer entry.
  if (l.layers.size() != controller_->Layers().size()) Reset();
  int target = layer;
  int state = -1;
  if (layer < 0) {
    // The loop ends as soon as state is found, leaving target on that layer. For a state found
    // only on layer 1, i = 0 gives -1, i = 1 gives its index, and target stays 1.
    for (int i = 0; i < LayerCount() && state < 0; ++i) {
      state = controller_->FindState(i, stateHash);
      target = i;
    }
  } else {
    state = controller_->FindState(layer, stateHash);
  }
  if (state < 0) {
    Log::Warning("[Animator] '" + Owner().Name() + "' has no state " + Describe(stateHash) +
                     (layer < 0 ? std::string(" on any layer.") : " on layer " + std::to_string(layer) + "."),
                 this);
    return;
  }
  // A NaN stored here would survive every later addition in Advance, so non-finite times start at
  // 0. Other values are kept as given: 2.5 is halfway through the third play.
  l.layers[static_cast<std::size_t>(target)] = {state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f};
}

// Returns a copy, so it stays valid after the animator moves on. Without a controller, a valid
// layer or a state in it, the result is a default StateInfo with an empty name.
Animator::StateInfo Animator::CurrentState(int layer) const {
  StateInfo info;
  if (!controller_ || layer < 0 || layer >= LayerCount()) return info;
  Live& l = *live_;
  if (l.layers.size() != controller_->Layers().size()) const_cast<Animator*>(this)->Reset();
  const AnimatorLayer& def = controller_->Layers()[static_cast<std::size_t>(layer)];
  const LayerState& ls = l.layers[static_cast<std::size_t>(layer)];
  if (ls.state < 0 || ls.state >= static_cast<int>(def.states.size())) return info;
  const AnimatorState& s = def.states[static_cast<std::size_t>(ls.state)];
  info.nameHash = s.nameHash;
  info.name = s.name;
  info.normalizedTime = ls.time;
  info.length = s.length;
  info.loop = s.loop;
  return info;
}

// Needs a controller and values of matching size, which Advance ensures before calling. A
// condition on an unknown parameter fails in every mode, IfNot and NotEqual included.
bool Animator::Holds(const AnimatorCondition& c) const {
  const int i = controller_->FindParameter(Hash(c.parameter));
  if (i < 0) return false;
  const AnimatorParameter& p = controller_->Parameters()[static_cast<std::size_t>(i)];
  const Value& v = live_->values[static_cast<std::size_t>(i)];
  const float number = p.type == AnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
  switch (c.mode) {
    case AnimatorConditionMode::If: return v.b;
    case AnimatorConditionMode::IfNot: return !v.b;
    case AnimatorConditionMode::Greater: return number > c.threshold;
    case AnimatorConditionMode::Less: return number < c.threshold;
    // Exact comparison, with no tolerance for rounding.
    case AnimatorConditionMode::Equals: return number == c.threshold;
    case AnimatorConditionMode::NotEqual: return number != c.threshold;
  }
  return false;
}

void Animator::Advance(float dt) {
  if (!controller_) return;
  Live& l = *live_;
  if (l.layers.size() != controller_->Layers().size() || l.values.size() != controller_->Parameters().size()) Reset();
  // Negative or non-finite steps count as 0, so one bad frame time cannot spoil the stored times.
  // Playing backwards comes from a negative speed instead.
  dt = std::isfinite(dt) ? std::max(0.0f, dt) : 0.0f;
  for (std::size_t li = 0; li < l.layers.size(); ++li) {
    const AnimatorLayer& layer = controller_->Layers()[li];
    LayerState& ls = l.layers[li];
    // A layer without states still has default index 0, which this check catches.
    if (ls.state < 0 || ls.state >= static_cast<int>(layer.states.size())) continue;
    const AnimatorState& current = layer.states[static_cast<std::size_t>(ls.state)];
    // Turns seconds into a share of the state's length: dt 0.5 at speed 2 and state speed 1, over
    // a length of 4, adds 0.25. The test also avoids dividing by 0.
    if (current.length > 0.0f) ls.time += dt * speed * current.speed / current.length;

    for (const AnimatorTransition& t : layer.transitions) {
      const bool fromAny = t.from.empty();
      if (!fromAny && t.from != current.name) continue;
      // Without this an any-state transition whose conditions keep holding would restart its own
      // target every frame. A transition that names its source may still lead back to it.
      if (fromAny && t.to == current.name) continue;
      // With exitTime 0.75 a 4 second state has to play 3 seconds at speed 1 first.
      if (t.hasExitTime && ls.time < t.exitTime) continue;
      const int to = controller_->FindState(static_cast<int>(li), Hash(t.to));
      // Skipped before any trigger is cleared, so an unknown target uses up nothing.
      if (to < 0) continue;
      // An empty condition list passes, so such a transition depends on its source and exit time
      // alone.
      if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) { return Holds(c); })) {
        continue;
      }
      // Triggers are cleared only once the whole transition has passed; a partly met one leaves
      // them set. The values are shared between layers, so a later layer in this step already sees
      // the trigger cleared.
      for (const AnimatorCondition& c : t.conditions) {
        const int p = controller_->FindParameter(Hash(c.parameter));
        if (p >= 0 && controller_->Parameters()[static_cast<std::size_t>(p)].type == AnimatorParameterType::Trigger) {
          l.values[static_cast<std::size_t>(p)].b = false;
        }
      }
      // The new state starts at 0; time played beyond the exit time is not carried over. The break
      // keeps a layer from passing through several states in one step.
      ls = {to, 0.0f};
      break;
    }
  }
}

}  // namespace engine
