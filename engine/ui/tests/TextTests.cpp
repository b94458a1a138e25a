/*
 * Checks the rich text parser on its own, then UiText as laid out in a scene: wrapping, alignment,
 * auto-sizing, character limits, fallback glyphs, sprites and rebuilds. The scene tests set public
 * fields, step one frame, and then read TextInfo, the mesh or the captured log. The step matters
 * because field writes reach the laid-out results there, while GetPreferredValues is also read
 * straight after a write.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "engine/ui/UiText.h"
#include "engine/ui/tests/UiTestScene.h"

namespace {

using engine::RichChar;
using engine::UiText;

// Writes '#' for a code outside ASCII, so a sprite or emoji still fills one place in the compared
// string.
std::string Plain(const std::vector<RichChar>& chars) {
  std::string s;
  for (const RichChar& c : chars) s += c.code < 128 ? static_cast<char>(c.code) : '#';
  return s;
}

TEST(RichTextTest, TagsStyleTheirCharactersAndUnknownOrUnclosedOnesAreHandled) {
  struct Case {
    const char* text;
    const char* plain;
  };
  const Case cases[] = {
      {"a<b>b</b>c", "abc"},
      {"<color=#FF0000>red</color>!", "red!"},
      {"x<unknown>y</unknown>z", "xyz"},   // unknown tags are left out
      {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},  // not tags: text
      {"<b>open to the end", "open to the end"},
      {"<sprite=3>!", "#!"},
      {"</b>stray close", "stray close"},
  };
  // Shared by all the calls below, so each comparison also needs the parser to drop what the call
  // before it left.
  std::vector<RichChar> out;
  for (const Case& c : cases) {
    engine::ParseRichText(c.text, true, false, 36, out);
    EXPECT_EQ(Plain(out), c.plain) << c.text;
  }
  engine::ParseRichText("a<b>b</b>c", true, false, 36, out);
  EXPECT_FALSE(out[0].bold);
  EXPECT_TRUE(out[1].bold);
  EXPECT_FALSE(out[2].bold);
  engine::ParseRichText("<b>open", true, false, 36, out);
  EXPECT_TRUE(out.back().bold);  // an unclosed tag lasts to the end
  // Colours nest: closing the inner tag goes back to green, and closing the outer one leaves w
  // without a colour of its own.
  engine::ParseRichText("<color=#00FF00>g<color=red>r</color>g</color>w", true, false, 36, out);
  EXPECT_EQ(out[0].color, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(out[1].color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(out[2].color, engine::Color(0, 1, 0, 1));
  EXPECT_FALSE(out[3].hasColor);
  // Sizes are scales of the base size 36 passed in: 72 / 36 = 2, 50% = 0.5, and (36 + 18) / 36 =
  // 1.5.
  engine::ParseRichText("<size=72>B</size><size=50%>h</size><size=+18>p</size>", true, false, 36, out);
  EXPECT_FLOAT_EQ(out[0].sizeScale, 2.0f);
  EXPECT_FLOAT_EQ(out[1].sizeScale, 0.5f);
  EXPECT_FLOAT_EQ(out[2].sizeScale, 1.5f);
  // The sprite takes one UTF-16 unit at 0, the emoji is one RichChar covering units 1 and 2, so z
  // lands at 3.
  engine::ParseRichText("<sprite=2>\xF0\x9F\x98\x80z", true, false, 36, out);
  EXPECT_EQ(out[0].sprite, 2);
  EXPECT_EQ(out[1].utf16Index, 1);
  EXPECT_EQ(out[1].utf16Length, 2);
  EXPECT_EQ(out[2].utf16Index, 3);
  // With the first flag off the tags stay in the output as plain text.
  engine::ParseRichText("<b>plain</b>", false, false, 36, out);
  EXPECT_EQ(Plain(out), "<b>plain</b>");
}

class TextTest : public uitest::UiScene {
 protected:
  // Centres the pivot and offsets it by half the size, which puts the node's lower-left corner on
  // the canvas corner. The final false keeps Node from adding a plain Graphic beside the text.
  UiText& Text(const std::string& s, float w, float h) {
    engine::UiRect& r = Node("Text", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {w / 2, h / 2}, {w, h}}, false);
    auto& t = r.Owner().AddComponent<UiText>();
    t.text = s;
    t.fontSize = 32;
    return t;
  }
  void Frame() { runtime.StepFrames(1); }
};

TEST_F(TextTest, MeasuresWrapsAndAlignsWithinTheRectangle) {
  UiText& t = Text("Hello world again", 1000, 200);
  t.wordWrapping = false;
  Frame();
  const auto& info = t.TextInfo();
  EXPECT_EQ(info.lineCount, 1);
  EXPECT_EQ(info.characterCount, 17);
  const float oneLine = t.GetPreferredValues().x;
  // Loose bounds on purpose of the measure: the exact width depends on the font's metrics.
  EXPECT_GT(oneLine, 200.0f);
  EXPECT_LT(oneLine, 400.0f);
  // Wrapped within 75% of its width: breaks at a space, never inside a word.
  t.wordWrapping = true;
  // Three quarters of the line holds "Hello world" but not the third word. Index 12 is the first
  // letter of "again" (11 characters, then a space), and index 6 is the w.
  t.Owner().GetComponent<engine::UiRect>()->SetSizeDelta({oneLine * 0.75f, 200});
  Frame();
  ASSERT_EQ(t.TextInfo().lineCount, 2);
  EXPECT_EQ(t.TextInfo().characterInfo[12].lineNumber, 1);  // "again" moved down
  EXPECT_EQ(t.TextInfo().characterInfo[6].lineNumber, 0);
  // A width argument measures the text wrapped to it; without one it measures as a single line,
  // even with wrapping on. Two lines are therefore twice that height.
  const auto pref = t.GetPreferredValues(oneLine * 0.75f);
  EXPECT_NEAR(pref.y, 2 * t.GetPreferredValues().y, 0.5f);
  // Top-left text starts at the left edge; right-aligned ends at the right edge.
  const float left = t.TextInfo().lineInfo[0].extentsMin.x;
  // The left edge was copied out before this change, since the next frame lays the lines out
  // again.
  t.alignment = engine::TextAlignment::TopRight;
  Frame();
  const auto& line = t.TextInfo().lineInfo[0];
  EXPECT_NEAR(line.extentsMax.x, t.Owner().GetComponent<engine::UiRect>()->rect().xMax(), 4.0f);
  EXPECT_LT(left, t.Owner().GetComponent<engine::UiRect>()->rect().xMin() + 6.0f);
}

TEST_F(TextTest, AutoSizeFindsTheLargestSizeThatFitsWithinTheLimits) {
  UiText& t = Text("Fit me in", 200, 60);
  t.wordWrapping = false;
  t.enableAutoSizing = true;
  t.fontSizeMin = 10;
  t.fontSizeMax = 200;
  Frame();
  const float used = t.FontSizeUsed();
  // Strictly between the limits, so the size was found by fitting the box and not by stopping at
  // either end.
  EXPECT_GT(used, 10.0f);
  EXPECT_LT(used, 200.0f);
  const auto& r = t.Owner().GetComponent<engine::UiRect>()->rect();
  const auto b = t.TextBounds();
  EXPECT_LE(b.size().x, r.width + 1.0f);
  EXPECT_LE(b.size().y, r.height + 1.0f);
  // A little larger would not fit any more.
  t.enableAutoSizing = false;
  // With auto-sizing off, the measure uses fontSize itself. Ten percent more must overflow at
  // least one axis, which shows that the size found was close to the largest.
  t.fontSize = used * 1.1f;
  EXPECT_TRUE(t.GetPreferredValues().x > r.width || t.GetPreferredValues().y > r.height);
  // A tiny box keeps the minimum.
  t.enableAutoSizing = true;
  t.Owner().GetComponent<engine::UiRect>()->SetSizeDelta({5, 5});
  Frame();
  EXPECT_FLOAT_EQ(t.FontSizeUsed(), 10.0f);
}

TEST_F(TextTest, VisibleCharactersCountUtf16UnitsAndHideTheRest) {
  // The literal is split before c because a hex escape takes every hex digit that follows, so
  // \x80c would be read as one escape.
  UiText& t = Text("ab\xF0\x9F\x98\x80" "c", 600, 100);
  t.maxVisibleCharacters = 2;
  Frame();
  const auto& info = t.TextInfo();
  ASSERT_EQ(info.characterCount, 5);  // a, b, the emoji's pair, c
  EXPECT_TRUE(info.characterInfo[0].isVisible);
  EXPECT_TRUE(info.characterInfo[1].isVisible);
  EXPECT_FALSE(info.characterInfo[2].isVisible);
  EXPECT_FALSE(info.characterInfo[4].isVisible);
  // Two visible characters at four vertices each. Hidden ones add none, and vertexIndex gives the
  // first vertex, so b starts at 4.
  EXPECT_EQ(t.Mesh().vertices.size(), 8u);
  EXPECT_EQ(info.characterInfo[1].vertexIndex, 4);
  // A limit of -1 means no limit.
  t.maxVisibleCharacters = -1;
  Frame();
  EXPECT_TRUE(t.TextInfo().characterInfo[4].isVisible);
  EXPECT_FALSE(t.TextInfo().characterInfo[3].isVisible);  // the pair's second unit
  // Without an emoji face there is no colour glyph to look for, so these checks are left out.
  if (engine::Font::Emoji()) {
    EXPECT_TRUE(t.TextInfo().characterInfo[2].isVisible);
    EXPECT_EQ(t.Mesh().subMeshes.size(), 2u);  // distance field and colour glyphs
  }
}

TEST_F(TextTest, AMissingGlyphWarnsOnceAndDrawsTheFallback) {
  // Has to exist before the frame that lays out the text, or the warning would come too early to
  // be counted.
  engine::LogCapture log;
  UiText& t = Text("x\xE4\xB8\xAD\xE4\xB8\xAD", 600, 100);  // a CJK character no face has, twice
  Frame();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "U+4E2D"));
  EXPECT_TRUE(t.TextInfo().characterInfo[1].isVisible);  // the fallback glyph
  // New text with the same character builds again, yet the count stays at 1: the warning is
  // remembered beyond one layout.
  t.text = "\xE4\xB8\xAD";
  Frame();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(TextTest, ASpriteIndexOutsideTheAtlasDrawsNothingAndWarnsOnce) {
  // The atlases are static state, so they are emptied here and again at the end to keep this test
  // apart from others.
  engine::UiAtlases::Clear();
  engine::LogCapture log;
  // A sprite tag takes one place in characterInfo: a is 0, sprite 0 is 1, b is 2 and the first 999
  // is 3.
  UiText& t = Text("a<sprite=0>b<sprite=999>c<sprite=999>", 600, 100);
  t.spriteAtlas = "UiAtlas";
  Frame();
  ASSERT_NE(engine::UiAtlases::Find("UiAtlas"), nullptr);
  const auto& info = t.TextInfo();
  EXPECT_TRUE(info.characterInfo[1].isVisible);   // sprite 0
  EXPECT_FALSE(info.characterInfo[3].isVisible);  // 999
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "sprite 999"));
  engine::UiAtlases::Clear();
}

TEST_F(TextTest, ChangingOneTextRebuildsOnlyThatMeshAndRaisesItsNotice) {
  UiText& a = Text("first", 300, 60);
  UiText& b = Text("second", 300, 60);
  Frame();
  int notices = 0;
  const UiText* noticed = nullptr;
  // Listening starts after the first frame, so the initial builds of both texts are not counted.
  auto sub = UiText::TextChanged().Listen([&](UiText* t) {
    ++notices;
    noticed = t;
  });
  const auto builds = b.MeshBuildCount();
  a.text = "changed";
  Frame();
  EXPECT_EQ(engine::UiRenderer::Current().MeshesRebuiltLastPass(), 1);
  EXPECT_EQ(b.MeshBuildCount(), builds);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(noticed, &a);
  // Rebuilds at once and raises the notice without a frame. The next frame then finds nothing left
  // to rebuild.
  a.ForceMeshUpdate();
  EXPECT_EQ(notices, 2);
  Frame();
  EXPECT_EQ(engine::UiRenderer::Current().MeshesRebuiltLastPass(), 0);
}

}  // namespace
