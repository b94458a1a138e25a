#pragma once
// A runtime with in-memory preferences and a recording provider for every manager made on
// first use.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/DeviceInfo.h"
#include "engine/storage/StoredPreferences.h"
#include "kits/haptics/HapticHelper.h"
#include "kits/haptics/HapticManager.h"
#include "kits/haptics/IAccessibilityFeedback.h"
#include "kits/haptics/IHapticAudioFallback.h"
#include "kits/haptics/LoggingHapticProvider.h"

namespace HapticKit::test {

// Records every trigger whatever active says, so a test sees what the manager decided to send;
// colour and length are not kept.
class RecordingFeedback final : public Accessibility::IAccessibilityFeedback {
 public:
  bool IsActive() const override { return active; }
  void SetIsActive(bool a) override { active = a; }
  void TriggerFeedback(HapticType type) override { triggered.push_back(type); }
  void TriggerFeedback(HapticType type, const engine::Color&, float) override { triggered.push_back(type); }
  bool active = false;
  std::vector<HapticType> triggered;
};

class RecordingAudioFallback final : public Accessibility::IHapticAudioFallback {
 public:
  bool IsActive() const override { return active; }
  void SetIsActive(bool a) override { active = a; }
  void PlayFallback(HapticType type) override { played.push_back(type); }
  bool active = false;
  std::vector<HapticType> played;
};

class HapticTest : public ::testing::Test {
 protected:
  HapticTest() {
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    engine::DeviceInfo::Reset();
    // The factory captures this, so the destructor has to clear it before the fixture is gone.
    // Each manager it serves shares the one provider, which is what lets Last() and Count() see
    // the vibrations.
    HapticManager::SetProviderFactory([this] { return provider; });
    rt.Step(1.0);  // vibrations measure gaps from start-up
  }
  ~HapticTest() override {
    HapticManager::SetProviderFactory(nullptr);
    engine::StoredPreferences::DeleteAll();
    engine::DeviceInfo::Reset();
  }

  HapticManager& Manager() { return *HapticManager::Instance(); }
  // Needs at least one recorded play: back() on an empty record is undefined.
  const LoggingHapticProvider::Played& Last() const { return provider->Plays().back(); }
  std::size_t Count() const { return provider->Plays().size(); }
  void Ms(double ms) { rt.Step(ms / 1000.0); }

  std::shared_ptr<LoggingHapticProvider> provider = std::make_shared<LoggingHapticProvider>(false);
  engine::Runtime rt;
};

}  // namespace HapticKit::test
