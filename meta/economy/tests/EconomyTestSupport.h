#pragma once
// A fresh in-memory preference store for each test, with the log captured.

#include <gtest/gtest.h>

#include "core/GameServices.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"

namespace meta_test {

class EconomyTest : public ::testing::Test {
 protected:
  EconomyTest() {
    engine::Log::SetEchoToStderr(false);
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    Quorvel::Core::GameServices::Clear();
  }
  ~EconomyTest() override {
    Quorvel::Core::GameServices::Clear();
    engine::StoredPreferences::DeleteAll();
    engine::Log::SetEchoToStderr(true);
  }

  engine::LogCapture log;
};

}  // namespace meta_test

#include "gameplay/loop/testing/FakeGameplayFlow.h"

namespace meta_test {

using FakeFlow = Quorvel::Flow::Testing::FakeGameplayFlow;

}  // namespace meta_test
