/*
 * Declares one flat record that serves for every gesture kind, a reflected bundle of records with
 * a total, and the component that keeps the live history. The recorder holds its records in a
 * deque and its total in a separate counter. Whether it is recording is a flag that OnCreate sets
 * from the auto-start option and that StartRecording and StopRecording flip afterwards.
 */
#pragma once
// A bounded history of gesture records a host hands in (taps, swipes, drags, pinches,
// rotations), with queries and a JSON form. Imports are read through the engine's limited JSON
// reader and capped in size and record count. Main thread only.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "input/core/GesturePayloads.h"
#include "input/core/InputTypes.h"

namespace CoreModules::InputManagerSystem {

struct GestureRecord {
  // The member has the same name as its enum type, so the type is written with its namespace;
  // inside the struct the bare name means the member.
  InputManagerSystem::GestureType GestureType = InputManagerSystem::GestureType::Tap;
  float Timestamp = 0.0f;
  engine::Vector2 Position;
  engine::Vector2 DeltaPosition;
  engine::Vector2 Direction;
  float Distance = 0.0f;
  float Duration = 0.0f;
  float Angle = 0.0f;
  float DeltaAngle = 0.0f;
  float Scale = 0.0f;
  int TapCount = 0;
};
// Fields are listed by name, so one added to the struct is not part of this list until it is named
// here too.
QV_REFLECT(GestureRecord, GestureType, Timestamp, Position, DeltaPosition, Direction, Distance, Duration, Angle, DeltaAngle, Scale, TapCount)

struct GestureHistoryData {
  std::vector<GestureRecord> Records;
  int TotalRecorded = 0;
};
QV_REFLECT(GestureHistoryData, Records, TotalRecorded)

class GestureHistoryRecorder : public engine::Component {
 public:
  // This comes to 4,194,304 bytes; the braces make the product a std::size_t from the first factor
  // on.
  static constexpr std::size_t MaxImportBytes = std::size_t{4} * 1024 * 1024;
  static constexpr std::size_t MaxImportRecords = 10000;

  int _maxHistorySize = 100;
  // OnCreate copies this into _isRecording, so setting it later does not by itself start or stop
  // recording.
  bool _autoStartRecording = true;
  bool _recordTimestamps = true;
  bool _recordPositions = true;

  // The copy constructor declared below suppresses the implicit default one, so it is asked for
  // here.
  GestureHistoryRecorder() = default;
  GestureHistoryRecorder(const GestureHistoryRecorder& other);

  void StartRecording() { _isRecording = true; }
  void StopRecording() { _isRecording = false; }
  void ClearHistory();
  void RecordTap(const TapData& data);
  void RecordSwipe(const SwipeData& data);
  void RecordDrag(const DragData& data);
  void RecordPinch(const PinchData& data);
  void RecordRotate(const RotateData& data);
  // Hands out the live deque by reference, so a caller that keeps iterators loses them when the
  // history changes; the queries below return vectors of their own.
  const std::deque<GestureRecord>& GetHistory() const { return _gestureHistory; }
  std::vector<GestureRecord> GetGesturesByType(GestureType type) const;
  std::vector<GestureRecord> GetGesturesInTimeRange(float startTime, float endTime) const;
  std::vector<GestureRecord> GetLastNGestures(int count) const;
  int GetTotalGesturesRecorded() const { return _totalGesturesRecorded; }
  bool IsRecording() const { return _isRecording; }
  std::string ExportToJSON() const;
  void ImportFromJSON(const std::string& json);

 protected:
  void OnCreate() override { _isRecording = _autoStartRecording; }

 private:
  GestureRecord Stamp(GestureType type, engine::Vector2 position) const;
  void Add(const GestureRecord& record);

  std::deque<GestureRecord> _gestureHistory;
  bool _isRecording = false;
  int _totalGesturesRecorded = 0;
};

}  // namespace CoreModules::InputManagerSystem
