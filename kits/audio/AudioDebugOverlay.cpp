/*
 * Gathers audio figures and a short event log and draws them in a movable window. OnGui drives
 * everything while the window is visible: it refreshes stale figures, applies the drag, then
 * draws, so a moved window appears at its new place in the same pass. LogEvent works independently
 * of visibility, so events logged while hidden are there when the window opens.
 */
#include "kits/audio/AudioDebugOverlay.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "kits/audio/AudioRuntimeProfiler.h"

namespace AudioKit {

AudioDebugOverlay* AudioDebugOverlay::Instance() {
  if (!engine::Runtime::CurrentOrNull()) return nullptr;
  if (!_instance) {
    engine::Object& o = engine::Object::Create("[AudioDebugOverlay]");
    AudioDebugOverlay& created = o.AddComponent<AudioDebugOverlay>();
    if (!_instance) _instance = engine::HandleOf(created);
  }
  return _instance.Get();
}

void AudioDebugOverlay::OnCreate() {
  if (_instance && _instance.Get() != this) {
    // Destroys the whole owning object, not just this component, so no empty duplicate stays
    // behind.
    engine::Object::Destroy(Owner());
    return;
  }
  _instance = engine::HandleOf(*this);
  Owner().KeepAcrossLoads();
}

void AudioDebugOverlay::OnDestroy() {
  if (_instance.RawUnchecked() == this) _instance.Reset();
}

void AudioDebugOverlay::Show() {
  _isVisible = true;
  // Refreshes at once, so the window does not open with figures from before it was hidden.
  UpdateStats();
}

void AudioDebugOverlay::Toggle() {
  _isVisible = !_isVisible;
  if (_isVisible) UpdateStats();
}

void AudioDebugOverlay::UpdateStats() {
  const auto sources = engine::Runtime::Current().FindAll<engine::AudioSource>();
  _activeSourceCount =
      static_cast<int>(std::count_if(sources.begin(), sources.end(), [](auto* s) { return s->IsPlaying(); }));
  AudioRuntimeProfiler* profiler = AudioRuntimeProfiler::Instance();
  // Without a running profiler the previous memory figure stays; it is not reset to 0.
  if (profiler && profiler->IsProfiling()) _totalMemoryMB = profiler->SfxMemoryMB() + profiler->BgmMemoryMB();
  _lastUpdateTime = engine::Time::UnscaledNow();
}

// Stamps the line with scaled game time, unlike the refresh timer: an event at 12.34 s starts with
// "[12.3s]". Once ten lines are held, each new one pushes out the oldest.
void AudioDebugOverlay::LogEvent(std::string_view eventName) {
  _lastPlayedEvent = std::string(eventName);
  _recentEvents.push_back(engine::Format("[{0:0.0}s] {1}", engine::Time::Now(), eventName));
  while (_recentEvents.size() > static_cast<std::size_t>(LOG_SIZE)) _recentEvents.pop_front();
}

void AudioDebugOverlay::CreateStyles() {
  _styles = Styles{};
  _stylesCreated = true;
}

void AudioDebugOverlay::OnGui() {
  if (!_isVisible) return;
  if (!_stylesCreated) CreateStyles();
  if (engine::Time::UnscaledNow() - _lastUpdateTime >= UPDATE_INTERVAL) UpdateStats();
  Drag();
  DrawWindow();
}

void AudioDebugOverlay::Drag() {
  // The mouse is converted to GUI coordinates first, because the window rectangle is kept in them.
  const engine::Vector2 mouse = engine::Gui::FromScreen(engine::Vector2(engine::Input::MousePosition()));
  const engine::Rect title(_windowRect.x, _windowRect.y, _windowRect.width, TitleHeight);
  if (engine::Input::MouseDown(0) && title.Contains(mouse)) {
    _isDragging = true;
    // Remembering where the title was gripped keeps the window from jumping to the pointer.
    // Gripped at (60, 15) with the window at (10, 10), the offset is (50, 5); a pointer at (100,
    // 40) then puts the window at (50, 35).
    _dragOffset = mouse - _windowRect.position();
  }
  // Only the press has to hit the title strip; after that the drag lasts until the button is up,
  // even if the pointer leaves the strip.
  if (_isDragging && !engine::Input::MouseHeld(0)) _isDragging = false;
  if (_isDragging) {
    _windowRect.x = mouse.x - _dragOffset.x;
    _windowRect.y = mouse.y - _dragOffset.y;
  }
}

void AudioDebugOverlay::DrawWindow() {
  using engine::Gui;
  using engine::Rect;
  const Styles& st = _styles;
  const float x = _windowRect.x + 8.0f;
  const float width = _windowRect.width - 16.0f;
  float y = _windowRect.y + TitleHeight;
  Gui::Box(_windowRect, "Audio Debug", st.window);

  y += 4.0f;
  Gui::Label(Rect(x, y, width, 16.0f), engine::Format("Active Sources: {0}", _activeSourceCount), st.white,
             st.labelSize);
  y += 16.0f;
  const float memory = _totalMemoryMB;
  const engine::Color memoryColor = memory < 20.0f ? st.green : memory < 25.0f ? st.yellow : st.red;
  Gui::Label(Rect(x, y, width, 16.0f), engine::Format("Audio Memory: {0:0.0} MB / 25 MB", memory), memoryColor,
             st.labelSize);
  y += 16.0f;

  const Rect bar(x, y, 300.0f, 12.0f);
  // The bar's limits match the label's, since 0.8 of 25 MB is 20 MB. At 22 MB the fill is 0.88,
  // yellow, and about 262 of the 298 inner units wide; from 25 MB on it is full and red.
  const float fill = std::clamp(memory / 25.0f, 0.0f, 1.0f);
  Gui::RectOutline(bar, st.white);
  const engine::Color barColor = fill < 0.8f ? st.green : fill < 1.0f ? st.yellow : st.red;
  if (fill > 0.0f) Gui::RectFilled(Rect(bar.x + 1.0f, bar.y + 1.0f, (bar.width - 2.0f) * fill, bar.height - 2.0f), barColor);
  y += bar.height + 4.0f;

  Gui::Label(Rect(x, y, width, 16.0f), "Last Played: " + _lastPlayedEvent, st.white, st.labelSize);
  y += 16.0f;
  AudioRuntimeProfiler* profiler = AudioRuntimeProfiler::Instance();
  if (profiler && profiler->IsProfiling()) {
    Gui::Label(Rect(x, y, width, 16.0f), engine::Format("Peak Plays/s: {0}", profiler->PeakPlaysPerSecond()), st.white,
               st.labelSize);
    y += 16.0f;
  }
  y += 4.0f;
  Gui::Label(Rect(x, y, width, 16.0f), "── Recent Events ──", st.white, st.labelSize);
  y += 16.0f;
  // With the window at its initial place this is 262. The log starts at 118, leaving room for all
  // ten lines; the peak row moves the start to 134, and nine fit.
  const float buttonsTop = _windowRect.yMax() - 22.0f - 6.0f;
  for (const std::string& line : _recentEvents) {
    if (y + 13.0f > buttonsTop) break;  // the flexible space ends at the buttons
    Gui::Label(Rect(x, y, width, 13.0f), line, st.grey, st.miniSize);
    y += 13.0f;
  }
  const float half = (width - 4.0f) * 0.5f;
  // Clearing comes after the loop above, so the log is not changed while it is being walked.
  if (Gui::Button(Rect(x, buttonsTop, half, 22.0f), "Clear Log##audio-overlay")) {
    _recentEvents.clear();
    _lastPlayedEvent = "—";
  }
  if (Gui::Button(Rect(x + half + 4.0f, buttonsTop, half, 22.0f), "Close##audio-overlay")) Hide();
}

}  // namespace AudioKit
