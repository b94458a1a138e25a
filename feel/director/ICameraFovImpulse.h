#pragma once
// The camera side of a field-of-view kick: an offset in degrees that the camera rig adds to
// the field of view it renders with, and the largest offset it may reach.

#include <algorithm>
#include <cmath>

namespace Quorvel::Feel {

struct FovSpec {
  float Amount = 0.0f;
  float Attack = 0.001f;
  float Hold = 0.0f;
  float Release = 0.001f;

  FovSpec() = default;
  FovSpec(float amount, float attack, float hold, float release)
      : Amount(amount),
        Attack(attack > 0.001f ? attack : 0.001f),
        Hold(hold > 0.0f ? hold : 0.0f),
        Release(release > 0.001f ? release : 0.001f) {}
  bool IsSilent() const { return !(std::fabs(Amount) > 0.001f); }
  float Duration() const { return Attack + Hold + Release; }
};

class ICameraFovImpulse {
 public:
  virtual ~ICameraFovImpulse() = default;
  virtual float Intensity() const = 0;
  virtual void SetIntensity(float value) = 0;
  virtual float Offset() const = 0;
  virtual float MaxOffset() const = 0;
  virtual void Play(const FovSpec& fovSpec) = 0;
  virtual void Stop() = 0;
};

// Keeps its intensity; offset and largest offset 0.
class NullFovImpulse final : public ICameraFovImpulse {
 public:
  static NullFovImpulse& Instance() {
    static NullFovImpulse instance;
    return instance;
  }
  float Intensity() const override { return _intensity; }
  void SetIntensity(float value) override { _intensity = value; }
  float Offset() const override { return 0.0f; }
  float MaxOffset() const override { return 0.0f; }
  void Play(const FovSpec&) override {}
  void Stop() override {}

 private:
  float _intensity = 1.0f;
};

}  // namespace Quorvel::Feel
