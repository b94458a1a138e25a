#pragma once
// A headless run asked to stop (SIGINT, SIGTERM) ends at the end of its frame, as a run out
// of time does, so its output, its signals file and its progress are written whole.

namespace Quorvel::App {

class HeadlessStop {
 public:
  // Catches SIGINT and SIGTERM while it lives; the handlers it found are put back after.
  HeadlessStop();
  ~HeadlessStop();
  HeadlessStop(const HeadlessStop&) = delete;
  HeadlessStop& operator=(const HeadlessStop&) = delete;

  static bool Requested() { return Signal() != 0; }
  // The signal that asked, 0 when none did.
  static int Signal();
};

}  // namespace Quorvel::App
