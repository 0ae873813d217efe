/*
 * Checks how a string with inline tags becomes per-character records and a mesh. The layout tests
 * put one Text on a new canvas, rebuild it with ForceMeshUpdate or by running a frame, and then
 * read textInfo for the result. The mesh inside textInfo can be edited freely, while drawnMesh
 * holds what is drawn; a push or a rebuild carries the one over to the other.
 */
#include <gtest/gtest.h>

#include "engine/core/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiBuild.h"
#include "tests/support/TestApp.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeRect;

namespace {
Text* MakeText(GameObject* canvas, const std::string& s, Vector2 size = {800, 200}, float fontSize = 40) {
  auto* t = MakeRect("Text", canvas, {100, 100}, size)->AddComponent<Text>();
  t->SetFontSize(fontSize);
  t->SetText(s);
  return t;
}
float Height(const TextCharacterInfo& c) { return c.topLeft.y - c.bottomLeft.y; }
}  // namespace

TEST(Text, TheShippedFontIsFound) {
  EXPECT_TRUE(DefaultFont().valid());
  EXPECT_NE(DefaultFont().FilePath(false).find("DejaVuSans.ttf"), std::string::npos);
}

TEST(Text, TagsChangeColourSizeAndStyleOfExactlyTheirCharacters) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  Text* t = MakeText(canvas, "ab<color=#FF0000>cd</color>e<size=200%>f</size>g<b>h</b><i>i</i>");
  // The colour tag names no alpha, so c and d take red from the tag and keep this 0.5 from the
  // component.
  t->SetColor({1, 1, 1, 0.5f});
  t->ForceMeshUpdate();
  TextInfo& info = t->textInfo();
  ASSERT_EQ(info.characterCount, 9);
  EXPECT_EQ(t->GetParsedText(), "abcdefghi");
  const auto& ch = info.characterInfo;
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    bool red = i == 2 || i == 3;
    EXPECT_EQ(ch[i].color, red ? Color(1, 0, 0, 0.5f) : Color(1, 1, 1, 0.5f));
    EXPECT_FLOAT_EQ(ch[i].pointSize, i == 5 ? 80.f : 40.f);
    EXPECT_EQ(ch[i].bold, i == 7);
    EXPECT_EQ(ch[i].italic, i == 8);
    EXPECT_TRUE(ch[i].isVisible);
    // Every corner of the mesh carries the character's colour.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(info.meshInfo[0].colors[ch[i].vertexIndex + k], ch[i].color);
  }
  // The letters e and g differ in shape yet must have equal heights below, so a quad's height
  // follows the point size and not the outline. That is why f at 80 can be measured against e at
  // 40.
  EXPECT_NEAR(Height(ch[5]) / Height(ch[4]), 2.0, 0.1);
  EXPECT_FLOAT_EQ(Height(ch[4]), Height(ch[6]));
  // Glyphs follow each other on the baseline.
  for (int i = 1; i < 9; ++i) EXPECT_GT(ch[i].origin, ch[i - 1].origin);
  EXPECT_EQ(ch[4].baseLine, ch[5].baseLine);

  // An inline sprite holds one place; unknown tags take none; a lone angle bracket is text.
  t->SetText("<sprite=3>a<unknown>b < c > d");
  t->ForceMeshUpdate();
  // The three bytes are one character, U+FFFC in UTF-8, standing in for the sprite: 1 + 10
  // characters of text make the 11 below.
  EXPECT_EQ(t->GetParsedText(),
            "\xEF\xBF\xBC"
            "ab < c > d");
  EXPECT_EQ(t->textInfo().characterCount, 11);
  EXPECT_FALSE(t->textInfo().characterInfo[0].isVisible);
}

TEST(Text, LayoutIsTheSameInEveryRun) {
  // Returns a copy of the records, so they outlive the app that ends with each call; the second
  // build starts from a new one.
  auto build = [] {
    vtest::TestApp app;
    auto* canvas = MakeCanvas();
    Text* t = MakeText(canvas, "Pack your <b>bags</b>, the <color=#3366FFFF>next city</color> waits!",
                       {420, 400}, 52);
    t->alignment = TextAnchor::MiddleCenter;
    app.RunFrames(1);
    return t->textInfo().characterInfo;
  };
  auto first = build(), second = build();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].bottomLeft, second[i].bottomLeft) << i;
    EXPECT_EQ(first[i].topRight, second[i].topRight) << i;
    EXPECT_EQ(first[i].color, second[i].color) << i;
  }
}

TEST(Text, WrapsInsideItsWidthAlignsAndUpperCases) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  Text* t = MakeText(canvas, "the quick brown fox jumps over the lazy dog", {300, 600});
  t->ForceMeshUpdate();
  Rect r = t->transform().rect();
  EXPECT_GT(t->textInfo().lineCount, 1);
  // Spaces are not visible and are left out, so one at a line's end may pass the edge.
  for (auto& c : t->textInfo().characterInfo)
    if (c.isVisible) {
      EXPECT_LE(c.topRight.x, r.xMax() + 0.01f) << static_cast<char>(c.character);
    }
  // No word is split: a line starts after a space.
  for (size_t i = 1; i < t->textInfo().characterInfo.size(); ++i) {
    auto& c = t->textInfo().characterInfo[i];
    if (c.lineNumber != t->textInfo().characterInfo[i - 1].lineNumber) {
      EXPECT_EQ(t->textInfo().characterInfo[i - 1].character, U' ');
    }
  }
  t->enableWordWrapping = false;
  t->ForceMeshUpdate();
  EXPECT_EQ(t->textInfo().lineCount, 1);
  EXPECT_GT(t->preferredWidth(), 300);

  t->SetText("Rome");
  t->alignment = TextAnchor::MiddleCenter;
  t->SetUpperCase(true);
  t->ForceMeshUpdate();
  EXPECT_EQ(t->GetParsedText(), "ROME");
  auto& ci = t->textInfo().characterInfo;
  float leftGap = ci.front().origin - r.xMin();
  // The last glyph's end is estimated as its origin plus its quad's width, which is not exactly
  // its advance; the tolerance of 3 takes up the difference.
  float rightGap = r.xMax() - (ci.back().origin + (ci.back().topRight.x - ci.back().topLeft.x));
  EXPECT_NEAR(leftGap, rightGap, 3.0);
  float mid = (ci[0].topLeft.y + ci[0].bottomLeft.y) / 2;
  EXPECT_NEAR(mid, r.center().y, 4.0);
}

TEST(Text, PushedVertexDataIsWhatIsDrawnUntilTheNextRebuild) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  Text* t = MakeText(canvas, "Hi there");
  app.RunFrames(1);
  TextInfo& info = t->textInfo();
  ASSERT_EQ(info.characterCount, 8);
  EXPECT_FALSE(info.characterInfo[2].isVisible);  // the space
  auto& mesh = info.meshInfo[0];
  Color before = t->drawnMesh().colors[0];
  mesh.colors[0] = Color::clear();
  mesh.vertices[0] = {1, 2, 0};
  EXPECT_EQ(t->drawnMesh().colors[0], before);  // not pushed yet
  t->UpdateVertexData();
  EXPECT_EQ(t->drawnMesh().colors[0], Color::clear());
  EXPECT_EQ(t->drawnMesh().vertices[0], Vector3(1, 2, 0));
  // Edits a copy, so mesh itself keeps its old vertex 4 and the new position can reach the drawn
  // mesh only through UpdateGeometry.
  std::vector<Vector3> moved = mesh.vertices;
  moved[4] = {9, 9, 0};
  t->UpdateGeometry(moved, 0);
  EXPECT_EQ(t->drawnMesh().vertices[4], Vector3(9, 9, 0));
  app.RunFrames(1);  // nothing changed: the pushed data stays
  EXPECT_EQ(t->drawnMesh().vertices[4], Vector3(9, 9, 0));
  // New text makes the next frame rebuild, which replaces the vertices pushed by hand.
  t->SetText("Hi");
  app.RunFrames(1);
  EXPECT_EQ(t->textInfo().characterCount, 2);
  EXPECT_NE(t->drawnMesh().vertices[0], Vector3(1, 2, 0));
}

TEST(Text, AutoSizingShrinksToFit) {
  vtest::TestApp app;
  auto* canvas = MakeCanvas();
  Text* t = MakeText(canvas, "Congratulations", {200, 100});
  t->enableAutoSizing = true;
  t->fontSizeMin = 10;
  t->fontSizeMax = 80;
  app.RunFrames(1);
  EXPECT_LT(t->fontSize(), 80);
  EXPECT_GE(t->fontSize(), 10);
  // Scales the width from the set size 40 to the chosen size: a preferred width of 320 with a
  // chosen size of 25 would give 320 * 25 / 40 = 200, just filling the rect.
  EXPECT_LE(t->preferredWidth() * t->fontSize() / 40.f, 200 + 1);  // preferred is at the set size
  for (auto& c : t->textInfo().characterInfo) EXPECT_LE(c.topRight.x, t->transform().rect().xMax() + 0.01f);
}
