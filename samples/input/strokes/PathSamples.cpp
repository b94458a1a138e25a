/*
 * Four components sit on top of a path recorder and react to its events rather than polling it.
 * Commands such as StartRecording or PlayRecording go to the recorder, and the events it raises
 * come back to change a status text and list, a line, a hand icon or a stored drawing. Handlers
 * are added in OnStart and removed in OnDestroy, with `_bound` remembering whether there is
 * anything to remove. The recorder is held through a handle that can be empty, so it is fetched
 * and tested again before use.
 */
#include "samples/input/strokes/PathSamples.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/format/Format.h"
#include "samples/input/strokes/StrokeSupport.h"

namespace CoreModules::InputManager::Examples::PathRecorder {

using InputManagerSystem::Examples::Strokes::SetText;

namespace {

// Keeps a recorder that was assigned beforehand and otherwise takes the first one the runtime
// finds. The field stays empty when there is none, so callers still have to test it.
void FindInScene(engine::Handle<PathRecorderInput>& field) {
  if (field.Get()) return;
  if (auto* r = engine::Runtime::Current().FindFirst<PathRecorderInput>()) field = engine::HandleOf(*r);
}

// Looks only on the component's own object, so a recorder elsewhere in the scene is not picked up.
void FindOwn(engine::Component& self, engine::Handle<PathRecorderInput>& field) {
  if (field.Get()) return;
  if (auto* r = self.GetComponent<PathRecorderInput>()) field = engine::HandleOf(*r);
}

void SetInteractable(const engine::Handle<engine::UiButton>& button, bool on) {
  if (engine::UiButton* b = button.Get()) b->SetInteractable(on);
}

void OnClick(const engine::Handle<engine::UiButton>& button, engine::Action<> action) {
  if (engine::UiButton* b = button.Get()) b->OnClick() += action;
}

// Adds (on) or removes a sample's playback started, update and completed handlers.
template <class T>
bool BindPlayback(const engine::Handle<PathRecorderInput>& recorder, T* self, void (T::*started)(),
                  void (T::*update)(engine::Vector2, float), void (T::*done)(), bool on) {
  PathRecorderInput* r = recorder.Get();
  // Callers store the result in `_bound`, so without a recorder OnDestroy skips the removal.
  if (!r) return false;
  // The actions are built afresh on each call. Removal relies on one made from the same object and
  // method matching the one added earlier.
  const engine::Action<> s(self, started), d(self, done);
  const engine::Action<engine::Vector2, float> u(self, update);
  if (on) {
    r->OnPlaybackStarted() += s;
    r->OnPlaybackUpdate() += u;
    r->OnPlaybackCompleted() += d;
  } else {
    r->OnPlaybackStarted() -= s;
    r->OnPlaybackUpdate() -= u;
    r->OnPlaybackCompleted() -= d;
  }
  return on;
}

}  // namespace

// --- BasicRecorderExample ---

void BasicRecorderExample::OnStart() {
  FindInScene(_recorder);
  // Without a recorder the set-up ends here, before the buttons are wired, so clicking them does
  // nothing.
  if (!_recorder.Get()) {
    InputManagerSystem::Examples::Strokes::LogError("BasicRecorderExample", "Không tìm thấy PathRecorderInput trong scene!");
    return;
  }
  OnClick(_recordButton, engine::Action<>(this, &BasicRecorderExample::StartRecording));
  OnClick(_stopButton, engine::Action<>(this, &BasicRecorderExample::StopAction));
  OnClick(_playButton, engine::Action<>(this, &BasicRecorderExample::PlaySelected));
  OnClick(_clearButton, engine::Action<>(this, &BasicRecorderExample::ClearAll));
  Bind(true);
  UpdateUI();
}

void BasicRecorderExample::OnDestroy() {
  if (_bound) Bind(false);
}

void BasicRecorderExample::Bind(bool on) {
  PathRecorderInput* r = _recorder.Get();
  if (!r) return;
  const engine::Action<> started(this, &BasicRecorderExample::OnStarted);
  const engine::Action<const RecordedPath&> done(this, &BasicRecorderExample::OnRecordingFinished);
  const engine::Action<> playing(this, &BasicRecorderExample::OnPlaybackStarted);
  const engine::Action<> played(this, &BasicRecorderExample::OnPlaybackCompleted);
  if (on) {
    r->OnRecordingStarted() += started;
    r->OnRecordingCompleted() += done;
    r->OnPlaybackStarted() += playing;
    r->OnPlaybackCompleted() += played;
  } else {
    r->OnRecordingStarted() -= started;
    r->OnRecordingCompleted() -= done;
    r->OnPlaybackStarted() -= playing;
    r->OnPlaybackCompleted() -= played;
  }
  // Reached only when a recorder was there, so `_bound` becomes true only after the handlers were
  // really added.
  _bound = on;
}

void BasicRecorderExample::OnStarted() { UpdateStatus("Đang ghi..."); }
void BasicRecorderExample::OnPlaybackStarted() { UpdateStatus("Đang phát lại..."); }
void BasicRecorderExample::OnPlaybackCompleted() { UpdateStatus("Đã phát xong."); }
void BasicRecorderExample::UpdateStatus(const std::string& status) { SetText(_statusText, status); }

// Play and Clear can be pressed only while at least one recording exists, and a missing recorder
// counts as none. Anything here that may change the number of recordings calls this afterwards.
void BasicRecorderExample::UpdateUI() {
  const PathRecorderInput* r = _recorder.Get();
  const bool any = r && r->RecordingCount() > 0;
  SetInteractable(_playButton, any);
  SetInteractable(_clearButton, any);
}

void BasicRecorderExample::StartRecording() {
  if (PathRecorderInput* r = _recorder.Get()) r->StartRecording();
  UpdateUI();
}

// Asks the recorder to stop both activities, so one button serves recording and playback. The
// status is written after those calls and so replaces any text their events set in the meantime.
void BasicRecorderExample::StopAction() {
  if (PathRecorderInput* r = _recorder.Get()) {
    r->StopRecording();
    r->StopPlayback();
  }
  UpdateStatus("Đã dừng.");
  UpdateUI();
}

void BasicRecorderExample::PlaySelected() {
  RecordingsDropdown* list = _recordingsDropdown.Get();
  PathRecorderInput* r = _recorder.Get();
  // The selected index goes straight to the recorder. That works because RefreshDropdown makes one
  // entry per recording in the same order: index 0 is the entry "Recording #1".
  if (list && r && !list->options.empty()) r->PlayRecording(list->value);
  UpdateUI();
}

// The recorder and the list are emptied together; otherwise the list would offer indices that no
// longer have a recording.
void BasicRecorderExample::ClearAll() {
  if (PathRecorderInput* r = _recorder.Get()) r->ClearRecordings();
  if (RecordingsDropdown* list = _recordingsDropdown.Get()) list->ClearOptions();
  UpdateStatus("Đã xóa dữ liệu.");
  UpdateUI();
}

void BasicRecorderExample::OnRecordingFinished(const RecordedPath& path) {
  UpdateStatus(engine::Format("Đã ghi xong: {0} điểm.", static_cast<int>(path.Points.size())));
  RefreshDropdown();
  UpdateUI();
}

void BasicRecorderExample::RefreshDropdown() {
  RecordingsDropdown* list = _recordingsDropdown.Get();
  const PathRecorderInput* r = _recorder.Get();
  if (!list || !r) return;
  list->ClearOptions();
  for (int i = 1; i <= r->RecordingCount(); ++i) list->options.push_back(engine::Format("Recording #{0}", i));
  // Selects the newest recording: with three entries the value becomes 2, which is "Recording #3".
  // The lower bound keeps the index at 0 for an empty list.
  list->value = std::max(0, static_cast<int>(list->options.size()) - 1);
}

// --- PathVisualizer ---

namespace Utilities {

void PathVisualizer::OnCreate() {
  if (!_lineRenderer.Get())
    if (auto* l = GetComponent<engine::LineRenderer>()) _lineRenderer = engine::HandleOf(*l);
  // The line starts empty and in world space, because OnPlaybackUpdate appends world positions to
  // it.
  if (engine::LineRenderer* l = _lineRenderer.Get()) {
    l->SetPositionCount(0);
    l->useWorldSpace = true;
  }
}

void PathVisualizer::OnStart() {
  FindInScene(_recorder);
  if (!_uiCamera.Get())
    if (engine::Camera* c = engine::Camera::Main()) _uiCamera = engine::HandleOf(*c);
  Bind(true);
}

void PathVisualizer::OnDestroy() {
  if (_bound) Bind(false);
}

// The completed handler has an empty body in the class, so a finished line stays visible until the
// next playback start resets it.
void PathVisualizer::Bind(bool on) {
  _bound = BindPlayback(_recorder, this, &PathVisualizer::OnPlaybackStarted, &PathVisualizer::OnPlaybackUpdate,
                        &PathVisualizer::OnPlaybackCompleted, on);
}

void PathVisualizer::OnPlaybackStarted() {
  if (engine::LineRenderer* l = _lineRenderer.Get()) l->SetPositionCount(0);
}

void PathVisualizer::OnPlaybackUpdate(engine::Vector2 screen, float) {
  engine::LineRenderer* l = _lineRenderer.Get();
  const engine::Camera* camera = _uiCamera.Get();
  if (!l || !camera) return;
  // The old count is the index of the new point: a line of four points grows to five and the new
  // one is written at index 4.
  const int n = l->PositionCount();
  l->SetPositionCount(n + 1);
  l->SetPosition(n, camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f}));
}

}  // namespace Utilities

// --- TutorialHandGuide ---

namespace Tutorial {

void TutorialHandGuide::OnCreate() { FindOwn(*this, _recorder); }

// The handlers are added before anything plays, since the started event is what makes the hand
// visible. The import comes before the count test so that the imported path can be the one that
// starts playing.
void TutorialHandGuide::OnStart() {
  SetHandVisible(false);
  Bind(true);
  PathRecorderInput* r = _recorder.Get();
  if (r && !_tutorialPathJson.empty()) r->ImportRecording(_tutorialPathJson);
  if (_autoPlayOnStart && r && r->RecordingCount() > 0) PlayTutorial();
}

void TutorialHandGuide::OnDestroy() {
  if (_bound) Bind(false);
}

void TutorialHandGuide::Bind(bool on) {
  _bound = BindPlayback(_recorder, this, &TutorialHandGuide::OnPlaybackStarted, &TutorialHandGuide::OnPlaybackUpdate,
                        &TutorialHandGuide::OnPlaybackCompleted, on);
}

void TutorialHandGuide::SetHandVisible(bool on) {
  if (engine::CanvasGroup* g = _handCanvasGroup.Get()) g->alpha = on ? 1.0f : 0.0f;
}

void TutorialHandGuide::PlayTutorial() {
  PathRecorderInput* r = _recorder.Get();
  if (r && r->RecordingCount() > 0) r->PlayRecording(0);
}

// The flag covers just the StopPlayback call, so this relies on the completed event being raised
// before that call returns. The hand is then hidden here, because OnPlaybackCompleted leaves
// early.
void TutorialHandGuide::StopTutorial() {
  // The recorder reports a stopped playback as completed; that one must not loop.
  _stopping = true;
  if (PathRecorderInput* r = _recorder.Get()) r->StopPlayback();
  _stopping = false;
  SetHandVisible(false);
}

void TutorialHandGuide::OnPlaybackStarted() { SetHandVisible(true); }

void TutorialHandGuide::OnPlaybackUpdate(engine::Vector2 screen, float) {
  if (engine::UiRect* hand = _handIcon.Get()) hand->Transform().SetPosition({screen.x, screen.y, 0.0f});
}

void TutorialHandGuide::OnPlaybackCompleted() {
  if (_stopping) return;
  if (_loop)
    PlayTutorial();
  else
    SetHandVisible(false);
}

}  // namespace Tutorial

// --- SignatureLock ---

namespace Security {

void SignatureLock::OnCreate() { FindOwn(*this, _recorder); }

void SignatureLock::OnStart() {
  if (PathRecorderInput* r = _recorder.Get()) {
    r->OnRecordingCompleted() += engine::Action<const RecordedPath&>(this, &SignatureLock::HandleInput);
    _bound = true;
  }
}

void SignatureLock::OnDestroy() {
  if (_bound && _recorder.Get())
    _recorder.Get()->OnRecordingCompleted() -= engine::Action<const RecordedPath&>(this, &SignatureLock::HandleInput);
}

// Arms the lock so that the next finished recording becomes the reference. The previous reference
// stays in `_signature` until that recording arrives.
void SignatureLock::StartSetupSignature() {
  _isSettingUpSignature = true;
  if (PathRecorderInput* r = _recorder.Get()) r->ClearRecordings();
}

void SignatureLock::HandleInput(const RecordedPath& path) {
  // The recording that sets the reference returns before any comparison, so it never raises an
  // unlock event itself.
  if (_isSettingUpSignature) {
    _signature = path;
    _isSettingUpSignature = false;
    return;
  }
  // Without a reference a drawing is ignored, and neither the success nor the failure event is
  // raised.
  if (_signature.Points.empty()) return;
  ValidateSignature(path);
}

void SignatureLock::ValidateSignature(const RecordedPath& path) {
  if (CalculateSimpleSimilarity(path, _signature) >= _requiredSimilarity)
    OnUnlockSuccess.Invoke();
  else
    OnUnlockFailed.Invoke();
}

// The similarity is one minus the difference of the two width-to-height ratios, limited to 0 to 1.
// Ratios 2.0 and 2.1 give 0.9, which passes the default 0.8, while 2.0 and 3.5 would give -0.5 and
// end at 0.
float SignatureLock::CalculateSimpleSimilarity(const RecordedPath& a, const RecordedPath& b) {
  return std::clamp(1.0f - std::fabs(GetAspectRatio(a) - GetAspectRatio(b)), 0.0f, 1.0f);
}

// Width divided by height of the box around the points: (300,300), (500,400), (700,300) give 400 /
// 100 = 4. Fewer than two points or a box without height give 0, which also avoids a division by
// zero.
float SignatureLock::GetAspectRatio(const RecordedPath& path) {
  if (path.Points.size() < 2) return 0.0f;
  float minX = path.Points[0].x, maxX = minX, minY = path.Points[0].y, maxY = minY;
  for (const engine::Vector2& p : path.Points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const float h = maxY - minY;
  return h == 0.0f ? 0.0f : (maxX - minX) / h;
}

}  // namespace Security

}  // namespace CoreModules::InputManager::Examples::PathRecorder
