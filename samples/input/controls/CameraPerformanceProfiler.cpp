/*
 * Collects samples between a start and a stop, then turns them into text reports. StartProfiling
 * resets the run, OnUpdate drives it by sampling, moving through the target rates and deciding
 * when to stop, while OnPhysicsStep and OnLateUpdate only add samples. A run ends when the rate
 * list is used up, when the frame limit is reached or when StopProfiling is called. Sample vectors
 * are emptied at each change of rate, whereas the per-rate summaries and the frame count last for
 * the whole run. StopProfiling must read the closing heap size before the report is composed,
 * because the report uses it.
 */
#include "samples/input/controls/CameraPerformanceProfiler.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/gui/Gui.h"
#include "engine/math/Rect.h"
#include "engine/memory/MemoryCounters.h"
#include "engine/reflect/TypeName.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::CameraControllers::Testing {

namespace {

constexpr const char* kTop = "╔════════════════════════════════════════════════════════════════╗";
constexpr const char* kBottomDouble = "╚════════════════════════════════════════════════════════════════╝";
constexpr const char* kEmptyRow = "│                                                              │";
constexpr const char* kBottom = "└──────────────────────────────────────────────────────────────┘";
// Both labels are plain ASCII, which Heading relies on since it counts bytes as columns.
constexpr const char* kPhysicsLabel = "Physics step";
constexpr const char* kAfterLabel = "After update";

long long HeapBytes() { return static_cast<long long>(engine::MemoryCounters::HeapUsedBytes()); }

double RealNow() { return engine::Time::RealtimeSinceStartupPrecise(); }

// A heading row as wide as the "│ Update:   ...   │" row.
std::string Heading(const std::string& label) {
  const int width = 61;  // characters between "│ " and the closing "│"
  std::string row = "│ " + label + ":";
  // The label, its colon and the padding together fill 61 columns: "Physics step" has 12
  // characters and so gets 48 spaces. The lower bound of 1 keeps a negative count from being cast
  // to a huge unsigned size when a label is too long.
  row.append(static_cast<std::size_t>(std::max(1, width - static_cast<int>(label.size()) - 1)), ' ');
  return row + "│";
}

// Sums in double so that long runs of float samples lose little precision. An empty vector gives
// 0, which lets callers average without checking first.
template <class T>
float Average(const std::vector<T>& v) {
  if (v.empty()) return 0.0f;
  double sum = 0.0;
  for (T x : v) sum += static_cast<double>(x);
  return static_cast<float>(sum / static_cast<double>(v.size()));
}

std::string PadRight(std::string text, std::size_t columns) {
  // Columns are counted in code points (the ratings carry Vietnamese letters).
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so only the first byte of a
  // character counts. "TỐT" with a precomposed middle letter is five bytes but three columns. Text
  // already wide enough is returned whole, not cut.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
  if (n < columns) text.append(columns - n, ' ');
  return text;
}

std::string ClassName(const iCameraController* c) {
  // AddCameraToProfile does not filter out null, so a null entry must be printable here.
  if (!c) return "null";
  std::string name = engine::ShortTypeName(typeid(*c));
  return name;
}

}  // namespace

// Joins one rate's summary into a single line. The stored memory change is in bytes and is shown
// in KB, so 2048 appears as 2.00; a shrinking heap shows a negative figure.
std::string FrameRateTestResult::ToString() const {
  return engine::Format("Target: {0} FPS | Actual: {1:F1} FPS (Min: {2:F1}, Max: {3:F1}) | ", TargetFPS, AverageFPS, MinFPS, MaxFPS) +
         engine::Format("Update: {0:F3}ms | ", AverageUpdateTime) +
         engine::Format("{0}: {1:F3}ms | ", kPhysicsLabel, AverageFixedUpdateTime) +
         engine::Format("Memory Δ: {0:F2} KB", static_cast<double>(MemoryDelta) / 1024.0);
}

float CameraPerformanceProfiler::CalculateAverage(const std::vector<float>& s) { return Average(s); }
float CameraPerformanceProfiler::CalculateAverage(const std::vector<int>& s) { return Average(s); }
// The empty check has to come first, because min_element returns end() for an empty vector and
// that must not be dereferenced. The other minimum and maximum helpers follow the same rule.
float CameraPerformanceProfiler::CalculateMin(const std::vector<float>& s) { return s.empty() ? 0.0f : *std::min_element(s.begin(), s.end()); }
float CameraPerformanceProfiler::CalculateMin(const std::vector<int>& s) {
  return s.empty() ? 0.0f : static_cast<float>(*std::min_element(s.begin(), s.end()));
}
float CameraPerformanceProfiler::CalculateMax(const std::vector<float>& s) { return s.empty() ? 0.0f : *std::max_element(s.begin(), s.end()); }
float CameraPerformanceProfiler::CalculateMax(const std::vector<int>& s) {
  return s.empty() ? 0.0f : static_cast<float>(*std::max_element(s.begin(), s.end()));
}
// Population deviation: the squared differences are divided by the sample count, not by one less.
// For 2 and 4 the mean is 3, the squares sum to 2, and the result is 1. A single sample has no
// spread and gives 0.
float CameraPerformanceProfiler::CalculateStdDev(const std::vector<float>& s) {
  if (s.size() < 2) return 0.0f;
  const double avg = Average(s);
  double sum = 0.0;
  for (float x : s) sum += (x - avg) * (x - avg);
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// The bounds are strict and tested in rising order, so a value exactly on a bound falls into the
// next band: 0.5 is rated as below 1.0, and 2.0 gets the last rating.
std::string CameraPerformanceProfiler::GetPerformanceRating(float ms) {
  if (ms < 0.1f) return "XUẤT SẮC (< 0.1ms)";
  if (ms < 0.5f) return "RẤT TỐT (< 0.5ms)";
  if (ms < 1.0f) return "TỐT (< 1.0ms)";
  if (ms < 2.0f) return "CHẤP NHẬN ĐƯỢC (< 2.0ms)";
  return "CẦN TỐI ƯU (> 2.0ms)";
}

void CameraPerformanceProfiler::OnStart() {
  if (_autoStartProfiling) StartProfiling();
}

// Empties what belongs to the rate under test. The stored summaries and _currentFrame are left
// alone, so OnUpdate can call this between rates without losing finished results.
void CameraPerformanceProfiler::ClearCurrentSamples() {
  _updateTimes.clear();
  _fixedUpdateTimes.clear();
  _lateUpdateTimes.clear();
  _frameTimes.clear();
  _actualFrameRates.clear();
  _memorySnapshots.clear();
}

void CameraPerformanceProfiler::ClearAllStats() {
  ClearCurrentSamples();
  _frameRateResults.clear();
}

void CameraPerformanceProfiler::StartProfiling() {
  // A second start during a run is ignored, which keeps the samples already gathered.
  if (_isProfiling) return;
  _currentFrame = 0;
  _targetFrameRateIndex = 0;
  _frameRateTestTimer = 0.0f;
  _isProfiling = true;
  ClearAllStats();
  _startMemory = HeapBytes();
  // A negative mark means there is no earlier sample. Without this reset, the first sample of a
  // new run would measure the whole pause since the last one.
  _lastFrameMark = _lastStepMark = _frameMark = -1.0;
  if (!_targetFrameRates.empty()) engine::Time::SetTargetFrameRate(_targetFrameRates.front());
  // The search runs only when no camera has been listed. What it finds stays in the list, so a
  // later run reuses those controllers instead of searching again. The pointers are not owned: a
  // controller must outlive its entry or be taken out with RemoveCameraFromProfile, since the
  // report reads through them.
  if (_camerasToProfile.empty()) {
    for (engine::Component* c : engine::Runtime::Current().FindAll<engine::Component>()) {
      // The cast goes sideways from the component base to the controller interface and yields null
      // for components that do not implement it.
      if (auto* controller = dynamic_cast<iCameraController*>(c); controller && c->IsActiveAndEnabled()) {
        _camerasToProfile.push_back(controller);
      }
    }
  }
}

void CameraPerformanceProfiler::StopProfiling() {
  // Stopping twice is harmless to the stored reports: the second call returns before composing
  // them again.
  if (!_isProfiling) return;
  _isProfiling = false;
  // GeneratePerformanceReport takes its memory change from _endMemory, so this reading has to
  // precede that call.
  _endMemory = HeapBytes();
  engine::Time::SetTargetFrameRate(-1);
  _lastPerformanceReport = GeneratePerformanceReport();
  _lastFrameRateReport = LogFrameRateTestResults();
  if (_logDetailedStats) {
    InputManagerSystemLog::Info(_lastPerformanceReport);
    // The frame rate report is empty when no rate completed its test, for example after an early
    // stop, and is then not logged.
    if (!_lastFrameRateReport.empty()) InputManagerSystemLog::Info(_lastFrameRateReport);
  }
}

void CameraPerformanceProfiler::AddCameraToProfile(iCameraController* camera) {
  // Keeps a controller from being listed twice, which would also count it twice in the report.
  if (std::find(_camerasToProfile.begin(), _camerasToProfile.end(), camera) == _camerasToProfile.end()) {
    _camerasToProfile.push_back(camera);
  }
}

void CameraPerformanceProfiler::RemoveCameraFromProfile(iCameraController* camera) {
  _camerasToProfile.erase(std::remove(_camerasToProfile.begin(), _camerasToProfile.end(), camera), _camerasToProfile.end());
}

void CameraPerformanceProfiler::OnUpdate() {
  if (!_isProfiling) return;
  // The real time since the previous frame's sample (the first frame has none to compare).
  const double now = RealNow();
  if (_lastFrameMark >= 0.0) _updateTimes.push_back(static_cast<float>((now - _lastFrameMark) * 1000.0));
  // Two marks share this instant: one is compared with the next frame, the other lets OnLateUpdate
  // measure from the start of this frame.
  _lastFrameMark = _frameMark = now;
  const float dt = engine::Time::DeltaTime();
  _frameTimes.push_back(dt * 1000.0f);
  // A zero delta (time scale 0) records no rate rather than dividing by zero.
  _actualFrameRates.push_back(dt > 0.0f ? static_cast<int>(1.0f / dt) : 0);
  // The counter is raised after this test, so snapshots fall on frames 0, 30, 60 and so on.
  // Clearing the samples at a change of rate does not restart the count; the next snapshot still
  // waits for a multiple of 30.
  if (_currentFrame % 30 == 0) _memorySnapshots.push_back(HeapBytes());
  ++_currentFrame;
  // With an empty rate list this block is skipped, and only the frame limit or an explicit stop
  // ends the run.
  if (_targetFrameRateIndex < static_cast<int>(_targetFrameRates.size())) {
    // The test time adds up the engine's frame delta, not the precise clock used for the timing
    // samples, so it stands still while the delta is zero.
    _frameRateTestTimer += dt;
    if (_frameRateTestTimer >= _testDurationPerFrameRate) {
      // The summary must be stored before the index moves on, because SaveFrameRateTestResult uses
      // the index to look up the rate just tested.
      SaveFrameRateTestResult();
      ++_targetFrameRateIndex;
      _frameRateTestTimer = 0.0f;
      if (_targetFrameRateIndex < static_cast<int>(_targetFrameRates.size())) {
        engine::Time::SetTargetFrameRate(_targetFrameRates[static_cast<std::size_t>(_targetFrameRateIndex)]);
        // Each rate starts with empty samples so its averages are not mixed with the previous
        // rate's. The last rate's samples are kept, as the performance report composed next reads
        // them.
        ClearCurrentSamples();
      } else {
        engine::Time::SetTargetFrameRate(-1);
        StopProfiling();
        return;
      }
    }
  }
  // A limit of 0 or less turns this stop off. With the defaults, 30 FPS held for 5 seconds uses
  // about 150 frames, so the limit of 300 arrives about 2.5 seconds into the 60 FPS test and only
  // the first rate has a summary.
  if (_frameCountToProfile > 0 && _currentFrame >= _frameCountToProfile) StopProfiling();
}

void CameraPerformanceProfiler::OnPhysicsStep() {
  if (!_isProfiling) return;
  const double now = RealNow();
  // The first step of a run only sets the mark, as it has no earlier step to be measured against.
  if (_lastStepMark >= 0.0) _fixedUpdateTimes.push_back(static_cast<float>((now - _lastStepMark) * 1000.0));
  _lastStepMark = now;
}

void CameraPerformanceProfiler::OnLateUpdate() {
  // The mark is still negative if profiling began after this frame's OnUpdate, and there is then
  // no starting point to measure from.
  if (!_isProfiling || _frameMark < 0.0) return;
  _lateUpdateTimes.push_back(static_cast<float>((RealNow() - _frameMark) * 1000.0));
}

void CameraPerformanceProfiler::SaveFrameRateTestResult() {
  if (_frameTimes.empty()) return;
  const int target = _targetFrameRates[static_cast<std::size_t>(_targetFrameRateIndex)];
  FrameRateTestResult r;
  r.TargetFPS = target;
  r.AverageFPS = CalculateAverage(_actualFrameRates);
  r.MinFPS = CalculateMin(_actualFrameRates);
  r.MaxFPS = CalculateMax(_actualFrameRates);
  r.AverageUpdateTime = CalculateAverage(_updateTimes);
  r.AverageFixedUpdateTime = CalculateAverage(_fixedUpdateTimes);
  // A change needs two snapshots; with fewer the result is 0. Only the first and last count, so a
  // rise and fall between them does not show.
  r.MemoryDelta = _memorySnapshots.size() >= 2 ? _memorySnapshots.back() - _memorySnapshots.front() : 0;
  // This is the frame count since the run began, not the number of frames spent at this rate,
  // because _currentFrame carries on across rates.
  r.TotalFrames = _currentFrame;
  // A rate listed more than once keeps one entry, in its first position, holding the latest
  // figures: 30, 60, 30 leaves two entries, 30 and then 60.
  for (auto& [rate, stored] : _frameRateResults) {
    if (rate == target) {
      stored = r;
      return;
    }
  }
  _frameRateResults.emplace_back(target, r);
}

std::string CameraPerformanceProfiler::BuildLiveText() {
  _liveText.clear();
  _liveText += "=== CAMERA PERFORMANCE PROFILER ===\n";
  _liveText += engine::Format("Frame: {0}\n", _currentFrame);
  // Once the list is used up the index equals its size, so this check also guards the element
  // access below.
  if (_targetFrameRateIndex < static_cast<int>(_targetFrameRates.size())) {
    _liveText += engine::Format("Target FPS: {0}\n", _targetFrameRates[static_cast<std::size_t>(_targetFrameRateIndex)]);
    _liveText += engine::Format("Test Progress: {0:F1}s / {1:F1}s\n", _frameRateTestTimer, _testDurationPerFrameRate);
  }
  _liveText += "\n";
  if (!_updateTimes.empty()) _liveText += engine::Format("Update: {0:F3} ms\n", _updateTimes.back());
  if (!_fixedUpdateTimes.empty()) _liveText += engine::Format("{0}: {1:F3} ms\n", kPhysicsLabel, _fixedUpdateTimes.back());
  if (!_actualFrameRates.empty()) _liveText += engine::Format("Actual FPS: {0}\n", _actualFrameRates.back());
  _liveText += "\n";
  _liveText += engine::Format("Cameras: {0}", _camerasToProfile.size());
  return _liveText;
}

void CameraPerformanceProfiler::OnGui() {
  if (!_isProfiling || !_showOnScreenStats) return;
  BuildLiveText();
  // The white copy goes first, one unit right and down, so the green text drawn after it stays on
  // top.
  engine::Gui::Label(engine::Rect(11, 11, 300, 200), _liveText, engine::Color::white(), 12.0f);
  engine::Gui::Label(engine::Rect(10, 10, 300, 200), _liveText, engine::Color(0, 1, 0, 1), 12.0f);
}

// Builds the text from the members as they stand and changes none of them. The frame count and
// memory change span the run, while the timing and rate figures cover the samples since the last
// change of rate.
std::string CameraPerformanceProfiler::GeneratePerformanceReport() const {
  std::string r;
  auto line = [&r](const std::string& s) { r += s + "\n"; };
  line("");
  line(kTop);
  line("║         CAMERA PERFORMANCE PROFILING REPORT                    ║");
  line(kBottomDouble);
  line("");
  line(engine::Format("Profiling Duration: {0} frames", _currentFrame));
  line(engine::Format("Cameras Profiled: {0}", _camerasToProfile.size()));
  for (const iCameraController* c : _camerasToProfile) line("  - " + ClassName(c));
  line("");
  line("┌─── TIMING STATISTICS ───────────────────────────────────────┐");
  // Callers check for samples first, so a section without data is left out instead of showing
  // zeros.
  auto stats = [&](const std::vector<float>& v, bool deviation) {
    line(engine::Format("│   Average: {0:F3} ms                                  │", CalculateAverage(v)));
    line(engine::Format("│   Min:     {0:F3} ms                                  │", CalculateMin(v)));
    line(engine::Format("│   Max:     {0:F3} ms                                  │", CalculateMax(v)));
    if (deviation) line(engine::Format("│   StdDev:  {0:F3} ms                                  │", CalculateStdDev(v)));
  };
  if (!_updateTimes.empty()) {
    line("│ Update:                                                      │");
    stats(_updateTimes, true);
  }
  if (!_fixedUpdateTimes.empty()) {
    line(kEmptyRow);
    line(Heading(kPhysicsLabel));
    stats(_fixedUpdateTimes, false);
  }
  if (!_lateUpdateTimes.empty()) {
    line(kEmptyRow);
    line(Heading(kAfterLabel));
    stats(_lateUpdateTimes, false);
  }
  line(kBottom);
  line("");
  line("┌─── FRAME RATE STATISTICS ──────────────────────────────────┐");
  if (!_actualFrameRates.empty()) {
    line("│ Actual FPS:                                                  │");
    line(engine::Format("│   Average: {0:F1} FPS                                   │", CalculateAverage(_actualFrameRates)));
    line(engine::Format("│   Min:     {0:F1} FPS                                   │", CalculateMin(_actualFrameRates)));
    line(engine::Format("│   Max:     {0:F1} FPS                                   │", CalculateMax(_actualFrameRates)));
  }
  if (!_frameTimes.empty()) {
    line(kEmptyRow);
    line("│ Frame Time:                                                  │");
    line(engine::Format("│   Average: {0:F2} ms                                   │", CalculateAverage(_frameTimes)));
    line(engine::Format("│   Min:     {0:F2} ms                                   │", CalculateMin(_frameTimes)));
    line(engine::Format("│   Max:     {0:F2} ms                                   │", CalculateMax(_frameTimes)));
  }
  line(kBottom);
  line("");
  line("┌─── MEMORY STATISTICS ───────────────────────────────────────┐");
  const double deltaKb = static_cast<double>(_endMemory - _startMemory) / 1024.0;
  // Guards the division when a run stops before its first frame. A growth of 307200 bytes over 300
  // frames is 300 KB, or 1 KB per frame.
  const double perFrame = _currentFrame > 0 ? deltaKb / _currentFrame : 0.0;
  line(engine::Format("│ Start Memory:  {0:F2} MB                                │", static_cast<double>(_startMemory) / 1024.0 / 1024.0));
  line(engine::Format("│ End Memory:    {0:F2} MB                                │", static_cast<double>(_endMemory) / 1024.0 / 1024.0));
  line(engine::Format("│ Delta:         {0:F2} KB                                   │", deltaKb));
  line(engine::Format("│ Per Frame:     {0:F3} KB/frame                            │", perFrame));
  // The trend compares just the first and last snapshots and is shown from three snapshots on.
  if (_memorySnapshots.size() > 2) {
    const long long first = _memorySnapshots.front(), last = _memorySnapshots.back();
    const char* trend = last > first ? "Tăng" : last == first ? "Ổn định" : "Giảm";
    line(kEmptyRow);
    line(engine::Format("│ Memory Trend:  {0} ({1:F2} KB)                  │", trend, static_cast<double>(last - first) / 1024.0));
  }
  line(kBottom);
  line("");
  line("┌─── PERFORMANCE ASSESSMENT ──────────────────────────────────┐");
  line("│ Update Performance:    " + PadRight(GetPerformanceRating(CalculateAverage(_updateTimes)), 36) + " │");
  // The bands are tested from the smallest up, so a heap that shrank, with a negative figure per
  // frame, lands in the first.
  if (perFrame < 0.001) line("│ Memory Performance:    XUẤT SẮC (Zero allocation)           │");
  else if (perFrame < 0.01) line("│ Memory Performance:    TỐT (Minimal allocation)             │");
  else if (perFrame < 0.1) line("│ Memory Performance:    CHẤP NHẬN ĐƯỢC                        │");
  else line("│ Memory Performance:    CẦN TỐI ƯU (High allocation)          │");
  line(kBottom);
  line("");
  return r;
}

std::string CameraPerformanceProfiler::LogFrameRateTestResults() const {
  if (_frameRateResults.empty()) return {};
  std::string r;
  auto line = [&r](const std::string& s) { r += s + "\n"; };
  line("");
  line(kTop);
  line("║         FRAME RATE INDEPENDENCE TEST RESULTS                   ║");
  line(kBottomDouble);
  line("");
  for (const auto& [rate, result] : _frameRateResults) line("  " + result.ToString());
  line("");
  line("┌─── FRAME RATE INDEPENDENCE ANALYSIS ────────────────────────┐");
  // Spread between rates has no meaning with a single summary, so the box stays empty then.
  if (_frameRateResults.size() > 1) {
    std::vector<float> times;
    for (const auto& [rate, result] : _frameRateResults) times.push_back(result.AverageUpdateTime);
    const float a = CalculateAverage(times);
    const float s = CalculateStdDev(times);
    // The deviation as a percentage of the mean, with a zero mean giving 0. Averages of 8 and 12
    // ms have mean 10 and deviation 2, so 20%, which falls in the last band because the bounds are
    // strict.
    const float c = a > 0.0f ? s / a * 100.0f : 0.0f;
    line(engine::Format("│ Average Update Time: {0:F3} ms                                │", a));
    line(engine::Format("│ Std Deviation:       {0:F3} ms                                │", s));
    line(engine::Format("│ Coefficient:         {0:F2}%                                   │", c));
    line(kEmptyRow);
    if (c < 5) line("│ ✅ XUẤT SẮC: Update time nhất quán giữa các frame rates    │");
    else if (c < 10) line("│ ✅ TỐT: Update time ổn định giữa các frame rates           │");
    else if (c < 20) line("│ ⚠️  CHẤP NHẬN ĐƯỢC: Có một số biến động                     │");
    else line("│ ❌ CẦN TỐI ƯU: Update time không nhất quán                  │");
  }
  line(kBottom);
  line("");
  return r;
}

}  // namespace CoreModules::InputManagerSystem::CameraControllers::Testing
