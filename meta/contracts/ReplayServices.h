#pragma once
// Screen recording and the cleared-stage thumbnail as the gameplay controller and the
// screen flow use them. This build records nothing: the capture service is the do-nothing
// one, which answers every request at once.

#include <string>

#include "engine/delegates/Delegate.h"
#include "engine/delegates/Event.h"
#include "engine/format/EnumNames.h"

namespace engine {
class Texture2D;
}

namespace Quorvel::Replay {

enum class ReplayCaptureStartOutcome : int { Started = 0, PermissionDenied = 1, Unavailable = 2 };
QV_ENUM_NAMES(ReplayCaptureStartOutcome, Started, PermissionDenied, Unavailable)

class IReplayCaptureService {
 public:
  virtual ~IReplayCaptureService() = default;
  virtual bool IsSupported() const = 0;
  virtual bool IsRecording() const = 0;
  virtual bool HasRecording() const = 0;
  virtual bool UsesRollingBuffer() const = 0;
  virtual engine::Event<>& RecordingBecameAvailable() = 0;
  virtual void StartCapture(engine::Action<ReplayCaptureStartOutcome> answer) = 0;
  virtual void PauseCapture() = 0;
  virtual void ResumeCapture() = 0;
  virtual void StopCapture(engine::Action<bool> answer) = 0;
  virtual void DiscardCapture() = 0;
  virtual void Shutdown() = 0;
  virtual void Share(const std::string& text, const std::string& subject, engine::Action<bool> answer) = 0;
};

// Not supported; starts answer Unavailable, stops and shares answer false, at once.
class NullReplayCaptureService final : public IReplayCaptureService {
 public:
  bool IsSupported() const override { return false; }
  bool IsRecording() const override { return false; }
  bool HasRecording() const override { return false; }
  bool UsesRollingBuffer() const override { return false; }
  engine::Event<>& RecordingBecameAvailable() override { return _available; }
  void StartCapture(engine::Action<ReplayCaptureStartOutcome> answer) override {
    if (answer) answer(ReplayCaptureStartOutcome::Unavailable);
  }
  void PauseCapture() override {}
  void ResumeCapture() override {}
  void StopCapture(engine::Action<bool> answer) override {
    if (answer) answer(false);
  }
  void DiscardCapture() override {}
  void Shutdown() override {}
  void Share(const std::string&, const std::string&, engine::Action<bool> answer) override {
    if (answer) answer(false);
  }

 private:
  engine::Event<> _available;  // never raised
};

class IReplayThumbnailProvider {
 public:
  virtual ~IReplayThumbnailProvider() = default;
  // The last captured picture, or null.
  virtual engine::Texture2D* Thumbnail() const = 0;
  virtual void CaptureNow() = 0;
  virtual void Clear() = 0;
};

class NullReplayThumbnailProvider final : public IReplayThumbnailProvider {
 public:
  engine::Texture2D* Thumbnail() const override { return nullptr; }
  void CaptureNow() override {}
  void Clear() override {}
};

}  // namespace Quorvel::Replay
