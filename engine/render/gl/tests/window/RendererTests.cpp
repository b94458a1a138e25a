/*
 * Runs real frames in a window and judges them by their pixels, draw statistics and GL call
 * counts. The fixture opens a 320 by 480 window, and an overlay pass copies each frame into
 * `screen`; At and Pixel then sample that copy, while Read fetches texels from a render texture.
 * Tests build a small scene with the Make helpers, call RunFrame, and only then sample. Object
 * positions are chosen so that each sampled point has one expected colour, with tolerances where
 * lighting or blending takes part.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <epoxy/gl.h>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/render/gl/GlCallCounter.h"
#include "engine/render/gl/GlScreenPass.h"
#include "engine/render/gl/Graphics.h"
#include "engine/render/gl/ShaderAsset.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRunner.h"

namespace engine {
namespace {

// Used by the tests that draw directly into render textures, because it has both blend factor
// properties and a keyword variant.
constexpr const char* MaskWipe = "Hidden/CoreModules/Transition/MaskWipe";

// The mean of the three channels scaled to 0..1: white gives 765 / 765 = 1, pure red gives a
// third.
float Brightness(const Color32& c) { return (c.r + c.g + c.b) / (3.0f * 255.0f); }

class RendererTest : public ::testing::Test {
 protected:
  // Without a display the test is skipped before any window is opened; the test body then does not
  // run, but TearDown still does.
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run the window tests under xvfb-run -a";
    WindowSettings settings;
    settings.width = 320;
    settings.height = 480;
    settings.vsync = false;
    window = Window::Open(settings);
    ASSERT_TRUE(window);
    WindowRunOptions options;
    // Fixed timing makes each RunFrame advance by the same step, so durations can be counted in
    // frames.
    options.timing = FrameTiming::Fixed;
    options.gui = false;
    options.renderer.clearColor = Color(0, 0, 0, 1);
    runner = std::make_unique<WindowRunner>(runtime, *window, options);
    // What the frame showed before it was presented.
    runner->Renderer().AddOverlayPass([this] { screen = runner->Renderer().ReadScreen(width, height); });
  }
  // The runner was built on the window, so it goes first. After a skipped SetUp both pointers are
  // null and the resets do nothing.
  void TearDown() override {
    runner.reset();
    window.reset();
    Screen::Reset();
    Graphics::ClearTemporaryPool();
    // The settings are global; tests that change the shadow distance or render scale would
    // otherwise affect those that follow.
    RenderPipelineSettings::Active() = {};
  }

  Camera& MakeCamera(const Vector3& position, const Vector3& euler, bool orthographic = false) {
    Object& o = Object::Create("Camera");
    // At goes through Camera::Main(), so the helpers depend on this tag.
    o.SetTag("MainCamera");
    o.Transform().SetPosition(position);
    o.Transform().SetEulerAngles(euler);
    auto& camera = o.AddComponent<Camera>();
    camera.orthographic = orthographic;
    return camera;
  }
  MeshRenderer& MakeMesh(const char* mesh, const Vector3& position, const Color& color, const char* shader = "Default/Lit") {
    Object& o = Object::Create(mesh);
    o.Transform().SetPosition(position);
    o.AddComponent<MeshFilter>(Mesh::Find(mesh));
    auto& r = o.AddComponent<MeshRenderer>();
    // Each mesh gets a material of its own. A test that wants objects to share one has to pass it
    // on with SetSharedMaterial.
    auto material = Material::Create(shader);
    material->SetColor("_Color", color);
    r.SetSharedMaterial(material);
    return r;
  }
  Light& MakeSun(const Vector3& euler, bool shadows) {
    Object& o = Object::Create("Sun");
    o.Transform().SetEulerAngles(euler);
    auto& light = o.AddComponent<Light>();
    light.castsShadows = shadows;
    return light;
  }
  // Samples the last captured frame where the main camera sees a world point. It needs a camera
  // and at least one finished frame, and what it returns is the nearest surface there, not
  // necessarily the object meant.
  Color32 At(const Vector3& world) const {
    const Vector3 p = Camera::Main()->WorldToScreenPoint(world);
    return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  Color32 Pixel(int x, int y) const {
    // Points just outside the window read the nearest edge pixel instead of indexing past the
    // vector. Until a frame has run the size is 0 and there is nothing to read.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // Rows follow each other: with a width of 320, pixel (2, 2) is element 642.
    return screen[static_cast<std::size_t>(y) * width + x];
  }
  // Copies the whole target into a CPU texture for one texel, which is slow but keeps the
  // coordinates the same as the target's.
  static Color Read(RenderTexture& rt, int x, int y) {
    Texture2D into(rt.Width(), rt.Height());
    Graphics::ReadPixels(rt, into, Rect(0, 0, static_cast<float>(rt.Width()), static_cast<float>(rt.Height())), 0, 0);
    return into.GetPixel(x, y);
  }
  static void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    // A tolerance of 0.02 is about five steps of an 8-bit channel, enough for rounding in blending
    // and storage.
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << what;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << what;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << what;
    EXPECT_NEAR(actual.a, expected.a, 0.02f) << what;
  }

  // Declared first and therefore destroyed last, after the window and the runner that work on it.
  Runtime runtime;
  std::unique_ptr<Window> window;
  std::unique_ptr<WindowRunner> runner;
  // Overwritten by the overlay pass each frame, together with its size, so values from an earlier
  // frame must be copied out before the next RunFrame.
  std::vector<Color32> screen;
  int width = 0, height = 0;
};

TEST_F(RendererTest, AMaterialKeywordAndItsBlendFactorsDecideThePixels) {
  // A mask dark on the left half, bright on the right; the target starts blue.
  auto mask = std::make_shared<Texture2D>(8, 8);
  // The mask is stretched to twice its width on the target: column 2 there falls on mask column 1,
  // which is dark, and column 13 on mask column 6, which is bright.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) mask->SetPixel(x, y, x < 4 ? Color(0, 0, 0, 1) : Color(1, 1, 1, 1));
  auto target = std::make_shared<RenderTexture>(16, 16);
  auto material = Material::Create(MaskWipe);
  material->SetColor("_Color", Color(1, 0, 0, 1));
  material->SetFloat("_Progress", 0.5f);
  // No soft edge, so each texel is either fully covered or untouched and can be compared exactly.
  material->SetFloat("_Softness", 0.0f);

  target->Clear(Color(0, 0, 1, 1));
  Graphics::Blit(mask, target, *material);
  ExpectColor(Read(*target, 2, 8), Color(1, 0, 0, 1), "the wipe covers the dark half");
  ExpectColor(Read(*target, 13, 8), Color(0, 0, 1, 1), "and leaves the bright half");

  material->EnableKeyword("TRANSITION_FADE");
  // Each draw blends with what the target already holds, so it starts from blue again.
  target->Clear(Color(0, 0, 1, 1));
  Graphics::Blit(mask, target, *material);
  const Color faded = Read(*target, 13, 8);
  EXPECT_NEAR(faded.r, 0.5f, 0.02f);  // half red over blue: alpha blending
  EXPECT_NEAR(faded.b, 0.5f, 0.02f);

  // With these factors the source replaces the target entirely, alpha included, which is why the
  // expected alpha is 0.5 and not the 1 of the cleared target.
  material->SetFloat("_SrcBlend", static_cast<float>(BlendFactor::One));
  material->SetFloat("_DstBlend", static_cast<float>(BlendFactor::Zero));
  target->Clear(Color(0, 0, 1, 1));
  Graphics::Blit(mask, target, *material);
  ExpectColor(Read(*target, 2, 8), Color(1, 0, 0, 0.5f), "One / Zero overwrites");
}

TEST_F(RendererTest, KeywordSetsAreCompiledOncePerSet) {
  auto target = std::make_shared<RenderTexture>(4, 4);
  auto material = Material::Create(MaskWipe);
  Graphics::Blit(nullptr, target, *material);
  // Taken after the first draw, so it already includes the variant without keywords; the later
  // checks are relative to it.
  const std::size_t plain = runner->Renderer().ProgramVariantCount();
  Graphics::Blit(nullptr, target, *material);
  EXPECT_EQ(runner->Renderer().ProgramVariantCount(), plain);
  material->EnableKeyword("TRANSITION_FADE");
  Graphics::Blit(nullptr, target, *material);
  EXPECT_EQ(runner->Renderer().ProgramVariantCount(), plain + 1);
  // Opened only now, so that the warning count covers the bad keyword alone.
  LogCapture capture;
  material->EnableKeyword("BAD KEYWORD");  // left out with a warning, same variant
  Graphics::Blit(nullptr, target, *material);
  EXPECT_EQ(runner->Renderer().ProgramVariantCount(), plain + 1);
  EXPECT_EQ(capture.Messages(LogLevel::Warning).size(), 1u);
}

TEST_F(RendererTest, AFullScreenPassDrawsTheChosenPassIntoARenderTexture) {
  // Red on the bottom row, green on the top; the blur's pass 0 with _FlipY turns it over.
  auto source = std::make_shared<Texture2D>(4, 4);
  // Rows 0 and 1 are red, rows 2 and 3 green, so a vertical flip is visible at either edge.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) source->SetPixel(x, y, y < 2 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
  auto target = Graphics::GetTemporary(4, 4);
  auto blur = Material::Create("Hidden/CoreModules/Transition/ScreenBlur");
  // With no offset, the blur takes its samples at one place and the colours stay pure.
  blur->SetFloat("_Offset", 0.0f);
  blur->SetFloat("_FlipY", 1.0f);
  Graphics::Blit(source, target, *blur, 0);
  ExpectColor(Read(*target, 1, 0), Color(0, 1, 0, 1), "flipped: green at the bottom");
  ExpectColor(Read(*target, 1, 3), Color(1, 0, 0, 1), "and red at the top");
  LogCapture capture;
  // A pass index past the last one falls back to pass 0 with a warning, so the picture is the same
  // as before.
  Graphics::Blit(source, target, *blur, 3);  // the shader has one pass
  EXPECT_EQ(capture.Messages(LogLevel::Warning),
            std::vector<std::string>{"[Shaders] The shader 'Hidden/CoreModules/Transition/ScreenBlur' has no pass 3; pass 0 is drawn"});
  ExpectColor(Read(*target, 1, 0), Color(0, 1, 0, 1), "pass 0 was drawn");
  Graphics::ReleaseTemporary(target);
}

TEST_F(RendererTest, TheFrameIsCapturedAtItsEndAndLaterDrawsSeeTheCapture) {
  MakeCamera({0, 0, -10}, {0, 0, 0}, true);
  // Scaled to 40 units, the box fills the view, and the sampled texel does not depend on exact
  // placement.
  MakeMesh("box", {0, 0, 0}, Color(0, 1, 0, 1), "Default/Unlit").Transform().SetLocalScale({40, 40, 1});
  auto capture = std::make_shared<RenderTexture>(32, 48);
  auto copy = std::make_shared<RenderTexture>(8, 8);
  // One ordinary frame runs before the hook is added, so the requests come from inside a later
  // frame's update.
  runner->RunFrame();
  // Asked for during the frame's work: taken once the frame is drawn.
  runtime.AddHook(FramePhase::Update, 0, [&] {
    // Restricts the requests to one frame; the hook itself stays installed.
    if (runtime.TimeData().frameCount != 2) return;
    Graphics::CaptureScreenIntoRenderTexture(capture);
    // Requested after the capture and before the frame is drawn. It can show green only if it is
    // carried out later, in the order of the requests.
    Graphics::Blit(capture, copy);
  });
  runner->RunFrame();
  ExpectColor(Read(*capture, 16, 24), Color(0, 1, 0, 1), "the capture holds the frame");
  ExpectColor(Read(*copy, 4, 4), Color(0, 1, 0, 1), "a copy asked for after the capture sees it");
}

TEST_F(RendererTest, TheLitTopOfABoxIsBrighterThanItsSideAndItsShadowDarkensTheFloor) {
  MakeCamera({0, 4, -6}, {35, 0, 0});
  MakeSun({60, 90, 0}, true);  // from above, leaning towards +x
  // The box spans y from 0 to 1 and z from -0.5 to 0.5, so the samples below lie on its top and on
  // the face turned to the camera.
  MakeMesh("box", {0, 0.5f, 0}, Color::white());
  MakeMesh("plane", {0, 0, 0}, Color::white());
  runner->RunFrame();
  const float top = Brightness(At({0, 1.0f, 0}));
  const float side = Brightness(At({0, 0.5f, -0.5f}));
  // The difference is measured against the brighter face, so the check does not depend on the
  // overall light level.
  EXPECT_GT(std::abs(top - side), 0.15f * std::max(top, side)) << top << " vs " << side;
  EXPECT_GT(top, side);
  // The light comes down at 60 degrees, so a box 1 high casts a shadow about 1 / tan 60 = 0.58
  // long, from x = 0.5 to about 1.08. The point at 0.8 lies inside it, while -1.5 is on the lit
  // side.
  const float shaded = Brightness(At({0.8f, 0, 0}));  // beside the box, away from the light
  const float open = Brightness(At({-1.5f, 0, 0}));
  EXPECT_LT(shaded, open * 0.85f) << shaded << " vs " << open;

  // A shadow distance of 0 (the lowest quality tier) turns shadows off.
  RenderPipelineSettings::Active().shadowDistance = 0.0f;
  runner->RunFrame();
  // With shadows off, the same floor point must match the open floor measured in the previous
  // frame.
  EXPECT_NEAR(Brightness(At({0.8f, 0, 0})), open, 0.02f);
}

TEST_F(RendererTest, TheSceneIsDrawnAtTheRenderScaleAndStretchedOverTheWindow) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  MakeMesh("box", {0, 0, 0}, Color::red(), "Default/Unlit");
  for (const float scale : {0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    RenderPipelineSettings::Active().renderScale = scale;
    runner->RunFrame();
    // At a scale of 0.5 the scene is 160 by 240, at 2 it is 640 by 960; the picture read back
    // stays at window size in each case.
    EXPECT_EQ(runner->Renderer().LastFrame().sceneWidth, static_cast<int>(320 * scale));
    EXPECT_EQ(runner->Renderer().LastFrame().sceneHeight, static_cast<int>(480 * scale));
    ASSERT_EQ(width, 320) << "the window keeps its size";
    // The box where the camera puts it in the window, the clear colour around it.
    const Color32 middle = At({0, 0, 0});
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 40);
    // The corner must stay dark, which fails if the scene is stretched wrongly and the box spreads
    // over the window.
    const Color32 corner = Pixel(2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 30);
  }
}

TEST_F(RendererTest, PropertyOverridesWinOverTheSharedMaterial) {
  MakeCamera({0, 0, -10}, {0, 0, 0}, true);
  auto& left = MakeMesh("box", {-2, 0, 0}, Color(1, 0, 0, 1), "Default/Unlit");
  auto& right = MakeMesh("box", {2, 0, 0}, Color(1, 0, 0, 1), "Default/Unlit");
  // Replaces the material MakeMesh had given it, so the override is the only difference between
  // the two boxes.
  right.SetSharedMaterial(left.SharedMaterial());
  PropertyOverrides overrides;
  overrides.SetColor("_Color", Color(0, 0, 1, 1));
  right.SetPropertyOverrides(overrides);
  runner->RunFrame();
  // The left box staying red shows that the override did not write into the shared material.
  EXPECT_EQ(At({-2, 0, 0}).r, 255);
  EXPECT_EQ(At({2, 0, 0}).b, 255);
  EXPECT_EQ(At({2, 0, 0}).r, 0);
}

// Each flat renderer kind draws its colour where it stands.
TEST_F(RendererTest, SpritesLinesTrailsParticlesAndTextDrawWhereTheyStand) {
  MakeCamera({0, 0, -10}, {0, 0, 0}, true);
  runner->RunFrame();  // the camera's first frame

  auto texture = std::make_shared<Texture2D>(4, 4);
  // Walks the 16 texels by index: i = 6 is column 2 of row 1.
  for (int i = 0; i < 16; ++i) texture->SetPixel(i % 4, i / 4, Color::white());
  Object& s = Object::Create("sprite");
  s.Transform().SetPosition({-3, 3, 0});
  auto& sprite = s.AddComponent<SpriteRenderer>();
  sprite.sprite = std::make_shared<Sprite>(texture, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 4.0f);
  sprite.color = Color(1, 0, 0, 1);

  Object& l = Object::Create("line");
  auto& line = l.AddComponent<LineRenderer>();
  // The line runs from x = 1 to x = 4, so the sample at 2.5 is its middle.
  const Vector3 ends[2] = {{1, 3, 0}, {4, 3, 0}};
  line.SetPositions(ends);
  line.style.startWidth = line.style.endWidth = 0.5f;
  line.style.startColor = line.style.endColor = Color(0, 1, 0, 1);

  Object& t = Object::Create("trail");
  t.Transform().SetPosition({-4, 0, 0});
  auto& trail = t.AddComponent<TrailRenderer>();
  trail.style.startWidth = trail.style.endWidth = 0.5f;
  trail.style.startColor = trail.style.endColor = Color(0, 0, 1, 1);

  Object& p = Object::Create("particles");
  p.Transform().SetPosition({3, -3, 0});
  auto& system = p.AddComponent<ParticleSystem>();
  // No speed and no shape keep the particle at the object's position, and with emission off the
  // single Emit below is the only source, so the sample point is known in advance.
  system.main.startSpeed = 0.0f;
  system.main.startSize = 1.5f;
  system.main.startColor = Color(1, 1, 0, 1);
  system.emission.enabled = false;
  system.shape.enabled = false;
  p.AddComponent<ParticleSystemRenderer>();

  Object& w = Object::Create("text");
  w.Transform().SetPosition({-2, -3, 0});
  auto& text = w.AddComponent<WorldText>();
  text.text = "III";
  text.fontSize = 1.0f;
  text.characterSize = 2.0f;
  text.color = Color(1, 0, 1, 1);

  // The trail has to see its starting point before it moves. This frame records x = -4, the move
  // goes to -1, and the sample at -2.5 lies halfway between.
  runner->RunFrame();
  system.Emit(1);
  t.Transform().SetPosition({-1, 0, 0});
  runner->RunFrame();
  runner->RunFrame();

  const Color32 red = At({-3, 3, 0}), green = At({2.5f, 3, 0}), blue = At({-2.5f, 0, 0}), yellow = At({3, -3, 0});
  EXPECT_TRUE(red.r > 200 && red.g < 50 && red.b < 50) << "sprite";
  EXPECT_TRUE(green.g > 200 && green.r < 50) << "line";
  EXPECT_TRUE(blue.b > 200 && blue.r < 50) << "trail";
  EXPECT_TRUE(yellow.r > 200 && yellow.g > 200 && yellow.b < 50) << "particle";
  // Glyph strokes leave gaps, so one sample could miss them. The loops search 81 by 61 pixels
  // around the centre and count those that are clearly magenta.
  int magenta = 0;  // the glyphs' strokes, somewhere around the text's centre
  const Vector3 c = Camera::Main()->WorldToScreenPoint({-2, -3, 0});
  for (int y = -30; y <= 30; ++y)
    for (int x = -40; x <= 40; ++x) {
      const Color32 px = Pixel(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y);
      magenta += px.r > 150 && px.b > 150 && px.g < 80 ? 1 : 0;
    }
  EXPECT_GT(magenta, 40) << "text";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Debug lines show over the scene, even behind a box, for as long as they last.
TEST_F(RendererTest, DebugLinesDrawOverTheSceneUntilTheirTimeRunsOut) {
  MakeCamera({0, 0, -10}, {0, 0, 0}, true);
  // Scaled this way the box covers -2..2 in x and y and -0.5..0.5 in depth, so a point at z = 3 is
  // hidden behind it and one at y = 3.5 lies clear of it.
  MakeMesh("box", {0, 0, 0}, Color(0, 0, 1, 1), "Default/Unlit").Transform().SetLocalScale({4, 4, 1});
  runner->RunFrame();
  // A line is one pixel wide: the brightest of each channel a few pixels about the point.
  auto near = [this](const Vector3& world) {
    const Vector3 p = Camera::Main()->WorldToScreenPoint(world);
    Color32 out{0, 0, 0, 255};
    // Both test lines are horizontal, so searching two pixels up and down is enough to meet them.
    for (int dy = -2; dy <= 2; ++dy) {
      const Color32 c = Pixel(static_cast<int>(p.x), static_cast<int>(p.y) + dy);
      out.r = std::max(out.r, c.r);
      out.g = std::max(out.g, c.g);
      out.b = std::max(out.b, c.b);
    }
    return out;
  };
  const Vector3 behind(0, 0, 3);  // the box hides it in depth
  const Vector3 elsewhere(0, 3.5f, 0);
  // Kept from before any line is drawn; the last check compares with it to show that the line left
  // no trace.
  const Color32 box = near(behind);
  EXPECT_GT(box.b, 200);

  DebugLines& lines = DebugLines::Current();
  lines.DrawLine(Vector3(-3, 0, 3), Vector3(3, 0, 3), Color(1, 0, 0, 1), 0.05f);  // three frames
  lines.DrawRay(Vector3(-3, 3.5f, 0), Vector3(6, 0, 0), Color(0, 1, 0, 1));       // one frame
  // Both lines are due in this frame; the next one separates the timed line from the ray without a
  // duration.
  runner->RunFrame();
  EXPECT_GT(near(behind).r, 200) << "drawn over the box that hides it in depth";
  EXPECT_GT(near(elsewhere).g, 200);

  runner->RunFrame();
  EXPECT_GT(near(behind).r, 200) << "still within its duration";
  EXPECT_LT(near(elsewhere).g, 20) << "a zero-duration ray shows for one frame";
  // More frames than the line has left, so the list must be empty by the end.
  for (int i = 0; i < 5; ++i) runner->RunFrame();
  EXPECT_EQ(lines.Count(), 0u);
  EXPECT_EQ(near(behind).r, box.r) << "gone once its time ran out";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Boxes of one mesh and material draw as one instanced draw, each at its own pose; a box
// with its own values or another material draws on its own; every caster of the mesh
// casts in one draw.
TEST_F(RendererTest, MeshesOfOneMeshAndMaterialDrawAsOneInstancedDrawEachAtItsPose) {
  // Looks straight down, so x and z alone decide where a box appears and no box hides another.
  MakeCamera({0, 8, 0}, {90, 0, 0}, true);
  MakeSun({90, 0, 0}, true);
  auto& first = MakeMesh("box", {-3, 0, 0}, Color(1, 0, 0, 1));
  const float xs[] = {-1.5f, 0, 1.5f, 3};
  // These four, the next one and `first` make six boxes that share a mesh and a material.
  for (float x : xs) MakeMesh("box", {x, 0, 2}, Color::white()).SetSharedMaterial(first.SharedMaterial());
  MakeMesh("box", {0, 0, -2}, Color::white()).SetSharedMaterial(first.SharedMaterial());
  auto& tinted = MakeMesh("box", {-3, 0, -2}, Color::white());
  // Shares the material too, so its overrides are the only reason it cannot join the batch.
  tinted.SetSharedMaterial(first.SharedMaterial());
  PropertyOverrides blue;
  blue.SetColor("_Color", Color(0, 0, 1, 1));
  tinted.SetPropertyOverrides(blue);
  MakeMesh("box", {3, 0, -2}, Color(0, 1, 0, 1));
  // Setup work such as building programs would add GL calls of its own, so the counter starts
  // after a complete frame.
  runner->RunFrame();  // programs and meshes built

  gl::GlCallCounter counter;
  runner->RunFrame();
  const gl::GlCallCounts& n = counter.Counts();
  // One shadow draw for the eight boxes, one for the six red ones, one each for the blue
  // and the green box.
  EXPECT_EQ(runner->Renderer().LastFrame().shadowCasters, 8);
  // One shadow draw, one for the red boxes, and one each for the blue and the green box: 4. Only
  // the first two cover several boxes, hence 2 instanced draws.
  EXPECT_EQ(n.drawCalls, 4);
  EXPECT_EQ(n.instancedDrawCalls, 2);
  EXPECT_EQ(n.redundantProgramBinds + n.redundantTextureBinds + n.redundantVertexArrayBinds, 0);

  // Lighting changes the absolute values, so red is judged by its ratio to the other channels plus
  // a minimum.
  auto red = [](Color32 c) { return c.r > 2 * c.g && c.r > 2 * c.b && c.r > 60; };
  for (const Vector3& p : {Vector3(-3, 0.5f, 0), Vector3(-1.5f, 0.5f, 2), Vector3(0, 0.5f, 2), Vector3(1.5f, 0.5f, 2),
                           Vector3(3, 0.5f, 2), Vector3(0, 0.5f, -2)}) {
    EXPECT_TRUE(red(At(p))) << "a red box at " << p.x << ", " << p.z;
  }
  const Color32 b = At({-3, 0.5f, -2}), g = At({3, 0.5f, -2});
  EXPECT_TRUE(b.b > 2 * b.r && b.b > 60) << "the box with its own colour";
  EXPECT_TRUE(g.g > 2 * g.r && g.g > 60) << "the box of another material";
  // The only box at z = 0 is the one at x = -3, so this spot must show the clear colour; a box
  // drawn at a wrong pose could land here.
  const Color32 gap = At({1.5f, 0, 0});
  EXPECT_LT(gap.r + gap.g + gap.b, 30) << "nothing between the boxes";
}

// Only meshes that write depth and do not blend are reordered for batching: a trail in the
// opaque queue, which writes no depth, still draws after the floor made before it, so it
// shows over it.
TEST_F(RendererTest, AFlatDrawInTheOpaqueQueueKeepsItsPlaceAfterTheMeshesBeforeIt) {
  MakeCamera({0, 20, 0}, {90, 0, 0}, true);
  MakeSun({50, -30, 0}, true);
  // The box is 0.1 high and centred at -0.05, which puts the floor's surface at y = 0, one unit
  // below the trail.
  MakeMesh("box", {0, -0.05f, 0}, Color(0.5f, 0.5f, 0.5f, 1)).Transform().SetLocalScale({40, 0.1f, 40});
  MakeMesh("sphere", {2, 1, 0}, Color(1, 0.6f, 0, 1));
  Object& o = Object::Create("Trail");
  auto& trail = o.AddComponent<TrailRenderer>();
  trail.style.startWidth = trail.style.endWidth = 0.4f;
  trail.style.startColor = trail.style.endColor = Color(1, 0, 0, 1);
  // Far longer than the 30 frames take, so no part of the trail expires before it is sampled.
  trail.time = 100;
  // Moves from x = -3 to x = 2.8 in steps of 0.2, passing the sampled x = -1 at i = 10.
  for (int i = 0; i < 30; ++i) {
    o.Transform().SetPosition({-3.0f + 0.2f * static_cast<float>(i), 1, 0});
    runner->RunFrame();
  }
  const Color32 c = At({-1, 1, 0});
  // The grey floor has equal red and green, so strong red with little green can only be the trail.
  EXPECT_GT(c.r, 200);
  EXPECT_LT(c.g, 40) << "the trail, not the floor under it";
}

// The counter follows the driver's bindings: a bind of what is bound is redundant, a
// bind after a deletion is not, whatever name comes back.
TEST_F(RendererTest, TheCallCounterTellsARepeatedBindFromANewOne) {
  // A frame is drawn first, so the counter is created on a context that has already been used.
  runner->RunFrame();
  gl::GlCallCounter counter;
  GLuint textures[2] = {0, 0};
  glGenTextures(2, textures);
  glActiveTexture(GL_TEXTURE5);
  glBindTexture(GL_TEXTURE_2D, textures[0]);
  glBindTexture(GL_TEXTURE_2D, textures[0]);  // redundant
  glActiveTexture(GL_TEXTURE6);
  glBindTexture(GL_TEXTURE_2D, textures[0]);  // another unit: not redundant
  // Deleting a texture also releases it from the current context's texture units, so the bind that
  // follows is a real change although the name is the same.
  glDeleteTextures(1, &textures[0]);
  glActiveTexture(GL_TEXTURE5);
  glBindTexture(GL_TEXTURE_2D, textures[0]);  // the name after its deletion: not redundant
  glBindTexture(GL_TEXTURE_2D, textures[1]);
  glUseProgram(0);
  glUseProgram(0);  // redundant
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glBindVertexArray(vao);  // redundant
  glDeleteVertexArrays(1, &vao);
  glBindVertexArray(0);
  // Location -1 names no uniform, yet the call still counts as an upload.
  glUniform1f(-1, 0.0f);
  const gl::GlCallCounts& n = counter.Counts();
  // Three binds before the deletion and two after it make 5; only the second one repeats what its
  // unit already held.
  EXPECT_EQ(n.textureBinds, 5);
  EXPECT_EQ(n.redundantTextureBinds, 1);
  EXPECT_EQ(n.programBinds, 2);
  EXPECT_EQ(n.redundantProgramBinds, 1);
  EXPECT_EQ(n.vertexArrayBinds, 3);
  // Deleting the bound array returns the binding to 0, so binding 0 next changes nothing and joins
  // the repeated bind of `vao`.
  EXPECT_EQ(n.redundantVertexArrayBinds, 2) << "binding 0 after the bound array was deleted repeats it";
  EXPECT_EQ(n.uniformUploads, 1);
  EXPECT_EQ(n.drawCalls, 0);
  // GL ignores names in this call that no longer belong to a texture, so the whole array can be
  // passed.
  glDeleteTextures(2, textures);
  counter.Reset();
  EXPECT_EQ(counter.Counts().textureBinds, 0);
}

// A screen pass that covers the whole window with an opaque quad hides the scene, which is
// then not drawn; anything less lets it be drawn.
TEST_F(RendererTest, TheSceneIsNotDrawnUnderAnOpaqueQuadOverTheWholeWindow) {
  MakeCamera({0, 0, -10}, {0, 0, 0}, true);
  MakeMesh("box", {0, 0, 0}, Color(1, 0, 0, 1), "Default/Unlit");
  auto opaque = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) opaque->SetPixel(x, y, Color::white());
  // Copied while the original is still fully white, so the transparent texel ends up in the copy
  // alone.
  auto holed = std::make_shared<Texture2D>(*opaque);
  holed->SetPixel(3, 3, Color(1, 1, 1, 0));
  // The vertices can be opaque and the result still translucent, because the material's colour is
  // multiplied in; this feeds the last case.
  auto halfAlpha = Material::Create("UI/Default");
  halfAlpha->SetColor("_Color", Color(1, 1, 1, 0.5f));
  // Each case after the first two changes one thing that lets the scene show: alpha, size,
  // clipping, a texel or the material. `covers` is the expected verdict.
  const struct Case {
    const char* what;
    float x0, y0, x1, y1;
    float alpha;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> material;
    bool clipped;
    bool covers;
  } cases[] = {
      {"an opaque quad over the window", 0, 0, 320, 480, 1, nullptr, nullptr, false, true},
      {"a larger one", -10, -10, 330, 490, 1, opaque, nullptr, false, true},
      {"a translucent one", 0, 0, 320, 480, 0.9f, nullptr, nullptr, false, false},
      {"one short of the top", 0, 0, 320, 470, 1, nullptr, nullptr, false, false},
      {"one clipped to half the window", 0, 0, 320, 480, 1, nullptr, nullptr, true, false},
      {"one over a texel that lets through", 0, 0, 320, 480, 1, holed, nullptr, false, false},
      {"one whose material halves the colour", 0, 0, 320, 480, 1, nullptr, halfAlpha, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pass keeps a pointer to this list, so the list has to live until Detach at the end of
    // the round.
    ScreenDrawList list;
    const Vector3 corners[4] = {{c.x0, c.y0, 0}, {c.x1, c.y0, 0}, {c.x1, c.y1, 0}, {c.x0, c.y1, 0}};
    const Vector4 uvs[4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}};
    for (int i = 0; i < 4; ++i) {
      ScreenVertex& v = list.vertices.emplace_back();
      v.position = corners[i];
      v.uv0 = uvs[i];
      v.color = Color(0, 0, 1, c.alpha);
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    list.indices = {0, 1, 2, 0, 2, 3};
    ScreenBatch batch;
    batch.material = c.material;
    batch.texture = c.texture;
    batch.clipped = c.clipped;
    // Half the window's height. It is set in every case but matters only where `clipped` is true.
    batch.clip = Rect(0, 0, 320, 240);
    batch.indexCount = 6;
    list.batches.push_back(batch);
    auto pass = GlScreenPass::Attach(runner->Renderer(), &list).lock();
    runner->RunFrame();
    EXPECT_EQ(runner->Renderer().LastFrame().sceneCovered, c.covers);
    // Covered means that the frame reports no draw calls at all, not merely that the quad hides
    // the result.
    EXPECT_EQ(runner->Renderer().LastFrame().drawCalls == 0, c.covers);
    // Read before the screen pass draws: what the scene left under the quad.
    EXPECT_EQ(At({0, 0, 0}).r > 200, !c.covers) << "the box under the quad";
    // Without this, the quad would stay on the renderer during the next case and distort its
    // result.
    pass->Detach();
  }
  // Shows that the covered state is worked out anew for each frame and does not stick once the
  // pass is detached.
  runner->RunFrame();
  EXPECT_FALSE(runner->Renderer().LastFrame().sceneCovered);
  EXPECT_GT(At({0, 0, 0}).r, 200) << "the scene again once the pass is gone";
}

}  // namespace
}  // namespace engine
