#include "app/HeadlessStop.h"

#include <csignal>

namespace Quorvel::App {

namespace {

struct Caught {
  int signal;
  const char* name;
};
constexpr Caught kCaught[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
constexpr int kCount = sizeof(kCaught) / sizeof(kCaught[0]);

volatile std::sig_atomic_t g_asked = 0;
struct sigaction g_before[kCount];
bool g_held[kCount];

void Ask(int signal) { g_asked = signal; }

}  // namespace

HeadlessStop::HeadlessStop() {
  g_asked = 0;
  struct sigaction action {};
  action.sa_handler = Ask;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kCount; ++i) {
    sigaction(kCaught[i].signal, nullptr, &g_before[i]);
    g_held[i] = (g_before[i].sa_flags & SA_SIGINFO) || g_before[i].sa_handler != SIG_IGN;
    if (g_held[i]) sigaction(kCaught[i].signal, &action, nullptr);
  }
}

HeadlessStop::~HeadlessStop() {
  for (int i = 0; i < kCount; ++i) {
    if (g_held[i]) sigaction(kCaught[i].signal, &g_before[i], nullptr);
  }
}

int HeadlessStop::Signal() { return g_asked; }

const char* HeadlessStop::Name(int signal) {
  for (const Caught& c : kCaught) {
    if (c.signal == signal) return c.name;
  }
  return "a signal";
}

}  // namespace Quorvel::App
