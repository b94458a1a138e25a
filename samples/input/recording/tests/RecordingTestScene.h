#pragma once
// One scene of this family in a headless harness run, and a persistent data folder of the
// test's own while it lives.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "input/gestures/TouchRecorderInput.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/recording/RecordingSamples.h"

namespace recordingtest {

using CoreModules::InputManagerSystem::TouchRecordData;
using CoreModules::InputManagerSystem::TouchRecorderInput;
using CoreModules::InputManagerSystem::TouchRecording;
using engine::Vector2;
using Samples::SampleScript;

// A scene of this family (see Samples::Testing::SampleScene).
using Scene = Samples::Testing::FamilyScene<&RegisterRecordingSamples>;

// The persistent data folder moved to a fresh folder of this test while it lives.
using Samples::Testing::TempDataRoot;

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The same samples in the same order (the file keeps every float to its last digit).
inline void ExpectSameTouches(const std::vector<CoreModules::InputManagerSystem::TouchRecordData>& got,
                              const std::vector<CoreModules::InputManagerSystem::TouchRecordData>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].FingerID, want[i].FingerID);
    EXPECT_EQ(got[i].Phase, want[i].Phase);
    EXPECT_NEAR(got[i].Position.x, want[i].Position.x, 1e-4f);
    EXPECT_NEAR(got[i].Position.y, want[i].Position.y, 1e-4f);
    EXPECT_NEAR(got[i].Time, want[i].Time, 1e-5f);
  }
}

}  // namespace recordingtest
