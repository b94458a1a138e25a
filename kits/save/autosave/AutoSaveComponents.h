/*
 * Pairs each kind of engine part with a plain State record and a component that fills and applies
 * it. The QV_REFLECT lines at the end give the records their field lists for JSON, and the codec
 * for boolean lists serves the animator's record, so it has to be declared before them. Part finds
 * the engine object that a component works on and keeps a handle to it between calls.
 */
#pragma once
// The kit's eight auto-save components. Each keeps its engine part on the same object,
// looked up on first use and again once the kept one is gone; without the part it captures
// nothing and restores nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "kits/save/autosave/AutoSaveBehaviour.h"

// Booleans of a list as JSON booleans (std::vector<bool> has no references to read into).
template <>
struct engine::JsonCodec<std::vector<bool>> {
  static Json Write(const std::vector<bool>& list) {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    Json j = Json::array();
    for (const bool b : list) j.push_back(b);
    return j;
  }
  static bool Read(const Json& j, std::vector<bool>& out, const JsonPath& path) {
    if (!j.is_array()) {
      reflect_detail::ReportMismatch(path, "an array", j);
      return false;
    }
    // Items are collected in a local list, so a failed read leaves the caller's list untouched.
    std::vector<bool> read;
    for (const Json& item : j) {
      // One wrong item rejects the whole list: [true, 1] fails, since the number 1 is not taken as
      // a boolean.
      if (!item.is_boolean()) {
        reflect_detail::ReportNotApplied(path, "list");
        return false;
      }
      read.push_back(item.get<bool>());
    }
    out = std::move(read);
    return true;
  }
};

namespace CoreModules::SaveLoadSystem {

namespace autosave_detail {
// The part of type P on the component's object, kept by handle.
template <class P>
P* Part(const engine::Component& self, engine::Handle<P>& kept) {
  // The handle gives null once its part is destroyed, which leads to a new search.
  if (P* alive = kept.Get()) return alive;
  P* found = self.Owner().GetComponent<P>();
  // A failed search clears the handle, so a part added to the object later is found on the next
  // call.
  kept = found ? engine::HandleOf(*found) : engine::Handle<P>();
  return found;
}
}  // namespace autosave_detail

// Keeps no handle, unlike the others: it reaches the transform through the component itself.
class TransformAutoSave final : public AutoSaveBehaviour {
 public:
  struct State {
    engine::Vector3 pos;
    engine::Quaternion rot;
    // Starts at 1 because a zero scale would collapse the object.
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
  };
  // These three flags choose what RestoreState applies; they are not part of the record and do not
  // limit what is captured. Scale has to be switched on.
  bool savePosition = true;
  bool saveRotation = true;
  bool saveScale = false;
  std::unique_ptr<engine::RecordBox> CaptureState() override;
  void RestoreState(const engine::RecordBox* state) override;
};

class AnimatorParametersAutoSave final : public AutoSaveBehaviour {
 public:
  // Names and values are parallel lists: floatNames[i] belongs to floatVals[i], and likewise for
  // the other two pairs. Capture pushes to both lists of a pair together to keep them aligned.
  struct State {
    std::vector<std::string> floatNames;
    std::vector<float> floatVals;
    std::vector<std::string> intNames;
    std::vector<std::int32_t> intVals;
    std::vector<std::string> boolNames;
    std::vector<bool> boolVals;
  };
  std::unique_ptr<engine::RecordBox> CaptureState() override;
  // Lists of unequal length are applied up to the shorter one.
  void RestoreState(const engine::RecordBox* state) override;

 private:
  engine::Handle<engine::Animator> _animator;
};

class AudioSourceAutoSave final : public AutoSaveBehaviour {
 public:
  struct State {
    float volume = 1.0f;
    float pitch = 1.0f;
    // Playback position in seconds, used on restore only when wasPlaying is true and the source
    // has a clip.
    float time = 0.0f;
    bool loop = false;
    bool mute = false;
    bool wasPlaying = false;
  };
  std::unique_ptr<engine::RecordBox> CaptureState() override;
  void RestoreState(const engine::RecordBox* state) override;

 private:
  engine::Handle<engine::AudioSource> _source;
};

class CanvasGroupAutoSave final : public AutoSaveBehaviour {
 public:
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  std::unique_ptr<engine::RecordBox> CaptureState() override;
  void RestoreState(const engine::RecordBox* state) override;

 private:
  engine::Handle<engine::CanvasGroup> _group;
};

// Needs no engine part, so it always has a record to capture.
class PlaytimeTracker final : public AutoSaveBehaviour {
 public:
  struct State {
    double total = 0.0;
  };
  double TotalSeconds() const { return _totalSeconds; }
  double Total() const { return _totalSeconds; }  // seconds; a time span of that length
  // Stops only the per-frame counting; AddSeconds still changes the total.
  void SetCounting(bool on) { _counting = on; }
  // Accepts negative values, but the total stops at zero: 30 s plus -100 s gives 0.
  void AddSeconds(double seconds);
  void ResetTime() { _totalSeconds = 0.0; }
  std::unique_ptr<engine::RecordBox> CaptureState() override;
  void RestoreState(const engine::RecordBox* state) override;

 protected:
  void OnUpdate() override;

 private:
  double _totalSeconds = 0.0;
  // Not in State, so a load brings back the total without starting or stopping the count.
  bool _counting = true;
};

class Rigidbody2DAutoSave final : public AutoSaveBehaviour {
 public:
  struct State {
    engine::Vector2 velocity;
    // A single number, because a 2D body turns about one axis; the 3D record below needs a vector.
    float angularVelocity = 0.0f;
  };
  std::unique_ptr<engine::RecordBox> CaptureState() override;
  void RestoreState(const engine::RecordBox* state) override;

 private:
  engine::Handle<engine::RigidBody2D> _body;
};

class RigidbodyAutoSave final : public AutoSaveBehaviour {
 public:
  struct State {
    engine::Vector3 velocity;
    engine::Vector3 angularVelocity;
    bool isKinematic = false;
  };
  std::unique_ptr<engine::RecordBox> CaptureState() override;
  void RestoreState(const engine::RecordBox* state) override;

 private:
  engine::Handle<engine::RigidBody> _body;
};

class SpriteRendererAutoSave final : public AutoSaveBehaviour {
 public:
  struct State {
    engine::Color color = engine::Color::white();
    bool flipX = false;
    bool flipY = false;
    // The renderer's enabled switch, saved along with its look.
    bool enabled = true;
    std::int32_t sortingOrder = 0;
  };
  std::unique_ptr<engine::RecordBox> CaptureState() override;
  void RestoreState(const engine::RecordBox* state) override;

 private:
  engine::Handle<engine::SpriteRenderer> _renderer;
};

// The field names become the JSON keys, as in {"volume":0.5,"pitch":1}, so renaming a field breaks
// the match with existing saves. A field missing from its list here is not saved.
QV_REFLECT(TransformAutoSave::State, pos, rot, scale)
QV_REFLECT(AnimatorParametersAutoSave::State, floatNames, floatVals, intNames, intVals, boolNames, boolVals)
QV_REFLECT(AudioSourceAutoSave::State, volume, pitch, time, loop, mute, wasPlaying)
QV_REFLECT(CanvasGroupAutoSave::State, alpha, interactable, blocksRaycasts)
QV_REFLECT(PlaytimeTracker::State, total)
QV_REFLECT(Rigidbody2DAutoSave::State, velocity, angularVelocity)
QV_REFLECT(RigidbodyAutoSave::State, velocity, angularVelocity, isKinematic)
QV_REFLECT(SpriteRendererAutoSave::State, color, flipX, flipY, enabled, sortingOrder)

}  // namespace CoreModules::SaveLoadSystem
