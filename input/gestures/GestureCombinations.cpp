/*
 * Three independent scene components work here on gestures that other components recognise. The
 * combination detector listens to its watched components, marks each class as fired and reports
 * once the chosen rule is met, then starts afresh. The history recorder turns gesture data into
 * uniform records in a bounded queue, which can be filtered and carried through JSON. The
 * validator checks gesture data against configured limits, and most of its checks share one
 * cooldown clock that an accepted gesture restarts.
 */
#include <algorithm>

#include "engine/devices/Screen.h"
#include "engine/format/Format.h"
#include "engine/json/JsonReader.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/core/InputTime.h"
#include "input/gestures/GestureCombinationDetector.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/GestureHistoryRecorder.h"
#include "input/gestures/GestureValidator.h"

namespace CoreModules::InputManagerSystem {

// ---- combination detector

GestureCombinationDetector::GestureCombinationDetector(const GestureCombinationDetector& other)
    : engine::Component(other),
      _combinationType(other._combinationType),
      _maxTimeBetweenGestures(other._maxTimeBetweenGestures),
      _gestureComponents(other._gestureComponents) {}

// Handles whose component no longer exists are skipped.
void GestureCombinationDetector::OnCreate() {
  for (const auto& handle : _gestureComponents) {
    if (engine::Component* c = handle.Get()) Track(*c);
  }
}

// The listeners capture this, so their subscriptions are dropped before the component goes away.
void GestureCombinationDetector::OnDestroy() { _subscriptions.clear(); }

// The result points into _entries, so it must not be kept across a call that adds or erases
// entries.
GestureCombinationDetector::Entry* GestureCombinationDetector::Find(std::type_index type) {
  for (Entry& e : _entries) {
    if (e.type == type) return &e;
  }
  return nullptr;
}

// Components of one class share a single entry but each gets its own subscription. Tracking a
// class again clears its fired mark instead of adding a second entry.
void GestureCombinationDetector::Track(engine::Component& component) {
  const std::type_index type = component.ConcreteType();
  if (Entry* e = Find(type)) {
    e->state = false;
    e->timestamp = 0.0f;
  } else {
    _entries.push_back({type, false, 0.0f});
  }
  Subscribe(component);
}

// The listener remembers the class, not the component, and ignores the payload. Drag, pinch and
// rotate count when they begin, a hold when it ends.
void GestureCombinationDetector::Subscribe(engine::Component& component) {
  const std::type_index type = component.ConcreteType();
  // The first interface the component implements, in this order.
  const auto listen = [&](auto& event) {
    using Handler = typename std::remove_reference_t<decltype(event)>::Handler;
    _subscriptions.push_back(event.Listen(Handler([this, type](const auto&) { Fired(type); })));
  };
  if (auto* tap = dynamic_cast<iTapInput*>(&component)) {
    listen(tap->OnTap());
  } else if (auto* drag = dynamic_cast<iDragInput*>(&component)) {
    listen(drag->OnDragBegan());
  } else if (auto* swipe = dynamic_cast<iSwipeInput*>(&component)) {
    listen(swipe->OnSwipe());
  } else if (auto* pinch = dynamic_cast<iPinchInput*>(&component)) {
    listen(pinch->OnPinchBegan());
  } else if (auto* rotate = dynamic_cast<iRotateInput*>(&component)) {
    listen(rotate->OnRotateBegan());
  } else if (auto* hold = dynamic_cast<iHoldInput*>(&component)) {
    listen(hold->OnHoldEnded());
  } else if (auto* flick = dynamic_cast<iFlickInput*>(&component)) {
    listen(flick->OnFlick());
  } else if (auto* longTap = dynamic_cast<iLongTapInput*>(&component)) {
    listen(longTap->OnLongTap());
  }
}

// Null and components already watched are ignored; without the second check, one gesture would
// call Fired twice.
void GestureCombinationDetector::AddGesture(engine::Component* component) {
  if (!component) return;
  for (const auto& h : _gestureComponents) {
    if (h.Get() == component) return;
  }
  _gestureComponents.push_back(component->HandleAs<engine::Component>());
  Track(*component);
}

// The handle is matched by instance but the entry by class, so the entry goes even when another
// watched component shares the class.
void GestureCombinationDetector::RemoveGesture(engine::Component* component) {
  if (!component) return;
  std::erase_if(_gestureComponents, [&](const engine::Handle<engine::Component>& h) { return h.Get() == component; });
  const std::type_index type = component->ConcreteType();
  std::erase_if(_entries, [&](const Entry& e) { return e.type == type; });
}

// Reset drops partial progress, so gestures made before disabling cannot complete a combination
// after Enable. The subscriptions stay, and Fired returns early.
void GestureCombinationDetector::Disable() {
  _isEnabled = false;
  Reset();
}

// Marks the class as fired at the current time, then tests the rule of the combination type. A
// repeated gesture only refreshes its time, since _activeGestures holds each class once.
void GestureCombinationDetector::Fired(std::type_index type) {
  if (!_isEnabled) return;
  const float now = detail::Now();
  // A removed class fires again: its entry comes back.
  Entry* entry = Find(type);
  if (!entry) {
    _entries.push_back({type, false, 0.0f});
    // Taken after push_back, which may move the entries in memory.
    entry = &_entries.back();
  }
  entry->state = true;
  entry->timestamp = now;
  if (std::find(_activeGestures.begin(), _activeGestures.end(), type) == _activeGestures.end()) _activeGestures.push_back(type);
  switch (_combinationType) {
    case CombinationType::Simultaneous:
      // No time limit applies: gestures many seconds apart still complete the combination if no
      // reset came between them.
      if (!_entries.empty() && std::all_of(_entries.begin(), _entries.end(), [](const Entry& e) { return e.state; })) {
        Report();
        Reset();
      }
      break;
    case CombinationType::Sequential: {
      // Waits until as many classes have fired as there are watched components. The firing order
      // does not matter, only the spread of the times.
      if (_activeGestures.size() < _gestureComponents.size()) break;
      float earliest = now, latest = now;
      for (const std::type_index& t : _activeGestures) {
        if (const Entry* e = Find(t)) {
          earliest = std::min(earliest, e->timestamp);
          latest = std::max(latest, e->timestamp);
        }
      }
      // With a window of 0.5, times 1.0 and 1.8 fail and nothing is reset; if the first gesture
      // fires again at 2.0, the spread is 0.2 and the combination is reported.
      if (latest - earliest <= _maxTimeBetweenGestures) {
        // Report has to come first, because it copies the active list that Reset empties.
        Report();
        Reset();
      }
      break;
    }
    case CombinationType::Either:
      // The first gesture to fire is reported at once, as the only class in the list.
      Report();
      Reset();
      break;
  }
}

// With no listeners nothing is allocated, yet the callers still reset. The payload holds its own
// copy of the active list, so a listener may keep it after the reset.
void GestureCombinationDetector::Report() {
  if (_onCombinationDetected.Empty()) return;
  auto combination = std::make_shared<GestureCombination>();
  combination->CombinationType = _combinationType;
  combination->DetectedGestures = _activeGestures;
  combination->Timestamp = detail::Now();
  detail::RaiseGuarded(_onCombinationDetected, "GestureCombinationDetector", "OnCombinationDetected", combination);
}

// Old times may stay, because the window test reads only classes in _activeGestures, and those
// have fired again since.
void GestureCombinationDetector::Reset() {
  for (Entry& e : _entries) e.state = false;
  _activeGestures.clear();
}

// ---- history recorder

GestureHistoryRecorder::GestureHistoryRecorder(const GestureHistoryRecorder& other)
    : engine::Component(other),
      _maxHistorySize(other._maxHistorySize),
      _autoStartRecording(other._autoStartRecording),
      _recordTimestamps(other._recordTimestamps),
      _recordPositions(other._recordPositions) {}

void GestureHistoryRecorder::ClearHistory() {
  _gestureHistory.clear();
  _totalGesturesRecorded = 0;
}

// Values switched off are stored as zero, so without timestamps a record matches
// GetGesturesInTimeRange only if the range includes 0.
GestureRecord GestureHistoryRecorder::Stamp(GestureType type, engine::Vector2 position) const {
  GestureRecord r;
  r.GestureType = type;
  r.Timestamp = _recordTimestamps ? detail::Now() : 0.0f;
  r.Position = _recordPositions ? position : engine::Vector2();
  return r;
}

void GestureHistoryRecorder::Add(const GestureRecord& record) {
  // The empty test matters when _maxHistorySize is 0 or less: pop_front must not run on an empty
  // queue, and one record is then still kept.
  if (!_gestureHistory.empty() && static_cast<int>(_gestureHistory.size()) >= _maxHistorySize) _gestureHistory.pop_front();
  _gestureHistory.push_back(record);
  // Counts dropped records too: with a limit of 50, the 51st record pushes out the first and the
  // total reads 51.
  ++_totalGesturesRecorded;
}

void GestureHistoryRecorder::RecordTap(const TapData& d) {
  if (!_isRecording) return;
  GestureRecord r = Stamp(GestureType::Tap, d.GetPosition());
  r.Duration = d.TapDuration;
  r.TapCount = d.TapCount;
  Add(r);
}

// The stored position is where the swipe started, whereas a drag stores its current position.
void GestureHistoryRecorder::RecordSwipe(const SwipeData& d) {
  if (!_isRecording) return;
  GestureRecord r = Stamp(GestureType::Swipe, d.StartPosition);
  r.Direction = d.Direction;
  r.Distance = d.Distance;
  Add(r);
}

void GestureHistoryRecorder::RecordDrag(const DragData& d) {
  if (!_isRecording) return;
  GestureRecord r = Stamp(GestureType::Drag, d.CurrentScreenPosition);
  r.DeltaPosition = d.DeltaPosition;
  r.Distance = d.DragDistance;
  Add(r);
}

void GestureHistoryRecorder::RecordPinch(const PinchData& d) {
  if (!_isRecording) return;
  GestureRecord r = Stamp(GestureType::Pinch, d.CenterPosition);
  // For a pinch, Distance holds the current distance from the pinch data, not a length travelled
  // as for a swipe or drag.
  r.Distance = d.CurrentDistance;
  r.Scale = d.PinchScale;
  Add(r);
}

void GestureHistoryRecorder::RecordRotate(const RotateData& d) {
  if (!_isRecording) return;
  // A rotation is stored with a zero position, whatever _recordPositions says.
  GestureRecord r = Stamp(GestureType::Rotate, engine::Vector2());
  r.Position = engine::Vector2();
  r.Angle = d.CurrentAngle;
  r.DeltaAngle = d.DeltaAngle;
  Add(r);
}

std::vector<GestureRecord> GestureHistoryRecorder::GetGesturesByType(GestureType type) const {
  std::vector<GestureRecord> out;
  for (const auto& r : _gestureHistory) {
    if (r.GestureType == type) out.push_back(r);
  }
  return out;
}

std::vector<GestureRecord> GestureHistoryRecorder::GetGesturesInTimeRange(float startTime, float endTime) const {
  std::vector<GestureRecord> out;
  for (const auto& r : _gestureHistory) {
    // Both ends are inclusive; a start later than the end matches nothing.
    if (r.Timestamp >= startTime && r.Timestamp <= endTime) out.push_back(r);
  }
  return out;
}

std::vector<GestureRecord> GestureHistoryRecorder::GetLastNGestures(int count) const {
  // Must come before the cast below, where a negative count would turn into a huge unsigned number
  // and return the whole history.
  if (count <= 0) return {};
  // With 10 records and a count of 3, the first 7 are skipped; a count above the size returns
  // everything, oldest first.
  const std::size_t skip = _gestureHistory.size() > static_cast<std::size_t>(count) ? _gestureHistory.size() - static_cast<std::size_t>(count) : 0;
  return std::vector<GestureRecord>(_gestureHistory.begin() + static_cast<std::ptrdiff_t>(skip), _gestureHistory.end());
}

std::string GestureHistoryRecorder::ExportToJSON() const {
  GestureHistoryData data;
  data.Records.assign(_gestureHistory.begin(), _gestureHistory.end());
  data.TotalRecorded = _totalGesturesRecorded;
  return engine::ToJsonText(data, true);
}

// Works on local data until every check has passed, so a failed import logs an error and leaves
// the current history as it was. A successful one replaces the history rather than adding to it.
void GestureHistoryRecorder::ImportFromJSON(const std::string& json) {
  const auto fail = [](std::string_view why) {
    InputManagerSystemLog::Error(engine::Format("[GestureHistoryRecorder] Failed to import: {0}", why));
  };
  engine::Json parsed;
  std::string error;
  if (!engine::JsonReader::TryParse(json, parsed, error, engine::JsonLimits{.maxDepth = 8, .maxBytes = MaxImportBytes})) return fail(error);
  if (!parsed.is_object()) return fail("the text is not a JSON object");
  // Counted on the parsed JSON, before any record objects are built from it.
  if (const auto it = parsed.find("Records"); it != parsed.end() && it->is_array() && it->size() > MaxImportRecords) {
    return fail(engine::Format("more than {0} records", MaxImportRecords));
  }
  GestureHistoryData data;
  if (!engine::FromJson(parsed, data)) return fail("a field has the wrong kind of value");
  for (const auto& r : data.Records) {
    const int t = static_cast<int>(r.GestureType);
    // The type comes in as a plain number, so it is checked against the accepted range of 0 to 8;
    // one bad record rejects the whole import.
    if (t < 0 || t > 8) return fail("a record has an unknown gesture type");
  }
  _gestureHistory.assign(data.Records.begin(), data.Records.end());
  _totalGesturesRecorded = data.TotalRecorded;
}

// ---- validator

GestureValidator::GestureValidator(const GestureValidator& other)
    : engine::Component(other),
      _minimumDistance(other._minimumDistance),
      _maximumDistance(other._maximumDistance),
      _minimumDuration(other._minimumDuration),
      _maximumDuration(other._maximumDuration),
      _minimumVelocity(other._minimumVelocity),
      _maximumVelocity(other._maximumVelocity),
      _validateScreenBounds(other._validateScreenBounds),
      _validScreenZone(other._validScreenZone),
      _gestureCooldown(other._gestureCooldown) {}

namespace {
// Both limits are inclusive, and a maximum of 0 or less means no upper limit: with minimum 30 and
// maximum 0, 500 passes and 20 fails.
bool InRange(float v, float minimum, float maximum) { return !(v < minimum || (maximum > 0.0f && v > maximum)); }
}  // namespace

// One clock serves taps, swipes, flicks and long taps, so an accepted tap also holds back a swipe.
// A cooldown of 0 or less switches the test off.
bool GestureValidator::InCooldown() const { return _gestureCooldown > 0.0f && detail::Now() - _lastGestureTime < _gestureCooldown; }

// The zone is given in fractions of the screen, with its right and far vertical edges excluded: on
// a width of 1080, x = 540 gives 0.5, which lies outside a zone from 0 with width 0.5.
bool GestureValidator::InZone(engine::Vector2 p) const {
  const float u = p.x / static_cast<float>(engine::Screen::Width());
  const float v = p.y / static_cast<float>(engine::Screen::Height());
  const engine::Rect& z = _validScreenZone;
  return z.x <= u && u < z.x + z.width && z.y <= v && v < z.y + z.height;
}

// Called only after every test has passed, so a rejected gesture does not start the cooldown.
void GestureValidator::Accept() { _lastGestureTime = detail::Now(); }

bool GestureValidator::ValidateTap(const TapData& d) {
  if (InCooldown() || !InRange(d.TapDuration, _minimumDuration, _maximumDuration)) return false;
  if (_validateScreenBounds && !InZone(d.GetPosition())) return false;
  Accept();
  return true;
}

bool GestureValidator::ValidateSwipe(const SwipeData& d) {
  if (InCooldown() || !InRange(d.Distance, _minimumDistance, _maximumDistance) || !InRange(d.Duration, _minimumDuration, _maximumDuration)) {
    return false;
  }
  // Both ends must lie in the zone; the path between them is not looked at.
  if (_validateScreenBounds && !(InZone(d.StartPosition) && InZone(d.EndPosition))) return false;
  Accept();
  return true;
}

// Const because drags, like pinches and rotations, neither check the cooldown nor restart it.
bool GestureValidator::ValidateDrag(const DragData& d) const {
  if (!InRange(d.DragDistance, _minimumDistance, _maximumDistance)) return false;
  return !_validateScreenBounds || InZone(d.CurrentScreenPosition);
}

// The only check that uses the velocity limits. It tests speed and distance, not duration or zone.
bool GestureValidator::ValidateFlick(const FlickData& d) {
  if (InCooldown() || !InRange(d.Speed, _minimumVelocity, _maximumVelocity) || !InRange(d.Distance, _minimumDistance, _maximumDistance)) {
    return false;
  }
  Accept();
  return true;
}

// Both fingers must be present; the zone test then looks at the centre between them, not at each
// finger.
bool GestureValidator::ValidatePinch(const PinchData& d) const {
  if (!d.Finger1 || !d.Finger2) return false;
  return !_validateScreenBounds || InZone(d.CenterPosition);
}

bool GestureValidator::ValidateRotate(const RotateData& d) const { return d.Finger1 && d.Finger2; }

// Shares its duration limits with taps and swipes, so raising the minimum to suit long taps also
// rejects short taps.
bool GestureValidator::ValidateLongTap(const LongTapData& d) {
  if (InCooldown() || !InRange(d.HoldDuration, _minimumDuration, _maximumDuration)) return false;
  if (_validateScreenBounds && !InZone(d.StartPosition)) return false;
  Accept();
  return true;
}

}  // namespace CoreModules::InputManagerSystem
