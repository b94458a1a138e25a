#pragma once
// Catches one signal with a plain handler while it lives and puts back the handler it found;
// a signal the program was started ignoring (under nohup, a background job's Ctrl+C) stays
// ignored. For the few signals a program ends on cleanly (SIGINT, SIGTERM, SIGHUP); the
// handler may only set a flag.

#include <signal.h>

namespace engine {

class SignalCatch {
 public:
  SignalCatch(int signal, void (*handler)(int)) : signal_(signal) {
    sigaction(signal_, nullptr, &before_);
    held_ = (before_.sa_flags & SA_SIGINFO) || before_.sa_handler != SIG_IGN;
    if (!held_) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_, &action, nullptr);
  }
  ~SignalCatch() {
    if (held_) sigaction(signal_, &before_, nullptr);
  }
  SignalCatch(const SignalCatch&) = delete;
  SignalCatch& operator=(const SignalCatch&) = delete;

 private:
  int signal_;
  struct sigaction before_ {};
  bool held_ = false;
};

}  // namespace engine
