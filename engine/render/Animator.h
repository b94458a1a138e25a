#pragma once
// Our animator: a controller asset (parameters, layers of named states, transitions) and
// a component that plays it. States are timed only (length in seconds); the window poses
// meshes from them later. Each frame, after the per-frame calls, every layer's state time
// advances (scaled time, or unscaled in UpdateMode::UnscaledTime) and then at most one
// transition per layer fires: the first, in the order added, whose conditions hold and,
// with an exit time, whose state has played that far. Transitions switch at once; a
// trigger a transition used is cleared, other triggers stay set until reset.
//
// Normalized time is played time over the state's length; it keeps growing past 1 (the
// integer part counts whole plays), for looping and non-looping states alike.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

// If / IfNot test a bool (or a set trigger); the others compare a float or int with the
// threshold.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (never into the state already playing)
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of the source state
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  float length = 1.0f;  // seconds at speed 1
  bool loop = false;
  float speed = 1.0f;
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  int defaultState = 0;
  std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
 public:
  // Starts with one layer, "Base Layer".
  AnimatorController();

  std::string name;

  // A second parameter of a name already present is refused with a warning.
  void AddFloat(std::string parameter, float defaultValue = 0.0f);
  void AddInt(std::string parameter, int defaultValue = 0);
  void AddBool(std::string parameter, bool defaultValue = false);
  void AddTrigger(std::string parameter);

  int AddLayer(std::string layerName);  // its index
  // The first state of a layer is its default. A repeated name is refused with a warning.
  void AddState(int layer, std::string stateName, float lengthSeconds = 1.0f, bool loop = false, float speed = 1.0f);
  void AddTransition(int layer, AnimatorTransition transition);
  void SetDefaultState(int layer, std::string_view stateName);

  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& Layers() const { return layers_; }
  bool HasState(int layer, int stateHash) const;
  // -1 when absent.
  int FindParameter(int nameHash) const;
  int FindState(int layer, int stateHash) const;

 private:
  bool AddParameter(AnimatorParameter p);
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
};

class Animator : public Component {
 public:
  enum class UpdateMode { Normal = 0, UnscaledTime = 1 };

  struct StateInfo {
    int nameHash = 0;
    std::string name;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
  };

  float speed = 1.0f;
  UpdateMode updateMode = UpdateMode::Normal;

  // FNV-1a of the UTF-8 name, as a signed int: the id of state and parameter names.
  static int Hash(std::string_view name);

  // Assigning a controller starts every layer in its default state with default values.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
  bool HasController() const { return controller_ != nullptr; }

  bool HasState(int layer, int stateHash) const;
  // Starts the state from `normalizedTime`. Layer -1 takes the first layer that has it.
  // An unknown state is logged and changes nothing.
  void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f) {
    Play(Hash(stateName), layer, normalizedTime);
  }
  StateInfo CurrentState(int layer = 0) const;
  int LayerCount() const;

  // Parameters by name or hash. An unknown name, or one of another type, is logged once
  // per name and ignored (getters answer the type's zero).
  void SetFloat(int hash, float value);
  void SetInteger(int hash, int value);
  void SetBool(int hash, bool value);
  void SetTrigger(int hash);
  void ResetTrigger(int hash);
  float GetFloat(int hash) const;
  int GetInteger(int hash) const;
  bool GetBool(int hash) const;
  void SetFloat(std::string_view n, float value) { SetFloat(Hash(n), value); }
  void SetInteger(std::string_view n, int value) { SetInteger(Hash(n), value); }
  void SetBool(std::string_view n, bool value) { SetBool(Hash(n), value); }
  void SetTrigger(std::string_view n) { SetTrigger(Hash(n)); }
  void ResetTrigger(std::string_view n) { ResetTrigger(Hash(n)); }
  float GetFloat(std::string_view n) const { return GetFloat(Hash(n)); }
  int GetInteger(std::string_view n) const { return GetInteger(Hash(n)); }
  bool GetBool(std::string_view n) const { return GetBool(Hash(n)); }
  // True while a trigger is set and unused.
  bool IsTriggerSet(std::string_view n) const;

  // The controller's parameters in its order (empty without a controller).
  const std::vector<AnimatorParameter>& Parameters() const;
  int ParameterCount() const { return static_cast<int>(Parameters().size()); }

  // One step of dt seconds (before the speeds); the runtime calls it once a frame.
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct LayerState {
    int state = 0;
    float time = 0.0f;  // normalized
  };
  struct Live {
    std::vector<Value> values;
    std::vector<LayerState> layers;
    std::vector<int> reported;  // hashes already logged
    bool reportedNoController = false;
  };
  int Slot(int hash, AnimatorParameterType type, const char* kind) const;
  void Reset();
  bool Holds(const AnimatorCondition& c) const;

  std::shared_ptr<const AnimatorController> controller_;
  mutable Fresh<Live> live_;
};

}  // namespace engine
