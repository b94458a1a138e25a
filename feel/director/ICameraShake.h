#pragma once
// The camera side of a shake: what the shake director plays on and what the camera rig
// stops and re-captures when it moves the camera itself.

namespace Quorvel::Feel {

struct ShakeSpec {
  float Amplitude = 0.0f;
  float Sustain = 0.0f;
  float Decay = 0.0f;
  float RollScale = 0.0f;

  ShakeSpec() = default;
  ShakeSpec(float amplitude, float sustain, float decay, float rollScale)
      : Amplitude(amplitude), Sustain(sustain), Decay(decay), RollScale(rollScale) {}
  bool IsSilent() const { return !(Amplitude > 0.0001f); }
};

class ICameraShake {
 public:
  virtual ~ICameraShake() = default;
  virtual float Intensity() const = 0;
  virtual void SetIntensity(float value) = 0;
  virtual void Play(const ShakeSpec& shakeSpec) = 0;
  virtual void Stop() = 0;
};

class ICameraRestPose {
 public:
  virtual ~ICameraRestPose() = default;
  virtual void Stop() = 0;
  virtual void ResetRestPose() = 0;
};

// Keeps its intensity; plays nothing.
class NullCameraShake final : public ICameraShake {
 public:
  static NullCameraShake& Instance() {
    static NullCameraShake instance;
    return instance;
  }
  float Intensity() const override { return _intensity; }
  void SetIntensity(float value) override { _intensity = value; }
  void Play(const ShakeSpec&) override {}
  void Stop() override {}

 private:
  float _intensity = 1.0f;
};

}  // namespace Quorvel::Feel
