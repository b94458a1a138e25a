#pragma once
// A headless run asked to stop (SIGINT, SIGTERM, or SIGHUP when its terminal goes) ends at the
// end of its frame, as a run out of time does, so its output, its signals file and its progress
// are written whole.

namespace Quorvel::App {

class HeadlessStop {
 public:
  // Catches SIGINT, SIGTERM and SIGHUP while it lives; the handlers it found are put back
  // after. A signal the run was started ignoring (under nohup, a background job's Ctrl+C)
  // stays ignored.
  HeadlessStop();
  ~HeadlessStop();
  HeadlessStop(const HeadlessStop&) = delete;
  HeadlessStop& operator=(const HeadlessStop&) = delete;

  static bool Requested() { return Signal() != 0; }
  // The signal that asked, 0 when none did.
  static int Signal();
  // "SIGINT", "SIGTERM" or "SIGHUP".
  static const char* Name(int signal);
};

}  // namespace Quorvel::App
