#pragma once
// What the effect budget degraded, dropped or could not map since the last teardown.

namespace Quorvel::Fx {

class IFxDiagnostics {
 public:
  virtual ~IFxDiagnostics() = default;
  virtual int BreaksDegraded() const = 0;
  virtual int BreaksDropped() const = 0;
  virtual int BreaksUnmapped() const = 0;
  virtual int DecorationDropped() const = 0;
};

}  // namespace Quorvel::Fx
