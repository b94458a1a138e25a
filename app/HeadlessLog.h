#pragma once
// What a headless run writes as it plays: one line per gameplay signal to the signals file
// (`--signals`), timed by the run's simulated frame time.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace Quorvel::Core {
class IEventBus;
}

namespace Quorvel::App {

// A number with three decimals, as the run prints seconds and the signals' fields.
std::string F3(double value);

// Writes one line per gameplay signal to the signals file.
class SignalLog {
 public:
  // `out`: the signals file, or null to write nothing. `clock`: the simulated seconds of the
  // frame being run.
  SignalLog(std::ostream* out, const double* clock) : _out(out), _clock(clock) {}
  ~SignalLog();
  SignalLog(const SignalLog&) = delete;
  SignalLog& operator=(const SignalLog&) = delete;

  // The gameplay signals, the screen flow's and the feel director's, as the bus carries them.
  void Attach(Core::IEventBus& bus);
  // The stand-in ad network's answers: an ad on screen, a reward paid, an ad that failed to open.
  void AttachAds();

 private:
  void Line(const std::string& text);

  template <class T, class Fn>
  void On(Core::IEventBus& bus, Fn describe);

  std::ostream* _out;
  const double* _clock;
  std::vector<std::function<void()>> _detach;
};

}  // namespace Quorvel::App
