// The harness: scripts reach the UI through the scripted input source, JSON scripts read a
// touch recording file, probes see what the scene did, and the report tells a bad run.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "samples/input/harness/HarnessSamples.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/SampleView.h"
#include "samples/input/harness/testing/SampleScene.h"

namespace {

using namespace Samples;

// The fixture is built anew for each test, so each starts with its own catalog. Example()
// dereferences the lookup unchecked, so HarnessExample has to be among the samples registered
// here. It returns a reference into the catalog: a test that wants to change the entry works on a
// copy.
class HarnessTest : public ::testing::Test {
 protected:
  HarnessTest() { RegisterHarnessSamples(catalog); }
  const SampleEntry& Example() const { return *catalog.Find("HarnessExample"); }
  SampleCatalog catalog;
};

TEST_F(HarnessTest, TheExampleSceneCountsTapsOnItsButtonAndPassesItsChecks) {
  SampleRun run(Example());
  run.PlayBuiltin("two-taps");
  // The report is given the script, so that the check that belongs to it counts too. Both must
  // hold for Passed().
  const SampleReport report = run.Report(Example().FindScript("two-taps"));
  EXPECT_TRUE(report.Passed()) << report.Text();
  EXPECT_EQ(run.Probes().Count("Clicked"), 2);
  // The note's value is a running count: the second tap carries 2.
  EXPECT_EQ(run.Probes().Last("Clicked")->value, 2.0);
}

TEST_F(HarnessTest, AFailedCheckAnErrorLineAndAnUnknownOperationAreReported) {
  // A copy, so the replaced check stays out of the catalog's entry.
  SampleEntry e = Example();
  e.scripts.front().check = [](SampleChecks& c) { c.Equal(c.Probes().Count("Clicked"), 5, "clicks"); };
  SampleRun run(e);
  // One tap is one click, while the check above asks for five, which gives the one failure. The
  // unknown operation doesn't end the script's run with a failure of its own: it leaves an error
  // line. Reset after it adds none, so exactly one error is expected.
  run.Play(SampleScript().Tap({200, 150}).Call("NoSuchOperation").Call("Reset"));
  const SampleReport report = run.Report(&e.scripts.front());
  EXPECT_FALSE(report.Passed());
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_EQ(report.failures[0], "clicks: got 1, expected 5");
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0], "[Samples] Unknown operation: NoSuchOperation");

  // An allowed error is matched by a part of its line: this text lacks the "[Samples]" tag and the
  // operation's name, and still lets the whole line through.
  e.allowedErrors = {"Unknown operation"};
  SampleRun allowed(e);
  allowed.Play(SampleScript().Call("NoSuchOperation"));
  EXPECT_TRUE(allowed.Report().errors.empty());
}

TEST_F(HarnessTest, ANonFiniteTransformIsNamed) {
  SampleRun run(Example());
  // Only y is made NaN, with x and z finite, so one bad component has to be enough for the object
  // to be named.
  run.Context().WorldObject("Broken").Transform().SetPosition(engine::Vector3(0, std::nanf(""), 0));
  run.Step();
  EXPECT_EQ(run.Report().nonFinite, "Broken");
}

// A message shown at start and cleared a second later, with a smoke check that reads it.
class ClearsAfterASecond : public engine::Component {
 public:
  // Filled in by the caller after AddComponent returns. It is read only when the timer fires, not
  // in OnStart itself.
  engine::Handle<engine::UiText> _text;

 protected:
  void OnStart() override {
    // The handle is resolved inside the callback, a second later, so a label that has gone by then
    // is skipped. One second lies between the two moments the tests look at: after the half-second
    // script and at the end of the smoke run.
    Invoke("Clear", 1.0f, [this] {
      if (engine::UiText* t = _text.Get()) t->text = "";
    });
  }
};

// A plain function that can be handed over by address, like the fading one below. It is the
// counterpart that must raise nothing.
void RegisterPassingFamily(SampleCatalog& catalog) { RegisterHarnessSamples(catalog); }

// Registers a scene whose check depends on when it is made. The script waits 0.5 s, so a check
// right after it still reads "shown", and one made after the first second reads an empty text.
void RegisterFadingFamily(SampleCatalog& catalog) {
  SampleEntry e = SampleEntry::Of("test", "FadingMessage", "A message that goes after a second", [](SampleContext& ctx) {
    engine::UiText& label = ctx.Label("Message", 20, 20, 200, 40, "shown");
    label.Owner().AddComponent<ClearsAfterASecond>()._text = engine::HandleOf(label);
  });
  e.scripts.push_back({"smoke", SampleScript().Wait(0.5f), [](SampleChecks& c) {
                         c.Equal(c.Probes().Text("Message").value_or("<none>"), std::string("shown"), "message");
                       }});
  catalog.Add(std::move(e));
}

TEST(SmokeRunTest, ChecksRunAfterTheWholeRunNotRightAfterTheScript) {
  SampleCatalog catalog;
  RegisterFadingFamily(catalog);
  const SampleEntry& entry = *catalog.Find("FadingMessage");
  SampleRun run(entry);
  run.PlayBuiltin("smoke");
  // The script ends at half a second, before the message is cleared, so here the same check passes
  // that fails after the smoke run.
  EXPECT_TRUE(run.Report(&entry.scripts.front()).Passed());
  const SampleReport smoke = RunSmoke(entry);
  // At the 60 frames a second that the scripts count with, 600 frames are ten seconds, far past
  // the clearing at one second.
  EXPECT_EQ(smoke.frames, 600);
  ASSERT_EQ(smoke.failures.size(), 1u);
  // Nothing stands between "got" and the comma because the label is still there with an empty
  // text.
  EXPECT_EQ(smoke.failures[0], "message: got , expected shown");
  // The family check sees what the runner sees.
  EXPECT_NONFATAL_FAILURE(Testing::ExpectSmokeRunsClean(&RegisterFadingFamily), "FadingMessage as the smoke run plays it");
  // Outside the failure macro, so a failure raised here would fail this test. It shows that the
  // helper doesn't complain about each family it is given.
  Testing::ExpectSmokeRunsClean(&RegisterPassingFamily);
}

// The families' smoke test (testing/SceneSmoke.h): every built-in script checked right after
// it, a script there for the smoke run, and the check that the smoke run makes at its end.
TEST(SmokeRunTest, TheSmokeTestSeesAFailedScriptAMissingScriptAndACheckThatFades) {
  SampleCatalog catalog;
  RegisterFadingFamily(catalog);
  const SampleEntry& fading = *catalog.Find("FadingMessage");
  // Passes with the same entry that fails on the next line: this helper checks right after the
  // script, the other one at the end of the smoke run.
  Testing::ExpectEveryScriptPasses(fading);
  EXPECT_NONFATAL_FAILURE(Testing::ExpectSmokeRunClean(fading), "FadingMessage as the smoke run plays it");

  SampleEntry later = fading;
  // Added behind a script that passes, so the expected failure shows that the helper goes on to
  // later scripts and doesn't stop at the first one.
  later.scripts.push_back({"later", SampleScript().Wait(0.1f), [](SampleChecks& c) { c.That(false, "later check"); }});
  EXPECT_NONFATAL_FAILURE(Testing::ExpectEveryScriptPasses(later), "later check");

  SampleEntry scriptless = fading;
  // With no scripts there is no check that could fail, so the empty list itself has to be
  // reported. Otherwise such an entry would pass unnoticed.
  scriptless.scripts.clear();
  EXPECT_NONFATAL_FAILURE(Testing::ExpectEveryScriptPasses(scriptless), "FadingMessage has no script for the smoke run");
}

TEST(SampleScriptTest, GesturesTakeTheFramesTheirTimesNeed) {
  struct Case {
    const char* what;
    SampleScript script;
    int frames;
  };
  // Times turn into frames at 60 a second, plus the frames for the ends of the gesture. A hold of
  // 0.5 s is 30 + 1, a drag of 0.25 s is 15 + 2, a pinch of 0.1 s is 6 + 2. A wait has no ends and
  // takes exactly 60, and the two keys take 2 frames in all.
  const Case cases[] = {
      {"tap", SampleScript().Tap({1, 1}), 2},
      {"hold 0.5 s", SampleScript().Hold({1, 1}, 0.5f), 31},
      {"drag 0.25 s", SampleScript().Drag({0, 0}, {100, 0}, 0.25f), 17},
      {"pinch 0.1 s", SampleScript().Pinch({0, 0}, 100, 200, 0.1f), 8},
      {"wait 1 s", SampleScript().Wait(1.0f), 60},
      {"keys", SampleScript().Keys({engine::Key::Alpha1, engine::Key::Alpha2}), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.script.FrameCount(), c.frames) << c.what;
}

TEST(SampleScriptTest, PinchAndTwistMoveTwoFingersInTheSameFrames) {
  // One sixtieth of a second leaves a single moving frame between the first and the last, three in
  // all, so frame 1 already holds the end of the gesture. The distances are between the fingers:
  // at 300 each is 150 from the centre, at x 650 and 350.
  const SampleScript pinch = SampleScript().Pinch({500, 500}, 100, 300, 1.0f / 60.0f);
  ASSERT_EQ(pinch.FrameCount(), 3);
  ASSERT_EQ(pinch.Frames()[1].size(), 2u);
  EXPECT_FLOAT_EQ(pinch.Frames()[1][0].position.x, 650.0f);
  EXPECT_FLOAT_EQ(pinch.Frames()[1][1].position.x, 350.0f);
  // Here 100 is each finger's distance from the centre, not the gap between them. After 90 degrees
  // the first finger is at (0, 100) and the second opposite at (0, -100). Sine and cosine round,
  // hence the tolerance.
  const SampleScript twist = SampleScript().Twist({0, 0}, 100, 0, 90, 1.0f / 60.0f);
  EXPECT_NEAR(twist.Frames()[1][0].position.y, 100.0f, 1e-3);
  EXPECT_NEAR(twist.Frames()[1][1].position.y, -100.0f, 1e-3);
}

TEST(SampleScriptTest, ATouchRecordingFileReplaysUnchangedAndStepsFollowIt) {
  // The first two touches are alike in finger, place, time and phase. The steps come after the
  // recording's Duration, not after its last touch at 0.1 s.
  const char* text = R"({
    "Name": "",
    "Touches": [
      {"FingerID": 0, "Position": {"x": 10, "y": 20}, "Time": 0.0, "Phase": 0},
      {"FingerID": 0, "Position": {"x": 10, "y": 20}, "Time": 0.0, "Phase": 0},
      {"FingerID": 0, "Position": {"x": 30, "y": 20}, "Time": 0.05, "Phase": 1},
      {"FingerID": 0, "Position": {"x": 30, "y": 20}, "Time": 0.07, "Phase": 2},
      {"FingerID": 0, "Position": {"x": 30, "y": 20}, "Time": 0.1, "Phase": 3}
    ],
    "Duration": 0.5,
    "Steps": [{"op": "key", "key": "space"}, {"op": "call", "name": "Reset"}]
  })";
  std::string error;
  auto script = SampleScript::FromJson(text, error);
  ASSERT_TRUE(script) << error;
  // The Duration of 0.5 s gives 30 frames. The key step adds two and the call one.
  EXPECT_EQ(script->FrameCount(), 30 + 3);
  ASSERT_EQ(script->Frames()[0].size(), 1u);  // the emulated-mouse twin is one contact
  // A touch's time picks its frame: 0.05 s × 60 is frame 3, and the end at 0.1 s is frame 6.
  EXPECT_EQ(script->Frames()[3][0].kind, ScriptAction::Kind::TouchMove);
  EXPECT_EQ(script->Frames()[6][0].kind, ScriptAction::Kind::TouchEnd);
  // Frames 0 to 29 belong to the recording, so the first step starts at 30. The key uses 30 and
  // 31, which puts the call at 32.
  EXPECT_EQ(script->Frames()[30][0].kind, ScriptAction::Kind::KeyDown);
  EXPECT_EQ(script->Frames()[32][0].name, "Reset");
}

TEST(SampleScriptTest, BadScriptsAreRefusedWithAReason) {
  struct Case {
    const char* text;
    const char* reason;  // part of the error
  };
  // Each text breaks one rule, from the outermost shape down to a single coordinate. The last one
  // is refused for its nesting depth. The Duration of 1e6 seconds is refused for its length, as it
  // would otherwise turn into 60 million frames.
  const Case cases[] = {
      {"[1, 2]", "not a JSON object"},
      {"{\"Touches\": 3}", "not an array"},
      {"{\"Touches\": [{\"FingerID\": 0, \"Position\": {\"x\": 1, \"y\": 1}, \"Time\": 0, \"Phase\": 7}]}", "bad finger"},
      {"{\"Touches\": [{\"FingerID\": 0, \"Time\": 0, \"Phase\": 0}]}", "Position"},
      {"{\"Duration\": 1e6}", "half an hour"},
      {"{\"Steps\": [{\"op\": \"explode\"}]}", "unknown step"},
      {"{\"Steps\": [{\"op\": \"key\", \"key\": \"hyper\"}]}", "no known key"},
      {"{\"Steps\": [{\"op\": \"tap\", \"at\": {\"x\": \"a\", \"y\": 1}}]}", "not a number"},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", "deeper"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so a case that leaves no reason can't pass on the message of the
    // case before it.
    std::string error;
    EXPECT_FALSE(SampleScript::FromJson(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
  }
}


// ---- the scenes' look --------------------------------------------------------------------

SampleEntry LookEntry(std::function<void(SampleContext&)> build, std::vector<std::string> seen = {}) {
  // The names in seen are the objects a person should be able to see. Survey reports each that
  // can't be seen, and with an empty list only the texts and the like are judged.
  SampleEntry e = SampleEntry::Of("harness", "Look", "a scene to look at", std::move(build));
  e.seen = std::move(seen);
  return e;
}

TEST(SceneLookTest, StatusLinesStackDownTheColumnWithoutCoveringEachOther) {
  const SampleEntry e = LookEntry([](SampleContext& ctx) {
    ctx.Status("First", "Gear: LOW");
    // Long on purpose: the height check below fails if this line breaks into a second row.
    ctx.Status("Second", "High Torque Mode, a status long enough to be wrapped in a narrow box");
    ctx.Status("Third", "3");
  });
  SampleRun run(e);
  const SceneView view = Survey(run.Context(), e);
  EXPECT_TRUE(view.problems.empty()) << ::testing::PrintToString(view.problems);
  ASSERT_EQ(view.texts.size(), 3u);
  // A rect lower than one status line means that the text stayed on a single row.
  for (const ViewItem& t : view.texts) EXPECT_LT(t.rect.height, SampleContext::StatusLineHeight) << t.name << " wrapped";
  // Screen y grows upward, so the line added first has the largest y.
  EXPECT_GT(view.texts[0].rect.y, view.texts[1].rect.y);
  EXPECT_GT(view.texts[1].rect.y, view.texts[2].rect.y);
}

TEST(SceneLookTest, TheSurveyNamesOverlappingTextsAndSeenObjectsAPersonCannotSee) {
  const SampleEntry e = LookEntry(
      [](SampleContext& ctx) {
        // A spans x 100 to 400 and y 100 to 140, B spans 120 to 420 and 110 to 150, so they share
        // a wide strip. Off starts at 1250 on a screen 1280 wide and runs on to 1550.
        ctx.Label("A", 100, 100, 300, 40, "overlapping one");
        ctx.Label("B", 120, 110, 300, 40, "overlapping two");
        ctx.Label("Off", 1250, 300, 300, 40, "beyond the right edge");
        ctx.Label("Away", -500, 300, 300, 40, "a drawer slid off the screen");  // not on it: no problem
        ctx.WorldObject("Bare");                                  // nothing draws it
        Paint(ctx.WorldObject("Behind", {0, 0, -20}), Role::Target);  // behind the camera
        Paint(ctx.WorldObject("InView", {0, 0, 0}), Role::Player);
      },
      {"Bare", "Behind", "InView", "Missing"});
  SampleRun run(e);
  const SceneView view = Survey(run.Context(), e);
  // Compares whole messages, so the wording of each problem is part of what is tested.
  const auto has = [&](const std::string& p) {
    return std::find(view.problems.begin(), view.problems.end(), p) != view.problems.end();
  };
  EXPECT_TRUE(has("the texts A and B overlap")) << ::testing::PrintToString(view.problems);
  EXPECT_TRUE(has("the text Off leaves the screen"));
  EXPECT_TRUE(has("Bare has no renderer"));
  EXPECT_TRUE(has("Behind is outside the view"));
  EXPECT_TRUE(has("Missing is not in the scene (or inactive)"));
  // The exact count covers what must not be reported: Away, which lies wholly off the screen, and
  // InView.
  EXPECT_EQ(view.problems.size(), 5u) << ::testing::PrintToString(view.problems);
  // Only InView is both painted and in front of the camera, so it alone is listed as drawn.
  ASSERT_EQ(view.drawn.size(), 1u);
  EXPECT_EQ(view.drawn[0].name, "InView");
  // The unit box at the origin, 10 units in front of a 60° camera on a 720-pixel screen.
  EXPECT_NEAR(view.drawn[0].rect.x + view.drawn[0].rect.width / 2, 640.0f, 1.0f);
  // Half the screen height over tan 30° is about 624, so a unit 10 away is about 62 pixels wide.
  // The limit of 55 leaves room for rounding.
  EXPECT_GT(view.drawn[0].rect.width, 55.0f);
}

TEST(SceneLookTest, OnlyWhatFillsItsRectHidesASeenObject) {
  struct Case {
    const char* cover;
    engine::ImageType type;
    bool fillCenter;
    float fillAmount;
    bool hides;
  };
  // What decides is whether the middle of the rect is really covered. A sliced image without its
  // centre and a gauge that isn't full leave a part open, so the object behind them counts as
  // seen.
  const Case cases[] = {
      {"a plain panel", engine::ImageType::Simple, true, 1.0f, true},
      {"a sliced panel", engine::ImageType::Sliced, true, 1.0f, true},
      {"a frame without its middle", engine::ImageType::Sliced, false, 1.0f, false},
      {"a gauge filled a third of the way", engine::ImageType::Filled, true, 0.3f, false},
      {"an empty gauge", engine::ImageType::Filled, true, 0.0f, false},
      {"a full gauge", engine::ImageType::Filled, true, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cover);
    const SampleEntry e = LookEntry(
        [&c](SampleContext& ctx) {
          // Under spans 500 to 700 by 300 to 400. Over reaches 20 pixels past it on each side and
          // is made later, so by its rect alone it would cover Under in every case.
          ctx.Box("Under", 500, 300, 200, 100, nullptr, false).Owner().AddComponent<engine::UiImage>();
          engine::UiImage& over = ctx.Box("Over", 480, 280, 240, 140, nullptr, false).Owner().AddComponent<engine::UiImage>();
          if (c.type == engine::ImageType::Sliced) over.sprite = std::string(Sprites::Panel);
          over.type = c.type;
          over.fillCenter = c.fillCenter;
          over.fillAmount = c.fillAmount;
        },
        {"Under"});
    SampleRun run(e);
    const SceneView view = Survey(run.Context(), e);
    const std::vector<std::string> hidden = {"Under is hidden behind Over"};
    // The whole list is compared, so a case that hides nothing must raise no other problem either.
    EXPECT_EQ(view.problems, c.hides ? hidden : std::vector<std::string>{});
  }
  // A stroke drawn in front of a body, across the whole of it, leaves it in sight.
  const SampleEntry e = LookEntry(
      [](SampleContext& ctx) {
        Paint(ctx.WorldObject("Body", {0, 0, 0}), Role::Player);
        // The stroke runs corner to corner at z -3, between the camera and the body. Its bounding
        // box covers the body completely, but the line is only 0.05 wide, so a test by bounds
        // alone would wrongly call the body hidden.
        engine::LineRenderer& line = WorldLine("Stroke", engine::Color::white(), 0.05f);
        line.SetPositionCount(2);
        line.SetPosition(0, {-2, -2, -3});
        line.SetPosition(1, {2, 2, -3});
      },
      {"Body"});
  SampleRun run(e);
  EXPECT_TRUE(Survey(run.Context(), e).problems.empty()) << ::testing::PrintToString(Survey(run.Context(), e).problems);
}

TEST(SceneLookTest, AUiObjectTurnedOnTheScreenIsStillSeenWhole) {
  // Turned by 45 degrees, the 200-pixel square is about 283 pixels across, which still fits the
  // screen. The survey must report nothing for it.
  const SampleEntry e = LookEntry([](SampleContext& ctx) { ctx.Box("Turned", 540, 260, 200, 200).SetZRotation(45.0f); },
                                  {"Turned"});
  SampleRun run(e);
  const SceneView view = Survey(run.Context(), e);
  EXPECT_TRUE(view.problems.empty()) << ::testing::PrintToString(view.problems);
}

TEST(SceneLookTest, BlankObjectsAndUnreadableTextsAreReadFromThePixels) {
  // The view is filled in by hand, with no scene behind it: 8 × 4 pixels, with one rect on the
  // left half and one on the right.
  SceneView view;
  view.width = 8;
  view.height = 4;
  view.drawn = {{"Shown", engine::Rect(0, 0, 4, 4)}, {"Blank", engine::Rect(4, 0, 4, 4)}};
  view.texts = {{"Readable", engine::Rect(0, 0, 4, 4)}, {"WhiteOnWhite", engine::Rect(4, 0, 4, 4)}};
  const engine::Color32 bg(40, 50, 66, 255), white(255, 255, 255, 255);
  std::vector<engine::Color32> pixels(32, bg);
  // Index 9 is row 1, column 1 at 8 pixels a row. This one pixel is enough for Shown not to count
  // as blank.
  pixels[9] = white;  // one lit pixel in the left half
  EXPECT_EQ(BlankObjects(view, pixels, 8, 4, bg), std::vector<std::string>{"Blank"});
  for (int y = 0; y < 4; ++y)
    for (int x = 4; x < 8; ++x) pixels[static_cast<std::size_t>(y * 8 + x)] = white;
  // The right half is now evenly white, so nothing in it stands out as text. No background colour
  // is passed in: the left half is readable because it holds two colours.
  EXPECT_EQ(UnreadableTexts(view, pixels, 8, 4), std::vector<std::string>{"WhiteOnWhite"});
}

TEST(SceneLookTest, ANarrowScreenWidensTheViewAndTheDesignSizeKeepsIt) {
  const SampleEntry e = LookEntry([](SampleContext& ctx) {
    ctx.Camera().orthographic = true;
    ctx.Camera().orthographicSize = 6.0f;
    Paint(ctx.WorldObject("Box"), Role::Wall);
  });
  {
    SampleRun run(e);
    // At the default screen size the scene's own value stays as it was set.
    EXPECT_FLOAT_EQ(run.Context().Camera().orthographicSize, 6.0f);
    EXPECT_NE(run.Runtime().FindFirst<engine::Light>(), nullptr) << "a scene of meshes gets the sun";
  }
  SampleOptions narrow;
  narrow.width = 640;
  narrow.height = 480;
  // The size has to grow from 6 to 8 here: 8 × 4/3 and 6 × 16/9 are both about 10.67. Kept at 6,
  // it would show only 8 units to each side and cut off the scene's edges.
  SampleRun run(e, narrow);
  // The design frame's half-width (6 × 16/9) stays in view across a 4:3 screen.
  EXPECT_NEAR(run.Context().Camera().orthographicSize * 640.0f / 480.0f, 6.0f * 1280.0f / 720.0f, 1e-3f);
}

TEST(SceneLookTest, TheCanvasFitsTheDesignSizeInsideEveryScreen) {
  // A box in the design's top-right corner, a status line and the caption: each placed in
  // design pixels and measured on the screen.
  const SampleEntry e = LookEntry([](SampleContext& ctx) {
    ctx.Box("Corner", 1180, 620, 100, 100);
    ctx.Status("Line", "Zoom: 1.00x");
    ctx.Caption("a caption along the bottom");
  });
  // The factor is the smaller of width / 1280 and height / 720. For 720 × 1280 that is 0.5625 and
  // not 1.78, and for 1600 × 720 it is 1 and not 1.25, so the design fits in both directions.
  const struct {
    int width, height;
    float factor;
  } screens[] = {{1280, 720, 1.0f}, {960, 540, 0.75f}, {640, 360, 0.5f}, {720, 1280, 0.5625f}, {1920, 1080, 1.5f},
                 {1600, 720, 1.0f}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    SampleOptions options;
    options.width = s.width;
    options.height = s.height;
    SampleRun run(e, options);
    SampleContext& ctx = run.Context();
    EXPECT_FLOAT_EQ(ctx.Canvas().ScaleFactor(), s.factor);
    EXPECT_FLOAT_EQ(ctx.UiScale(), ctx.Canvas().ScaleFactor());
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // The corners are used by index: 1 is the top left, 2 the top right, 3 the bottom right.
    // FindByName's result is dereferenced directly, so the name has to exist in the scene.
    const auto corners = [&](const char* name) { return run.Runtime().FindByName(name)->GetComponent<engine::UiRect>()->WorldCorners(); };
    // The corner box's top-right corner stays the design's: the right edge, at the design's height.
    const engine::Vector3 topRight = corners("Corner")[2];
    // On 1600 × 720 this is 1280, not the screen's edge. On 720 × 1280 the box's top is at 405,
    // far below the top of the screen.
    EXPECT_NEAR(topRight.x, 1280.0f * s.factor, 0.5f);
    EXPECT_NEAR(topRight.y, 720.0f * s.factor, 0.5f);
    EXPECT_LE(topRight.x, w + 0.5f);
    EXPECT_LE(topRight.y, h + 0.5f);
    // The status line keeps to the top of the screen, the caption spans its bottom.
    EXPECT_NEAR(corners("LineBackdrop")[1].y, h - 14.0f * s.factor, 0.5f);  // 10 margin, 4 line gap
    // Measured from the real screen width, unlike the corner box: on 1600 × 720 the caption ends
    // at 1580.
    EXPECT_NEAR(corners("SceneCaptionBackdrop")[3].x, w - 20.0f * s.factor, 0.5f);
    const SceneView view = Survey(ctx, e);
    EXPECT_TRUE(view.problems.empty()) << ::testing::PrintToString(view.problems);
    EXPECT_EQ(ctx.ScreenToCanvas({w, h}), ctx.CanvasSize());
  }
  // At the design size a canvas unit is exactly one pixel, so every scene keeps its look.
  SampleRun design(e);
  // Compared exactly, with no float tolerance, since even a tiny deviation would resample each
  // sprite and text.
  EXPECT_EQ(design.Context().Canvas().ScaleFactor(), 1.0f);
  EXPECT_EQ(design.Context().CanvasSize(), engine::Vector2(1280.0f, 720.0f));
}

TEST(SceneLookTest, EachDieFaceShowsItsPipsOnTheSideItsNormalNames) {
  // Index f holds the normal of the face with f + 1 pips. Opposite normals stand at indices that
  // add up to 5, so opposite faces add up to 7, as on a real die.
  const std::array<engine::Vector3, 6> faces{engine::Vector3(0, 1, 0), engine::Vector3(0, 0, 1), engine::Vector3(1, 0, 0),
                                             engine::Vector3(-1, 0, 0), engine::Vector3(0, 0, -1), engine::Vector3(0, -1, 0)};
  const auto mesh = DieMesh(faces);
  // Six faces with four corners each: the corners aren't shared between faces.
  EXPECT_EQ(mesh->Vertices().size(), 24u);
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(PipCells(f + 1).size(), static_cast<std::size_t>(f + 1));
    const engine::Vector3 p = DieFacePoint(faces, f, 0.25f, 0.75f);
    // The dot product with the normal is the distance from the centre along it. It is 0.5 for each
    // point of that face of a unit cube, whatever the position within the face, and smaller for a
    // point inside.
    EXPECT_NEAR(engine::Vector3::Dot(p, faces[static_cast<std::size_t>(f)]), 0.5f, 1e-5f) << "face " << f + 1;
  }
  // Numbers outside 1 to 6 give no cells.
  EXPECT_TRUE(PipCells(0).empty());
  EXPECT_TRUE(PipCells(7).empty());
}

}  // namespace

namespace {

// The light the tick marks add along the rim near each tick's angle, read from the texture.
std::vector<float> TickInk(const engine::Texture2D& t, const engine::Rect& r) {
  std::vector<float> ink;
  // The width serves for both directions, so the rect must be square. The rect's origin is added
  // because the sprite may be only a part of its texture.
  const float side = r.width, cx = r.x + side / 2.0f, cy = r.y + side / 2.0f;
  for (int k = 1; k < 12; ++k) {  // the top one lies under the pointer
    const float centre = static_cast<float>(k) * 3.14159265f / 6.0f;
    float sum = 0.0f;
    // Covers 0.1 radians, about 5.7 degrees, to each side of the tick in fine steps. The ticks are
    // 30 degrees apart, so no window reaches its neighbour.
    for (int s = -200; s <= 200; ++s) {
      const float a = centre + static_cast<float>(s) * 0.0005f;
      // Sine goes with x and cosine with y, so angle 0 is the top. The radius of 0.41 sides stays
      // inside the rect's edge at 0.5.
      const engine::Color c = t.GetPixel(static_cast<int>(cx + 0.41f * side * std::sin(a)),
                                         static_cast<int>(cy + 0.41f * side * std::cos(a)));
      // A strong colour has at least one low channel, so the smallest channel picks out greys.
      // Subtracting 0.3 drops the darker ground: a grey of 0.8 adds 0.5.
      sum += std::max(0.0f, std::min({c.r, c.g, c.b}) - 0.3f);  // grey ticks, not the orange pointer
    }
    ink.push_back(sum);
  }
  return ink;
}

}  // namespace

TEST(SceneLookTest, TheDialSpriteIsFineEnoughForItsSizeWithEvenSmoothedTicks) {
  UseShapeSprites();
  const auto dial = engine::UiAtlases::FindSprite(DialSprite);
  ASSERT_TRUE(dial && dial->texture);
  // The dials draw it 120 to 240 px across: no more than twice its own size.
  EXPECT_GE(dial->rect.width, 120.0f);
  const engine::Texture2D& t = *dial->texture;
  const std::vector<float> ink = TickInk(t, dial->rect);
  const auto [least, most] = std::minmax_element(ink.begin(), ink.end());
  // Each single tick must leave some light, so a missing one isn't hidden by the others.
  EXPECT_GT(*least, 0.0f);
  // The failed check above doesn't end the test, so the floor of 1e-6 keeps this division defined
  // for a tick with no light.
  EXPECT_LT(*most / std::max(*least, 1e-6f), 1.2f) << "ticks of uneven width";
  // The face's rim blends into the clear around it instead of stepping.
  int partial = 0;
  for (int x = 0; x < static_cast<int>(dial->rect.width); ++x) {
    for (int y = 0; y < static_cast<int>(dial->rect.height); ++y) {
      const float a = t.GetPixel(static_cast<int>(dial->rect.x) + x, static_cast<int>(dial->rect.y) + y).a;
      // The comparison adds 0 or 1. A hard-edged circle has only alpha 0 or 1 and would count
      // nothing.
      partial += a > 0.05f && a < 0.95f;
    }
  }
  // A round rim is about three times as long as the dial is wide, so one blended pixel for each
  // pixel of width is a modest demand.
  EXPECT_GT(partial, static_cast<int>(dial->rect.width));
}
