// The trail samples: the signature pad's checks, its saved images and their names, and the
// painting screen's brush, palette and undo.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/DataFolder.h"
#include "engine/ui/UiImage.h"
#include "samples/input/strokes/TrailSamples.h"
#include "samples/input/strokes/tests/StrokesTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using CoreModules::InputManagerSystem::Examples::Strokes::DrawPolyline;
using strokestest::Scene;
using strokestest::Vector2;

// A folder of its own per test, removed afterwards.
class TempFolder {
 public:
  // The folder name is fixed per test, so the constructor first deletes anything an aborted
  // earlier run left behind. Without that, leftover files could shift the numbering of saved names
  // or the counts that the tests compare.
  explicit TempFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("qv_strokes_" + name)) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// 2026-12-27 10:30:15 as local ticks.
std::int64_t FixedTicks() {
  // A constant clock makes the file names predictable: this moment becomes
  // signature_20261227_103015.
  engine::DateTime d;
  engine::DateTime::TryParse("2026-12-27T10:30:15", d);
  return d.Ticks();
}

TEST(SignatureCaptureSystemTest, ASignedPadSavesPngsOfThePadSizeUnderNamesThatNeverReplaceEachOther) {
  TempFolder folder("sign");
  Scene scene("SignaturePad");
  auto& pad = scene.Find<SignatureCaptureSystem>();
  pad._saveFolder = folder.Path();
  // With the clock frozen, each save in this test falls in the same second, which forces the
  // numbered suffix: the second file gets _1.
  pad._localTicks = FixedTicks;
  EXPECT_EQ(scene.Text("Status"), "Vui lòng ký vào ô bên dưới");
  auto* confirm = scene.Named("ConfirmSignature")->GetComponent<engine::UiButton>();
  EXPECT_FALSE(confirm->interactable());
  // The stroke must be long and slow enough to pass the pad's own checks, since the confirm button
  // stays disabled until the signature is valid.
  scene.Play(DrawPolyline({{400, 300}, {500, 400}, {600, 250}, {700, 380}}, 12));
  EXPECT_TRUE(pad.HasValidSignature()) << scene.Text("Status");
  EXPECT_TRUE(confirm->interactable());
  scene.Play(Samples::SampleScript().Tap({880, 90}));  // the confirm button
  scene.Play(Samples::SampleScript().Tap({880, 90}));  // same second: a second file
  ASSERT_EQ(pad.SavedSignatures(), (std::vector<std::string>{"signature_20261227_103015.png", "signature_20261227_103015_1.png"}));
  // The tap itself is a stroke, checked after the click; a confirmation alone shows the save.
  pad.ConfirmSignature();
  EXPECT_EQ(scene.Text("Status"), "✓ Chữ ký đã được lưu");
  // A third save under the same timestamp still adds a name instead of overwriting one.
  EXPECT_EQ(pad.SavedSignatures().size(), 3u);
  const engine::DataFolder data(folder.Path());
  const auto png = data.ReadBytes(pad.SavedSignatures()[0]);
  ASSERT_TRUE(png.has_value());
  // The 1 by 1 size is only a starting value. Loading the PNG replaces it, so the 600 by 300
  // checked below comes from the saved file.
  engine::Texture2D image(1, 1);
  ASSERT_TRUE(image.LoadImage(*png));
  EXPECT_EQ(image.Width(), 600);
  EXPECT_EQ(image.Height(), 300);
  EXPECT_EQ(pad.DeleteSavedSignatures(), 3);
  EXPECT_TRUE(data.List("", "signature_*").empty());
  scene.ExpectClean();
}

// The rows sit around the limits: 20 points in 0.6 s pass, 19 points fail however long they took,
// and 30 points in 0.4 s are too quick. In the last row neither stroke has enough points alone,
// but 12 + 12 = 24 points over 0.6 s pass together.
TEST(SignatureCaptureSystemTest, PointsAndTimeAddUpOverStrokesAndAreCheckedPointsFirst) {
  struct Case {
    std::vector<std::pair<int, float>> strokes;  // points, seconds
    std::string status;
  };
  const std::string valid = "✓ Chữ ký hợp lệ - Nhấn Xác nhận";
  const std::vector<Case> cases = {
      {{{20, 0.6f}}, valid},
      {{{19, 2.0f}}, "Chữ ký quá đơn giản (cần ít nhất 20 điểm)"},
      {{{30, 0.4f}}, "Chữ ký quá nhanh, vui lòng ký lại"},
      {{{12, 0.3f}, {12, 0.3f}}, valid},
  };
  for (const Case& c : cases) {
    Scene scene("SignaturePad");
    auto& pad = scene.Find<SignatureCaptureSystem>();
    for (auto [points, seconds] : c.strokes) {
      // The handlers are called directly instead of playing a drag, so the point count and the
      // duration are exactly those of the row.
      pad.HandleTrailStarted(0);
      scene.Seconds(seconds);
      pad.HandleTrailEnded(0, points);
    }
    EXPECT_EQ(scene.Text("Status"), c.status) << c.strokes.size();
    pad.ClearSignature();
    EXPECT_EQ(pad.TotalPoints(), 0);
    EXPECT_FALSE(pad.HasValidSignature());
  }
}

TEST(SignatureCaptureSystemTest, ThePadSizeRoundsHalvesToEvenAndAMissingPadSavesNothing) {
  struct Case {
    float w, h;
    int iw, ih;
  };
  Scene scene("SignaturePad");
  auto& pad = scene.Find<SignatureCaptureSystem>();
  auto* area = scene.Named("SignatureArea")->GetComponent<engine::UiRect>();
  // Rounding halves upwards would give 301 by 201 for the first case. Half to even gives 300 by
  // 200, and takes 301.5 to 302.
  for (const Case& c : {Case{300.5f, 200.5f, 300, 200}, Case{301.5f, 200, 302, 200}}) {
    area->SetSizeDelta({c.w, c.h});
    scene.Step();
    const auto image = pad.CaptureSignatureTexture();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), c.iw);
    EXPECT_EQ(image->Height(), c.ih);
  }
  // Emptying the handle stands for a pad that was never assigned: the capture must return null and
  // log an error rather than crash.
  pad._signatureArea = {};
  EXPECT_EQ(pad.CaptureSignatureTexture(), nullptr);
  const auto errors = scene.Probes().Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("[SignatureCaptureSystem] Signature area chưa được gán!"), std::string::npos);
}

TEST(SignatureCaptureSystemTest, AFailedWriteIsReportedAndNotCountedAsSaved) {
  TempFolder folder("blocked");
  Scene scene("SignaturePad");
  auto& pad = scene.Find<SignatureCaptureSystem>();
  // The save folder points at a path where the next line creates a plain file, so no image can be
  // written beneath it.
  pad._saveFolder = folder.Path() / "file";
  engine::DataFolder(folder.Path()).WriteText("file", "not a folder");
  // Forty points over one second satisfy both checks, so the confirmation gets as far as the write
  // and the failure comes from there.
  pad.HandleTrailStarted(0);
  scene.Seconds(1.0f);
  pad.HandleTrailEnded(0, 40);
  pad.ConfirmSignature();
  EXPECT_TRUE(pad.SavedSignatures().empty());
  EXPECT_EQ(scene.Text("Status"), "Không lưu được chữ ký!");
}

TEST(DrawingAppControllerTest, PaletteBrushAndUndo) {
  Scene scene("DrawingApp");
  auto& app = scene.Find<DrawingAppController>();
  auto& trail = scene.Find<CoreModules::InputManagerSystem::Pointer::DragTrailInput>();
  EXPECT_FLOAT_EQ(trail.TrailWidth(), 15.0f);
  // Buttons tinted by the palette; the fourth has no colour and no action.
  EXPECT_EQ(scene.Named("Colour1")->GetComponent<engine::UiImage>()->color, engine::Color(0, 1, 0, 1));
  scene.Play(Samples::SampleScript().Tap({150, 670}));
  EXPECT_EQ(trail.TrailColor(), engine::Color(0, 1, 0, 1));
  // A tap on the button without a colour must leave the green chosen just before.
  scene.Play(Samples::SampleScript().Tap({440, 670}));
  EXPECT_EQ(trail.TrailColor(), engine::Color(0, 1, 0, 1));
  // Sizes outside 5 to 50 are pulled to the nearer limit, and the slider has to show the limited
  // value, not the one asked for.
  for (auto [asked, got] : {std::pair{100.0f, 50.0f}, {1.0f, 5.0f}, {20.0f, 20.0f}}) {
    app.SetBrushSize(asked);
    EXPECT_FLOAT_EQ(app.CurrentBrushSize(), got);
    EXPECT_FLOAT_EQ(scene.Named("BrushSize")->GetComponent<engine::UiSlider>()->value(), got);
  }
  app.ClearCanvas();  // the button taps were strokes too
  app.Undo();         // empty history: nothing
  EXPECT_EQ(app.HistoryCount(), 0);
  // The second drag runs under id 1, which lets the check after Undo tell which of the two strokes
  // was removed.
  scene.Play(Samples::SampleScript().Drag({300, 200}, {600, 400}, 0.3f).Drag({300, 400}, {600, 200}, 0.3f, 1));
  EXPECT_EQ(app.HistoryCount(), 2);
  EXPECT_EQ(app.GetActiveTrailCount(), 2);
  app.Undo();
  EXPECT_EQ(app.HistoryCount(), 1);
  EXPECT_EQ(app.GetActiveTrailCount(), 1);
  EXPECT_EQ(trail.GetTrail(1), nullptr) << "the newest stroke went";
  app.ClearCanvas();
  EXPECT_EQ(app.HistoryCount(), 0);
  EXPECT_EQ(app.GetActiveTrailCount(), 0);
  scene.ExpectClean();
}

}  // namespace
