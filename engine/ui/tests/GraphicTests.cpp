/*
 * Builds small UI scenes, runs frames through them and checks three things: the meshes graphics
 * produce, the draw list the renderer keeps between passes, and how scroll views and recycling
 * lists move their content. The fixtures build on each other: the base one fills the global atlas
 * registry, one derived from it compares the kept list with a fresh recording, and another hangs
 * tall content in a viewport. A test changes a field, steps a frame and then reads the result,
 * because meshes and the draw list are brought up to date by the frame and not by the write.
 * Scroll physics is the exception: those tests call the scroll view's step directly with chosen
 * time spans, so the expected distances can be computed by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiOutline.h"
#include "engine/ui/UiRecyclingList.h"
#include "engine/ui/UiRectMask.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiScrollRect.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "engine/ui/UiText.h"
#include "engine/ui/tests/UiTestScene.h"

namespace {

using engine::Object;
using engine::UiImage;
using engine::UiRect;
using engine::Vector2;

// The mesh's area: the sum of its triangles' areas.
float Area(const engine::UiMesh& m) {
  // Half the cross product of two edges is a triangle's area, and the absolute value makes winding
  // irrelevant. Overlapping triangles are counted twice, so a mesh that matches its rectangle's
  // area also has no doubled cover unless a gap makes up for it.
  float a = 0;
  // The bound i + 2 keeps an incomplete last triple from being read and makes an empty mesh give
  // 0.
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const auto& p = m.vertices[m.indices[i]].position;
    const auto& q = m.vertices[m.indices[i + 1]].position;
    const auto& r = m.vertices[m.indices[i + 2]].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// Gives each test a freshly loaded atlas registry and a quick way to make one image. The registry
// is reached through static calls and outlives a scene, so it is emptied on both sides of a test.
class GraphicTest : public uitest::UiScene {
 protected:
  GraphicTest() {
    // Clearing first keeps sprites registered by an earlier test from being found by name here.
    engine::UiAtlases::Clear();
    engine::UiAtlases::Register(engine::UiSpriteAtlas::Load("UiAtlas"));
  }
  ~GraphicTest() override { engine::UiAtlases::Clear(); }
  UiImage& Image(float w, float h) {
    // Both anchors sit in the parent's lower left corner and the centre pivot is placed at half
    // the size, so the rectangle starts at that corner. Mesh positions are relative to the pivot:
    // an image 200 wide runs from -100 to 100.
    UiRect& r = Node("Image", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {w / 2, h / 2}, {w, h}}, false);
    return r.Owner().AddComponent<UiImage>();
  }
  void Frame() { runtime.StepFrames(1); }
};

TEST_F(GraphicTest, FilledImagesCoverTheirFillAmountOfTheRectangle) {
  struct Case {
    engine::FillMethod method;
    int origin;
    float amount;
  };
  // The linear methods and the radial one share a table but are judged differently below. The
  // amounts 0 and 1 are the ends, where a radial fill must give no triangles at all and the full
  // rectangle.
  const Case cases[] = {
      {engine::FillMethod::Horizontal, 0, 0.25f}, {engine::FillMethod::Horizontal, 1, 0.6f},
      {engine::FillMethod::Vertical, 0, 0.5f},    {engine::FillMethod::Radial360, 0, 0.125f},
      {engine::FillMethod::Radial360, 2, 0.7f},   {engine::FillMethod::Radial360, 3, 1.0f},
      {engine::FillMethod::Radial360, 1, 0.0f},
  };
  UiImage& img = Image(200, 100);
  img.type = engine::ImageType::Filled;
  // One image goes through all the cases, so each one also shows that changing the fill fields
  // rebuilds the mesh left by the case before.
  for (const Case& c : cases) {
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
    Frame();
    // Comparing the amounts exactly works because each value is the same float literal as in the
    // table, stored and read back without arithmetic.
    if (c.method == engine::FillMethod::Radial360) {
      // Sector areas of a rectangle are not linear in the angle.
      if (c.amount == 0.125f) {
        // The centre is 50 above the bottom edge, so an eighth of a turn cuts a triangle with two
        // legs of 50, an area of 1250. A share linear in the angle would have been 2500.
        EXPECT_NEAR(Area(img.Mesh()), 0.5f * 50 * 50, 1.0f);  // 45 degrees from the bottom centre
      }
      if (c.amount == 1.0f) {
        EXPECT_NEAR(Area(img.Mesh()), 20000.0f, 1.0f);
      }
      if (c.amount == 0.0f) {
        EXPECT_EQ(img.Mesh().indices.size(), 0u);
      }
      if (c.amount == 0.7f) {
        // The exact sector is not worked out here. The bounds of 12000 and 16000 lie around the
        // 14000 a linear share would give, which is enough to catch a wrong sweep or a missing
        // corner.
        EXPECT_GT(Area(img.Mesh()), 20000.0f * 0.6f);
        EXPECT_LT(Area(img.Mesh()), 20000.0f * 0.8f);
      }
    } else {
      // A straight fill is linear in its amount: 0.25 of the 200 by 100 rectangle is 5000.
      EXPECT_NEAR(Area(img.Mesh()), 20000.0f * c.amount, 0.5f) << static_cast<int>(c.method);
    }
  }
  // A horizontal fill from the right keeps the right edge.
  img.fillMethod = engine::FillMethod::Horizontal;
  img.fillOrigin = 1;
  img.fillAmount = 0.5f;
  Frame();
  // Starts above any real coordinate so the first vertex replaces it. A fill from the left would
  // give -100 here, although its area would be the same.
  float minX = 1e9f;
  for (const auto& v : img.Mesh().vertices) minX = std::min(minX, v.position.x);
  EXPECT_NEAR(minX, 0.0f, 0.01f);  // the pivot is the centre: the right half starts at 0
}

TEST_F(GraphicTest, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
  auto pill = engine::UiAtlases::FindSprite("pill");
  // Stops the test before the sprite is dereferenced, and the border check makes sure slicing has
  // something to keep.
  ASSERT_TRUE(pill);
  ASSERT_TRUE(pill->HasBorder());
  UiImage& img = Image(400, 80);
  img.sprite = "pill";
  img.type = engine::ImageType::Sliced;
  Frame();
  const auto& m = img.Mesh();
  // Three columns by three rows make nine quads, and each has its own four vertices instead of
  // sharing corners, so 36 in all.
  EXPECT_EQ(m.vertices.size(), 9u * 4u);
  EXPECT_NEAR(Area(m), 400.0f * 80.0f, 1.0f);
  // The left column is the border's width, whatever the width of the image.
  float secondX = 1e9f;
  // Leaves out the vertices on the left edge, with half a pixel of tolerance, and takes the
  // smallest x of the rest. That is where the second column begins, so its distance from the edge
  // is the width of the left border.
  for (const auto& v : m.vertices) {
    if (v.position.x > -200.0f + 0.5f) secondX = std::min(secondX, v.position.x);
  }
  EXPECT_NEAR(secondX - (-200.0f), pill->border.x, 0.01f);
  // Too narrow for both borders: they shrink in proportion; without the centre, 8 quads.
  img.fillCenter = false;
  // At 20 wide the two side borders use up the whole width. Of the eight quads left without the
  // centre, the top and bottom ones of the middle column collapse and are dropped, leaving six
  // quads or 24 vertices.
  img.Owner().GetComponent<UiRect>()->SetSizeDelta({20, 80});
  Frame();
  EXPECT_EQ(img.Mesh().vertices.size(), 6u * 4u);  // the middle column has no width left
  // Half of the new width is 10. A border that had kept its full size would reach past the
  // opposite edge and exceed it.
  for (const auto& v : img.Mesh().vertices) EXPECT_LE(std::fabs(v.position.x), 10.0f + 1e-3f);
}

TEST_F(GraphicTest, AnUnknownSpriteDrawsNothingAndWarnsOnce) {
  // The capture has to exist before the first frame, as that is when the sprite is looked up. The
  // second frame is there to show that the failed lookup does not warn again.
  engine::LogCapture log;
  UiImage& img = Image(50, 50);
  img.sprite = "no_such_sprite";
  Frame();
  Frame();
  EXPECT_TRUE(img.Mesh().vertices.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(GraphicTest, TheOutlineModifierRunsAfterTheBuildAndDrawsBeneath) {
  UiImage& img = Image(100, 100);
  auto& outline = img.Owner().AddComponent<engine::UiOutline>();
  outline.effectDistance = {2, -2};
  Frame();
  const auto& m = img.Mesh();
  // Four shifted copies of the quad and then the quad itself: 4 * 4 + 4 = 20. The assertion also
  // guards the reads of indices 0 and 16 below.
  ASSERT_EQ(m.vertices.size(), 20u);
  EXPECT_EQ(m.vertices[0].color, engine::Color32(0, 0, 0, 128));
  // The image's left edge is at -50, and the first copy is shifted by the effect distance of 2.
  EXPECT_FLOAT_EQ(m.vertices[0].position.x, -48.0f);
  EXPECT_EQ(m.vertices[16].color, engine::Color32(255, 255, 255, 255));  // the image, last
  // Changing the outline's fields rebuilds; disabling it restores the plain quad.
  const auto builds = img.MeshBuildCount();
  // The image itself is not touched, so the change has to reach it from the modifier. Exactly one
  // more build also rules out a rebuild on each frame.
  outline.effectDistance = {3, -3};
  Frame();
  EXPECT_EQ(img.MeshBuildCount(), builds + 1);
  outline.SetEnabled(false);
  Frame();
  EXPECT_EQ(img.Mesh().vertices.size(), 4u);
}

// A node's graphics are kept in place up to a few and on the heap past them: every one is
// drawn and hit, in component order, and the list follows one taken away again.
TEST_F(GraphicTest, EveryGraphicOfANodeIsDrawnAndHitWhateverTheirNumber) {
  // The helper below dereferences the current event router, so one has to exist before its first
  // call.
  Router();
  UiRect& node = Box("Node", 50, 50, 100, 100);
  engine::UiRenderer& renderer = engine::UiRenderer::Current();
  // The box already comes with one graphic. This vector mirrors the node's graphics in component
  // order and gives the count expected of both drawing and raycasting.
  std::vector<engine::Graphic*> graphics{node.GetComponent<engine::Graphic>()};
  std::vector<engine::UiRaycastHit> hits;
  auto expectAll = [&] {
    Frame();
    EXPECT_EQ(renderer.GraphicsDrawn(), static_cast<int>(graphics.size()));
    // The point is the centre of the node, which spans 50 to 150 on both axes, so each of its
    // graphics should report a hit.
    engine::UiEventRouter::Current()->RaycastAll(Vector2(100, 100), hits);
    ASSERT_EQ(hits.size(), graphics.size());
    // Topmost first: the later component was drawn later.
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_GT(hits[i - 1].depth, hits[i].depth);
  };
  // Checks one to four graphics here and five after the loop, crossing from in-place storage to
  // the heap along the way.
  for (int more = 0; more < 4; ++more) {
    SCOPED_TRACE(graphics.size());
    expectAll();
    graphics.push_back(&node.Owner().AddComponent<engine::Graphic>());
  }
  expectAll();
  // Taking one out of the middle shows that the remaining ones close up in order. The component is
  // destroyed through the vector first and its pointer erased after.
  Object::DestroyImmediate(*graphics[1]);
  graphics.erase(graphics.begin() + 1);
  expectAll();
}

TEST_F(GraphicTest, TheDrawListFollowsHierarchyOrderAndMasksClipChildren) {
  UiRect& mask = Box("Mask", 100, 100, 200, 200);
  mask.Owner().AddComponent<engine::UiRectMask>();
  UiRect& inside = Box("Inside", mask.Transform(), 10, 10, 50, 50);
  // Child positions are relative to the mask, so this box starts at 600 on the screen while the
  // mask ends at 300. The other child starts at 110 and lies wholly inside.
  UiRect& outside = Box("Outside", mask.Transform(), 500, 500, 50, 50);
  UiRect& top = Box("Top", 0, 0, 10, 10);
  (void)inside, (void)outside, (void)top;
  Frame();
  const auto& list = engine::UiRenderer::Current().DrawList();
  // Mask, inside, top drawn; the child wholly outside the mask is left out.
  EXPECT_EQ(engine::UiRenderer::Current().GraphicsDrawn(), 3);
  ASSERT_GE(list.batches.size(), 2u);
  // A mask clips its children but not its own graphic, which is drawn first. The change from
  // unclipped to clipped also forces a new batch, hence at least two.
  EXPECT_FALSE(list.batches.front().clipped);
  bool clippedInside = false;
  for (const auto& b : list.batches) {
    if (b.clipped) {
      clippedInside = true;
      EXPECT_EQ(b.clip, engine::Rect(100, 100, 200, 200));
    }
  }
  EXPECT_TRUE(clippedInside);
  // Vertices are in screen pixels; the last graphic drawn is the later sibling.
  EXPECT_FLOAT_EQ(list.vertices.back().position.x, 10.0f);
  // The last vertex is the lower right corner of the 10 by 10 box at the origin, which was created
  // after the mask and so is drawn on top of it.
  EXPECT_FLOAT_EQ(list.vertices.back().position.y, 0.0f);
}

TEST_F(GraphicTest, CanvasChannelsPassExtraVertexDataOnlyWhenAsked) {
  UiImage& img = Image(10, 10);
  // Writes a recognisable value into the second uv channel of each vertex, so the test can tell
  // whether the canvas lets it through.
  struct Uv1 final : engine::UiMeshEffect {
    void ModifyMesh(engine::UiVertexHelper& vh) override {
      for (auto& v : vh.Mesh().vertices) v.uv1 = engine::Vector4(1, 2, 3, 4);
    }
  };
  img.Owner().AddComponent<Uv1>();
  Frame();
  EXPECT_EQ(engine::UiRenderer::Current().DrawList().vertices[0].uv1, engine::Vector4());
  // Neither the image nor its modifier changes here. The switch on the canvas alone has to refresh
  // vertices already recorded without the channel.
  canvas->additionalShaderChannels = engine::ShaderChannels::TexCoord1;
  Frame();
  EXPECT_EQ(engine::UiRenderer::Current().DrawList().vertices[0].uv1, engine::Vector4(1, 2, 3, 4));
}

// The list kept from the last pass is what a pass recording everything anew gives, after
// each change; the vertices and indices it does not name as changed are as they were, so a
// device copy updated with only the named ones matches it.
class KeptListTest : public GraphicTest {
 protected:
  // One step of a scenario. Steps run in order on the same scene, so each starts from the state
  // the one before it left.
  struct Change {
    const char* name;
    std::function<void()> apply;
    std::optional<bool> changes;  // whether the list's vertices or indices change (none: either)
  };
  // `check` runs after each change's frame, for what the list cannot show.
  void ExpectKeptListFollows(const std::vector<Change>& changes, const std::function<void()>& check = {}) {
    // Settles the scene first, so the first step is measured against a list already drawn and not
    // against the initial build.
    Frame();
    engine::UiRenderer& renderer = engine::UiRenderer::Current();
    // This is a reference to the renderer's own list, which each pass rewrites. Whatever has to be
    // compared with an earlier state is therefore copied out first.
    const engine::ScreenDrawList& list = renderer.DrawList();
    // Compares raw bytes, which is stricter than comparing floats: 0 and -0 count as different, as
    // they would in a copy held by a device.
    auto bytes = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    for (const Change& change : changes) {
      SCOPED_TRACE(change.name);
      const std::vector<engine::ScreenVertex> vertices = list.vertices;
      const std::vector<std::uint32_t> indices = list.indices;
      const std::uint64_t revision = list.revision;
      change.apply();
      Frame();
      // Tests whether an expectation is present, not whether it is true. A step expecting no
      // change holds false and is still compared, while an empty optional skips the check.
      if (change.changes) {
        EXPECT_EQ(list.revision != revision, *change.changes);
      }
      // Outside the spans named, the device's copy of the last revision is still right.
      for (std::size_t i = 0; i < std::min(vertices.size(), list.vertices.size()); ++i) {
        // The span is half open: first 4 and end 8 name vertices 4 to 7. When the revision stayed
        // the same, the spans describe some earlier change, so nothing counts as named and all the
        // vertices must be unchanged.
        const bool named = list.revision != revision && i >= list.changedVertices.first && i < list.changedVertices.end;
        if (!named) {
          ASSERT_TRUE(bytes(vertices[i], list.vertices[i])) << "vertex " << i;
        }
      }
      for (std::size_t i = 0; i < std::min(indices.size(), list.indices.size()); ++i) {
        const bool named = list.revision != revision && i >= list.changedIndices.first && i < list.changedIndices.end;
        if (!named) {
          ASSERT_EQ(indices[i], list.indices[i]) << "index " << i;
        }
      }
      // Runs before the list is recorded anew, so the callback must leave the scene as it found
      // it. A graphic left behind would appear in the fresh recording but not in the kept one.
      if (check) check();
      if (list.revision != revision) {
        EXPECT_LE(list.changedVertices.end, list.vertices.size());
        EXPECT_LE(list.changedIndices.end, list.indices.size());
      }
      // Recording anew overwrites the list the reference points to, so the kept result is copied
      // before the two can be compared.
      const engine::ScreenDrawList kept = list;
      renderer.RunAnew();
      ASSERT_EQ(kept.vertices.size(), list.vertices.size());
      for (std::size_t i = 0; i < list.vertices.size(); ++i) ASSERT_TRUE(bytes(kept.vertices[i], list.vertices[i])) << i;
      EXPECT_EQ(kept.indices, list.indices);
      ASSERT_EQ(kept.batches.size(), list.batches.size());
      for (std::size_t i = 0; i < list.batches.size(); ++i) {
        const engine::ScreenBatch &k = kept.batches[i], &n = list.batches[i];
        // The revision covers vertices and indices alone. Steps that swap a material or texture
        // expect it to stay the same, so the batch comparison is what shows that such a change
        // arrived.
        EXPECT_EQ(k.material, n.material);
        EXPECT_EQ(k.texture, n.texture);
        EXPECT_EQ(k.clipped, n.clipped);
        // The rectangle matters just for clipped batches, so it is not compared for the others.
        if (k.clipped) {
          EXPECT_EQ(k.clip, n.clip);
        }
        EXPECT_EQ(k.firstIndex, n.firstIndex);
        EXPECT_EQ(k.indexCount, n.indexCount);
      }
    }
  }
};

TEST_F(KeptListTest, TheKeptDrawListMatchesOneRecordedAnewAndNamesWhatChanged) {
  UiRect& panel = Box("Panel", 0, 0, 600, 600);
  UiRect& a = Box("A", panel.Transform(), 10, 10, 50, 50);
  UiRect& b = Box("B", panel.Transform(), 100, 10, 50, 50);
  // The label is drawn between B and C, so a change in its glyph count shifts the vertices of
  // everything after it, while a text of equal length leaves them in place.
  engine::UiText& label = Object::Create("Label", panel.Transform()).AddComponent<engine::UiText>();
  label.text = "10";
  UiRect& c = Box("C", panel.Transform(), 200, 10, 50, 50);
  UiRect& mask = Box("Mask", 300, 300, 100, 100);
  mask.Owner().AddComponent<engine::UiRectMask>();
  UiRect& clipped = Box("Clipped", mask.Transform(), 10, 10, 50, 50);
  auto& fade = b.Owner().AddComponent<engine::CanvasGroup>();
  // Filled in by one step and switched off by a later one, so those two steps have to keep their
  // order.
  engine::Graphic* added = nullptr;
  // Shared by pointer, so a step can give it to a graphic and take it away again without making a
  // second material.
  auto glow = std::make_shared<engine::Material>(std::make_shared<const engine::Shader>("UI/Shine"));
  ExpectKeptListFollows({
      {"nothing", [] {}, false},
      {"a colour in the middle", [&] { b.GetComponent<engine::Graphic>()->color = engine::Color(1, 0, 0, 1); }, true},
      {"a text of the same length", [&] { label.text = "11"; }, true},
      {"a longer text", [&] { label.text = "1000"; }, true},
      {"a shorter text", [&] { label.text = "9"; }, true},
      {"a node moved", [&] { a.SetAnchoredPosition({20, 20}); }, true},
      {"the node moved back", [&] { a.SetAnchoredPosition({10, 10}); }, true},
      {"the panel moved", [&] { panel.SetAnchoredPosition({5, 5}); }, true},
      {"the panel touched, not moved", [&] { panel.Transform().SetLocalPosition(panel.Transform().localPosition()); }, false},
      {"a material of its own", [&] { c.GetComponent<engine::Graphic>()->material = glow; }, false},
      {"the default material again", [&] { c.GetComponent<engine::Graphic>()->material = nullptr; }, false},
      {"a group faded", [&] { fade.alpha = 0.5f; }, true},
      {"a group hidden", [&] { fade.alpha = 0.0f; }, true},
      {"a group shown", [&] { fade.alpha = 1.0f; }, true},
      {"the first node off", [&] { a.Owner().SetActive(false); }, true},
      {"the first node on", [&] { a.Owner().SetActive(true); }, true},
      {"the last one off", [&] { clipped.Owner().SetActive(false); }, true},
      {"the last one on", [&] { clipped.Owner().SetActive(true); }, true},
      {"siblings swapped", [&] { c.SetSiblingIndex(0); }, true},
      {"moved out of its clip", [&] { clipped.SetAnchoredPosition({500, 500}); }, true},
      {"back into its clip", [&] { clipped.SetAnchoredPosition({10, 10}); }, true},
      {"a graphic added", [&] { added = Box("Added", panel.Transform(), 400, 10, 20, 20).GetComponent<engine::Graphic>(); }, true},
      {"more graphics on one node than it keeps in place",
       [&] {
         // The node has a graphic from its box, so these two bring it to three. Their glyphs come
         // after the box's quad and shift what is drawn later.
         c.Owner().AddComponent<engine::UiText>().text = "x";
         c.Owner().AddComponent<engine::UiText>().text = "y";
       },
       true},
      {"a graphic destroyed", [&] { Object::Destroy(a.Owner()); }, true},
      {"a graphic switched off", [&] { added->SetEnabled(false); }, true},
      {"nothing again", [] {}, false},
  });
}

// Every input of an image and a raw image, changed one at a time, shows in the kept list as
// it does in one recorded anew, and the image's mesh is the one a new image builds.
TEST_F(KeptListTest, EveryImageInputShowsInTheKeptList) {
  UiRect& node = Box("Image", 10, 10, 120, 60);
  // The box's own graphic is switched off so that the image alone draws on this node.
  node.Owner().GetComponent<engine::Graphic>()->SetEnabled(false);
  UiImage& img = node.Owner().AddComponent<UiImage>();
  img.sprite = "pill";
  engine::UiRawImage& raw = Box("Raw", 200, 10, 50, 50).Owner().AddComponent<engine::UiRawImage>();
  raw.Owner().GetComponent<engine::Graphic>()->SetEnabled(false);
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  // The image's mesh against a new image's of the same fields on a node of the same size.
  auto expectFreshMesh = [&] {
    // A new image has no history, so any difference between the two meshes comes from something
    // the kept image failed to refresh.
    UiImage& twin = Box("Twin", 10, 10, 120, 60).Owner().AddComponent<UiImage>();
    twin.Owner().GetComponent<engine::Graphic>()->SetEnabled(false);
    // Each field that shapes the mesh has to be copied here, or a step changing it would report a
    // mismatch. The render alpha is left out, as the mesh colours are expected to be the same
    // without it.
    twin.sprite = img.sprite, twin.type = img.type, twin.fillMethod = img.fillMethod, twin.fillOrigin = img.fillOrigin;
    twin.fillClockwise = img.fillClockwise, twin.fillAmount = img.fillAmount, twin.fillCenter = img.fillCenter;
    twin.preserveAspect = img.preserveAspect, twin.pixelsPerUnitMultiplier = img.pixelsPerUnitMultiplier;
    twin.color = img.color, twin.tint = img.tint;
    twin.Owner().GetComponent<UiRect>()->SetSizeDelta(img.Owner().GetComponent<UiRect>()->sizeDelta());
    // Runs the layout alone to give the new image its size. A whole frame would draw it as well
    // and disturb the list under test.
    engine::UiLayout::Current().Run();
    // Called for its effect, with the result ignored: the sprite is resolved by hand because no
    // pass does it for this image before its mesh is built.
    twin.ResolvedSprite();
    twin.UpdateMesh(true);
    EXPECT_EQ(img.MainTexturePtr(), twin.MainTexturePtr());
    ASSERT_EQ(img.Mesh().vertices.size(), twin.Mesh().vertices.size());
    for (std::size_t i = 0; i < img.Mesh().vertices.size(); ++i) {
      EXPECT_EQ(img.Mesh().vertices[i].position, twin.Mesh().vertices[i].position) << i;
      EXPECT_EQ(img.Mesh().vertices[i].uv0, twin.Mesh().vertices[i].uv0) << i;
      EXPECT_EQ(img.Mesh().vertices[i].color, twin.Mesh().vertices[i].color) << i;
    }
    // Removed at once, so neither the fresh recording nor the next step's frame includes it.
    Object::DestroyImmediate(twin.Owner());
  };
  // The step that edits the name in place turns button_blue into button_grey: the first 7
  // characters stay and the next 4 are replaced. The length remains 11, so noticing it takes a
  // comparison of the characters. Setting a raw texture expects no new revision because it alters
  // a batch and no vertex.
  ExpectKeptListFollows({
      {"nothing", [] {}, false},
      {"another sprite", [&] { img.sprite = "button_blue"; }, true},
      {"the name edited in place", [&] { img.sprite.replace(7, 4, "grey"); }, true},
      {"no sprite", [&] { img.sprite.clear(); }, true},
      {"the same sprite again", [&] { img.sprite = "button_grey"; }, true},
      {"the first sprite again", [&] { img.sprite = "pill"; }, true},
      {"a sprite no atlas has", [&] { img.sprite = "no_such_sprite"; }, true},
      {"the sprite again", [&] { img.sprite = "pill"; }, true},
      {"a longer name", [&] { img.sprite += "_dark"; }, true},
      {"sliced", [&] { img.type = engine::ImageType::Sliced; }, true},
      {"without its centre", [&] { img.fillCenter = false; }, true},
      {"a pixel multiplier", [&] { img.pixelsPerUnitMultiplier = 2.0f; }, true},
      {"filled", [&] { img.type = engine::ImageType::Filled; }, true},
      {"filled less", [&] { img.fillAmount = 0.3f; }, true},
      {"from another side", [&] { img.fillOrigin = 2; }, true},
      {"the other way round", [&] { img.fillClockwise = false; }, true},
      {"horizontally", [&] { img.fillMethod = engine::FillMethod::Horizontal; }, true},
      {"simple, kept in aspect", [&] { img.type = engine::ImageType::Simple; img.preserveAspect = true; }, true},
      {"a colour", [&] { img.color = engine::Color(0, 1, 0, 1); }, true},
      {"a tint", [&] { img.tint = engine::Color(0.5f, 0.5f, 0.5f, 1); }, true},
      {"a render alpha", [&] { img.renderAlpha = 0.5f; }, true},
      {"resized", [&] { img.Owner().GetComponent<UiRect>()->SetSizeDelta({80, 80}); }, true},
      {"the atlases registered again", [&] { engine::UiAtlases::Register(engine::UiSpriteAtlas::Load("UiAtlas")); }, std::nullopt},
      {"a raw texture", [&] { raw.texture = texture; }, false},
      {"a raw uv rectangle", [&] { raw.uvRect = engine::Rect(0, 0, 0.5f, 0.5f); }, true},
      {"no raw texture", [&] { raw.texture = nullptr; }, false},
      {"nothing again", [] {}, false},
  }, expectFreshMesh);
}

// A pass whose canvases' trees did not change compares what else the walk reads instead of
// walking: each of those inputs, changed alone, still shows in the kept list.
TEST_F(KeptListTest, WhatARestingPassComparesShowsInTheKeptList) {
  UiRect& a = Box("A", 10, 10, 50, 50);
  engine::UiOutline& outline = a.Owner().AddComponent<engine::UiOutline>();
  engine::UiText& label = Object::Create("Label", canvas->Transform()).AddComponent<engine::UiText>();
  label.text = "7";
  // A node without a rectangle finds its modifiers among its components.
  engine::UiText& bare = Object::Create("Bare", canvas->Transform()).AddComponent<engine::UiText>();
  bare.text = "8";
  engine::UiOutline& bareOutline = bare.Owner().AddComponent<engine::UiOutline>();
  UiRect& mask = Box("Mask", 300, 300, 100, 100);
  auto& clip = mask.Owner().AddComponent<engine::UiRectMask>();
  // At 150 inside a mask 100 wide, this box lies wholly outside it and is left out. Switching the
  // mask off therefore makes it appear, and switching it on removes it again.
  Box("Clipped", mask.Transform(), 150, 150, 50, 50);
  // A second canvas under a group, drawn over the first.
  Object& holder = Object::Create("Holder");
  holder.AddComponent<UiRect>();
  // The group sits above the second canvas, outside either canvas's own tree, so fading it is a
  // change that watching those trees alone would not reveal.
  auto& above = holder.AddComponent<engine::CanvasGroup>();
  Object& popup = Object::Create("Popup", holder.Transform());
  engine::UiCanvas& second = popup.AddComponent<engine::UiCanvas>();
  UiRect& sheet = Box("Sheet", popup.Transform(), 0, 0, 40, 40);
  engine::Graphic& b = *Box("B", 100, 10, 50, 50).GetComponent<engine::Graphic>();
  ExpectKeptListFollows({
      {"nothing", [] {}, false},
      {"an outline's colour", [&] { outline.effectColor = engine::Color(1, 0, 0, 1); }, true},
      {"an outline's distance", [&] { outline.effectDistance = engine::Vector2(3, -3); }, true},
      {"an outline's distance on a node without a rectangle", [&] { bareOutline.effectDistance = engine::Vector2(4, -4); }, true},
      {"its outline off", [&] { bareOutline.SetEnabled(false); }, true},
      {"a text's vertices edited", [&] { label.MeshVertices()[0].position.x += 5.0f; }, true},
      {"a mesh built outside the pass", [&] {
         // The mesh is already up to date when the pass reaches it, so the pass cannot rely on
         // building it itself to learn that the recorded vertices are old.
         b.color = engine::Color(0, 0, 1, 1);
         b.UpdateMesh(true);
       }, true},
      {"the group above a canvas faded", [&] { above.alpha = 0.5f; }, true},
      {"a canvas's channels", [&] { canvas->additionalShaderChannels = engine::ShaderChannels::TexCoord1; }, std::nullopt},
      {"the canvases' order", [&] { second.sortingOrder = -1; }, true},
      {"a node moved on a canvas nothing else watches", [&] { sheet.SetAnchoredPosition({5, 5}); }, true},
      {"a graphic off there", [&] { sheet.GetComponent<engine::Graphic>()->SetEnabled(false); }, true},
      {"a mask off", [&] { clip.SetEnabled(false); }, true},
      {"the mask on", [&] { clip.SetEnabled(true); }, true},
      {"nothing again", [] {}, false},
  });
}

// Through a camera the kept vertices stay while the camera's projection does, and follow
// every part of it that changes, the ones the canvas's layout does not look at too (the
// canvas follows its camera, so a move may leave the screen as it was).
TEST_F(KeptListTest, ACameraCanvasKeepsItsListWhileItsProjectionStays) {
  engine::Camera& cam = Object::Create("Camera").AddComponent<engine::Camera>();
  cam.Transform().SetPosition({0, 0, -10});
  canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
  // The canvas refers to its camera through a handle. Both this and the render mode are set before
  // the first frame, so the list is projected through the camera from the start.
  canvas->worldCamera = engine::HandleOf(cam);
  UiRect& a = Box("A", 10, 10, 50, 50);
  Box("B", 100, 10, 50, 50);
  // Steps without an expectation are those where the canvas may follow the camera and end up on
  // the same pixels. The comparison with a fresh recording still applies to them. The quiet step
  // after the aspect change shows that the list settles within one frame.
  ExpectKeptListFollows({
      {"nothing", [] {}, false},
      {"a node moved", [&] { a.SetAnchoredPosition({20, 20}); }, true},
      {"the camera moved", [&] { cam.Transform().SetPosition({1, 0, -10}); }, std::nullopt},
      {"the camera turned", [&] { cam.Transform().SetRotation(engine::Quaternion::Euler(0, 0, 10)); }, std::nullopt},
      {"its aspect set", [&] { cam.SetAspect(2.0f); }, true},
      {"nothing under the new aspect", [] {}, false},
      {"its field of view", [&] { cam.fieldOfView = 50.0f; }, std::nullopt},
      {"its viewport", [&] { cam.rect = engine::Rect(0.1f, 0.0f, 0.8f, 1.0f); }, std::nullopt},
      {"orthographic", [&] { cam.orthographic = true; }, std::nullopt},
      {"its size", [&] { cam.orthographicSize = 3.0f; }, std::nullopt},
      {"the screen resized", [&] { engine::Screen::SetSize(900, 800); }, std::nullopt},
      {"nothing again", [] {}, false},
  });
}

// A viewport of 200 x 300 with a content of 200 x 1000 hanging from its top.
class ScrollTest : public GraphicTest {
 protected:
  ScrollTest() {
    UiRect& view = Box("Viewport", 100, 100, 200, 300);
    view.Owner().AddComponent<engine::UiRectMask>();
    scroll = &view.Owner().AddComponent<engine::UiScrollRect>();
    // Anchored along the viewport's top edge with its pivot at the top, the content takes the
    // viewport's width and its own height of 1000. Position 0 shows the top, and moving up by 1000
    // - 300 = 700 shows the bottom.
    content = &Node("Content", view.Transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
    scroll->content = engine::HandleOf(*content);
    scroll->horizontal = false;
    // Lays the viewport and content out once, as the scroll limits depend on both sizes.
    runtime.StepFrames(1);
  }
  engine::UiScrollRect* scroll = nullptr;
  UiRect* content = nullptr;
};

TEST_F(ScrollTest, InertiaGlidesOnAndSlowsDownByTheDecelerationRate) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // the top shows
  scroll->SetVelocity({0, 500});
  scroll->Step(0.1f);
  const float first = content->anchoredPosition().y;
  // The velocity decays before it is applied: 500 * 0.135^0.1 is about 409, which over 0.1 seconds
  // moves the content about 41. Moving first and slowing afterwards would give 50.
  EXPECT_NEAR(first, 500 * std::pow(0.135f, 0.1f) * 0.1f, 0.01f);
  EXPECT_NEAR(scroll->velocity().y, 500 * std::pow(0.135f, 0.1f), 0.01f);
  // Ten more seconds in small steps. The glide ends near 235, well short of the limit, so it is
  // the slowing that stops it and not the edge of the content.
  for (int i = 0; i < 200; ++i) scroll->Step(0.05f);
  EXPECT_EQ(scroll->velocity().y, 0.0f);  // stopped below a pixel a second
  const float rest = content->anchoredPosition().y;
  EXPECT_GT(rest, first);
  EXPECT_LT(rest, 700.0f);  // never past the end: 1000 - 300
  scroll->Step(0.05f);
  EXPECT_EQ(content->anchoredPosition().y, rest);
}

TEST_F(ScrollTest, ElasticBoundsSpringBackAndClampedOnesStop) {
  content->SetAnchoredPosition({0, -120});  // pulled 120 below the top
  // The position was written directly, so the layout is brought up to date before the scroll view
  // measures how far the content is out of bounds.
  UiRect::ForceUpdate();
  // Three short steps must leave the content on its way back. Reaching 0 already would be a snap
  // and not a spring.
  for (int i = 0; i < 3; ++i) scroll->Step(0.02f);
  const float partway = content->anchoredPosition().y;
  EXPECT_GT(partway, -120.0f);
  EXPECT_LT(partway, 0.0f);
  for (int i = 0; i < 100; ++i) scroll->Step(0.02f);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
  scroll->movementType = engine::MovementType::Clamped;
  // Fast enough to overshoot the 700 limit many times over in one step, so the clamp has to act
  // within that same step.
  scroll->SetVelocity({0, 100000});
  scroll->Step(0.1f);
  EXPECT_NEAR(content->anchoredPosition().y, 700.0f, 0.01f);
}

TEST_F(ScrollTest, ContentOutsideTheViewportIsClippedOut) {
  for (int i = 0; i < 10; ++i) {
    // Each row hangs 100 below the one before, so the ten rows fill the content's height exactly.
    Node("Row", content->Transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100.0f * i}, {0, 100}});
  }
  runtime.StepFrames(1);
  // The viewport shows rows 0..2 of 100 px; the rest are left out.
  EXPECT_EQ(engine::UiRenderer::Current().GraphicsDrawn(), 1 + 1 + 3);  // viewport, content, rows
  scroll->SetVerticalNormalizedPosition(0.0f);  // the bottom
  runtime.StepFrames(1);
  EXPECT_NEAR(content->anchoredPosition().y, 700.0f, 0.01f);
  // At the bottom the view covers 700 to 1000, which is rows 7 to 9. Row 6 ends exactly on the
  // edge and, like row 3 at the top, is not drawn for merely touching it.
  EXPECT_EQ(engine::UiRenderer::Current().GraphicsDrawn(), 1 + 1 + 3);
}

// A data source with rows of equal height, so the row at any offset follows from a division by 50.
class Rows final : public engine::IUiListDataSource {
 public:
  explicit Rows(int n) : n_(n) {}
  int NumberOfRows() override { return n_; }
  float RowHeight(int) override { return 50; }
  engine::Object& CreateCell() override {
    engine::Object& o = engine::Object::Create("Cell");
    o.AddComponent<UiRect>();
    o.AddComponent<engine::Graphic>();
    return o;
  }
  void BindCell(engine::Object& cell, int row) override {
    // The name records which row a cell was last bound to, which lets the test spot a reused cell
    // that was not bound again.
    cell.SetName("Row " + std::to_string(row));
    ++binds;
  }
  int binds = 0;

 private:
  int n_;
};

TEST_F(ScrollTest, TheListRecyclesCellsAndJumpsToARow) {
  auto& list = scroll->Owner().AddComponent<engine::UiRecyclingList>();
  list.scroll = engine::HandleOf(*scroll);
  list.lookAhead = 50;
  // The list is handed this object's address and asks it again on later refreshes, so it has to
  // stay alive while the list is in use.
  Rows rows(1000);
  list.SetDataSource(&rows);
  // 300 px of view plus 50 below: rows 0..6.
  ASSERT_EQ(list.ActiveCells().size(), 7u);
  EXPECT_EQ(list.ActiveCells().front().first, 0);
  EXPECT_FLOAT_EQ(content->sizeDelta().y, 50000.0f);
  // Scrolling a long way keeps the number of cells: they are reused, not made.
  for (int step = 1; step <= 40; ++step) {
    // Moves less than one row at a time, so rows leave and enter singly and each cell given up can
    // serve the next row.
    content->SetAnchoredPosition({0, 37.0f * step});
    UiRect::ForceUpdate();
    list.Refresh();
  }
  // Away from the top the list covers 50 above, 300 of view and 50 below. Those 400 pixels touch
  // at most nine rows when they do not line up with a row's edge.
  EXPECT_LE(list.CellsCreated(), 9);
  const int first = list.ActiveCells().front().first;
  // The last step ends at 1480. Less the 50 looked ahead above, that is 1430, and 1430 / 50 cut to
  // a whole number gives row 28.
  EXPECT_EQ(first, static_cast<int>((37.0f * 40 - 50) / 50));
  for (const auto& [row, cell] : list.ActiveCells()) {
    EXPECT_EQ(cell->Name(), "Row " + std::to_string(row));
    // Rows hang from the content's top, so their positions are negative and the sign is turned:
    // row 28 lies 1400 down.
    const float top = -cell->GetComponent<UiRect>()->anchoredPosition().y;
    EXPECT_FLOAT_EQ(top, 50.0f * row);
  }
  // Jump at once, then with a tween on unscaled time.
  list.JumpToIndex(500);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 25000.0f);
  // Row 500 is at the top of the view, and the 50 looked ahead above it bring in row 499 as well.
  EXPECT_EQ(list.ActiveCells().front().first, 499);
  list.JumpToIndex(999, 0.5f);
  // Two frames into the tween the content must have left its start without reaching its target,
  // which separates an animated jump from an immediate one.
  runtime.StepFrames(2);
  const float mid = content->anchoredPosition().y;
  EXPECT_GT(mid, 25000.0f);
  EXPECT_LT(mid, 49700.0f);
  runtime.StepFrames(60);
  // Row 999 starts at 49950, but the content can move no further than 50000 - 300 = 49700, so the
  // jump ends at that limit.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 49700.0f);  // the last row ends at the bottom
  EXPECT_EQ(list.ActiveCells().back().first, 999);
  // Even a jump over hundreds of rows must reuse the cells already made.
  EXPECT_LE(list.CellsCreated(), 9);
}

}  // namespace
