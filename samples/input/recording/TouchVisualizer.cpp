/*
 * Mirrors the recorder's events into a status text and a cursor image. Enabling subscribes five
 * handlers to the recorder and disabling removes them again. Start and end events write the text,
 * while each frame of a running recording refreshes the elapsed seconds. The first playback makes
 * one cursor copy, which played touches then move and colour; it is hidden at the end and reused
 * by later playbacks.
 */
#include "samples/input/recording/TouchVisualizer.h"

#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"
#include "engine/format/Format.h"
#include "samples/input/recording/RecordingSupport.h"

namespace CoreModules::InputManagerSystem::Examples::Recording {

namespace {
// A UI node's place comes from its anchored position (the layout rewrites the transform), so
// the move to the world point goes there as well, in the parent's units.
void PlaceAt(engine::Object& o, const engine::Vector3& world) {
  engine::Transform& t = o.Transform();
  if (engine::UiRect* rect = o.GetComponent<engine::UiRect>(); rect && t.parent()) {
    // Subtracting two points converted to the parent's space cancels the parent's own offset and
    // leaves only the movement. Under a parent scaled by 2, a world move of 100 becomes a step of
    // 50. This must be worked out before SetPosition below, which would make the step zero.
    const engine::Vector3 step = t.parent()->InverseTransformPoint(world) - t.parent()->InverseTransformPoint(t.position());
    rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2(step.x, step.y));
  }
  t.SetPosition(world);
}
}  // namespace

void TouchVisualizer::OnEnable() { Bind(true); }
void TouchVisualizer::OnDisable() { Bind(false); }

void TouchVisualizer::OnStart() {
  // A recorder found only now is listened to from the next enabling on.
  FindRecorder(_recorder);
  if (!_recorder.Get()) LogError("TouchVisualizer", "No TouchRecorderInput in the scene; nothing to show.");
  // Only the template is switched off here; copies are switched on separately when they are made.
  if (engine::UiImage* prefab = _cursorPrefab.Get()) prefab->Owner().SetActive(false);
  UpdateStatus();
}

void TouchVisualizer::OnUpdate() {
  const TouchRecorderInput* r = _recorder.Get();
  if (r && (r->IsRecording() || r->IsPlaying())) UpdateStatus();
}

void TouchVisualizer::Bind(bool on) {
  if (on) {
    TouchRecorderInput* r = _recorder.Get();
    // The _bound test keeps a second enabling from adding the handlers twice, which would run each
    // of them twice per event.
    if (!r || _bound.Get()) return;
    r->OnRecordingStarted() += engine::Action<>(this, &TouchVisualizer::OnRecordingStarted);
    r->OnRecordingCompleted() +=
        engine::Action<const std::shared_ptr<TouchRecording>&>(this, &TouchVisualizer::OnRecordingCompleted);
    r->OnPlaybackStarted() += engine::Action<>(this, &TouchVisualizer::OnPlaybackStarted);
    r->OnPlaybackCompleted() += engine::Action<>(this, &TouchVisualizer::OnPlaybackCompleted);
    r->OnTouchPlayback() += engine::Action<const TouchRecordData&>(this, &TouchVisualizer::OnTouchPlayback);
    // Remembered apart from _recorder because that field is public and may point to another
    // recorder by the time the handlers are removed.
    _bound = _recorder;
    return;
  }
  if (TouchRecorderInput* r = _bound.Get()) {
    r->OnRecordingStarted() -= engine::Action<>(this, &TouchVisualizer::OnRecordingStarted);
    r->OnRecordingCompleted() -=
        engine::Action<const std::shared_ptr<TouchRecording>&>(this, &TouchVisualizer::OnRecordingCompleted);
    r->OnPlaybackStarted() -= engine::Action<>(this, &TouchVisualizer::OnPlaybackStarted);
    r->OnPlaybackCompleted() -= engine::Action<>(this, &TouchVisualizer::OnPlaybackCompleted);
    r->OnTouchPlayback() -= engine::Action<const TouchRecordData&>(this, &TouchVisualizer::OnTouchPlayback);
  }
  // Cleared even when the recorder is gone, so that the next enabling can bind again.
  _bound = {};
}

// The recorder sets a recording's duration only when it stops, so the time so far is the game
// time since the start this sample saw, else the time of the newest recorded sample.
float TouchVisualizer::RecordedSeconds() const {
  if (_recordingStartedAt) return engine::Time::Now() - *_recordingStartedAt;
  const TouchRecorderInput* r = _recorder.Get();
  // The conditional yields a temporary shared_ptr, which the const reference keeps alive until the
  // function returns.
  const auto& recording = r ? r->CurrentRecording() : nullptr;
  return recording && !recording->Touches.empty() ? recording->Touches.back().Time : 0.0f;
}

void TouchVisualizer::UpdateStatus(const std::optional<std::string>& message) {
  if (!_statusText.Get()) return;
  // A given message wins over the live time. Without one the text changes only while recording, so
  // "Playing..." stays in place although OnUpdate also calls this during a playback.
  if (message) return SetText(_statusText, *message);
  const TouchRecorderInput* r = _recorder.Get();
  if (r && r->IsRecording()) SetText(_statusText, engine::Format("Recording... (Time: {0:F1}s)", RecordedSeconds()));
}

void TouchVisualizer::OnRecordingStarted() {
  _recordingStartedAt = engine::Time::Now();
  UpdateStatus("Recording...");
}

void TouchVisualizer::OnRecordingCompleted(const std::shared_ptr<TouchRecording>& recording) {
  // Without this reset, a later recording whose start was not seen would be timed from this old
  // start instead of from its samples.
  _recordingStartedAt.reset();
  const std::size_t count = recording ? recording->Touches.size() : 0;
  UpdateStatus(engine::Format("Recorded {0} touches. Press 'P' to Play.", count));
}

void TouchVisualizer::OnPlaybackStarted() {
  UpdateStatus("Playing...");
  engine::UiImage* prefab = _cursorPrefab.Get();
  // A cursor that still exists is reused, so repeated playbacks don't pile up copies.
  if (_activeCursor.Get() || !prefab) return;
  engine::Object* canvas = _canvasTransform.Get();
  // Without a canvas the copy becomes a sibling of the template.
  engine::Transform* parent = canvas ? &canvas->Transform() : prefab->Owner().Transform().parent();
  engine::Object& copy = engine::Object::Instantiate(prefab->Owner(), parent);
  // The template was deactivated at start, so the copy has to be switched on explicitly.
  copy.SetActive(true);
  if (engine::UiImage* image = copy.GetComponent<engine::UiImage>()) _activeCursor = engine::HandleOf(*image);
}

void TouchVisualizer::OnTouchPlayback(const TouchRecordData& touch) {
  engine::UiImage* cursor = _activeCursor.Get();
  if (!cursor) return;
  // The end of the previous playback hid the cursor; the first touch of the next one brings it
  // back.
  cursor->Owner().SetActive(true);
  PlaceAt(cursor->Owner(), engine::Vector3(touch.Position.x, touch.Position.y, 0.0f));
  // Phases other than Began and Ended leave the colour alone, so a drag stays red until it is
  // lifted.
  if (touch.Phase == engine::TouchPhase::Began) cursor->color = engine::Color::red();
  if (touch.Phase == engine::TouchPhase::Ended) cursor->color = engine::Color::white();
}

void TouchVisualizer::OnPlaybackCompleted() {
  UpdateStatus("Playback Finished.");
  if (engine::UiImage* cursor = _activeCursor.Get()) cursor->Owner().SetActive(false);
}

}  // namespace CoreModules::InputManagerSystem::Examples::Recording
