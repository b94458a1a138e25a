// Heap allocations of the drawn-shape recognisers, counted at operator new: once their lists
// have grown to the longest stroke seen, recognising a stroke allocates nothing, whatever it
// turns out to be.

#include <gtest/gtest.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "input/gestures/CircleGestureInput.h"
#include "input/gestures/LineGestureInput.h"
#include "input/gestures/ShapeRecognizerInput.h"
#include "input/gestures/tests/StrokeSynth.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

TEST(RecognitionAllocationTest, RecognisingAStrokeAllocatesNothingAfterWarmUp) {
  engine::Runtime rt;
  engine::Screen::SetSize(1080, 1920);
  engine::Object& o = engine::Object::Create("Recognisers");
  auto& shapes = o.AddComponent<ShapeRecognizerInput>();
  auto& circle = o.AddComponent<CircleGestureInput>();
  auto& line = o.AddComponent<LineGestureInput>();
  rt.StepFrames(1);
  SynthStyle slow, fast;
  slow.seconds = 2.0f;
  slow.jitter = 1.5f;
  slow.overshoot = 0.08f;
  fast.seconds = 0.5f;
  fast.overshoot = -0.12f;
  fast.rounding = 0.2f;
  const std::vector<Stroke> strokes{StrokeSynth::Circle(slow),       StrokeSynth::Square(fast),   StrokeSynth::Triangle(slow, false),
                                    StrokeSynth::Rectangle(fast),    StrokeSynth::Line(slow, 30), StrokeSynth::Scribble(slow),
                                    StrokeSynth::Spiral(slow, 2.5f), StrokeSynth::Arc(fast, 200), StrokeSynth::Tap(fast)};
  int matched = 0;
  const auto pass = [&] {
    for (const Stroke& s : strokes) {
      matched += shapes.Recognize(s) ? 1 : 0;
      matched += circle.Recognize(s) ? 1 : 0;
      matched += line.Recognize(s) ? 1 : 0;
    }
  };
  pass();  // the lists grow once
  matched = 0;
  const std::uint64_t before = bench::AllocationCount();
  pass();
  EXPECT_EQ(bench::AllocationCount() - before, 0u);
  EXPECT_GE(matched, 5) << "the strokes are recognised, not refused early";
  engine::Screen::Reset();
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
