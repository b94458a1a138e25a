// The path recorder's and the gesture history's imports (PathRecorderInput::ImportRecording,
// GestureHistoryRecorder::ImportFromJSON): any text is stored or refused with a log line,
// never a crash; what was stored exports and imports back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "input/gestures/GestureHistoryRecorder.h"
#include "input/gestures/PathRecorderInput.h"

namespace {

using namespace CoreModules::InputManagerSystem;

void Path(const std::string& text) {
  PathRecorderInput recorder;
  recorder.ImportRecording(text);
  if (recorder.RecordingCount() == 0) return;
  const auto exported = recorder.ExportRecording(0);
  if (!exported) std::abort();
  recorder.ImportRecording(*exported);
  if (recorder.RecordingCount() != 2) std::abort();
  const RecordedPath& a = recorder.Recordings()[0];
  const RecordedPath& b = recorder.Recordings()[1];
  // No timestamps are written as an empty list, which plays the same: times are compared as
  // lists.
  const auto stamps = [](const RecordedPath& p) { return p.Timestamps.value_or(std::vector<float>{}); };
  if (a.Points != b.Points || stamps(a) != stamps(b) || a.Name != b.Name || a.TotalTime != b.TotalTime) std::abort();
}

void History(const std::string& text) {
  GestureHistoryRecorder history;
  history.ImportFromJSON(text);
  const std::size_t count = history.GetHistory().size();
  if (count > GestureHistoryRecorder::MaxImportRecords) std::abort();
  history.GetLastNGestures(3);
  history.GetGesturesInTimeRange(0.0f, 1.0f);
  GestureHistoryRecorder copy;
  copy.ImportFromJSON(history.ExportToJSON());
  if (copy.GetHistory().size() != count || copy.GetTotalGesturesRecorded() != history.GetTotalGesturesRecorded()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const bool quiet = (fuzzsupport::ScratchFolder(), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  Path(text);
  History(text);
  return 0;
}
