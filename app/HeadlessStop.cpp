#include "app/HeadlessStop.h"

#include <csignal>

namespace Quorvel::App {

namespace {

volatile std::sig_atomic_t g_asked = 0;
struct sigaction g_before[2];
constexpr int kCaught[2] = {SIGINT, SIGTERM};

void Ask(int signal) { g_asked = signal; }

}  // namespace

HeadlessStop::HeadlessStop() {
  g_asked = 0;
  struct sigaction action {};
  action.sa_handler = Ask;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 2; ++i) sigaction(kCaught[i], &action, &g_before[i]);
}

HeadlessStop::~HeadlessStop() {
  for (int i = 0; i < 2; ++i) sigaction(kCaught[i], &g_before[i], nullptr);
}

int HeadlessStop::Signal() { return g_asked; }

}  // namespace Quorvel::App
