/*
 * Plays levels back to back until the time runs out or a stop is requested, then turns the totals
 * into a report and an exit code. Errors reach the shared SoakCounts through a log sink, while the
 * other counts are left to the caller's playLevel; Soak never runs BadBodies itself. Memory is
 * sampled after each level, so short runs still have a figure.
 */
#include "app/HeadlessSoak.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Headless.h"
#include "app/HeadlessStop.h"
#include "engine/core/Runtime.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/physics/RigidBody.h"

namespace Quorvel::App {

namespace {

// Resident memory of this process in KiB, 0 where it cannot be read.
long long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  // statm counts in pages: 2560 resident pages of 4096 bytes give 10240 KiB.
  return resident * static_cast<long long>(::sysconf(_SC_PAGESIZE)) / 1024;
}

}  // namespace

int BadBodies(engine::Runtime& runtime) {
  auto finite3 = [](const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  int bad = 0;
  for (engine::RigidBody* body : runtime.FindAll<engine::RigidBody>()) {
    const engine::Quaternion q = body->Rotation();
    if (!finite3(body->Position()) || !finite3(body->Velocity()) || !finite3(body->AngularVelocity()) ||
        !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
      ++bad;
    }
  }
  return bad;
}

int Soak(double seconds, int first, int levelCount, std::ostream& out,
         const std::function<void(int, int, SoakCounts&)>& playLevel) {
  using Clock = std::chrono::steady_clock;
  SoakCounts counts;
  std::vector<std::string> errorLines;
  // The sink holds references to this function's locals, so it must be removed before they go.
  const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
    if (e.level != engine::LogLevel::Error && e.level != engine::LogLevel::Exception) return;
    ++counts.errors;
    if (errorLines.size() < 10) errorLines.push_back(e.message);
  });
  const auto begin = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - begin).count(); };
  long long firstMinute = 0;
  long long lastMinute = 0;
  int minute = 0;
  int level = first;
  int round = 0;
  long long played = 0;
  // Checked only between levels: a level already begun is played out, even past the time limit.
  while (elapsed() < seconds && !HeadlessStop::Requested()) {
    playLevel(level, round, counts);
    ++played;
    // With first 3 and levelCount 5, round 0 plays 3, 4, 5 and round 1 starts again from 1.
    if (level >= levelCount) {
      level = 1;
      ++round;
    } else {
      ++level;
    }
    lastMinute = ResidentKiB();
    if (elapsed() >= 60.0 * (minute + 1)) {
      ++minute;
      if (minute == 1) firstMinute = lastMinute;
      out << "soak minute=" << minute << " levels=" << played << " rss_kib=" << lastMinute << '\n' << std::flush;
    }
  }
  engine::Log::RemoveSink(sink);
  // A run that never reached a minute mark is its own baseline, so its growth reads 0.0.
  if (firstMinute == 0) firstMinute = lastMinute;
  for (const std::string& line : errorLines) out << "soak error: " << line << '\n';
  // From 100000 to 110000 KiB is 10.0; the guard avoids dividing by zero when memory was
  // unreadable.
  const double growth = firstMinute > 0 ? 100.0 * static_cast<double>(lastMinute - firstMinute) / static_cast<double>(firstMinute) : 0.0;
  out << "soak levels=" << played << " won=" << counts.won << " lost=" << counts.lost << " failed=" << counts.failed
      << " bad_bodies=" << counts.badBodies << " errors=" << counts.errors << " rss_first_minute_kib=" << firstMinute
      << " rss_last_minute_kib=" << lastMinute << " rss_growth=" << engine::Format("{0:F1}", growth) << "%\n";
  return counts.badBodies == 0 && counts.errors == 0 && counts.failed == 0 ? Headless::ExitWon : Headless::ExitFailure;
}

}  // namespace Quorvel::App
