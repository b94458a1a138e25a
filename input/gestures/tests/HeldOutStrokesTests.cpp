// The held-out recordings: strokes drawn with a real window's mouse under a virtual display
// by tools/record_strokes.py (which shares nothing with the synthesiser) and saved by the
// touch recorder. They are replayed headless through every recogniser; the thresholds were
// never tuned on them. Prints the confusion matrix.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "input/gestures/TouchRecorderInput.h"
#include "input/gestures/tests/StrokeReplay.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

const std::vector<std::string> kLabels{"Circle", "Square", "Rectangle", "Triangle", "Line", "X", "Plus", "None"};

TEST(HeldOutStrokesTest, RecordedStrokesAreRecognisedWithoutFalseAccepts) {
  engine::LogCapture capture;
  engine::Runtime rt;
  engine::Screen::SetSize(1000, 1000);
  engine::Object& o = engine::Object::Create("Loader");
  TouchRecorderInput& loader = o.AddComponent<TouchRecorderInput>();
  loader._recordingFolder = QV_STROKES_DIR;
  StrokeScene scene;

  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(QV_STROKES_DIR)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 60u) << "the held-out set is missing; make it with tools/record_strokes.py";

  std::map<std::string, std::map<std::string, int>> matrix;
  int correct = 0;
  std::vector<std::string> falseAccepts, misses;
  for (const std::string& file : files) {
    const auto recording = loader.LoadRecording(file);
    ASSERT_TRUE(recording) << file;
    std::string label;
    int w = 0, h = 0;
    ASSERT_TRUE(StrokeScene::ParseName(recording->Name, label, w, h)) << file << ": " << recording->Name;
    ASSERT_NE(std::find(kLabels.begin(), kLabels.end(), label), kLabels.end()) << file;
    engine::Screen::SetSize(w, h);
    const StrokeVerdict v = scene.Replay(*recording);
    ++matrix[label][v.predicted];
    if (v.predicted == label) {
      ++correct;
    } else {
      misses.push_back(file + " -> " + v.predicted);
    }
    for (const std::string& e : v.events) {
      const bool agrees = e == label || e == "Shape " + label || e == "Multi " + label;
      const bool strokeOfMulti = (label == "X" || label == "Plus") && e == "Line";
      if (!agrees && !strokeOfMulti) falseAccepts.push_back(file + ": " + e);
    }
  }

  std::ostringstream out;
  out << "Confusion matrix of " << files.size() << " held-out recordings (rows: drawn, columns: recognised)\n";
  out << std::setw(10) << "";
  for (const auto& l : kLabels) out << std::setw(10) << l;
  out << "\n";
  for (const auto& row : kLabels) {
    out << std::setw(10) << row;
    for (const auto& col : kLabels) out << std::setw(10) << matrix[row][col];
    out << "\n";
  }
  out << "correct: " << correct << " of " << files.size() << "\n";
  for (const auto& m : misses) out << "  missed " << m << "\n";
  for (const auto& f : falseAccepts) out << "  FALSE ACCEPT " << f << "\n";
  std::cout << out.str();

  EXPECT_GE(static_cast<double>(correct), 0.95 * static_cast<double>(files.size())) << out.str();
  EXPECT_TRUE(falseAccepts.empty()) << out.str();
  engine::Screen::Reset();
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
