#pragma once
// `--soak SECONDS`: the levels round and round for that much wall-clock time, with every
// body, the log and the memory checked as they play.

#include <functional>
#include <iosfwd>

namespace engine {
class Runtime;
}

namespace Quorvel::App {

struct SoakCounts {
  long long won = 0;
  long long lost = 0;
  long long failed = 0;
  long long badBodies = 0;
  long long errors = 0;
};

// Bodies with a position, rotation or velocity that is not a finite number.
int BadBodies(engine::Runtime& runtime);

// Plays levels from `first` round and round for `seconds` of wall-clock time; `playLevel`
// plays one (its level, its round) and counts what it met. Reports each minute's memory and
// the totals to `out`; the exit code fails on a bad body, a logged error or a level that
// failed.
int Soak(double seconds, int first, int levelCount, std::ostream& out,
         const std::function<void(int, int, SoakCounts&)>& playLevel);

}  // namespace Quorvel::App
