/*
 * Collects frame times and physics step counts every frame, and turns them into published figures
 * at a fixed interval. CountPhysicsStep adds to a running count that the next Tick takes over and
 * clears. When the text is enabled, the same refresh rewrites it from those figures and from
 * services found through the locator. The service pointers are cached between refreshes and
 * dropped by ResetPeaks.
 */
#include "feel/performance/PerformanceMonitor.h"

#include <malloc.h>

#include <algorithm>
#include <array>

#include "core/GameServices.h"
#include "core/pooling/PoolServiceInterfaces.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "feel/contracts/IFxDiagnostics.h"
#include "feel/contracts/IPerformanceDirector.h"
#include "feel/contracts/ITimeAuthority.h"
#include "feel/contracts/PhysicsQuality.h"
#include "feel/effects/DebrisRuntime.h"

namespace Quorvel::Performance {

namespace {
// The argument array lives on the stack for the length of the call, and the text is appended to
// the caller's string without a temporary one.
template <class... Args>
void Append(std::string& out, std::string_view format, const Args&... args) {
  const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
  engine::FormatTo(out, format, list);
}
}  // namespace

// The heap is read here as the baseline, so the first refresh reports growth since construction
// and not the whole heap.
PerformanceMonitor::PerformanceMonitor(int sampleFrames) : _frames(sampleFrames), _lastManagedBytes(HeapBytes()) {
  _builder.reserve(256);
}

std::int64_t PerformanceMonitor::HeapBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  // Large blocks that the allocator maps separately are missing from uordblks, so hblkhd is added.
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#else
  return 0;
#endif
}

void PerformanceMonitor::Tick(float unscaledDeltaTime, const IPerformanceDirector* director,
                              const ITimeAuthority* time) {
  // Runs before the early return because the peak has to see every frame, including those between
  // refreshes.
  _physicsStepsLastFrame = _stepsThisFrame;
  _physicsStepsPeak = std::max(_physicsStepsPeak, _physicsStepsLastFrame);
  _stepsThisFrame = 0;
  // A frame of no time adds no sample (and so no division by it anywhere later).
  if (unscaledDeltaTime > 0.0f) _frames.Push(unscaledDeltaTime * 1000.0f);
  _refreshLeft -= unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0f;
  if (_refreshLeft > 0.0f) return;

  // _refreshLeft is zero or negative here, so subtracting it adds the overshoot: with 0.01 s left,
  // a 0.03 s frame leaves -0.02 and gives 0.27 s elapsed. The next interval starts whole, without
  // carrying the overshoot over.
  const float elapsed = RefreshInterval - _refreshLeft;
  _lastElapsed = elapsed;
  _refreshLeft = RefreshInterval;
  _medianMs = _frames.MedianMs();
  _worstMs = _frames.WorstMs();
  const std::int64_t bytes = HeapBytes();
  const std::int64_t grown = bytes - _lastManagedBytes;
  // A shrinking heap reports 0, not a negative rate. Growth of 27000 bytes over 0.27 s gives about
  // 100000 bytes per second.
  _managedBytesPerSecond =
      (grown > 0 && elapsed > 0.0f) ? static_cast<std::int64_t>(static_cast<double>(grown) / elapsed) : 0;
  _lastManagedBytes = bytes;
  if (_textEnabled) Rebuild(director, time);
}

// The cached services may be replaced at a load, so their pointers must not outlive it. The last
// published median and worst stay readable until the next refresh.
void PerformanceMonitor::ResetPeaks() {
  _physicsStepsPeak = 0;
  _frames.Clear();
  _pools = nullptr;
  _fx = nullptr;
}

void PerformanceMonitor::Rebuild(const IPerformanceDirector* director, const ITimeAuthority* time) {
  // A service that is not found leaves the pointer null, so the lookup is tried again at each
  // rebuild.
  if (!_pools) Core::GameServices::TryGet<Core::Pooling::IPoolStatistics>(_pools);
  if (!_fx) Core::GameServices::TryGet<Fx::IFxDiagnostics>(_fx);
  std::string& out = _builder;
  // Clearing normally keeps the string's capacity, which is what lets later rebuilds reuse the
  // buffer.
  out.clear();

  // The threshold avoids dividing by an empty window's median of 0; a median of 20 ms prints as 50
  // FPS.
  Append(out, "FPS {0:F0}  ({1:F1} ms, xấu {2:F1} ms)\n", _medianMs > 0.001f ? 1000.0f / _medianMs : 0.0f, _medianMs,
         _worstMs);
  if (director) {
    const PerformanceTierProfile& p = director->CurrentProfile();
    Append(out, "Bậc {0}{1}  scale {2:F2}  shadow {3:F0}\n", p.label,
           director->AdaptiveEnabled() ? " (tự chỉnh)" : " (đã ép)", p.renderScale, p.shadowDistance);
  }
  Append(out, "Bước vật lý {0} / đỉnh {1}", _physicsStepsLastFrame, _physicsStepsPeak);
  if (time) Append(out, " / trần {0}", time->MaxStepsPerFrame());
  Append(out, "  solver ≤ {0}\n", PhysicsQuality::IterationCeiling());
  // The engine clock is read only with a current runtime; otherwise a scale of 1 and a step of 0
  // are printed.
  const bool clock = engine::Runtime::CurrentOrNull() != nullptr;
  Append(out, "timeScale {0:F2}  step {1:F1} ms", clock ? engine::Time::TimeScale() : 1.0f,
         clock ? engine::Time::FixedDeltaTime() * 1000.0f : 0.0f);
  if (time) Append(out, "  gốc {0:F1} ms", time->BaseFixedDelta() * 1000.0f);
  out += '\n';
  if (_pools) {
    Append(out, "Pool {0}: sống {1} / chờ {2} / đã tạo {3}", _pools->PoolCount(), _pools->TotalLive(),
           _pools->TotalIdle(), _pools->TotalInstantiated());
    // Misses and recycles appear only once they have happened, which keeps the usual line short.
    if (_pools->InstantiatedDuringPlay() > 0) Append(out, " / TRƯỢT {0}", _pools->InstantiatedDuringPlay());
    if (_pools->TotalRecycled() > 0) Append(out, " / thu hồi {0}", _pools->TotalRecycled());
    out += '\n';
  }
  // Only an existing scheduler is read: the monitor never makes one.
  if (const Fx::IDebrisScheduler* debris = Fx::DebrisRuntime::Existing();
      debris && (debris->LiveGroups() > 0 || debris->Queued() > 0 || debris->Dropped() > 0)) {
    Append(out, "Mảnh vỡ {0} cụm / {1} thân", debris->LiveGroups(), debris->LiveBodies());
    if (debris->Queued() > 0) Append(out, " / chờ {0}", debris->Queued());
    if (debris->Dropped() > 0) Append(out, " / bỏ {0}", debris->Dropped());
    out += '\n';
  }
  // The whole line is left out until at least one break was degraded, dropped or unmapped.
  if (_fx && (_fx->BreaksDegraded() > 0 || _fx->BreaksDropped() > 0 || _fx->BreaksUnmapped() > 0)) {
    Append(out, "Vỡ: hạ cấp {0}", _fx->BreaksDegraded());
    if (_fx->BreaksDropped() > 0) Append(out, " / BỎ {0}", _fx->BreaksDropped());
    if (_fx->BreaksUnmapped() > 0) Append(out, " / THIẾU ID {0}", _fx->BreaksUnmapped());
    out += '\n';
  }
  Append(out, "GC {0:F1} KB/s", static_cast<double>(_managedBytesPerSecond) / 1024.0);
}

}  // namespace Quorvel::Performance
