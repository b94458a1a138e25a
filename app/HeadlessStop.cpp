/*
 * Signal handlers, installed for as long as a HeadlessStop lives, only record the signal's number
 * in a flag, which the run polls when it is ready to end.
 */
#include "app/HeadlessStop.h"

#include <csignal>
#include <optional>

#include "engine/core/SignalCatch.h"

namespace Quorvel::App {

namespace {

struct Caught {
  int signal;
  const char* name;
};
constexpr Caught kCaught[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
constexpr int kCount = sizeof(kCaught) / sizeof(kCaught[0]);

volatile std::sig_atomic_t g_asked = 0;
std::optional<engine::SignalCatch> g_catches[kCount];

void Ask(int signal) { g_asked = signal; }

}  // namespace

HeadlessStop::HeadlessStop() {
  // Cleared before the handlers go in, so a signal arriving during setup is not lost.
  g_asked = 0;
  for (int i = 0; i < kCount; ++i) g_catches[i].emplace(kCaught[i].signal, Ask);
}

HeadlessStop::~HeadlessStop() {
  for (auto& c : g_catches) c.reset();
}

int HeadlessStop::Signal() { return g_asked; }

const char* HeadlessStop::Name(int signal) {
  for (const Caught& c : kCaught) {
    if (c.signal == signal) return c.name;
  }
  return "a signal";
}

}  // namespace Quorvel::App
