/*
 * Checks the Graphics calls that work without a window: the pool of temporary render textures,
 * pixel copies, and the record kept of renderer draws. The fixture supplies a Runtime, which the
 * pool test steps to let frames pass. Where a call is expected to be refused, a LogCapture is
 * opened first and its warnings are compared or counted.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/Graphics.h"

namespace engine {
namespace {

class GraphicsTest : public ::testing::Test {
 protected:
  // The pool is reached through static calls and outlives each test, so it is emptied here to keep
  // the in-use and idle counts of the next test exact.
  void TearDown() override { Graphics::ClearTemporaryPool(); }
  Runtime runtime;
};

TEST_F(GraphicsTest, TheTemporaryPoolReusesAReleasedTextureOfTheSameKindOnly) {
  auto a = Graphics::GetTemporary(64, 32);
  Graphics::ReleaseTemporary(a);
  EXPECT_EQ(Graphics::GetTemporary(64, 32), a);
  EXPECT_NE(Graphics::GetTemporary(64, 32), a);  // a is in use again
  EXPECT_NE(Graphics::GetTemporary(64, 32, 24), a);
  EXPECT_NE(Graphics::GetTemporary(64, 32, 0, RenderTextureFormat::R8), a);
  // The first texture, taken again, plus the three that differed from it make four; the released
  // one is not counted twice.
  EXPECT_EQ(Graphics::TemporaryInUse(), 4);
  // Sizes below 1 are raised to 1 on each axis.
  auto tiny = Graphics::GetTemporary(0, -5);
  EXPECT_EQ(tiny->Width(), 1);
  EXPECT_EQ(tiny->Height(), 1);
}

TEST_F(GraphicsTest, MisusedReleasesAreIgnoredWithAWarning) {
  LogCapture capture;
  auto a = Graphics::GetTemporary(8, 8);
  Graphics::ReleaseTemporary(a);
  Graphics::ReleaseTemporary(a);
  // This texture was never handed out by the pool, so together with the second release above it
  // accounts for the two warnings.
  Graphics::ReleaseTemporary(std::make_shared<RenderTexture>(8, 8));
  EXPECT_EQ(capture.Messages(LogLevel::Warning).size(), 2u);
  EXPECT_EQ(Graphics::TemporaryIdle(), 1);
  // A foreign texture never joins the pool.
  EXPECT_EQ(Graphics::GetTemporary(8, 8), a);
}

TEST_F(GraphicsTest, IdleTexturesAreDroppedAfterTheirFrames) {
  auto a = Graphics::GetTemporary(16, 16);
  Graphics::ReleaseTemporary(a);
  runtime.StepFrames(Graphics::IdleFramesKept + 1);
  std::weak_ptr<RenderTexture> weak = a;
  // Dropping the local reference leaves only what the pool holds, so the weak pointer shows
  // whether the pool let go.
  a.reset();
  auto b = Graphics::GetTemporary(16, 16);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(Graphics::TemporaryIdle(), 0);
}

TEST_F(GraphicsTest, HeadlessACopyCopiesPixelsAndAMaterialDrawLeavesTheTarget) {
  auto source = std::make_shared<Texture2D>(2, 2);
  source->SetPixel(0, 0, Color::red());
  source->SetPixel(1, 1, Color::green());
  auto target = std::make_shared<RenderTexture>(4, 4);
  Graphics::Blit(source, target);
  EXPECT_EQ(target->GetPixel(0, 0), Color::red());
  // The copy scales: texel (1, 1) of the 2x2 source fills the far quarter of the 4x4 target, which
  // includes (3, 3).
  EXPECT_EQ(target->GetPixel(3, 3), Color::green());
  // Blue differs from anything the copy wrote, so finding it afterwards proves that the material
  // draw changed nothing.
  target->Clear(Color::blue());
  Graphics::Blit(source, target, Material(std::make_shared<const Shader>("Default/Unlit")));
  EXPECT_EQ(target->GetPixel(0, 0), Color::blue());
  LogCapture capture;
  Graphics::CaptureScreenshot("shot.png");
  EXPECT_EQ(capture.Messages(LogLevel::Warning),
            std::vector<std::string>{"[Graphics] No window draws this run; the screenshot 'shot.png' is not taken"});
}

TEST_F(GraphicsTest, HeadlessRendererDrawsAreRecordedAndClearTheTarget) {
  Object& drawn = Object::Create("drawn");
  drawn.AddComponent<MeshFilter>().sharedMesh = Mesh::Find("sphere");
  const MeshRenderer* a = &drawn.AddComponent<MeshRenderer>();
  Object& noMesh = Object::Create("noMesh");
  const MeshRenderer* b = &noMesh.AddComponent<MeshRenderer>();
  Object& hidden = Object::Create("hidden");
  hidden.AddComponent<MeshFilter>().sharedMesh = Mesh::Find("box");
  const MeshRenderer* c = &hidden.AddComponent<MeshRenderer>();
  hidden.SetActive(false);

  auto target = std::make_shared<RenderTexture>(16, 8, 0, RenderTextureFormat::R8);
  target->Clear(Color(1, 1, 1, 1));
  const int before = Graphics::RendererDrawCount();
  const Matrix4x4 view = glm::translate(Matrix4x4(1.0f), Vector3(0, 0, -5));
  auto material = Material::Create("Default/Unlit");
  // Of the four entries only the first is drawable: the second has no mesh, the third is null and
  // the fourth belongs to an inactive object. The count rises by one per call, not per renderer.
  Graphics::DrawRenderers({a, b, nullptr, c}, *material, 0, view, Matrix4x4(1.0f), target);
  EXPECT_EQ(Graphics::RendererDrawCount(), before + 1);
  const RendererDrawRecord& r = Graphics::LastRendererDraw();
  EXPECT_EQ(r.renderers, 1);
  EXPECT_EQ(r.subMeshes, 1);
  EXPECT_EQ(r.shader, "Default/Unlit");
  EXPECT_EQ(r.width, 16);
  EXPECT_EQ(r.view, view);
  EXPECT_EQ(target->GetPixel(3, 3).r, 0.0f) << "cleared to 0, nothing drawn headless";

  LogCapture capture;
  // A null target is refused with one warning and leaves the draw count alone.
  Graphics::DrawRenderers({a}, *material, 0, view, view, nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(Graphics::RendererDrawCount(), before + 1);
}

TEST(BlendFactorTest, NamesMapToTheFactorNumbers) {
  int f = -1;
  EXPECT_TRUE(BlendFactorFromName("SrcAlpha", f));
  EXPECT_EQ(f, static_cast<int>(BlendFactor::SrcAlpha));
  EXPECT_TRUE(BlendFactorFromName("OneMinusSrcAlpha", f));
  EXPECT_EQ(f, 10);
  // The lookup is case-sensitive.
  EXPECT_FALSE(BlendFactorFromName("srcalpha", f));
}

}  // namespace
}  // namespace engine
