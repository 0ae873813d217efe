/*
 * Turns a string with rich-text tags into lines of positioned character quads. Parse makes one
 * styled item per character, Lay measures the items and breaks them into lines at a given base
 * size, and Rebuild places those lines in the rect. Items, placements and character infos share
 * one index, and each item owns four vertices. The result is kept twice: info_ can be edited by
 * callers, drawn_ changes only on a rebuild or an explicit update call. Preferred sizes run their
 * own parse and layout, cached by layoutVersion.
 */
#include "engine/ui/Text.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Font.h"
#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// One character of the parsed text with the style its tags gave it.
struct Item {
  char32_t cp = 0;
  // The item's index in the parsed output, not a place in the tagged source string.
  int source = 0;
  float sizeFactor = 1;  // relative to the base size
  // Below zero it selects how sizeFactor is read: -1 multiplies the base size, -2 adds to it.
  float absSize = -1;    // an absolute <size=N>
  bool bold = false, italic = false;
  bool hasColor = false;
  Color color;
  float voffset = 0;
  float spaceBefore = 0;
  int align = -1;  // <align=…> of the line, -1 none
};

// Covers ASCII and the Latin-1 letters, whose cases lie 32 apart: 0xE9 becomes 0xC9. 0xF7 is the
// division sign inside that range and must stay; everything else passes unchanged.
char32_t Upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}
char32_t Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // 0xD7 is the multiplication sign, not a letter.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

// White characters are never visible and do not widen a line by themselves; Lay also takes them as
// places to break.
bool IsWhite(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x200B;
}

// The match is exact, so only lower-case names are found; out is untouched on failure.
bool NamedColor(const std::string& n, Color& out) {
  struct N {
    const char* name;
    Color c;
  };
  static const N names[] = {{"red", {1, 0, 0}},
                            {"green", {0, 1, 0}},
                            {"blue", {0, 0, 1}},
                            {"white", {1, 1, 1}},
                            {"black", {0, 0, 0}},
                            {"yellow", {1, 1, 0}},
                            {"orange", {1, 0.5f, 0}},
                            {"purple", {0.63f, 0.13f, 0.94f}},
                            {"grey", {0.5f, 0.5f, 0.5f}},
                            {"gray", {0.5f, 0.5f, 0.5f}},
                            {"lightblue", {0.68f, 0.85f, 0.9f}}};
  for (auto& e : names)
    if (n == e.name) return out = e.c, true;
  return false;
}

// Strips one pair of equal quotes; a lone or mismatched quote stays in the value.
std::string Unquote(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return v;
}

// Parses the rich text into styled characters. Every well-formed <…> is a tag: known tags style
// the text, others are dropped, so positions match what typing code counts as visible.
std::vector<Item> Parse(const std::string& source, bool rich, int style) {
  std::vector<char32_t> cps = DecodeUtf8(source);
  std::vector<Item> out;
  out.reserve(cps.size());
  struct State {
    float sizeFactor = 1, absSize = -1;
    bool hasColor = false;
    Color color;
    float voffset = 0;
  };
  std::vector<bool> boldStack, italicStack;
  std::vector<State> sizeStack, colorStack, voffStack;
  State st;
  // Depths rather than flags, so nested tags need as many closings. They stop at zero, so a stray
  // closing tag cannot cancel a later opening one. A style flag counts as one open tag.
  int boldDepth = (style & Bold) ? 1 : 0, italicDepth = (style & Italic) ? 1 : 0;
  // Space tags add up until the next item takes the sum: 5 followed by 3 puts 8 before it.
  float pendingSpace = 0;
  int lineAlign = -1;
  for (size_t i = 0; i < cps.size(); ++i) {
    char32_t c = cps[i];
    if (rich && c == '<') {
      // Another '<' or a line end stops the search, so in "<b<i>" the first '<' is text and <i>
      // still works.
      size_t j = i + 1;
      while (j < cps.size() && cps[j] != '>' && cps[j] != '<' && cps[j] != '\n') ++j;
      // A tag starts with a name or a closing slash, so "a < b > c" stays text.
      char32_t first = j > i + 1 ? cps[i + 1] : 0;
      bool named = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '/';
      if (j < cps.size() && cps[j] == '>' && named) {
        std::string tag;
        for (size_t k = i + 1; k < j; ++k) AppendUtf8(tag, cps[k]);
        std::string name = tag, value;
        if (auto eq = tag.find('='); eq != std::string::npos)
          name = tag.substr(0, eq), value = Unquote(tag.substr(eq + 1));
        for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (name == "b")
          ++boldDepth;
        else if (name == "/b")
          boldDepth = std::max(0, boldDepth - 1);
        else if (name == "i")
          ++italicDepth;
        else if (name == "/i")
          italicDepth = std::max(0, italicDepth - 1);
        else if (name == "color") {
          Color col;
          if (Color::TryParseHtml(value.c_str(), col) || NamedColor(value, col)) {
            // The whole state is saved, but a closing tag restores only its own fields. That lets
            // tags overlap: closing a colour does not undo a size opened inside it.
            colorStack.push_back(st);
            st.hasColor = true;
            st.color = col;
          }
        } else if (name == "/color") {
          if (!colorStack.empty()) {
            st.hasColor = colorStack.back().hasColor;
            st.color = colorStack.back().color;
            colorStack.pop_back();
          }
        } else if (name == "size") {
          sizeStack.push_back(st);
          char* end = nullptr;
          float v = std::strtof(value.c_str(), &end);
          // What strtof leaves unread is the unit. On a base of 36, "+4" gives 40, "50%" gives 18,
          // "2em" gives 72 and a plain "24" gives 24.
          std::string unit = end ? std::string(end) : "";
          if (!value.empty() && (value[0] == '+' || value[0] == '-') && unit.empty())
            st.absSize = -2, st.sizeFactor = v;
          else if (unit == "%")
            st.absSize = -1, st.sizeFactor = v / 100.f;
          else if (unit == "em")
            st.absSize = -1, st.sizeFactor = v;
          else
            st.absSize = v, st.sizeFactor = 1;
        } else if (name == "/size") {
          if (!sizeStack.empty()) {
            st.sizeFactor = sizeStack.back().sizeFactor;
            st.absSize = sizeStack.back().absSize;
            sizeStack.pop_back();
          }
        } else if (name == "voffset") {
          voffStack.push_back(st);
          st.voffset = std::strtof(value.c_str(), nullptr);
        } else if (name == "/voffset") {
          if (!voffStack.empty()) st.voffset = voffStack.back().voffset, voffStack.pop_back();
        } else if (name == "space") {
          pendingSpace += std::strtof(value.c_str(), nullptr);
        } else if (name == "align") {
          std::string v = value;
          for (auto& ch : v) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
          // The same numbers as the horizontal alignment in Rebuild; an unknown word falls back to
          // the text's own alignment.
          lineAlign = v == "left" ? 0 : v == "center" ? 1 : v == "right" ? 2 : -1;
        } else if (name == "/align") {
          lineAlign = -1;
        } else if (name.rfind("sprite", 0) == 0) {
          // An inline sprite holds one character's place (a square of the font size, not drawn).
          Item it;
          it.cp = 0xFFFC;
          it.source = static_cast<int>(out.size());
          it.sizeFactor = st.sizeFactor;
          it.absSize = st.absSize;
          it.spaceBefore = pendingSpace;
          pendingSpace = 0;
          out.push_back(it);
        } else if (name == "br") {
          Item it;
          it.cp = '\n';
          it.source = static_cast<int>(out.size());
          out.push_back(it);
        }
        // Lands on the '>', which the loop's increment then skips. Unknown tags get here too and
        // so vanish from the output.
        i = j;
        continue;
      }
    }
    Item it;
    it.cp = (style & UpperCase) ? Upper(c) : (style & LowerCase) ? Lower(c) : c;
    it.source = static_cast<int>(out.size());
    it.sizeFactor = st.sizeFactor;
    it.absSize = st.absSize;
    it.bold = boldDepth > 0;
    it.italic = italicDepth > 0;
    it.hasColor = st.hasColor;
    it.color = st.color;
    it.voffset = st.voffset;
    it.spaceBefore = pendingSpace;
    it.align = lineAlign;
    pendingSpace = 0;
    out.push_back(it);
  }
  return out;
}

// The font is asked for whole pixel sizes, and k scales its measures back: size 22.5 uses px 23
// and k of about 0.978.
struct Placed {
  float x = 0;  // pen from the line start
  float size = 0;
  int px = 1;
  GlyphBox glyph;
  float k = 1;  // size / px
};
struct Line {
  int first = 0, last = 0;  // [first, last)
  float width = 0;
  // Descent is zero or below, measured upwards from the baseline.
  float ascent = 0, descent = 0, height = 0;
  int align = -1;
};
struct Laid {
  std::vector<Placed> placed;
  std::vector<Line> lines;
  float width = 0, height = 0;
  bool overflowX = false;
  bool splitWord = false;  // a word wider than the line was broken inside
};

// Relative sizes are held at 1 or more, while an absolute size is used as given.
float SizeOf(const Item& it, float base) {
  if (it.absSize >= 0) return it.absSize;
  if (it.absSize == -2) return std::max(1.f, base + it.sizeFactor);
  return std::max(1.f, base * it.sizeFactor);
}

// Measures every item first, then walks them once to find the breaks. The walk only decides where
// lines end; finishLine computes the final pen positions, which start at zero on each line.
Laid Lay(const std::vector<Item>& items, float base, bool wrap, float maxWidth, IFont& font) {
  Laid L;
  L.placed.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    Placed& p = L.placed[i];
    p.size = SizeOf(items[i], base);
    p.px = std::max(1, static_cast<int>(std::lround(p.size)));
    p.k = p.size / static_cast<float>(p.px);
    if (items[i].cp == 0xFFFC)
      p.glyph = GlyphBox{static_cast<float>(p.px), 0, static_cast<float>(p.px), false};
    else if (IsWhite(items[i].cp) && items[i].cp != ' ' && items[i].cp != 0xA0)
      p.glyph = GlyphBox{0, 0, 0, true};
    else
      p.glyph = font.Glyph(items[i].cp, p.px, items[i].bold, items[i].italic);
  }
  // Width grows only at characters that are not white, so trailing spaces do not shift centred or
  // right-aligned lines: "ab " with advances of 10 has width 20, though the pen reaches 30.
  auto finishLine = [&](int first, int last) {
    Line ln;
    ln.first = first;
    ln.last = last;
    float pen = 0, width = 0;
    for (int i = first; i < last; ++i) {
      Placed& p = L.placed[static_cast<size_t>(i)];
      pen += items[static_cast<size_t>(i)].spaceBefore;
      p.x = pen;
      pen += p.glyph.advance * p.k;
      // A glyph may reach past its advance (a bold R, a W): the line is as wide as its ink too.
      if (!IsWhite(items[static_cast<size_t>(i)].cp))
        width = std::max(pen, p.x + (p.glyph.left + p.glyph.width) * p.k);
    }
    ln.width = width;
    float a = 0, d = 0, h = 0;
    bool any = false;
    for (int i = first; i < last; ++i) {
      const Placed& p = L.placed[static_cast<size_t>(i)];
      const Item& it = items[static_cast<size_t>(i)];
      a = std::max(a, font.Ascent(p.px, it.bold) * p.k);
      d = std::min(d, font.Descent(p.px, it.bold) * p.k);
      h = std::max(h, font.LineHeight(p.px, it.bold) * p.k);
      any = true;
    }
    // An empty range occurs for empty text or after a final line break; the base size gives it a
    // height.
    if (!any) {
      int px = std::max(1, static_cast<int>(std::lround(base)));
      float k = base / static_cast<float>(px);
      a = font.Ascent(px, false) * k;
      d = font.Descent(px, false) * k;
      h = font.LineHeight(px, false) * k;
    }
    ln.ascent = a;
    ln.descent = d;
    ln.height = h;
    ln.align =
        first < static_cast<int>(items.size()) && last > first ? items[static_cast<size_t>(first)].align : -1;
    L.lines.push_back(ln);
  };
  int n = static_cast<int>(items.size());
  int lineStart = 0, lastSpace = -1;
  float pen = 0;
  for (int i = 0; i < n; ++i) {
    const Item& it = items[static_cast<size_t>(i)];
    if (it.cp == '\n') {
      // The line break belongs to the line it ends, so every item lies in exactly one line: "a\nb"
      // gives [0,2) and [2,3).
      finishLine(lineStart, i + 1);
      lineStart = i + 1;
      lastSpace = -1;
      pen = 0;
      continue;
    }
    const Placed& p = L.placed[static_cast<size_t>(i)];
    float adv = it.spaceBefore + p.glyph.advance * p.k;
    // White characters never cause a wrap; they may hang past the edge.
    if (IsWhite(it.cp)) {
      lastSpace = i;
      pen += adv;
      continue;
    }
    float right = pen + it.spaceBefore + std::max(p.glyph.advance, p.glyph.left + p.glyph.width) * p.k;
    // The i > lineStart test leaves at least one character on each line; without it a glyph wider
    // than the line would be retried forever.
    if (wrap && maxWidth > 0 && right > maxWidth + 0.01f && i > lineStart) {
      // Breaks after the last space, or before this character if the line has none. "ab cd" with
      // advances of 10 in a width of 45 overflows at the d and becomes "ab " and "cd".
      int breakAt = lastSpace >= lineStart ? lastSpace + 1 : i;
      if (breakAt == i && lastSpace < lineStart) L.splitWord = true;
      finishLine(lineStart, breakAt);
      lineStart = breakAt;
      lastSpace = -1;
      pen = 0;
      // Steps back so the loop measures the moved characters again from the new line's start.
      i = breakAt - 1;
      continue;
    }
    pen += adv;
  }
  // Text that ends in a line break gets one more empty line, and empty text gets one line. The
  // test for no lines comes before back(), which needs at least one item.
  if (lineStart < n || L.lines.empty() || items.back().cp == '\n') finishLine(lineStart, n);
  float h = 0;
  for (size_t li = 0; li < L.lines.size(); ++li) {
    L.width = std::max(L.width, L.lines[li].width);
    // The first line counts from its ascent and the last adds its descent: two lines with ascent
    // 10, height 14 and descent -4 make 10 + 14 + 4 = 28. Rebuild steps its baseline the same way,
    // so the two must change together.
    h += li == 0 ? L.lines[li].ascent : L.lines[li].height;
  }
  if (!L.lines.empty()) h -= L.lines.back().descent;
  L.height = h;
  L.overflowX = maxWidth > 0 && L.width > maxWidth + 0.01f;
  return L;
}

}  // namespace

void Text::SetText(std::string t) {
  // Equal text keeps the version, and with it the cached preferred sizes.
  if (t == text_) return;
  text_ = std::move(t);
  ++version_;
}

void Text::SetFontSize(float s) {
  if (s == fontSize_) return;
  fontSize_ = s;
  // Holds until the next rebuild, which may pick another size when auto sizing is on.
  effectiveSize_ = s;
  ++version_;
}

// The version stays, as colour does not change the extent; LayoutIfDirty notices it by comparing
// with builtColor_.
void Text::SetColor(Color c) { color_ = c; }

Text::Settings Text::Current() const {
  return {text_,     fontSize_, enableAutoSizing,   fontSizeMin, fontSizeMax,
          fontStyle, alignment, enableWordWrapping, richText,    transform().rect().size(),
          face};
}

// The rect's size and the alignment are left out on purpose of the key: preferredHeight checks the
// width itself, and alignment only moves lines.
uint64_t Text::layoutVersion() const {
  Settings s = Current();
  // The settings that change the text's extent, folded into one number.
  uint64_t h = version_ * 1000003u;
  h ^= std::hash<float>{}(s.size) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h ^= static_cast<uint64_t>(s.style) * 31 + (s.wrap ? 7 : 0) + (s.rich ? 13 : 0) + (s.autoSize ? 17 : 0) +
       static_cast<uint64_t>(s.face) * 101;
  h ^= std::hash<float>{}(s.minSize) * 3 + std::hash<float>{}(s.maxSize) * 5;
  return h;
}

void Text::LayoutIfDirty() {
  Settings s = Current();
  // Settings include the rect's size, so a resized transform triggers a rebuild without any setter
  // being called.
  if (!everBuilt_ || !(s == built_))
    Rebuild();
  else if (!(builtColor_ == color_))
    Recolor();
}

void Text::ForceMeshUpdate() { Rebuild(); }

void Text::Rebuild() {
  built_ = Current();
  everBuilt_ = true;
  builtColor_ = color_;
  std::vector<Item> items = Parse(text_, richText, fontStyle);
  Rect r = transform().rect();
  float size = fontSize_;
  Laid L;
  if (enableAutoSizing) {
    float hi = std::max(fontSizeMin, fontSizeMax), lo = std::min(fontSizeMin, fontSizeMax);
    // Goes down from the largest size in steps of 1 and takes the first that fits without
    // splitting a word. From 12.5 to 10 it tries 12.5, 11.5, 10.5 and 10; the smallest is accepted
    // even if it overflows. Each try is a full layout, so wide ranges cost time.
    for (size = hi;; size -= 1) {
      if (size < lo) size = lo;
      L = Lay(items, size, enableWordWrapping, r.width, FontFor(face));
      if (size <= lo || (L.height <= r.height + 0.01f && !L.overflowX && !L.splitWord)) break;
    }
  } else {
    L = Lay(items, size, enableWordWrapping, r.width, FontFor(face));
  }
  effectiveSize_ = size;

  // Alignment values run in rows of three: the remainder is left, centre, right and the quotient
  // top, middle, bottom. So 5 means right and middle.
  int h = static_cast<int>(alignment) % 3, v = static_cast<int>(alignment) / 3;
  float top = r.yMax();
  if (v == 1)
    top = r.yMax() - (r.height - L.height) / 2;
  else if (v == 2)
    top = r.yMin() + L.height;

  info_.characterCount = static_cast<int>(items.size());
  info_.lineCount = static_cast<int>(L.lines.size());
  info_.characterInfo.assign(items.size(), {});
  info_.meshInfo.assign(1, {});
  TextMeshInfo& mesh = info_.meshInfo[0];
  // White characters get vertices too, which keeps vertexIndex at four times the character index.
  mesh.vertices.assign(items.size() * 4, Vector3{});
  mesh.colors.assign(items.size() * 4, Color{});
  IFont& font = FontFor(face);
  float baseline = top;
  for (size_t li = 0; li < L.lines.size(); ++li) {
    const Line& ln = L.lines[li];
    baseline -= li == 0 ? ln.ascent : ln.height;
    // An align tag on the line's first item overrides the text's alignment.
    int ha = ln.align >= 0 ? ln.align : h;
    float x0 = r.xMin();
    if (ha == 1)
      x0 += (r.width - ln.width) / 2;
    else if (ha == 2)
      x0 += r.width - ln.width;
    for (int i = ln.first; i < ln.last; ++i) {
      const Item& it = items[static_cast<size_t>(i)];
      const Placed& p = L.placed[static_cast<size_t>(i)];
      TextCharacterInfo& ci = info_.characterInfo[static_cast<size_t>(i)];
      ci.character = it.cp;
      ci.index = it.source;
      ci.isVisible = !IsWhite(it.cp) && p.glyph.found;
      ci.vertexIndex = i * 4;
      ci.lineNumber = static_cast<int>(li);
      ci.pointSize = p.size;
      ci.bold = it.bold;
      ci.italic = it.italic;
      ci.origin = x0 + p.x;
      // The offset moves the character only; line heights and the preferred height ignore it.
      ci.baseLine = baseline + it.voffset;
      float left = ci.origin + p.glyph.left * p.k, right = left + p.glyph.width * p.k;
      // The quad spans the font's ascent and descent rather than the glyph's own ink, so
      // characters of one size and weight have level tops and bottoms.
      float bottom = ci.baseLine + font.Descent(p.px, it.bold) * p.k;
      float up = ci.baseLine + font.Ascent(p.px, it.bold) * p.k;
      ci.bottomLeft = {left, bottom, 0};
      ci.topLeft = {left, up, 0};
      ci.topRight = {right, up, 0};
      ci.bottomRight = {right, bottom, 0};
      // Alphas multiply: a tag's 0.5 on a text of 0.5 gives 0.25.
      ci.color = it.hasColor ? Color(it.color.r, it.color.g, it.color.b, it.color.a * color_.a) : color_;
      // Code that edits the vertices relies on this order: bottom left, top left, top right,
      // bottom right.
      Vector3 quad[4] = {ci.bottomLeft, ci.topLeft, ci.topRight, ci.bottomRight};
      for (int k = 0; k < 4; ++k) {
        mesh.vertices[static_cast<size_t>(i * 4 + k)] = quad[k];
        mesh.colors[static_cast<size_t>(i * 4 + k)] = ci.color;
      }
    }
  }
  // A copy, so edits to info_ are not drawn until one of the update calls below. A rebuild
  // overwrites them.
  drawn_ = mesh;
}

// Tag colours keep their hue but take the text's alpha, so a recolour is a rebuild.
void Text::Recolor() { Rebuild(); }

void Text::UpdateVertexData() {
  if (!info_.meshInfo.empty()) drawn_ = info_.meshInfo[0];
}

void Text::UpdateColors() {
  // Publishes colours alone; vertices moved in info_ stay undrawn.
  if (!info_.meshInfo.empty()) drawn_.colors = info_.meshInfo[0].colors;
}

void Text::UpdateGeometry(const std::vector<Vector3>& vertices, int meshIndex) {
  // Rebuild makes a single mesh, so other indices are ignored.
  if (meshIndex == 0) drawn_.vertices = vertices;
}

// Gives one code point per character info, with tags removed, case styles applied and a
// placeholder for each inline sprite.
std::string Text::GetParsedText() const {
  std::string out;
  for (auto& it : Parse(text_, richText, fontStyle)) AppendUtf8(out, it.cp);
  return out;
}

float Text::preferredWidth() {
  uint64_t v = layoutVersion();
  if (prefW_.version != v) {
    prefW_.version = v;
    // Laid out without wrapping, so this is the widest line between explicit breaks, at the set
    // font size even when auto sizing is on.
    prefW_.value = Lay(Parse(text_, richText, fontStyle), fontSize_, false, 0, FontFor(face)).width;
  }
  return prefW_.value;
}

float Text::preferredHeight() {
  uint64_t v = layoutVersion();
  float w = transform().rect().width;
  // Wrapping depends on the rect's width, which layoutVersion does not cover, so the width is part
  // of the key.
  if (prefH_.version != v || prefH_.width != w) {
    prefH_.version = v;
    prefH_.width = w;
    prefH_.value =
        Lay(Parse(text_, richText, fontStyle), fontSize_, enableWordWrapping, w, FontFor(face)).height;
  }
  return prefH_.value;
}

}  // namespace engine
